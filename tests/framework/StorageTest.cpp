#include "StorageTest.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ftw.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int removeEntry(const char *path, const struct stat *, int, FTW *) {
  return std::remove(path);
}

} // namespace

void InTemporaryFolder::SetUp() {
  char pattern[] = "/tmp/tolvo-storage-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  folder = pattern;
  char *current = getcwd(nullptr, 0);
  previousFolder = current;
  std::free(current);
  ASSERT_EQ(chdir(folder.c_str()), 0);
}

void InTemporaryFolder::TearDown() {
  ASSERT_EQ(chdir(previousFolder.c_str()), 0);
  nftw(folder.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

Bytes *bytesOf(const std::string &bytes) {
  auto *list = new Bytes();
  for (char c : bytes)
    list->AddElement((unsigned char)c);
  return list;
}

std::string textOf(const Bytes *bytes) {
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
  return lstat(path.c_str(), &info) == 0;
}
