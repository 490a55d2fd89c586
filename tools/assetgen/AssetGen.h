// The asset generator's kinds of output. Each writes its files below the
// output folder and gives the list lines naming them, relative to it.
// Everything is deterministic: two runs write the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;
using ListLines = std::vector<std::string>;

void appendLittleEndian16(Bytes &bytes, uint32_t value);
void appendLittleEndian32(Bytes &bytes, uint32_t value);
void appendBigEndian32(Bytes &bytes, uint32_t value);
void appendText(Bytes &bytes, const std::string &text);

// Writes outputFolder/name, making its folders, and gives name back.
std::string writeAsset(const std::string &outputFolder, const std::string &name,
                       const Bytes &bytes);
// The list file: one line per entry, each ended by a line feed.
void writeList(const std::string &outputFolder, const std::string &name,
               const ListLines &lines);

ListLines writePictures(const std::string &outputFolder);
ListLines writeMusic(const std::string &outputFolder);
ListLines writeSoundEffects(const std::string &outputFolder);
// The quarter-wave table of the integer sine, 1001 lines.
std::string writeSineTable(const std::string &outputFolder);
// The two built-in floors and the template floor, in entry order, from
// the text maps of the assets folder.
ListLines writeFloors(const std::string &assetsFolder,
                      const std::string &outputFolder);
