/*
 * Tests autoList's growth, index checks, size limits and adoption of buffers from the memory
 * layer. The death tests pass EXPECT_FAILURE the header, the line and the type-qualified function
 * name expected for each failing check. The first table of cases runs each bad index on a fresh
 * three-element list, and the later tests cover empty lists, oversized lists and adopted buffers.
 */
#include "FrameworkTest.h"

#include "autoList.h"
#include "taskList.h"

#include <vector>

namespace {

std::vector<int> contents(const autoList<int> &list) {
  // Only the live elements, up to count, are copied; the spare capacity is left out.
  return std::vector<int>(list.elements, list.elements + list.count);
}

TEST(AutoList, GrowsByTwoWhileSmallThenDoubles) {
  autoList<int> list;
  EXPECT_EQ(list.capacity, 0);
  EXPECT_NE(list.elements, nullptr) << "an empty list still holds a block";
  std::vector<int> capacities;
  for (int i = 0; i < 33; ++i) {
    list.AddElement(i);
    // A capacity is recorded only when it changes, which gives the growth steps.
    if (capacities.empty() || capacities.back() != list.capacity)
      capacities.push_back(list.capacity);
  }
  // Capacity grows by two up to 16, then doubles: element 17 makes it 32 and element 33 makes it
  // 64.
  EXPECT_EQ(capacities, (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16, 32, 64}));
  EXPECT_EQ(list.GetElement(32), 32);
}

TEST(AutoList, CapacityLimitFollowsTheElementSize) {
  // The limit is 1000000000 bytes divided by the element size: an int of 4 bytes gives 250000000.
  EXPECT_EQ(autoList<unsigned char>::CapacityLimit, 1000000000);
  EXPECT_EQ(autoList<int>::CapacityLimit, 250000000);
  EXPECT_EQ(autoList<double>::CapacityLimit, 125000000);
  EXPECT_EQ(autoList<taskInfo_st>::CapacityLimit,
            int(1000000000 / sizeof(taskInfo_st)));
}

TEST(AutoList, ConstructedWithCapacityIsZeroed) {
  autoList<int> list(5);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.capacity, 5);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(list.elements[i], 0);
}

TEST(AutoList, PutElementAppendsZerosUpToTheIndex) {
  autoList<int> list;
  list.AddElement(9);
  // Index count + 3 is 4: the three slots in between are filled with zeros, and count becomes 5.
  list.PutElement(list.count + 3, 5);
  EXPECT_EQ(contents(list), (std::vector<int>{9, 0, 0, 0, 5}));
  // An index inside count overwrites the element without growing the list.
  list.PutElement(0, 7);
  EXPECT_EQ(contents(list), (std::vector<int>{7, 0, 0, 0, 5}));
}

TEST(AutoList, RemovingKeepsOrderAndDesertingDoesNot) {
  autoList<int> list;
  for (int i = 1; i <= 6; ++i)
    list.AddElement(i);
  // This drops the first two elements and keeps the rest in order.
  list.RemoveElements(2);
  EXPECT_EQ(contents(list), (std::vector<int>{3, 4, 5, 6}));
  // The last element moves into the hole: 6 replaces 3, and the order is not kept.
  list.FastDesertElement(0);
  EXPECT_EQ(contents(list), (std::vector<int>{6, 4, 5}));
  list.Reverse();
  EXPECT_EQ(contents(list), (std::vector<int>{5, 4, 6}));
  // The last element is taken off and returned.
  EXPECT_EQ(list.UnaddElement(), 6);
  list.RemoveElements(list.count);
  EXPECT_EQ(list.count, 0);
}

TEST(AutoList, AdoptsABufferOfTheMemoryLayer) {
  auto *bytes = static_cast<unsigned char *>(memAlloc(3));
  bytes[2] = 'z';
  // The adopted list counts all three bytes as both its count and its capacity. No memFree
  // follows, unlike the failed adoption further down.
  autoList<unsigned char> list(bytes, 3);
  EXPECT_EQ(list.count, 3);
  EXPECT_EQ(list.capacity, 3);
  EXPECT_EQ(list.GetElement(2), 'z');
}

// One bad call, the source line of the check expected to fail, and the function name the failure
// must give.
struct IndexCase {
  const char *name;
  void (*operation)(autoList<int> &list);
  int line;
  const char *operationName;
};

