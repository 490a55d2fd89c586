#include "FloorTest.h"
#include "GameResources.h"

#include "FileStream.h"
#include "Resource.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr char FirstEdited[] = "Map/0001.bmp";
constexpr char SecondEdited[] = "Map/0002.bmp";

Bytes clusterBytes(int entry) {
  autoList<unsigned char> *list = GetEtceteraCluster()->GetHandle(entry);
  return Bytes(list->elements, list->elements + list->count);
}

Bytes bytesOf(const autoList<unsigned char> *list) {
  return Bytes(list->elements, list->elements + list->count);
}

// The game's own data cluster in a fresh working folder; the cluster and
// the edited floor read last are forgotten after each case.
class MapFiles : public InTemporaryFolder {
protected:
  void SetUp() override {
    InTemporaryFolder::SetUp();
    forget();
    fs::create_symlink(fs::path(TOLVO_RESOURCES) / "Etcetera.dat",
                       "Etcetera.dat");
  }

  void TearDown() override {
    forget();
    InTemporaryFolder::TearDown();
  }

  static void forget() {
    delete EditedMapData;
    EditedMapData = nullptr;
    delete EtceteraCluster;
    EtceteraCluster = nullptr;
  }
};

TEST_F(MapFiles, WithoutTheMapFolderNothingIsMadeOrChanged) {
  PrepareMapFolder();
  ExportEditFloors();
  EXPECT_EQ(namesIn("."), std::set<std::string>{"Etcetera.dat"});
}

TEST_F(MapFiles, PreparingWritesTheTemplateForMissingFloorsOnly) {
  fs::create_directory("Map");
  const Bytes anything = {'x', 'y', 'z'};
  WriteWholeFile(SecondEdited, anything);
  PrepareMapFolder();
  EXPECT_EQ(ReadWholeFile(FirstEdited), clusterBytes(TemplateFloorEntry));
  EXPECT_EQ(ReadWholeFile(SecondEdited), anything);
  EXPECT_EQ(namesIn("Map"), (std::set<std::string>{"0001.bmp", "0002.bmp"}));

  fs::remove(SecondEdited);
  PrepareMapFolder();
  EXPECT_EQ(ReadWholeFile(SecondEdited), clusterBytes(TemplateFloorEntry));
}

TEST_F(MapFiles, ExportingReplacesOnlyFloorsStillTheTemplate) {
  fs::create_directory("Map");
  const Bytes floorTemplate = clusterBytes(TemplateFloorEntry);
  ASSERT_GT(floorTemplate.size(), 2u);
  Bytes longer = floorTemplate;
  longer.push_back(0);
  Bytes shorter = floorTemplate;
  shorter.pop_back();
  Bytes firstDiffers = floorTemplate;
  firstDiffers.front() ^= 1;
  Bytes lastDiffers = floorTemplate;
  lastDiffers.back() ^= 0x80;
  struct Case {
    const char *what;
    Bytes bytes;
    bool replaced;
  };
  const Case cases[] = {
      {"the template", floorTemplate, true},
      {"one byte longer", longer, false},
      {"one byte shorter", shorter, false},
      {"the first byte differs", firstDiffers, false},
      {"the last byte differs", lastDiffers, false},
      {"empty", Bytes(), false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    WriteWholeFile(FirstEdited, c.bytes);
    WriteWholeFile(SecondEdited, c.bytes);
    ExportEditFloors();
    EXPECT_EQ(ReadWholeFile(FirstEdited),
              c.replaced ? clusterBytes(FirstFloorEntry) : c.bytes);
    EXPECT_EQ(ReadWholeFile(SecondEdited),
              c.replaced ? clusterBytes(FirstFloorEntry + 1) : c.bytes);
  }
  EXPECT_EQ(namesIn("Map"), (std::set<std::string>{"0001.bmp", "0002.bmp"}));
}

TEST_F(MapFiles, ASecondExportLeavesTheReplacedFloorAlone) {
  fs::create_directory("Map");
  PrepareMapFolder();
  const ino_t prepared = inodeOf(FirstEdited);
  ExportEditFloors();
  const ino_t exported = inodeOf(FirstEdited);
  EXPECT_NE(exported, prepared) << "the first export replaces the file";
  ExportEditFloors();
  EXPECT_EQ(inodeOf(FirstEdited), exported);
  EXPECT_EQ(ReadWholeFile(FirstEdited), clusterBytes(FirstFloorEntry));
}

TEST_F(MapFiles, BuiltInFloorsAreTheClusterEntries) {
  EXPECT_EQ(GetFloorMapData(0, 0),
            GetEtceteraCluster()->GetHandle(FirstFloorEntry));
  EXPECT_EQ(GetFloorMapData(1, 0),
            GetEtceteraCluster()->GetHandle(FirstFloorEntry + 1));
  EXPECT_EQ(EditedMapData, nullptr);
}

TEST_F(MapFiles, AnEditedReadReplacesTheOneBefore) {
  fs::create_directory("Map");
  const Bytes first = {'B', 'M', 1};
  const Bytes second = {'B', 'M', 2, 3};
  WriteWholeFile(FirstEdited, first);
  WriteWholeFile(SecondEdited, second);
  autoList<unsigned char> *firstRead = GetFloorMapData(0, 1);
  EXPECT_EQ(EditedMapData, firstRead);
  EXPECT_EQ(bytesOf(firstRead), first);
  autoList<unsigned char> *secondRead = GetFloorMapData(1, 1);
  EXPECT_EQ(EditedMapData, secondRead);
  EXPECT_EQ(bytesOf(secondRead), second);
  // The file is read anew each time.
  WriteWholeFile(FirstEdited, second);
  EXPECT_EQ(bytesOf(GetFloorMapData(0, 1)), second);
}

TEST_F(MapFiles, AMissingEditedFloorFailsToOpen) {
  EXPECT_FAILURE(GetFloorMapData(0, 1), "FileStream.cpp", 17, "fileOpen");
  fs::create_directory("Map");
  EXPECT_FAILURE(GetFloorMapData(1, 1), "FileStream.cpp", 17, "fileOpen");
}

// A full disk stops the write half way: the failure is the short write,
// and the floor file keeps its bytes.
TEST_F(MapFiles, AShortWriteFailsAndLeavesTheFloorWhole) {
  fs::create_directory("Map");
  PrepareMapFolder();
  const Bytes floorTemplate = clusterBytes(TemplateFloorEntry);
  // Room for the failure message, but not for a floor.
  ASSERT_GT(floorTemplate.size(), size_t(DiskRoom));
  ASSERT_GT(clusterBytes(FirstFloorEntry).size(), size_t(DiskRoom));
  EXPECT_FAILURE(
      {
        fillDisk();
        ExportEditFloors();
      },
      "FileStream.cpp", 130, "writeFile");
  fs::remove(SecondEdited);
  EXPECT_FAILURE(
      {
        fillDisk();
        PrepareMapFolder();
      },
      "FileStream.cpp", 130, "writeFile");
  EXPECT_EQ(ReadWholeFile(FirstEdited), floorTemplate);
  EXPECT_EQ(namesIn("Map"), std::set<std::string>{"0001.bmp"});
}

TEST_F(MapFiles, AFloorThatCannotBeWrittenFailsToOpen) {
  fs::create_directory("Map");
  fs::create_directory("Map/0001.bmp.tmp");
  EXPECT_FAILURE(PrepareMapFolder(), "FileStream.cpp", 17, "fileOpen");
  EXPECT_EQ(namesIn("Map"), std::set<std::string>{"0001.bmp.tmp"});
}

} // namespace
