// Shared helpers of the cases on files, save data and pictures.
#pragma once

#include "FrameworkTest.h"

#include "autoList.h"

#include <string>
#include <vector>

using Bytes = autoList<unsigned char>;

// Each case runs in a fresh temporary folder, which it leaves removed.
class InTemporaryFolder : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  std::string folder;

private:
  std::string previousFolder;
};

// A new byte list holding the bytes.
Bytes *bytesOf(const std::string &bytes);
std::string textOf(const Bytes *bytes);

// Plain file access, beside the code under test.
void writeRawFile(const std::string &path, const std::string &contents);
std::string readRawFile(const std::string &path);
bool pathExists(const std::string &path);
