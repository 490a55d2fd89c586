/*
 * Tests the framework's containers and helpers: autoTable cell lifetimes, bitList, fifoList,
 * releaseList, the comb sorts and textToInt32. The table cases create cells through makeCell and
 * release them through releaseCell. makeCell numbers each new cell and releaseCell records each
 * released one, so the expected vectors show which cells were made and dropped, and in what order.
 * Checks on bad arguments use EXPECT_FAILURE with the source file and the function the failure
 * report must name.
 */
#include "FrameworkTest.h"

#include "Tools.h"
#include "autoTable.h"
#include "bitList.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <vector>

struct FloorCell {
  int kind;
};
// Registers the type name the table's failure messages print; the pointer table below expects
// "autoTable<struct FloorCell *>".
TOLVO_TYPE_NAME(FloorCell, "struct FloorCell");

namespace {

// Cells that tell when they were made and record when they are released.
unsigned int CellsMade;
// Filled by releaseCell and cleared by SetUp before every Table case.
std::vector<unsigned int> CellsReleased;

unsigned int makeCell() {
  // Cells are numbered 1, 2, 3 and so on, so a cell's value tells the order in which it was made.
  return ++CellsMade;
}
void releaseCell(unsigned int cell) {
  CellsReleased.push_back(cell);
}

class Table : public ::testing::Test {
protected:
  void SetUp() override {
    CellsMade = 0;
    CellsReleased.clear();
  }

