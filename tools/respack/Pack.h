// Making resource files: each entry sealed (tagged, filled to whole
// blocks, given a digest check and enciphered) and the entries laid out
// behind their count and sizes. The game's reader undoes exactly this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// data, the tag (32 bits, least significant first), then fill bytes up to
// a whole block, the last of them holding their number (1 to 16).
Bytes taggedEntry(const Bytes &data, uint32_t tag);
// Appends the check: the first 16 bytes of the SHA-512 digest of all that
// stands before it.
void appendCheck(Bytes &entry);
// Camellia-128 in CBC mode over the whole entry (a multiple of 16 bytes),
// its plain last block serving as the initialisation vector.
Bytes encipherEntry(const Bytes &plain);
// The entry as a resource file stores it.
Bytes sealEntry(const Bytes &data, uint32_t tag);

// The file image: the entry count, every entry's size, then the entries,
// all integers 32-bit least significant first.
Bytes clusterImage(const std::vector<Bytes> &storedEntries);
// Entry i is sealed with the tag tagBase + i.
Bytes packCluster(const std::vector<Bytes> &entries, uint32_t tagBase);

// The files a list file names, one a line; relative ones are taken from
// the list file's folder. Lines are cut as the game cuts them: carriage
// returns vanish and a final line feed ends the last line. An empty line
// is refused.
std::vector<std::string> readEntryList(const std::string &listPath);
Bytes readWholeFile(const std::string &path);
// Through a temporary file beside the target, renamed into its place, so
// a failed run never leaves a half-written resource file.
void writeFileAtomically(const std::string &path, const Bytes &bytes);
