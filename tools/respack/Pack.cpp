/*
 * Turns listed files into sealed resource clusters. Each entry is sealed in a fixed order:
 * taggedEntry appends a tag and pads to 16-byte blocks, appendCheck adds the first 16 bytes of
 * that block sequence's SHA-512, and encipherEntry runs it through Camellia-128 in CBC mode under
 * the key from buildResourceKey. packCluster lays the sealed entries out with clusterImage, while
 * readEntryList and readWholeFile read the input and writeFileAtomically stores results through a
 * temporary file.
 */
#include "Pack.h"

#include "ResourceFormat.h"

#include <cstdio>
#include <filesystem>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <stdexcept>

namespace {

constexpr size_t BlockSize = 16;
constexpr size_t CheckSize = 16;

void appendLittleEndian32(Bytes &bytes, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    bytes.push_back((unsigned char)(value >> shift));
}

void requireStorable(size_t value, const char *what) {
  if (value > size_t(ResourceValueLimit))
    throw std::runtime_error(std::string(what) + " above 1000000000");
}

// The game's readLine rules: carriage returns vanish, a line feed ends a
// line, and an empty line whose line feed is the very last byte is none.
std::vector<std::string> splitLines(const Bytes &text) {
  std::vector<std::string> lines;
  std::string line;
  for (unsigned char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += char(c);
    }
  }
  // Tracing "a\n\n": the loop yields "a" and "", and the trailing empty line is dropped, leaving
  // one line.
  if (!line.empty())
    lines.push_back(line);
  else if (!lines.empty() && lines.back().empty() && text.back() == '\n')
    lines.pop_back();
  return lines;
}

} // namespace

Bytes taggedEntry(const Bytes &data, uint32_t tag) {
  Bytes entry = data;
  appendLittleEndian32(entry, tag);
  // fill runs from 1 to 16, so there is always padding and the last byte gives its length: 20 data
  // bytes plus the 4-byte tag make 24, so fill is 8, giving seven zeros then 8, for 32 bytes.
  size_t fill = BlockSize - entry.size() % BlockSize;
  entry.insert(entry.end(), fill - 1, 0);
  entry.push_back((unsigned char)fill);
  return entry;
}

void appendCheck(Bytes &entry) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  if (EVP_Digest(entry.data(), entry.size(), digest, nullptr, EVP_sha512(),
                 nullptr) != 1)
    throw std::runtime_error("SHA-512 failed");
  // Only the first 16 of SHA-512's 64 bytes are kept, which adds exactly one more block.
  entry.insert(entry.end(), digest, digest + CheckSize);
}

Bytes encipherEntry(const Bytes &plain) {
  // Sealed entries always pass: tagging yields at least one block and the check adds another.
  if (plain.size() < 2 * BlockSize || plain.size() % BlockSize != 0)
    throw std::runtime_error("an entry is whole blocks, at least two");
  unsigned char key[ResourceKeySize];
  buildResourceKey(key);
  // The initial vector is the plaintext's last block, which after sealEntry is the check.
  const unsigned char *lastBlock = plain.data() + plain.size() - BlockSize;
  Bytes stored(plain.size());
  int written = 0;
  EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
  bool done = context != nullptr &&
              EVP_EncryptInit_ex(context, EVP_camellia_128_cbc(), nullptr, key,
                                 lastBlock) == 1 &&
              EVP_CIPHER_CTX_set_padding(context, 0) == 1 &&
              EVP_EncryptUpdate(context, stored.data(), &written, plain.data(),
                                int(plain.size())) == 1 &&
              size_t(written) == plain.size();
  // The key is wiped and the context freed on every path before any failure is reported.
  OPENSSL_cleanse(key, sizeof key);
  EVP_CIPHER_CTX_free(context);
  if (!done)
    throw std::runtime_error("Camellia encipherment failed");
  return stored;
}

Bytes sealEntry(const Bytes &data, uint32_t tag) {
  Bytes plain = taggedEntry(data, tag);
  appendCheck(plain);
  return encipherEntry(plain);
}

Bytes clusterImage(const std::vector<Bytes> &storedEntries) {
  requireStorable(storedEntries.size(), "entry count");
  Bytes image;
  // The image is the entry count, then each stored size as a little-endian 32-bit value, then the
  // entries back to back.
  appendLittleEndian32(image, uint32_t(storedEntries.size()));
  for (const Bytes &entry : storedEntries) {
    requireStorable(entry.size(), "entry size");
    appendLittleEndian32(image, uint32_t(entry.size()));
  }
  for (const Bytes &entry : storedEntries)
    image.insert(image.end(), entry.begin(), entry.end());
  return image;
}

Bytes packCluster(const std::vector<Bytes> &entries, uint32_t tagBase) {
  std::vector<Bytes> stored;
  // Entry i gets tag tagBase + i, so each tag records the entry's position.
  for (size_t i = 0; i < entries.size(); ++i)
    stored.push_back(sealEntry(entries[i], tagBase + uint32_t(i)));
  return clusterImage(stored);
}

std::vector<std::string> readEntryList(const std::string &listPath) {
  const std::filesystem::path folder =
      std::filesystem::path(listPath).parent_path();
  std::vector<std::string> paths;
  for (const std::string &line : splitLines(readWholeFile(listPath))) {
    if (line.empty())
      throw std::runtime_error(listPath + ": an empty line");
    // Lines resolve against the list's own folder; an absolute line replaces that folder when
    // joined.
    paths.push_back((folder / line).string());
  }
  return paths;
}

Bytes readWholeFile(const std::string &path) {
  FILE *file = std::fopen(path.c_str(), "rb");
  if (file == nullptr)
    throw std::runtime_error(path + ": cannot be opened");
  Bytes bytes;
  unsigned char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + got);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed)
    throw std::runtime_error(path + ": cannot be read");
  return bytes;
}

void writeFileAtomically(const std::string &path, const Bytes &bytes) {
  const std::string temporary = path + ".tmp";
  FILE *file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr)
    throw std::runtime_error(temporary + ": cannot be created");
  bool written =
      std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose runs first here, so the file is closed even after a short write, and the rename happens
  // only if both the write and the close succeeded; on any failure the temporary file is removed.
  if (std::fclose(file) != 0 || !written ||
      std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    throw std::runtime_error(path + ": cannot be written");
  }
}
