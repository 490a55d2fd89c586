// Resource files read through a cluster: layout, lazy loading and every
// failure of reading an entry.
#include "ResourceTest.h"

#include <cstdio>
#include <fstream>

namespace {

// Most cases use the sound-effect cluster's file, count and tags.
const ClusterFormat &Format = SoundEffectFormat;

// What each load callback saw: the entry index and its bytes.
std::vector<std::pair<int, Bytes>> Loads;

// Records each load's index and bytes, then hands the list on to loadByteData, whose result
// becomes the cluster's entry.
autoList<unsigned char> *recordLoad(autoList<unsigned char> *bytes) {
  Loads.emplace_back(LoadingResIndex, bytesOf(bytes));
  return loadByteData(bytes);
}

class ResourceCluster : public InTemporaryFolder {
protected:
  void SetUp() override {
    InTemporaryFolder::SetUp();
    // Loads is global, so each case starts with it empty.
    Loads.clear();
  }
  // The cluster's file holding entries sealed with the cluster's tags.
  static void writeEntries(const std::vector<Bytes> &entries) {
    writeBytes(Format.clusterPath, packCluster(entries, Format.tagBase));
  }
  // Built before each case writes its file; the cluster reads the file only when an entry is first
  // asked for.
  ByteCluster cluster{Format, recordLoad, releaseByteData};
};

TEST_F(ResourceCluster, EveryClusterReadsBackWhatWasPacked) {
  for (const ClusterFormat *format : ClusterFormats) {
    SCOPED_TRACE(format->clusterPath);
    const std::vector<Bytes> entries = sampleEntries(format->count);
    writeBytes(format->clusterPath, packCluster(entries, format->tagBase));
    ByteCluster packed(*format, loadByteData, releaseByteData);
    // Entries are read from the last back to the first, so no entry relies on earlier ones having
    // been read.
    for (int i = format->count - 1; i >= 0; --i)
      EXPECT_EQ(bytesOf(packed.GetHandle(i)), entries[i]) << "entry " << i;
  }
}

TEST_F(ResourceCluster, LoadsEachEntryOnceWithItsIndexSet) {
  writeEntries(sampleEntries(Format.count));
  autoList<unsigned char> *first = cluster.GetHandle(3);
  // The file is deleted after the first load; the second lookup still succeeds, so it is served
  // from the cached handle.
  ASSERT_EQ(std::remove(Format.clusterPath), 0);
  EXPECT_EQ(cluster.GetHandle(3), first);
  ASSERT_EQ(Loads.size(), 1u);
  EXPECT_EQ(Loads[0].first, 3);
  EXPECT_EQ(Loads[0].second, sampleEntry(3));
}

TEST_F(ResourceCluster, ReadsEntriesBeyondFourGigabytes) {
  // Five entries of 1000000000 bytes, left as a hole in a sparse file,
  // put the sixth beyond the reach of 32-bit offsets.
  constexpr int64_t HugeEntry = 1000000000;
  // A tag is the cluster's base plus the entry index, so the sixth entry's tag is base plus 5.
  const Bytes sixth = sealEntry(bytesOf("far away"), Format.tagBase + 5);
  Bytes header;
  // The header is the count and six sizes, each a little-endian 32-bit word: 28 bytes in all.
  for (uint32_t value : {6u, 1000000000u, 1000000000u, 1000000000u, 1000000000u,
                         1000000000u, uint32_t(sixth.size())})
    for (int shift = 0; shift < 32; shift += 8)
      header.push_back((unsigned char)(value >> shift));
  std::ofstream file(Format.clusterPath, std::ios::binary);
  file.write(reinterpret_cast<const char *>(header.data()),
             std::streamsize(header.size()));
  // Skipping 5 × 1000000000 bytes puts the sixth entry at byte 5000000028, above 2^32 =
  // 4294967296.
  file.seekp(std::streamoff(header.size() + 5 * HugeEntry));
  file.write(reinterpret_cast<const char *>(sixth.data()),
             std::streamsize(sixth.size()));
  ASSERT_TRUE(file.flush());
  EXPECT_EQ(bytesOf(cluster.GetHandle(5)), bytesOf("far away"));
}

TEST_F(ResourceCluster, IndexesStopAtTheCountEvenWhenTheFileHoldsMore) {
  writeEntries(sampleEntries(Format.count + 2));
  // -1 and the count itself are both outside the valid range, whatever the file holds.
  for (int index : {-1, Format.count})
    EXPECT_FAILURE(cluster.GetHandle(index), "Resource.h", 104,
                   clusterOperation("GetHandle").c_str());
}

TEST_F(ResourceCluster, EntryBeyondThoseStoredFails) {
  writeEntries(sampleEntries(3));
  // The file stores only three entries, so index 2 reads and index 3 fails while it is read.
  EXPECT_EQ(bytesOf(cluster.GetHandle(2)), sampleEntry(2));
  EXPECT_FAILURE(cluster.GetHandle(3), "Resource.h", 47,
                 clusterOperation("LoadFileDataFromCluster").c_str());
}

// Each file holds sealed entries that do not belong at entry 1.
struct MisplacedCase {
  const char *name;
  std::vector<Bytes> stored;
};

TEST_F(ResourceCluster, InvalidEntryEndsTheProgram) {
  Bytes damaged = sealEntry(sampleEntry(1), Format.tagBase + 1);
  // One bit flipped in the sealed bytes makes the entry fail its check.
  damaged[5] ^= 0x20;
  // Entry 1 is refused each time: it is damaged, or sealed with entry 0's tag, or sealed with the
  // music cluster's tag for index 1.
  const MisplacedCase cases[] = {
      {"Damaged", {sealEntry({}, Format.tagBase), damaged}},
      {"OfAnotherIndex",
       {sealEntry({}, Format.tagBase), sealEntry({}, Format.tagBase)}},
      {"OfAnotherCluster",
       {sealEntry({}, Format.tagBase), sealEntry({}, MusicFormat.tagBase + 1)}},
  };
  for (const MisplacedCase &c : cases) {
    SCOPED_TRACE(c.name);
    // clusterImage stores entries that are already sealed as given, so the misplaced ones reach
    // the reader unchanged.
    writeBytes(Format.clusterPath, clusterImage(c.stored));
    EXPECT_FAILURE(cluster.GetHandle(1), "Resource.h", 61,
                   clusterOperation("LoadFileDataFromCluster").c_str());
  }
}

TEST_F(ResourceCluster, CallbacksAreRequired) {
  EXPECT_FAILURE(ByteCluster(Format, nullptr, releaseByteData), "Resource.h",
                 78, clusterOperation("resCluster").c_str());
  EXPECT_FAILURE(ByteCluster(Format, loadByteData, nullptr), "Resource.h", 79,
                 clusterOperation("resCluster").c_str());
}

struct ArgumentCase {
  const char *name;
  const char *path;
  int index;
  uint32_t tag;
  int line;
};

TEST_F(ResourceCluster, ReadingFromAFileChecksItsArguments) {
  const uint32_t tag = Format.tagBase;
  // A null or empty path, an index outside 0..1000000000 and a tag above 1000000000 each fail at a
  // check of their own.
  const ArgumentCase cases[] = {
      {"NullPath", nullptr, 0, tag, 40},
      {"EmptyPath", "", 0, tag, 40},
      {"NegativeIndex", Format.clusterPath, -1, tag, 41},
      {"IndexAboveLimit", Format.clusterPath, 1000000001, tag, 41},
      {"TagAboveLimit", Format.clusterPath, 0, 1000000001, 42},
  };
  writeEntries(sampleEntries(1));
  for (const ArgumentCase &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FAILURE(cluster.LoadFileDataFromCluster(c.path, c.index, c.tag),
                   "Resource.h", c.line,
                   clusterOperation("LoadFileDataFromCluster").c_str());
  }
}

struct BrokenFileCase {
  const char *name;
  Bytes file;
  int line;
  const char *operation;
};

TEST_F(ResourceCluster, BrokenFilesFailWhereTheyBreak) {
  const Bytes whole = packCluster(sampleEntries(2), Format.tagBase);
  // 3 bytes cannot hold the 4-byte count, 10 bytes end inside entry 1's size, and the four bytes
  // of the third case read as 1000000001, one above the limit. Losing the last byte leaves entry 1
  // short.
  const BrokenFileCase cases[] = {
      {"CountCutShort", Bytes(whole.begin(), whole.begin() + 3), 17,
       "Res_ReadInt"},
      {"SizeCutShort", Bytes(whole.begin(), whole.begin() + 10), 17,
       "Res_ReadInt"},
      {"CountAboveLimit", {0x01, 0xCA, 0x9A, 0x3B}, 25, "Res_ReadInt"},
      {"EntryCutShort", Bytes(whole.begin(), whole.end() - 1), 35, "Res_FRead"},
  };
  for (const BrokenFileCase &c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(Format.clusterPath, c.file);
    EXPECT_FAILURE(cluster.GetHandle(1), "Resource.cpp", c.line, c.operation);
  }
}

// The memory layer's table of system blocks is filled first, so making a
// block for the stated size would fail there instead.
TEST_F(ResourceCluster, SizeBeyondTheFileFailsBeforeItsBlockIsMade) {
  const Bytes whole = packCluster(sampleEntries(2), Format.tagBase);
  // Both stated sizes exceed what the file holds after entry 1's offset.
  for (uint32_t stated : {262144u, uint32_t(ResourceValueLimit)}) {
    SCOPED_TRACE(stated);
    Bytes raised = whole;
    for (int i = 0; i < 4; ++i)
      raised[8 + i] = (unsigned char)(stated >> (8 * i)); // entry 1's size
    writeBytes(Format.clusterPath, raised);
    EXPECT_FAILURE(
        {
          LargeBlockCount = LargeBlockLimit;
          cluster.GetHandle(1);
        },
        "Resource.cpp", 35, "Res_FRead");
  }
}

TEST_F(ResourceCluster, SeekThatFailsEndsTheProgram) {
  writeEntries(sampleEntries(1));
  FILE *file = std::fopen(Format.clusterPath, "rb");
  // Seeking to offset -1 fails and ends the run.
  EXPECT_FAILURE(Res_FSeek(file, -1), "Resource.cpp", 30, "Res_FSeek");
  std::fclose(file);
}

TEST(ByteData, TakingLeavesTheGivenListEmpty) {
  auto *given = new autoList<unsigned char>();
  for (unsigned char c : bytesOf("entry bytes"))
    given->AddElement(c);
  unsigned char *block = given->elements;
  // loadByteData moves the block into a new list: the taken list has the same elements pointer,
  // while the given list is left with no count, no capacity and a different pointer.
  autoList<unsigned char> *taken = loadByteData(given);
  EXPECT_EQ(bytesOf(taken), bytesOf("entry bytes"));
  EXPECT_EQ(taken->elements, block);
  EXPECT_EQ(given->count, 0);
  EXPECT_EQ(given->capacity, 0);
  EXPECT_NE(given->elements, block);
  delete given;
  releaseByteData(taken);
  // Releasing a null list is accepted.
  releaseByteData(nullptr);
}

TEST(ByteData, EmptyingKeepsTheList) {
  auto *bytes = new autoList<unsigned char>();
  bytes->AddElement('x');
  // Emptying sets the count to 0 but keeps the list, which still has to be released.
  emptyByteData(bytes);
  EXPECT_EQ(bytes->count, 0);
  releaseByteData(bytes);
}

} // namespace
