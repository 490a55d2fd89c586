/*
 * Keeps the recording of the running attempt and of the last attempt that died, along with the map
 * hash, as global byte lists. Each list is made when first used and given back when the program
 * ends. A replay file holds the 64-byte hash, then the hold stream, then the push stream. Loading
 * splits the bytes after the hash into two halves. Files are named by floor and local time, moving
 * on one second at a time until a name is free. The map hash is the SHA-512 digest of the map file
 * XORed with the digest of the version text.
 */
#include "_ReplayData.h"

#include "File.h"
#include "FileStream.h"
#include "Kit.h"
#include "MemAlloc.h"
#include "Random.h"
#include "System.h"
#include "Tools.h"

#include <ctime>

autoList<unsigned char> *HoldStream;
autoList<unsigned char> *PushStream;
autoList<unsigned char> *KeptHoldStream;
autoList<unsigned char> *KeptPushStream;
autoList<unsigned char> *ReplayMapHash;
const char *ReplayFolder;

namespace {

// Names the file format and the build: a new build that changes how a
// floor plays must change this text, so old replays stop matching.
constexpr char ReplayVersionText[] = "TOLVO REPLAY FORMAT 1 0.02 ";
// Tests the length without the closing zero, because that zero is not hashed.
static_assert(sizeof(ReplayVersionText) - 1 == 27,
              "the version text is hashed as 27 bytes");

// A hash and two streams of a whole recording.
constexpr int LongestReplayFile = MapHashSize + 2 * ReplayFrameLimit;

constexpr char NearFolder[] = "Replay";
constexpr char DevelopmentFolder[] = "../../Replay";

// Frees both stream pairs and the hash, then sets them to null.
void releaseReplayData() {
  delete HoldStream;
  delete PushStream;
  delete KeptHoldStream;
  delete KeptPushStream;
  delete ReplayMapHash;
  HoldStream = PushStream = KeptHoldStream = KeptPushStream = nullptr;
  ReplayMapHash = nullptr;
}

// The lists live to the end of the program; they are given back there so
// that a leak check sees nothing left.
void releaseAtEnd() {
  // Every function that makes one of these lists calls this, and the finalizer is added only once.
  addFinalizerOnce(releaseReplayData);
}

autoList<unsigned char> *newByteList() {
  releaseAtEnd();
  return new autoList<unsigned char>();
}

char *replayName(int64_t seconds, int floor, int edited, int dead) {
  const time_t t = time_t(seconds);
  struct tm local = {};
  localtime_r(&t, &local);
  // The floor is shown as floor + 1 in two digits, with "EDIT_" and "_DEAD" added when they apply.
  // Then come the year in four digits and the month, day, hour, minute and second in two digits
  // each, from localtime_r; tm_year and tm_mon count from 1900 and 0.
  return xcout("%s/Tolvo_%s%02d%s_%04d%02d%02d%02d%02d%02d.rpy",
               GetReplayFolder(), edited ? "EDIT_" : "", floor + 1,
               dead ? "_DEAD" : "", local.tm_year + 1900, local.tm_mon + 1,
               local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

// The hash and both streams, as the file holds them.
autoList<unsigned char> *replayFileImage() {
  // Without a hash and both streams there is no file to build, so the program ends here.
  if (ReplayMapHash == nullptr)
    errorExit(__FILE__, 78, "SaveReplayFile");
  if (HoldStream == nullptr)
    errorExit(__FILE__, 79, "SaveReplayFile");
  if (PushStream == nullptr)
    errorExit(__FILE__, 80, "SaveReplayFile");
  // A new list that the caller owns, in the order the file keeps: hash, hold, push.
  auto *image = new autoList<unsigned char>();
  appendBytes(image, ReplayMapHash->elements, ReplayMapHash->count);
  appendBytes(image, HoldStream->elements, HoldStream->count);
  appendBytes(image, PushStream->elements, PushStream->count);
  return image;
}

// Takes the hash and the streams from the file's bytes, which it frees.
void loadReplayImage(autoList<unsigned char> *image) {
  releaseAtEnd();
  int pos = 0;
  delete ReplayMapHash;
  ReplayMapHash = readBytes(image, pos, MapHashSize);
  delete HoldStream;
  // pos moves on past each read. For a file of 264 bytes: the hash is bytes 0–63, hold gets 100
  // bytes and push gets the last 100.
  HoldStream = readBytes(image, pos, (image->count - pos) / 2);
  delete PushStream;
  PushStream = readBytes(image, pos, image->count - pos);
  delete image;
}

} // namespace

autoList<unsigned char> *GetHoldStream() {
  if (HoldStream == nullptr)
    HoldStream = newByteList();
  return HoldStream;
}

autoList<unsigned char> *GetPushStream() {
  if (PushStream == nullptr)
    PushStream = newByteList();
  return PushStream;
}

autoList<unsigned char> *GetReplayMapHash() {
  return ReplayMapHash;
}

void SetReplayMapHash(autoList<unsigned char> *hash) {
  releaseAtEnd();
  // Passing in the current hash keeps it rather than freeing it.
  if (hash == ReplayMapHash)
    return;
  delete ReplayMapHash;
  ReplayMapHash = hash;
}

void ResetReplayStreams() {
  releaseAtEnd();
  delete HoldStream;
  delete PushStream;
  // Room is reserved for a full hour, so recording does not grow the list.
  HoldStream = new autoList<unsigned char>(ReplayFrameLimit);
  PushStream = new autoList<unsigned char>(ReplayFrameLimit);
}

void SwapReplayStreams() {
  // Nothing is freed. At the first swap the kept pair is still null, so the current streams become
  // null and the getters make empty ones on their next use.
  autoList<unsigned char> *hold = HoldStream;
  autoList<unsigned char> *push = PushStream;
  HoldStream = KeptHoldStream;
  PushStream = KeptPushStream;
  KeptHoldStream = hold;
  KeptPushStream = push;
}

autoList<unsigned char> *GetMapHash(autoList<unsigned char> *mapFile) {
  autoList<unsigned char> *hash =
      Sha512Digest(mapFile->elements, mapFile->count);
  autoList<unsigned char> *version =
      Sha512Digest(reinterpret_cast<const unsigned char *>(ReplayVersionText),
                   int(sizeof(ReplayVersionText) - 1));
  // A SHA-512 digest is 64 bytes, the same as MapHashSize, so every byte is mixed.
  for (int i = 0; i < MapHashSize; ++i)
    hash->SetElement(i, hash->GetElement(i) ^ version->GetElement(i));
  delete version;
  return hash;
}

char *MakeReplayPath(int floor, int edited, int dead) {
  int64_t second = KitGetCalendarSeconds();
  return MakeReplayPathFrom(second, floor, edited, dead);
}

char *MakeReplayPathFrom(int64_t &second, int floor, int edited, int dead) {
  for (;;) {
    // second is passed by reference and moves on past each name that is taken, so the caller sees
    // the second that was used.
    char *path = replayName(second, floor, edited, dead);
    if (!nameTaken(path))
      return path;
    memFree(path);
    ++second;
  }
}

const char *GetReplayFolder() {
  // Chosen on first use and then kept, even if the folders change later.
  if (ReplayFolder == nullptr)
    ReplayFolder = isFolder(NearFolder) ? NearFolder : DevelopmentFolder;
  return ReplayFolder;
}

bool ReplayFolderFound() {
  return isFolder(GetReplayFolder());
}

void SaveReplayFile(const char *path) {
  writeFile(path, replayFileImage());
}

char *SaveNewReplayFile(int64_t second, int floor, int edited, int dead) {
  for (;; ++second) {
    char *path = MakeReplayPathFrom(second, floor, edited, dead);
    // If writeNewFile refuses the name, the next second is tried.
    if (writeNewFile(path, replayFileImage()))
      return path;
    memFree(path);
  }
}

void LoadReplayFile(const char *path) {
  loadReplayImage(readFile(path));
}

ReplayFileFault TryLoadReplayFile(const char *path) {
  // The size is checked before any byte is read. A negative size means the file is missing or not
  // a regular file.
  const int64_t size = regularFileSize(path);
  if (size < 0)
    return ReplayFileUnreadable;
  if (size > LongestReplayFile)
    return ReplayFileOverLimit;
  autoList<unsigned char> *image = tryReadFile(path, LongestReplayFile);
  if (image == nullptr)
    return ReplayFileUnreadable;
  ReplayFileFault fault = ReplayFileFine;
  // A file must hold the hash and two streams of equal length: 64 + 2n bytes.
  if (image->count < MapHashSize)
    fault = ReplayFileShorterThanHash;
  else if ((image->count - MapHashSize) % 2 != 0)
    fault = ReplayFileOddStreams;
  if (fault != ReplayFileFine) {
    delete image;
    return fault;
  }
  // Takes the bytes over and frees them.
  loadReplayImage(image);
  return ReplayFileFine;
}
