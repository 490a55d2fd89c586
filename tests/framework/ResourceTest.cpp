/*
 * Helpers that turn text and byte lists into Bytes, write them to files, generate sample entries
 * and text tables, and free the data-resource globals between cases.
 */
#include "ResourceTest.h"

#include "DatStrings.h"
#include "Sine90.h"

#include <cmath>
#include <fstream>

std::string clusterOperation(const char *operation) {
  // The prefix spells the template argument as failures of a byte cluster report it.
  return std::string("resCluster<class autoList<unsigned char> *>::") +
         operation;
}

Bytes bytesOf(const std::string &text) {
  return Bytes(text.begin(), text.end());
}

Bytes bytesOf(const autoList<unsigned char> *list) {
  return Bytes(list->elements, list->elements + list->count);
}

void writeBytes(const std::string &path, const Bytes &bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char *>(bytes.data()),
             std::streamsize(bytes.size()));
  ASSERT_TRUE(file.flush()) << path;
}

Bytes sampleEntry(int index) {
  Bytes entry;
  // Lengths run from 0 to 36 as index % 37, covering every remainder modulo 16; e.g. entry 3 holds
  // the bytes 93, 100 and 107.
  for (int i = 0; i < index % 37; ++i)
    entry.push_back((unsigned char)(index * 31 + i * 7));
  return entry;
}

std::vector<Bytes> sampleEntries(int count) {
  std::vector<Bytes> entries;
  for (int i = 0; i < count; ++i)
    entries.push_back(sampleEntry(i));
  return entries;
}

void writeEtcetera(const std::string &sineTable, const std::string &texts) {
  std::vector<Bytes> entries{bytesOf(sineTable), bytesOf(texts), {}, {}, {}};
  writeBytes(EtceteraFormat.clusterPath,
             packCluster(entries, EtceteraFormat.tagBase));
}

std::string linesOf(const std::vector<std::string> &lines) {
  std::string text;
  for (const std::string &line : lines)
    text += line + "\n";
  return text;
}

std::string sineTableText(int lines) {
  const double pi = std::acos(-1.0);
  std::vector<std::string> values;
  for (int i = 0; i < lines; ++i)
    values.push_back(
        std::to_string(std::lround(std::sin(i * pi / 2000) * 1e9)));
  return linesOf(values);
}

void DataResource::TearDown() {
  forgetDataResource();
  InTemporaryFolder::TearDown();
}

void DataResource::forgetDataResource() {
  // Each global is freed only if it is set and is then reset to null, so a second call frees
  // nothing twice.
  if (DatStringList != nullptr)
    releaseList(DatStringList, memFree);
  DatStringList = nullptr;
  delete SineTable;
  SineTable = nullptr;
  delete EtceteraCluster;
  EtceteraCluster = nullptr;
}
