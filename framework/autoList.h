// The growable array behind every list, queue, table and byte buffer.
// Elements are held by value in a block of the memory layer, and every
// index is checked.
#pragma once

#include "MemAlloc.h"
#include "System.h"

#include <cstring>
#include <string>
#include <type_traits>

// The names failures give a container's element type.
template <typename T> struct TypeName;

#define TOLVO_TYPE_NAME(type, text)                                            \
  template <> struct TypeName<type> {                                          \
    static const char *get() { return text; }                                  \
  }

TOLVO_TYPE_NAME(char, "char");
TOLVO_TYPE_NAME(unsigned char, "unsigned char");
TOLVO_TYPE_NAME(int, "int");
TOLVO_TYPE_NAME(unsigned int, "unsigned int");
TOLVO_TYPE_NAME(double, "double");
TOLVO_TYPE_NAME(void, "void");
TOLVO_TYPE_NAME(void (*)(), "void (__cdecl *)(void)");

template <typename T> struct TypeName<T *> {
  static const char *get() {
    static const std::string name = std::string(TypeName<T>::get()) + " *";
    return name.c_str();
  }
};

template <typename T> class autoList {
  static_assert(std::is_trivially_copyable<T>::value,
                "list elements are moved as plain bytes");

public:
  static constexpr int CapacityLimit = int(1000000000 / sizeof(T));

  int count;
  int capacity;
  T *elements;

  autoList()
      : count(0), capacity(0), elements(static_cast<T *>(memAlloc_NC(0))) {}

  explicit autoList(int initialCapacity) : count(0) {
    if (initialCapacity < 0 || initialCapacity > CapacityLimit)
      fail(23, "autoList");
    capacity = initialCapacity;
    elements = static_cast<T *>(memAlloc(initialCapacity * int(sizeof(T))));
  }

  // Adopts a block of the memory layer holding length elements.
  autoList(T *buffer, int length) {
    if (buffer == nullptr)
      fail(29, "autoList");
    if (length < 0 || length > 1000000000)
      fail(30, "autoList");
    count = capacity = length;
    elements = buffer;
  }

  ~autoList() { memFree(elements); }

  autoList(const autoList &) = delete;
  autoList &operator=(const autoList &) = delete;

  T *ElementAt(int i) {
    if (i < 0 || i >= count)
      fail(97, "ElementAt");
    return elements + i;
  }

  void SetElement(int i, T value) {
    if (i < 0 || i >= count)
      fail(103, "SetElement");
    elements[i] = value;
  }

  T GetElement(int i) const {
    if (i < 0 || i >= count)
      fail(109, "GetElement");
    return elements[i];
  }

  void AddElement(T value) {
    if (count == capacity)
      grow();
    elements[count++] = value;
  }

  T UnaddElement() {
    if (count == 0)
      fail(135, "UnaddElement");
    return elements[--count];
  }

  void FastDesertElement(int i) {
    if (i < 0 || i >= count)
      fail(168, "FastDesertElement");
    elements[i] = elements[--count];
  }

  void RemoveElements(int n) {
    if (count < 0)
      fail(179, "RemoveElements");
    if (n < 0 || n > count)
      fail(180, "RemoveElements");
    count -= n;
    std::memmove(static_cast<void *>(elements), elements + n,
                 size_t(count) * sizeof(T));
  }

  void Swap(int i, int j) {
    if (i < 0 || i >= count)
      fail(223, "Swap");
    if (j < 0 || j >= count)
      fail(224, "Swap");
    T held = elements[i];
    elements[i] = elements[j];
    elements[j] = held;
  }

  void PutElement(int i, T value) {
    if (i < 0 || i > 1000000000)
      fail(246, "PutElement");
    if (i < count) {
      elements[i] = value;
      return;
    }
    T zero;
    std::memset(static_cast<void *>(&zero), 0, sizeof(T));
    while (count < i)
      AddElement(zero);
    AddElement(value);
  }

  void Reverse() {
    for (int i = 0, j = count - 1; i < j; ++i, --j)
      Swap(i, j);
  }

private:
  [[noreturn]] static void fail(int line, const char *operation) {
    errorExitIn(__FILE__, line, "autoList", TypeName<T>::get(), operation);
  }

  // Small lists grow by two, larger ones double.
  void grow() {
    long grown = capacity <= 15 ? capacity + 2 : long(capacity) * 2;
    if (grown > CapacityLimit)
      fail(126, "AddElement");
    capacity = int(grown);
    elements =
        static_cast<T *>(memRealloc(elements, capacity * int(sizeof(T))));
  }
};

// A read queue over a list: the read part is dropped at once when the
// queue runs dry or after more than 1024 reads, so a queue drained every
// frame never grows and reads stay constant time.
template <typename T> class fifoList {
public:
  static constexpr int DropAfterReads = 1024;

  autoList<T> *items;
  int readPos;

  fifoList() : items(new autoList<T>()), readPos(0) {}
  ~fifoList() { delete items; }

  fifoList(const fifoList &) = delete;
  fifoList &operator=(const fifoList &) = delete;

  void Enqueue(T value) { items->AddElement(value); }

  bool IsEmpty() const { return readPos >= items->count; }

  T Dequeue() {
    T value = items->GetElement(readPos++);
    if (readPos == items->count)
      Clear();
    else if (readPos > DropAfterReads)
      DropRead();
    return value;
  }

  void DropRead() {
    if (readPos == 0)
      return;
    items->RemoveElements(readPos);
    readPos = 0;
  }

  // The elements are not released: the owner of a queue of pointers frees
  // them first.
  void Clear() {
    items->count = 0;
    readPos = 0;
  }
};

// Frees every element, first to last, through release, then the list.
template <typename T, typename Target>
void releaseList(autoList<T *> *list, void (*release)(Target *)) {
  static_assert(std::is_convertible<T *, Target *>::value,
                "release takes the list's elements");
  if (list == nullptr)
    errorExit(__FILE__, 356, "releaseList");
  if (release == nullptr)
    errorExit(__FILE__, 357, "releaseList");
  for (int i = 0; i < list->count; ++i)
    release(list->GetElement(i));
  delete list;
}
