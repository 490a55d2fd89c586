// Small helpers shared by every module: texts, sorts and the random
// choice of table cells.
#pragma once

#include "autoList.h"

template <typename T> class autoTable;
class bitList;
struct RandomState_st;
// The floor's cell; the floor table is the only table the random cell
// choice serves.
struct MCell_st;
TOLVO_TYPE_NAME(MCell_st, "struct MCell_st");

// A cell position: column x, row y.
struct i2D_st {
  int x;
  int y;
};
TOLVO_TYPE_NAME(i2D_st, "struct i2D_st");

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

// How many cells were candidates in the latest choice.
extern int ChooseRndCandidates;

using CellTest = int (*)(MCell_st *cell, int x, int y);

// Up to n distinct random cells that pass the test (at most half of them
// when more than 10 pass), listed by column and by row within a column. The
// test must give the same answer when asked twice. The caller frees the
// list.
autoList<i2D_st> *chooseRnd(autoTable<MCell_st *> *table, CellTest test,
                            RandomState_st *generator, int n);
// The passing cells marked at their numbers in column order, x * height
// + y, and counted; the test is asked once per cell.
bitList *markPassingCells(autoTable<MCell_st *> *table, CellTest test,
                          int &count);
// The choice among count marked cells of a table of that height: the same
// draws and cells as chooseRnd with a test that passes exactly those.
autoList<i2D_st> *chooseMarked(const bitList *passing, int count, int height,
                               RandomState_st *generator, int n);
