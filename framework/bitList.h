// A bit array packed 32 bits to a word, growing on demand; bits beyond
// the last word read 0.
#pragma once

#include "autoList.h"

#include <cstdint>

class bitList {
public:
  autoList<uint32_t> *words;

  bitList() : words(new autoList<uint32_t>()) {}
  ~bitList() { delete words; }

  bitList(const bitList &) = delete;
  bitList &operator=(const bitList &) = delete;

  void PutBit(int n) {
    if (n < 0)
      errorExit(__FILE__, 27, "bitList::PutBit");
    words->PutElement(n / WordBits, wordOf(n) | maskOf(n));
  }

  int RefBit(int n) const {
    if (n < 0)
      errorExit(__FILE__, 39, "bitList::RefBit");
    return (wordOf(n) & maskOf(n)) != 0 ? 1 : 0;
  }

  // Every bit reads 0 again; the word storage stays for reuse.
  void Clear() { words->count = 0; }

private:
  static constexpr int WordBits = 32;

  static uint32_t maskOf(int n) { return uint32_t(1) << (n % WordBits); }

  uint32_t wordOf(int n) const {
    int index = n / WordBits;
    return index < words->count ? words->GetElement(index) : 0;
  }
};
