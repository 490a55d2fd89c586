#include "File.h"

#include "MemAlloc.h"
#include "System.h"
#include "Tools.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>

autoList<char *> *ReplayFileList;

namespace {

constexpr unsigned char LineFeed = 10;
constexpr unsigned char CarriageReturn = 13;
constexpr char ReplayExtension[] = "rpy";
// A folder flooded with replay files is listed only this far.
constexpr int ListingLimit = 10000;

bool hasReplayExtension(const char *name) {
  const char *dot = strLastChr(name, '.');
  return dot != nullptr && strcasecmp(dot + 1, ReplayExtension) == 0;
}

// Replay names never hold '?', which on other platforms stands for a
// character they could not show, nor control characters, which the list
// cannot show either; such a file is left out of the list.
bool hasUnshownCharacter(const char *name) {
  for (const char *c = name; *c != '\0'; ++c)
    if (*c == '?' || (unsigned char)(*c) < 0x20 || *c == 0x7F)
      return true;
  return false;
}

// Pipes, devices and sockets would stall or fail the reading: only
// regular files are listed.
bool isListable(DIR *folder, const char *name) {
  if (hasUnshownCharacter(name))
    return false;
  struct stat info;
  return fstatat(dirfd(folder), name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

} // namespace

char *readLine(autoList<unsigned char> *bytes, int &pos) {
  int start = pos;
  while (pos < bytes->count && bytes->GetElement(pos) != LineFeed)
    ++pos;
  int end = pos;
  if (pos < bytes->count)
    ++pos;
  char *line = static_cast<char *>(memAlloc_NC(end - start + 1));
  int length = 0;
  for (int i = start; i < end; ++i)
    if (bytes->GetElement(i) != CarriageReturn)
      line[length++] = char(bytes->GetElement(i));
  line[length] = '\0';
  if (length == 0 && pos == bytes->count) {
    memFree(line);
    return nullptr;
  }
  return line;
}

autoList<char *> *readLines(autoList<unsigned char> *bytes) {
  auto *lines = new autoList<char *>();
  int pos = 0;
  while (char *line = readLine(bytes, pos))
    lines->AddElement(line);
  return lines;
}

void appendText(autoList<unsigned char> *bytes, const char *text) {
  for (const char *c = text; *c != '\0'; ++c)
    bytes->AddElement((unsigned char)(*c));
}

void appendInt32(autoList<unsigned char> *bytes, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    bytes->AddElement((unsigned char)(value >> shift));
}

autoList<unsigned char> *readBytes(autoList<unsigned char> *bytes, int &pos,
                                   int n) {
  auto *part = new autoList<unsigned char>();
  for (int i = 0; i < n; ++i, ++pos)
    part->AddElement(pos >= 0 && pos < bytes->count ? bytes->GetElement(pos)
                                                    : 0);
  return part;
}

void getFileList(const char *folder) {
  if (folder == nullptr || *folder == '\0')
    errorExit(__FILE__, 31, "getFileList");
  DIR *listing = opendir(folder);
  if (listing == nullptr)
    return;
  int matches = 0;
  while (matches < ListingLimit) {
    dirent *entry = readdir(listing);
    if (entry == nullptr)
      break;
    if (!hasReplayExtension(entry->d_name))
      continue;
    ++matches;
    if (isListable(listing, entry->d_name))
      ReplayFileList->AddElement(strDup(entry->d_name));
  }
  closedir(listing);
}
