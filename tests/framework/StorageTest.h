// Shared helpers of the cases on files, save data and pictures.
#pragma once

#include "FrameworkTest.h"

#include "autoList.h"

#include <string>

using ByteList = autoList<unsigned char>;

// A case in a temporary folder whose death tests fork without running the
// case again, so that the dying child acts on this very folder, which the
// case then inspects and removes. Nothing here starts the kit's threads,
// so the fork is safe.
class StorageCase : public InTemporaryFolder {
protected:
  void SetUp() override;
};

// A new byte list holding the bytes.
ByteList *newByteList(const std::string &bytes);
std::string textOf(const ByteList *bytes);

// Plain file access, beside the code under test.
void writeRawFile(const std::string &path, const std::string &contents);
std::string readRawFile(const std::string &path);
bool pathExists(const std::string &path);
