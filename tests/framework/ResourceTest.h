// Shared helpers of the resource cases: resource files are made with the
// packer's own routines.
#pragma once

#include "FrameworkTest.h"
#include "Pack.h"
#include "Resource.h"

#include <string>
#include <vector>

using ByteCluster = resCluster<autoList<unsigned char> *>;

// The operation name of a data-cluster failure.
std::string clusterOperation(const char *operation);

Bytes bytesOf(const std::string &text);
Bytes bytesOf(const autoList<unsigned char> *list);
void writeBytes(const std::string &path, const Bytes &bytes);

// Entries whose lengths run through every fill size, each with contents
// of its own.
Bytes sampleEntry(int index);
std::vector<Bytes> sampleEntries(int count);

// "Etcetera.dat" in the working folder with these first two entries and
// three empty ones.
void writeEtcetera(const std::string &sineTable, const std::string &texts);

// Lines of text, each ended by a line feed.
std::string linesOf(const std::vector<std::string> &lines);
// The nearest-integer quarter-wave table of the given length.
std::string sineTableText(int lines);

// The module globals that the data texts and the sine table fill, freed
// after each case.
class DataResource : public InTemporaryFolder {
protected:
  void TearDown() override;
  // As before the first use, for the next "Etcetera.dat".
  static void forgetDataResource();
};
