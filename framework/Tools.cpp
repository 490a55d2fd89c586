#include "Tools.h"

#include "MemAlloc.h"
#include "Random.h"
#include "System.h"
#include "autoList.h"
#include "autoTable.h"
#include "bitList.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

constexpr int TextLimit = 1000000000;
// The formatted text must leave this many spare bytes in its buffer.
constexpr int SpareBytes = 10;
constexpr int SlackBytes = 20;
constexpr int FirstExtra = 128;

// The comb sort's gap shrinks by 10/13; gaps of 9 and 10 leave more work
// for the final insertion pass than 11 does.
int shrinkGap(int gap) {
  return int(int64_t(gap) * 10 / 13);
}
int skipSlowGaps(int gap) {
  return gap == 9 || gap == 10 ? 11 : gap;
}

bool intBefore(int a, int b) {
  return a < b;
}
bool nameBefore(char *a, char *b) {
  return strcasecmp(a, b) < 0;
}

template <typename T>
void combPasses(autoList<T> *list, int count, bool (*before)(T, T)) {
  for (int gap = shrinkGap(count); gap >= 2; gap = shrinkGap(gap)) {
    gap = skipSlowGaps(gap);
    for (int i = 0; i + gap < count; ++i)
      if (before(list->GetElement(i + gap), list->GetElement(i)))
        list->Swap(i, i + gap);
  }
}

template <typename T>
void insertionPass(autoList<T> *list, int count, bool (*before)(T, T)) {
  for (int k = 1; k < count; ++k)
    for (int j = k - 1;
         j >= 0 && before(list->GetElement(j + 1), list->GetElement(j)); --j)
      list->Swap(j, j + 1);
}

} // namespace

char *xcout(const char *format, ...) {
  long bound = long(std::strlen(format)) + FirstExtra;
  while (bound <= TextLimit) {
    char *text = static_cast<char *>(memAlloc(int(bound) + SlackBytes));
    va_list values;
    va_start(values, format);
    int length = std::vsnprintf(text, bound + SpareBytes, format, values);
    va_end(values);
    text[bound + SpareBytes] = '\0';
    if (length >= 0 && length <= bound)
      return text;
    memFree(text);
    bound *= 2;
  }
  errorExit(__FILE__, 46, "xcout");
}

char *strDup(const char *text) {
  size_t size = std::strlen(text) + 1;
  char *copy = static_cast<char *>(memAlloc_NC(int(size)));
  std::memcpy(copy, text, size);
  return copy;
}

const char *strLastChr(const char *text, int character) {
  const char *found = nullptr;
  for (const char *p = text; *p != '\0'; ++p)
    if (*p == char(character))
      found = p;
  return found;
}

char *strLastChr(char *text, int character) {
  return const_cast<char *>(
      strLastChr(static_cast<const char *>(text), character));
}

void noOperation(unsigned int) {}

int textToInt32(const char *text) {
  long value = std::strtol(text, nullptr, 10);
  return int(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

void combSortInt(autoList<int> *list, int count) {
  combPasses(list, count, intBefore);
  insertSortInt(list, count);
}

void insertSortInt(autoList<int> *list, int count) {
  insertionPass(list, count, intBefore);
}

void sortFileNames(autoList<char *> *list, int count) {
  combPasses(list, count, nameBefore);
  insertSortFileNames(list, count);
}

void insertSortFileNames(autoList<char *> *list, int count) {
  insertionPass(list, count, nameBefore);
}

int ChooseRndCandidates;

namespace {

constexpr int ChoiceLimit = 1000000000;
// Above this many candidates at most half of them are chosen.
constexpr int FewCandidates = 10;
constexpr int WordBits = 32;

int chosenCount(int n, int candidates) {
  int k = std::min(n, candidates);
  return candidates > FewCandidates ? std::min(k, candidates / 2) : k;
}

// k distinct numbers below count; a number drawn before is drawn again.
// The bit set keeps a large choice from slowing down with every number.
bitList *drawDistinct(int k, int count, RandomState_st *generator) {
  auto *drawn = new bitList();
  for (int held = 0; held < k;) {
    int a = rnd(count, generator);
    if (drawn->RefBit(a))
      continue;
    drawn->PutBit(a);
    ++held;
  }
  return drawn;
}

// The place of the marked cell with the number, counting from the cell
// numbered before at the start of word w; w and before move on to the
// word that holds it, whole words skipped by their bit counts.
int placeOfMarked(const bitList *passing, int number, int &w, int &before) {
  uint32_t bits = passing->words->GetElement(w);
  for (int marked = __builtin_popcount(bits); before + marked <= number;
       marked = __builtin_popcount(bits)) {
    before += marked;
    bits = passing->words->GetElement(++w);
  }
  for (int skip = number - before; skip > 0; --skip)
    bits &= bits - 1;
  return w * WordBits + __builtin_ctz(bits);
}

// Lists the drawn numbers' cells, the marked cells numbered in column
// order.
void listDrawnCells(const bitList *passing, int height, const bitList *drawn,
                    autoList<i2D_st> *chosen) {
  int w = 0;
  int before = 0;
  for (int d = 0; d < drawn->words->count; ++d)
    for (uint32_t bits = drawn->words->GetElement(d); bits != 0;
         bits &= bits - 1) {
      int place =
          placeOfMarked(passing, d * WordBits + __builtin_ctz(bits), w, before);
      chosen->AddElement({place / height, place % height});
    }
}

// The test must not have changed its mind about a chosen cell.
void askAgain(autoTable<MCell_st *> *table, CellTest test,
              autoList<i2D_st> *chosen) {
  for (int i = 0; i < chosen->count; ++i) {
    i2D_st cell = chosen->GetElement(i);
    if (!test(table->CellAt(cell.x, cell.y), cell.x, cell.y))
      errorExit(__FILE__, 170, "chooseRnd");
  }
}

} // namespace

// Marks each passing cell at its number in column order, x * height + y;
// the walk goes by column too, the order a loaded floor's cells lie in
// memory.
bitList *markPassingCells(autoTable<MCell_st *> *table, CellTest test,
                          int &count) {
  auto *passing = new bitList();
  const int height = table->GetHeight();
  count = 0;
  for (int x = 0; x < table->GetWidth(); ++x)
    for (int y = 0; y < height; ++y)
      if (test(table->CellAt(x, y), x, y)) {
        passing->PutBit(x * height + y);
        ++count;
      }
  return passing;
}

autoList<i2D_st> *chooseMarked(const bitList *passing, int count, int height,
                               RandomState_st *generator, int n) {
  if (n < 0 || n > ChoiceLimit)
    errorExit(__FILE__, 133, "chooseRnd");
  ChooseRndCandidates = count;
  int k = chosenCount(n, count);
  auto *chosen = new autoList<i2D_st>(k);
  bitList *drawn = drawDistinct(k, count, generator);
  listDrawnCells(passing, height, drawn, chosen);
  delete drawn;
  return chosen;
}

autoList<i2D_st> *chooseRnd(autoTable<MCell_st *> *table, CellTest test,
                            RandomState_st *generator, int n) {
  if (table == nullptr)
    errorExit(__FILE__, 130, "chooseRnd");
  if (test == nullptr)
    errorExit(__FILE__, 131, "chooseRnd");
  if (generator == nullptr)
    errorExit(__FILE__, 132, "chooseRnd");
  int count = 0;
  bitList *passing = markPassingCells(table, test, count);
  autoList<i2D_st> *chosen =
      chooseMarked(passing, count, table->GetHeight(), generator, n);
  delete passing;
  askAgain(table, test, chosen);
  return chosen;
}
