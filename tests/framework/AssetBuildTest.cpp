// The build's own assets: the generator's output, the packer's list rules
// and the packed resource files as the game reads them.
#include "ResourceTest.h"

#include "DatStrings.h"
#include "Sine90.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

std::string contentsOf(const fs::path &path) {
  std::ostringstream contents;
  // The file is read in binary so that bytes, line endings included, are compared exactly.
  contents << std::ifstream(path, std::ios::binary).rdbuf();
  return contents.str();
}

// Every file below the folder by its relative path.
std::map<std::string, std::string> treeOf(const fs::path &folder) {
  // A std::map keeps the keys sorted, so comparing two trees compares their names and contents
  // regardless of directory order.
  std::map<std::string, std::string> files;
  for (const fs::directory_entry &entry :
       fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), folder).string()] =
          contentsOf(entry.path());
  return files;
}

void generateAssets(const std::string &outputFolder) {
  // Each path is wrapped in single quotes so that spaces survive the shell.
  const std::string command = std::string("'") + TOLVO_ASSETGEN + "' '" +
                              TOLVO_ASSETS_SOURCE + "' '" + outputFolder + "'";
  // ASSERT in a void helper returns only from the helper, and the calling test goes on.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

class GeneratedAssets : public InTemporaryFolder {};
class PackerFiles : public InTemporaryFolder {};

TEST_F(GeneratedAssets, AreTheSameOnEveryRun) {
  // The two runs write to separate folders, and their whole trees are compared to show the
  // generator gives the same output each time.
  generateAssets("first");
  generateAssets("second");
  const auto first = treeOf("first");
  // The entries, the four lists and the contact sheet.
  EXPECT_EQ(first.size(), 62u + 4u + 14u + 3u + 1u + 4u + 1u);
  EXPECT_TRUE(first == treeOf("second"));
}

TEST_F(GeneratedAssets, SineTableRisesFromZeroToOneBillion) {
  generateAssets("out");
  std::istringstream table(contentsOf("out/etcetera/sine.txt"));
  std::vector<long> values;
  for (std::string line; std::getline(table, line);)
    values.push_back(std::stol(line));
  // The table has 1001 values: the first is 0, the last is 1000000000, and each is larger than the
  // one before.
  ASSERT_EQ(values.size(), 1001u);
  EXPECT_EQ(values.front(), 0);
  EXPECT_EQ(values.back(), 1000000000);
  for (size_t i = 1; i < values.size(); ++i)
    EXPECT_LT(values[i - 1], values[i]) << "line " << i;
}

TEST_F(GeneratedAssets, ListsNameEveryEntry) {
  generateAssets("out");
  for (const ClusterFormat *format : ClusterFormats) {
    const std::string list = format->clusterPath;
    // The list sits beside the cluster, named up to the first dot: "X.dat" gives "out/X.txt".
    const std::vector<std::string> paths =
        readEntryList("out/" + list.substr(0, list.find('.')) + ".txt");
    EXPECT_EQ(paths.size(), size_t(format->count)) << list;
    for (const std::string &path : paths)
      EXPECT_TRUE(fs::is_regular_file(path)) << path;
  }
}

TEST_F(PackerFiles, ListsFollowTheGameLineRules) {
  fs::create_directory("lists");
  // The list mixes a CRLF line, a subfolder, a path under the test folder and a trailing blank
  // line. Relative entries come back under the list's folder, and the path under the test folder
  // is kept as written.
  writeBytes("lists/entries.txt",
             bytesOf("a.bin\r\nsub/b.bin\n" + folder + "/c.bin\n\n"));
  EXPECT_EQ(readEntryList("lists/entries.txt"),
            (std::vector<std::string>{"lists/a.bin", "lists/sub/b.bin",
                                      folder + "/c.bin"}));
  // A blank line between entries is rejected, unlike a blank line at the end.
  writeBytes("lists/entries.txt", bytesOf("a.bin\n\nb.bin\n"));
  EXPECT_THROW(readEntryList("lists/entries.txt"), std::runtime_error);
}

TEST_F(PackerFiles, ReplacesItsOutputWhole) {
  writeBytes("Music.dat", bytesOf("old"));
  writeFileAtomically("Music.dat", bytesOf("new"));
  EXPECT_EQ(contentsOf("Music.dat"), "new");
  // The write leaves no temporary file behind.
  EXPECT_FALSE(fs::exists("Music.dat.tmp"));
}

class BuiltResources : public DataResource {
protected:
  void SetUp() override {
    DataResource::SetUp();
    // Each built cluster is copied into the working folder under its clusterPath, the relative
    // path the readers below open.
    for (const ClusterFormat *format : ClusterFormats)
      fs::copy_file(fs::path(TOLVO_RESOURCES) / format->clusterPath,
                    format->clusterPath);
  }
};

TEST_F(BuiltResources, EveryEntryPassesItsCheck) {
  for (const ClusterFormat *format : ClusterFormats) {
    SCOPED_TRACE(format->clusterPath);
    ByteCluster cluster(*format, loadByteData, releaseByteData);
    // Every entry of every cluster must load with at least one byte.
    for (int i = 0; i < format->count; ++i)
      EXPECT_GT(cluster.GetHandle(i)->count, 0) << "entry " << i;
  }
}

TEST_F(BuiltResources, HoldTheTitleAndTheSineTable) {
  EXPECT_STREQ(GetDatStrings()->GetElement(0), "Tolvo");
  EXPECT_EQ(iSin(1000, 123456789), 123456789);
  for (int floor = 2; floor <= 4; ++floor) {
    // Entries 2 to 4 of the etcetera cluster are pictures, checked only by their "BM" signature.
    autoList<unsigned char> *bmp = GetEtceteraCluster()->GetHandle(floor);
    ASSERT_GT(bmp->count, 2);
    EXPECT_EQ(std::string(bmp->elements, bmp->elements + 2), "BM");
  }
}

} // namespace
