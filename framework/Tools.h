// Small text helpers shared by every module.
#pragma once

template <typename T> class autoList;

// A new formatted text in a block of the memory layer; free with memFree.
char *xcout(const char *format, ...) __attribute__((format(printf, 1, 2)));
// A copy of the text in a block of the memory layer; free with memFree.
char *strDup(const char *text);
// The last occurrence of the character in the text, or null. Linux file
// names are UTF-8, whose bytes never hide an ASCII character, so every
// byte is compared.
const char *strLastChr(const char *text, int character);
char *strLastChr(char *text, int character);
// The callback for places that must call something and have nothing to do.
void noOperation(unsigned int value);

// A text's leading decimal integer as the C runtime reads it (leading
// blanks and a sign allowed, no digits give 0), clamped to the int32 range.
int textToInt32(const char *text);

// Comb sorts finished by an insertion pass; equal elements are never
// exchanged. The texts compare without regard to letter case.
void combSortInt(autoList<int> *list, int count);
void insertSortInt(autoList<int> *list, int count);
void sortFileNames(autoList<char *> *list, int count);
void insertSortFileNames(autoList<char *> *list, int count);