  // Rows top first, as the table holds them.
  static std::vector<std::vector<unsigned int>>
  cells(autoTable<unsigned int> &table) {
    // Row index y is the table's own y, so the first inner vector is the table's first row.
    std::vector<std::vector<unsigned int>> rows(table.GetHeight());
    for (int y = 0; y < table.GetHeight(); ++y)
      for (int x = 0; x < table.GetWidth(); ++x)
        rows[y].push_back(table.CellAt(x, y));
    return rows;
  }
};

using Rows = std::vector<std::vector<unsigned int>>;

TEST_F(Table, StartsAsOneCellMadeByCreate) {
  autoTable<unsigned int> table(makeCell, releaseCell);
  EXPECT_EQ(cells(table), (Rows{{1}}));
}

// The 3 by 2 table holds 10, 11, 12 and 20, 21, 22. Setting CellsMade to 100 makes new cells 101
// and 102. Resizing to 2 by 3 drops column 2 of each row (12, then 22) and adds a third row of 101
// and 102.
TEST_F(Table, ResizeReleasesDroppedCellsAndKeepsTheOthers) {
  autoTable<unsigned int> table(makeCell, releaseCell);
  table.Resize(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      table.PutCell(x, y, 10 * (y + 1) + x);
  CellsMade = 100;
  table.Resize(2, 3);
  EXPECT_EQ(CellsReleased, (std::vector<unsigned int>{12, 22}));
  EXPECT_EQ(cells(table), (Rows{{10, 11}, {20, 21}, {101, 102}}));
}

// The starting cell 1 sits at 0,0 and Resize(2,3) makes cells 2 to 6 row by row. Shrinking to 1 by
// 1 releases row 2 (6, 5), then row 1 (4, 3), then cell 2, and keeps cell 1.
TEST_F(Table, ShrinkingDropsRowsLastFirstAndCellsLastFirst) {
  autoTable<unsigned int> table(makeCell, releaseCell);
  table.Resize(2, 3);
  table.Resize(1, 1);
  EXPECT_EQ(CellsReleased, (std::vector<unsigned int>{6, 5, 4, 3, 2}));
}

TEST_F(Table, DestructionReleasesEveryCellLastFirst) {
  {
    autoTable<unsigned int> table(makeCell, releaseCell);
    table.Resize(2, 2);
  }
  EXPECT_EQ(CellsReleased, (std::vector<unsigned int>{4, 3, 2, 1}));
}

// CellAt returns a reference, so cell 2 at 1,0 becomes 42. Reversing a table of one row leaves the
// row where it is.
TEST_F(Table, CellsAreChangedInPlace) {
  autoTable<unsigned int> table(makeCell, releaseCell);
  table.Resize(2, 1);
  table.CellAt(1, 0) += 40;
  table.ReverseRows();
  EXPECT_EQ(cells(table), (Rows{{1, 42}}));
  EXPECT_TRUE(CellsReleased.empty()) << "PutCell and CellAt never release";
}

// One operation that must fail, with the function the failure must name.
struct TableFailure {
  const char *name;
  void (*operation)(autoTable<unsigned int> &table);
  int line;
  const char *operationName;
};

// Each case runs on a 2 x 2 table.
const TableFailure TableFailures[] = {
    {"width 0", [](autoTable<unsigned int> &t) { t.Resize(0, 1); }, 60,
     "autoTable<unsigned int>::Resize"},
    {"width above the limit",
     [](autoTable<unsigned int> &t) { t.Resize(1000000001, 1); }, 60,
     "autoTable<unsigned int>::Resize"},
    {"height 0", [](autoTable<unsigned int> &t) { t.Resize(1, 0); }, 61,
     "autoTable<unsigned int>::Resize"},
    {"more than a billion cells",
     [](autoTable<unsigned int> &t) { t.Resize(1000000, 1001); }, 61,
     "autoTable<unsigned int>::Resize"},
    {"column at the width, row beyond too",
     [](autoTable<unsigned int> &t) { t.CellAt(2, 5); }, 103,
     "autoTable<unsigned int>::CellAt"},
    {"negative column", [](autoTable<unsigned int> &t) { t.CellAt(-1, 0); },
     103, "autoTable<unsigned int>::CellAt"},
    {"row at the height", [](autoTable<unsigned int> &t) { t.CellAt(1, 2); },
     104, "autoTable<unsigned int>::CellAt"},
    {"PutCell checks too",
     [](autoTable<unsigned int> &t) { t.PutCell(0, -1, 0); }, 104,
     "autoTable<unsigned int>::CellAt"},
};

TEST_F(Table, EverySizeAndCellIsChecked) {
  for (const TableFailure &c : TableFailures) {
    SCOPED_TRACE(c.name);
    // Every case gets a fresh 2 by 2 table, so one failing operation cannot affect the next case.
    // The width limit is a billion, and 1000000 by 1001 goes past a billion cells.
    autoTable<unsigned int> table(makeCell, releaseCell);
    table.Resize(2, 2);
    EXPECT_FAILURE(c.operation(table), "autoTable.h", c.line, c.operationName);
  }
}

// A pointer cell type may be filled with null cells, so these callbacks make a 1 by 1 table of
// nulls; row 1 is then out of range.
FloorCell *noCell() {
  return nullptr;
}
void keepCell(FloorCell *) {}

TEST_F(Table, CallbacksMustExistAndFailuresNameTheCellType) {
  EXPECT_FAILURE(autoTable<unsigned int> table(nullptr, releaseCell),
                 "autoTable.h", 12, "autoTable<unsigned int>::autoTable");
  EXPECT_FAILURE(autoTable<unsigned int> table(makeCell, nullptr),
                 "autoTable.h", 13, "autoTable<unsigned int>::autoTable");
  autoTable<FloorCell *> floor(noCell, keepCell);
  EXPECT_FAILURE(floor.CellAt(0, 1), "autoTable.h", 104,
                 "autoTable<struct FloorCell *>::CellAt");
}

// Reading past the stored words gives 0 and adds no words.
TEST(BitList, ReadsZeroBeyondItsWords) {
  bitList bits;
  EXPECT_EQ(bits.RefBit(1000000), 0);
  EXPECT_EQ(bits.words->count, 0) << "reading never grows the list";
}

// Bit 100 lies in word 100 / 32 = 3 at bit 100 % 32 = 4, so words 0 to 2 are appended as zeros.
// Bit 31 then sets the top bit of word 0.
TEST(BitList, PuttingABitAppendsZeroWordsUpToIt) {
  bitList bits;
  bits.PutBit(100);
  ASSERT_EQ(bits.words->count, 4);
  EXPECT_EQ(
      std::vector<uint32_t>(bits.words->elements, bits.words->elements + 4),
      (std::vector<uint32_t>{0, 0, 0, 1u << 4}));
  bits.PutBit(31);
  EXPECT_EQ(bits.RefBit(31), 1);
  EXPECT_EQ(bits.RefBit(100), 1);
  EXPECT_EQ(bits.RefBit(99), 0);
}

TEST(BitList, ClearForgetsEveryBit) {
  bitList bits;
  for (int n : {0, 5, 64, 200})
    bits.PutBit(n);
  bits.Clear();
  for (int n : {0, 5, 64, 200})
    EXPECT_EQ(bits.RefBit(n), 0);
}

TEST(BitList, NegativeBitsFail) {
  bitList bits;
  EXPECT_FAILURE(bits.PutBit(-1), "bitList.h", 27, "bitList::PutBit");
  EXPECT_FAILURE(bits.RefBit(-1), "bitList.h", 39, "bitList::RefBit");
}

// Reading the last element empties the list and resets readPos, so the next Enqueue lands at index
// 0 again.
TEST(FifoList, ReadingTheLastElementEmptiesTheList) {
  fifoList<int> queue;
  queue.Enqueue(1);
  queue.Enqueue(2);
  EXPECT_EQ(queue.Dequeue(), 1);
  EXPECT_FALSE(queue.IsEmpty());
  EXPECT_EQ(queue.Dequeue(), 2);
  EXPECT_TRUE(queue.IsEmpty());
  queue.Enqueue(3);
  EXPECT_EQ(queue.items->count, 1) << "the next element goes to index 0";
  EXPECT_EQ(queue.readPos, 0);
}

// The first 1024 reads only advance readPos and keep all 2000 items. The 1025th read drops
// everything read, leaving 2000 - 1025 = 975 items with readPos back at 0.
TEST(FifoList, DropsTheReadPartAtThe1025thRead) {
  fifoList<int> queue;
  for (int i = 0; i < 2000; ++i)
    queue.Enqueue(i);
  for (int i = 0; i < 1024; ++i)
    ASSERT_EQ(queue.Dequeue(), i);
  EXPECT_EQ(queue.readPos, 1024);
  EXPECT_EQ(queue.items->count, 2000);
  EXPECT_EQ(queue.Dequeue(), 1024);
  EXPECT_EQ(queue.readPos, 0);
  EXPECT_EQ(queue.items->count, 975);
  EXPECT_EQ(queue.Dequeue(), 1025);
  EXPECT_EQ(queue.items->GetElement(0), 1025);
}

TEST(FifoList, DropReadAndClear) {
  fifoList<int> queue;
  for (int i = 0; i < 5; ++i)
    queue.Enqueue(i);
  // With nothing read yet, DropRead keeps all five items. After two reads it drops exactly those
  // two.
  queue.DropRead();
  EXPECT_EQ(queue.items->count, 5) << "nothing read, nothing dropped";
  queue.Dequeue();
  queue.Dequeue();
  queue.DropRead();
  EXPECT_EQ(queue.readPos, 0);
  EXPECT_EQ(queue.items->count, 3);
  EXPECT_EQ(queue.Dequeue(), 2);
  queue.Clear();
  EXPECT_TRUE(queue.IsEmpty());
  EXPECT_EQ(queue.items->count, 0);
}

TEST(FifoList, ReadingAnEmptyQueueFails) {
  fifoList<double> queue;
  // Dequeue on an empty queue fails inside the list's GetElement.
  EXPECT_FAILURE(queue.Dequeue(), "autoList.h", 109,
                 "autoList<double>::GetElement");
}

std::vector<int> ReleasedValues;
// Records each value before deleting it, so the test sees the order of release.
void releaseInt(int *value) {
  ReleasedValues.push_back(*value);
  delete value;
}

TEST(ReleaseList, ReleasesFirstToLastThenTheList) {
  ReleasedValues.clear();
  auto *list = new autoList<int *>();
  for (int i = 1; i <= 3; ++i)
    list->AddElement(new int(i));
  releaseList(list, releaseInt);
  EXPECT_EQ(ReleasedValues, (std::vector<int>{1, 2, 3}));
}

// Passes when memFree accepts the block that strDup returned and nothing fails.
TEST(ReleaseList, FreesBlocksOfTheMemoryLayer) {
  auto *names = new autoList<char *>();
  names->AddElement(strDup("a.rpy"));
  releaseList(names, memFree);
}

TEST(ReleaseList, NeedsAListAndAReleaseFunction) {
  EXPECT_FAILURE(
      releaseList(static_cast<autoList<int *> *>(nullptr), releaseInt),
      "autoList.h", 356, "releaseList");
  autoList<int *> list;
  EXPECT_FAILURE(releaseList(&list, static_cast<void (*)(int *)>(nullptr)),
                 "autoList.h", 357, "releaseList");
}

std::vector<int> sortedInts(std::vector<int> values) {
  autoList<int> list;
  for (int v : values)
    list.AddElement(v);
  // The count is passed separately from the list, and here it is the whole list.
  combSortInt(&list, list.count);
  return std::vector<int>(list.elements, list.elements + list.count);
}

TEST(Sorting, IntListsEndAscending) {
  // A fixed seed makes the 500 values, drawn from -50 to 49 with many repeats, the same on every
  // run. The empty, one-element and extreme-value cases cover the ends of int.
  std::mt19937 generator(7);
  std::vector<int> many(500);
  for (int &v : many)
    v = int(generator() % 100) - 50;
  const std::vector<int> cases[] = {
      {}, {5}, {2, 1}, {3, 1, 2}, {INT_MAX, INT_MIN, 0, -1}, many};
  for (const std::vector<int> &values : cases) {
    std::vector<int> expected = values;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sortedInts(values), expected);
  }
}

// Starting from b, A, a, the gap-2 pass exchanges b and a, which gives a, A, b. The later pass
// leaves a and A, which are equal apart from letter case, where they are.
TEST(Sorting, EqualNamesKeepTheirOrder) {
  char b[] = "b", upperA[] = "A", a[] = "a";
  autoList<char *> names;
  for (char *name : {b, upperA, a})
    names.AddElement(name);
  sortFileNames(&names, names.count);
  EXPECT_EQ(names.GetElement(0), a) << "the gap-2 pass exchanged b and a";
  EXPECT_EQ(names.GetElement(1), upperA);
  EXPECT_EQ(names.GetElement(2), b);
}

// Letter case is ignored, so "alpha.rpy" comes before "ALPHA2.rpy" because '.' sorts before '2'.
TEST(Sorting, NamesIgnoreLetterCase) {
  const char *input[] = {"Zeta.rpy",   "alpha.rpy", "Beta.rpy",   "gamma.rpy",
                         "ALPHA2.rpy", "delta.rpy", "Epsilon.rpy"};
  autoList<char *> names;
  for (const char *name : input)
    names.AddElement(const_cast<char *>(name));
  sortFileNames(&names, names.count);
  std::vector<std::string> sorted(names.elements, names.elements + names.count);
  EXPECT_EQ(sorted, (std::vector<std::string>{
                        "alpha.rpy", "ALPHA2.rpy", "Beta.rpy", "delta.rpy",
                        "Epsilon.rpy", "gamma.rpy", "Zeta.rpy"}));
}

TEST(Sorting, ShortListsStayAsTheyAre) {
  autoList<char *> names;
  // A count of 0 or 1 leaves the list as it is.
  sortFileNames(&names, 0);
  char only[] = "x";
  names.AddElement(only);
  sortFileNames(&names, 1);
  EXPECT_EQ(names.GetElement(0), only);
}

struct IntegerLine {
  const char *text;
  int value;
};

// Leading spaces and a sign are accepted, reading stops at the first non-digit, results are
// clamped to the int32 range, and "0x1F" stops at the x, which gives 0.
const IntegerLine IntegerLines[] = {
    {"42", 42},
    {"  -7x", -7},
    {"+5", 5},
    {"abc", 0},
    {"", 0},
    {"99999999999", INT_MAX},
    {"-99999999999", INT_MIN},
    {"0x1F", 0},
};

TEST(LineIntegers, ReadLikeTheCRuntimeClampedToInt32) {
  for (const IntegerLine &c : IntegerLines)
    EXPECT_EQ(textToInt32(c.text), c.value) << '"' << c.text << '"';
}

} // namespace
