// A two-dimensional table of cells, one list per row, whose cells are made
// and released through callbacks; every cell access is checked.
#pragma once

#include "autoList.h"

template <typename T> struct TypeName<autoList<T>> {
  static const char *get() {
    static const std::string name =
        std::string("class autoList<") + TypeName<T>::get() + ">";
    return name.c_str();
  }
};

template <typename T> class autoTable {
public:
  static constexpr int CellLimit = 1000000000;

  using Row = autoList<T>;

  autoList<Row *> *rows;
  T (*create)();
  void (*release)(T cell);

  autoTable(T (*createCell)(), void (*releaseCell)(T cell))
      : rows(nullptr), create(createCell), release(releaseCell) {
    if (create == nullptr)
      fail(12, "autoTable");
    if (release == nullptr)
      fail(13, "autoTable");
    rows = new autoList<Row *>();
    Resize(1, 1);
  }

  ~autoTable() {
    while (rows->count > 0)
      dropLastRow();
    delete rows;
  }

  autoTable(const autoTable &) = delete;
  autoTable &operator=(const autoTable &) = delete;

  // Kept cells keep their places and values; new ones are made row by
  // row from the top and, within a row, from the left.
  void Resize(int width, int height) {
    checkSize(width, height);
    while (rows->count > height)
      dropLastRow();
    while (rows->count < height)
      rows->AddElement(new Row());
    for (int y = 0; y < height; ++y) {
      Row *row = rows->GetElement(y);
      trimRow(row, width);
      while (row->count < width)
        row->AddElement(create());
    }
  }

  // Every cell is released, last row first, as the destructor does; then
  // the table takes the size, and cell (x, y) is make(x, y), made row by
  // row from the top.
  template <typename Make> void Refill(int width, int height, Make make) {
    checkSize(width, height);
    while (rows->count > 0)
      dropLastRow();
    for (int y = 0; y < height; ++y) {
      Row *row = new Row(width);
      for (int x = 0; x < width; ++x)
        row->AddElement(make(x, y));
      rows->AddElement(row);
    }
  }

  int GetWidth() const {
    return rows->count == 0 ? 0 : rows->elements[0]->count;
  }
  int GetHeight() const { return rows->count; }

  T &CellAt(int x, int y) {
    if (x < 0 || x >= GetWidth())
      fail(103, "CellAt");
    if (y < 0 || y >= GetHeight())
      fail(104, "CellAt");
    return *rows->GetElement(y)->ElementAt(x);
  }

  // The cells of row y, unchecked within the row: for the walks that
  // test millions of neighbours and do their own column bounds.
  T *RowCells(int y) { return rows->GetElement(y)->elements; }

  // The old cell is overwritten, not released.
  void PutCell(int x, int y, T value) { CellAt(x, y) = value; }

  // Turns the table upside down.
  void ReverseRows() { rows->Reverse(); }

private:
  [[noreturn]] static void fail(int line, const char *operation) {
    errorExitIn(__FILE__, line, "autoTable", TypeName<T>::get(), operation);
  }

  static void checkSize(int width, int height) {
    if (width < 1 || width > CellLimit)
      fail(60, "Resize");
    if (height < 1 || height > CellLimit / width)
      fail(61, "Resize");
  }

  // Releases the row's cells beyond width, last first.
  void trimRow(Row *row, int width) {
    while (row->count > width)
      release(row->UnaddElement());
  }

  void dropLastRow() {
    Row *row = rows->UnaddElement();
    trimRow(row, 0);
    delete row;
  }
};
