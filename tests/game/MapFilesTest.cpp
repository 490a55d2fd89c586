/*
 * Tests how the game keeps player-edited floor pictures in a Map folder beside its data cluster.
 * Each case runs in a temporary folder that holds a link to the real Etcetera.dat.
 * PrepareMapFolder fills in missing floor files with the template entry. ExportEditFloors swaps
 * files still equal to the template for the built-in floors. GetFloorMapData returns either a
 * cluster entry or a fresh read of an edited file, which it keeps in EditedMapData. Floors that
 * cannot be read are checked in a child process, since reading them could end the program or
 * block.
 */
#include "FloorTest.h"
#include "GameResources.h"

#include "FileStream.h"
#include "Resource.h"
#include "_Replay.h"
#include "_ReplayData.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Paths relative to the working folder, so each case sees its own Map folder.
constexpr char FirstEdited[] = "Map/0001.bmp";
constexpr char SecondEdited[] = "Map/0002.bmp";

// Copies an entry's bytes out of the cluster so they can still be compared after forget deletes
// the cluster.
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
  // Forgetting before the link is made keeps a cluster or edited read left by an earlier case from
  // being reused here.
  void SetUp() override {
    InTemporaryFolder::SetUp();
    forget();
    fs::create_symlink(fs::path(TOLVO_RESOURCES) / "Etcetera.dat",
                       "Etcetera.dat");
  }

  // Forgets first, so the next case starts with no cluster loaded and no edited floor held.
  void TearDown() override {
    forget();
    InTemporaryFolder::TearDown();
  }

  // Nulling both pointers after the delete makes the next use load again, and makes a second call
  // harmless because deleting a null pointer does nothing.
  static void forget() {
    delete EditedMapData;
    EditedMapData = nullptr;
    delete EtceteraCluster;
    EtceteraCluster = nullptr;
  }
};

// With no Map folder, both calls must leave the working folder holding only the cluster link.
TEST_F(MapFiles, WithoutTheMapFolderNothingIsMadeOrChanged) {
  PrepareMapFolder();
  ExportEditFloors();
  EXPECT_EQ(namesIn("."), std::set<std::string>{"Etcetera.dat"});
}

// A floor file that exists is kept even when it is not a picture. One that is removed is written
// again by the next prepare.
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

// A floor is replaced only when its bytes equal the template exactly. A copy one byte longer or
// shorter, or differing in its first or last byte, rules out a prefix or partial comparison.
TEST_F(MapFiles, ExportingReplacesOnlyFloorsStillTheTemplate) {
  fs::create_directory("Map");
  const Bytes floorTemplate = clusterBytes(TemplateFloorEntry);
  // More than two bytes keeps the shorter copy non-empty and the first and last bytes distinct.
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
  // Both files are rewritten before each export, so a replacement made in one case cannot carry
  // into the next.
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

// A new inode after the first export shows that the file was replaced, not rewritten in place. An
// unchanged inode after the second export shows that the replaced floor, no longer the template,
// is left alone.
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

// A second argument of 0 gives the cluster's own handles: floor 0 is FirstFloorEntry and floor 1
// the entry after it. No edited read is held.
TEST_F(MapFiles, BuiltInFloorsAreTheClusterEntries) {
  EXPECT_EQ(GetFloorMapData(0, 0),
            GetEtceteraCluster()->GetHandle(FirstFloorEntry));
  EXPECT_EQ(GetFloorMapData(1, 0),
            GetEtceteraCluster()->GetHandle(FirstFloorEntry + 1));
  EXPECT_EQ(EditedMapData, nullptr);
}

// Edited reads take the file's bytes as they are, picture or not. Each read takes the place of the
// last one in EditedMapData.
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
  // A missing file fails in fileOpen of FileStream.cpp, both without a Map folder and with an
  // empty one.
  EXPECT_FAILURE(GetFloorMapData(0, 1), "FileStream.cpp", 17, "fileOpen");
  fs::create_directory("Map");
  EXPECT_FAILURE(GetFloorMapData(1, 1), "FileStream.cpp", 17, "fileOpen");
}

// What may stand in the place of edited floor 1 and cannot be read:
// reading it would end the program, or wait on the pipe for ever. Root
// reads a file without read permission all the same.
struct UnreadableFloor {
  // Shown in the trace of each case.
  const char *name;
  // Puts the unreadable thing at FirstEdited.
  void (*make)();
  // Checked after the case, to show the code left the thing as it was.
  bool (*stillThere)();
  // Such cases are skipped when the test runs as root.
  bool rootReadsIt;
};

