#include "Tools.h"

#include "MemAlloc.h"
#include "System.h"
#include "autoList.h"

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