// Each case runs on a list holding 10, 20, 30.
const IndexCase IndexCases[] = {
    {"ElementAt", [](autoList<int> &l) { l.ElementAt(3); }, 97,
     "autoList<int>::ElementAt"},
    {"SetElement", [](autoList<int> &l) { l.SetElement(-1, 0); }, 103,
     "autoList<int>::SetElement"},
    {"GetElement", [](autoList<int> &l) { l.GetElement(3); }, 109,
     "autoList<int>::GetElement"},
    {"FastDesertElement", [](autoList<int> &l) { l.FastDesertElement(3); }, 168,
     "autoList<int>::FastDesertElement"},
    {"RemoveElementsNegative", [](autoList<int> &l) { l.RemoveElements(-1); },
     180, "autoList<int>::RemoveElements"},
    {"RemoveElementsBeyond", [](autoList<int> &l) { l.RemoveElements(4); }, 180,
     "autoList<int>::RemoveElements"},
    {"SwapFirst", [](autoList<int> &l) { l.Swap(3, 0); }, 223,
     "autoList<int>::Swap"},
    {"SwapSecond", [](autoList<int> &l) { l.Swap(0, -1); }, 224,
     "autoList<int>::Swap"},
    {"PutElement", [](autoList<int> &l) { l.PutElement(-1, 0); }, 246,
     "autoList<int>::PutElement"},
    {"PutElementFar", [](autoList<int> &l) { l.PutElement(1000000001, 0); },
     246, "autoList<int>::PutElement"},
};

TEST(AutoListDeath, EveryIndexIsChecked) {
  for (const IndexCase &c : IndexCases) {
    SCOPED_TRACE(c.name);
    autoList<int> list;
    // Each case gets a fresh list, so an earlier failing case cannot affect the next one.
    for (int v : {10, 20, 30})
      list.AddElement(v);
    EXPECT_FAILURE(c.operation(list), "autoList.h", c.line, c.operationName);
  }
}

TEST(AutoListDeath, EmptyAndOversizedListsFail) {
  autoList<int> empty;
  // Taking an element from an empty list fails.
  EXPECT_FAILURE(empty.UnaddElement(), "autoList.h", 135,
                 "autoList<int>::UnaddElement");
  // One element over the limit fails in the constructor.
  EXPECT_FAILURE(autoList<double> tooBig(autoList<double>::CapacityLimit + 1),
                 "autoList.h", 23, "autoList<double>::autoList");
  // Adopting a null buffer fails, and so does adopting with a negative length.
  EXPECT_FAILURE(autoList<unsigned char> adopted(nullptr, 1), "autoList.h", 29,
                 "autoList<unsigned char>::autoList");
  auto *bytes = static_cast<unsigned char *>(memAlloc(1));
  EXPECT_FAILURE(autoList<unsigned char> adopted(bytes, -1), "autoList.h", 30,
                 "autoList<unsigned char>::autoList");
  // The adoption failed, so the test frees the block itself.
  memFree(bytes);
}

TEST(AutoListDeath, GrowingBeyondTheLimitFails) {
  // A list already at its limit: the next growth would pass it. The
  // elements are never touched, so a token block stands in for them.
  auto *token = static_cast<double *>(memAlloc_NC(0));
  auto *full = new autoList<double>(token, autoList<double>::CapacityLimit);
  EXPECT_FAILURE(full->AddElement(1.0), "autoList.h", 126,
                 "autoList<double>::AddElement");
  // Count and capacity are zeroed before delete because the token block holds no elements at all.
  full->count = full->capacity = 0;
  delete full;
}

TEST(AutoListDeath, FailuresNameTheElementType) {
  autoList<char *> strings;
  // The failures spell the type as written in the name, "char *" and "struct taskInfo_st".
  EXPECT_FAILURE(strings.GetElement(0), "autoList.h", 109,
                 "autoList<char *>::GetElement");
  autoList<taskInfo_st> tasks;
  EXPECT_FAILURE(tasks.ElementAt(0), "autoList.h", 97,
                 "autoList<struct taskInfo_st>::ElementAt");
  autoList<unsigned char> bytes;
  EXPECT_FAILURE(bytes.GetElement(0), "autoList.h", 109,
                 "autoList<unsigned char>::GetElement");
}

} // namespace
