/*
 * Gives the storage cases a set-up that makes death tests fork in place before entering the
 * temporary folder. Also provides small conversions between strings, byte lists and raw files.
 */
#include "StorageTest.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

void StorageCase::SetUp() {
  // The fast style keeps a dying child in this very folder, so the case can inspect what the child
  // left there.
  GTEST_FLAG_SET(death_test_style, "fast");
  InTemporaryFolder::SetUp();
}

ByteList *newByteList(const std::string &bytes) {
  auto *list = new ByteList();
  for (char c : bytes)
    list->AddElement((unsigned char)c);
  return list;
}

std::string textOf(const ByteList *bytes) {
  return std::string(reinterpret_cast<const char *>(bytes->elements),
                     size_t(bytes->count));
}

void writeRawFile(const std::string &path, const std::string &contents) {
  std::ofstream(path, std::ios::binary) << contents;
}

std::string readRawFile(const std::string &path) {
  std::ostringstream contents;
  contents << std::ifstream(path, std::ios::binary).rdbuf();
  return contents.str();
}

bool pathExists(const std::string &path) {
  struct stat info;
  // Uses lstat rather than stat, so a symbolic link that points nowhere still counts as present.
  return lstat(path.c_str(), &info) == 0;
}