const UnreadableFloor UnreadableFloors[] = {
    {"a folder", [] { fs::create_directory(FirstEdited); },
     [] { return fs::is_directory(FirstEdited); }, false},
    {"a pipe", [] { mkfifo(FirstEdited, 0644); },
     [] { return fs::is_fifo(FirstEdited); }, false},
    {"no read permission",
     [] {
       // A small file is written first, then every permission is taken away.
       WriteWholeFile(FirstEdited, {'B', 'M'});
       fs::permissions(FirstEdited, fs::perms::none);
     },
     [] {
       return fs::is_regular_file(FirstEdited) &&
              fs::status(FirstEdited).permissions() == fs::perms::none;
     },
     true},
};

// Runs the case for each unreadable floor 1 beside a Map folder whose
// floor 2 is the template.
template <typename Case> void forEachUnreadableFloor(Case check) {
  // The Map folder is rebuilt each round so an earlier case's floor 1 is gone. Preparing after
  // make writes only floor 2, since floor 1's name is already taken.
  for (const UnreadableFloor &floor : UnreadableFloors) {
    SCOPED_TRACE(floor.name);
    if (floor.rootReadsIt && geteuid() == 0)
      continue;
    fs::remove_all("Map");
    fs::create_directory("Map");
    floor.make();
    PrepareMapFolder();
    check();
    EXPECT_TRUE(floor.stillThere());
  }
}

TEST_F(MapFiles, ExportingLeavesAFloorThatCannotBeReadAndGoesOn) {
  // Export runs in a child because reading floor 1 could end or block it. Floor 2 is then checked
  // through the shared folder, showing that the export went on past floor 1.
  forEachUnreadableFloor([] {
    EXPECT_TRUE_IN_CHILD([] {
      ExportEditFloors();
      return true;
    }());
    EXPECT_EQ(ReadWholeFile(SecondEdited), clusterBytes(FirstFloorEntry + 1));
  });
}

TEST_F(MapFiles, AnEditedFloorThatCannotBeReadGivesNoBytes) {
  forEachUnreadableFloor([] {
    // An unreadable edited floor gives a null result and leaves nothing held in EditedMapData.
    EXPECT_TRUE_IN_CHILD(GetFloorMapData(0, 1) == nullptr &&
                         EditedMapData == nullptr);
  });
}

// The caller deletes the returned hash. The list built here is local.
autoList<unsigned char> *hashOf(const Bytes &map) {
  autoList<unsigned char> list;
  for (unsigned char b : map)
    list.AddElement(b);
  return GetMapHash(&list);
}

// Whether a replay of floor 2's map finds floor 2, and one of no floor's
// map finds nothing.
bool replayFindsTheSecondFloorAlone() {
  // A replay of floor 2's map must be found even with an unreadable floor 1 before it. ReplayFloor
  // is 1 for floor 2, and -1 when no floor matches.
  autoList<unsigned char> *second = hashOf(ReadWholeFile(SecondEdited));
  autoList<unsigned char> *none = hashOf({'n', 'o', 'n', 'e'});
  const bool found = FindReplayMap(second) == EditedMapData &&
                     EditedMapData != nullptr && ReplayFloor == 1;
  const bool foundNothing = FindReplayMap(none) == nullptr && ReplayFloor == -1;
  delete second;
  delete none;
  return found && foundNothing;
}

TEST_F(MapFiles, AReplaySkipsAnEditedFloorThatCannotBeRead) {
  forEachUnreadableFloor(
      [] { EXPECT_TRUE_IN_CHILD(replayFindsTheSecondFloorAlone()); });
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
  // The export's first write, to floor 1, fails in writeFile.
  EXPECT_FAILURE(
      {
        fillDisk();
        ExportEditFloors();
      },
      "FileStream.cpp", 130, "writeFile");
  // Removing floor 2 makes the prepare write it, and that write fails too.
  fs::remove(SecondEdited);
  EXPECT_FAILURE(
      {
        fillDisk();
        PrepareMapFolder();
      },
      "FileStream.cpp", 130, "writeFile");
  // Floor 1 still holds the template, so the failed export did not damage it. The folder listing
  // shows that the failed prepare left no floor 2 and no other file behind.
  EXPECT_EQ(ReadWholeFile(FirstEdited), floorTemplate);
  EXPECT_EQ(namesIn("Map"), std::set<std::string>{"0001.bmp"});
}

// A folder that holds the temporary name of a floor is left as it was; the
// floor is written all the same.
TEST_F(MapFiles, AFolderAtAFloorsTemporaryNameDoesNotStopIt) {
  fs::create_directory("Map");
  // A folder takes the name the floor's temporary file would use.
  fs::create_directory("Map/0001.bmp.tmp");
  PrepareMapFolder();
  EXPECT_EQ(ReadWholeFile(FirstEdited), clusterBytes(TemplateFloorEntry));
  EXPECT_EQ(namesIn("Map"),
            (std::set<std::string>{"0001.bmp", "0001.bmp.tmp", "0002.bmp"}));
  EXPECT_TRUE(fs::is_directory("Map/0001.bmp.tmp"));
}

} // namespace
