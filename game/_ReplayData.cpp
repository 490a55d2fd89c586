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
static_assert(sizeof(ReplayVersionText) - 1 == 27,
              "the version text is hashed as 27 bytes");

constexpr char NearFolder[] = "Replay";
constexpr char DevelopmentFolder[] = "../../Replay";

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
  addFinalizerOnce(releaseReplayData);
}

autoList<unsigned char> *newByteList() {
  releaseAtEnd();
  return new autoList<unsigned char>();
}

const char *getReplayFolder() {
  if (ReplayFolder == nullptr)
    ReplayFolder = isFolder(NearFolder) ? NearFolder : DevelopmentFolder;
  return ReplayFolder;
}

char *replayName(int64_t seconds, int floor, int edited, int dead) {
  const time_t t = time_t(seconds);
  struct tm local = {};
  localtime_r(&t, &local);
  return xcout("%s/Tolvo_%s%02d%s_%04d%02d%02d%02d%02d%02d.rpy",
               getReplayFolder(), edited ? "EDIT_" : "", floor + 1,
               dead ? "_DEAD" : "", local.tm_year + 1900, local.tm_mon + 1,
               local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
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
  if (hash == ReplayMapHash)
    return;
  delete ReplayMapHash;
  ReplayMapHash = hash;
}

void ResetReplayStreams() {
  releaseAtEnd();
  delete HoldStream;
  delete PushStream;
  HoldStream = new autoList<unsigned char>(ReplayFrameLimit);
  PushStream = new autoList<unsigned char>(ReplayFrameLimit);
}

void SwapReplayStreams() {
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
  for (int i = 0; i < MapHashSize; ++i)
    hash->SetElement(i, hash->GetElement(i) ^ version->GetElement(i));
  delete version;
  return hash;
}

char *MakeReplayPath(int floor, int edited, int dead) {
  int64_t seconds = KitGetCalendarSeconds();
  for (;;) {
    char *path = replayName(seconds, floor, edited, dead);
    if (!nameTaken(path))
      return path;
    memFree(path);
    ++seconds;
  }
}

void SaveReplayFile(const char *path) {
  if (ReplayMapHash == nullptr)
    errorExit(__FILE__, 78, "SaveReplayFile");
  if (HoldStream == nullptr)
    errorExit(__FILE__, 79, "SaveReplayFile");
  if (PushStream == nullptr)
    errorExit(__FILE__, 80, "SaveReplayFile");
  auto *bytes = new autoList<unsigned char>();
  appendBytes(bytes, ReplayMapHash->elements, ReplayMapHash->count);
  appendBytes(bytes, HoldStream->elements, HoldStream->count);
  appendBytes(bytes, PushStream->elements, PushStream->count);
  writeFile(path, bytes);
}

void LoadReplayFile(const char *path) {
  releaseAtEnd();
  autoList<unsigned char> *bytes = readFile(path);
  int pos = 0;
  delete ReplayMapHash;
  ReplayMapHash = readBytes(bytes, pos, MapHashSize);
  delete HoldStream;
  HoldStream = readBytes(bytes, pos, (bytes->count - pos) / 2);
  delete PushStream;
  PushStream = readBytes(bytes, pos, bytes->count - pos);
  delete bytes;
}
