/*
 * Appends integers in little- or big-endian byte order, or raw text, to a byte vector, and writes
 * such vectors as files under an output folder. writeList builds newline-ended text from lines and
 * stores it through writeAsset.
 */
#include "AssetGen.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

// Only the low 16 bits are kept: 0x12345678 appends 0x78 then 0x56.
void appendLittleEndian16(Bytes &bytes, uint32_t value) {
  bytes.push_back((unsigned char)value);
  bytes.push_back((unsigned char)(value >> 8));
}

void appendLittleEndian32(Bytes &bytes, uint32_t value) {
  appendLittleEndian16(bytes, value);
  appendLittleEndian16(bytes, value >> 16);
}

void appendBigEndian32(Bytes &bytes, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.push_back((unsigned char)(value >> shift));
}

void appendText(Bytes &bytes, const std::string &text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
}

// Creates any missing parent folders and truncates an existing file. It throws if the flush fails,
// and returns the name it was given unchanged.
std::string writeAsset(const std::string &outputFolder, const std::string &name,
                       const Bytes &bytes) {
  const std::filesystem::path path = std::filesystem::path(outputFolder) / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char *>(bytes.data()),
             std::streamsize(bytes.size()));
  if (!file.flush())
    throw std::runtime_error(path.string() + ": cannot be written");
  return name;
}

void writeList(const std::string &outputFolder, const std::string &name,
               const ListLines &lines) {
  Bytes text;
  // Every line, including the last, gets its own newline; an empty list writes an empty file.
  for (const std::string &line : lines)
    appendText(text, line + "\n");
  writeAsset(outputFolder, name, text);
}
