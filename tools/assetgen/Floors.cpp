// The floors: text maps from the assets folder, one character per cell,
// turned into 24-bit BMP map pictures with one pixel per cell, laid out
// as the floor editor writes them.
#include "AssetGen.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

namespace {

constexpr uint32_t FileHeaderSize = 14;
constexpr uint32_t InfoHeaderSize = 40;
constexpr uint32_t BitsPerPixel = 24;

using TextMap = std::vector<std::string>;

// The two built-in floors, then the template for new edited floors.
constexpr const char *FloorNames[] = {"floor1", "floor2", "template"};

// The legend of assets/floors/README.md: map character to cell kind.
const std::map<char, int> &cellKinds() {
  static const std::map<char, int> kinds = {
      {'.', 0},  {'#', 1},  {'X', 2},  {'S', 3},  {'G', 4},  {'6', 5},
      {'3', 6},  {'2', 7},  {'1', 8},  {'4', 9},  {'7', 10}, {'8', 11},
      {'9', 12}, {'p', 13}, {'q', 14}, {'r', 15}, {'P', 16}, {'Q', 17},
      {'R', 18}, {'c', 19}, {'C', 27}, {'u', 36}, {'U', 40}, {'v', 45},
      {'<', 46}, {'>', 47}, {'^', 48}, {'{', 54}, {'}', 55}, {'b', 63},
      {'B', 62}, {'o', 69}, {'O', 77}, {'t', 85}, {'T', 86}, {'y', 89},
      {'Y', 90},
  };
  return kinds;
}

// Each family of kinds shares a colour and counts up in its blue byte.
uint32_t kindColour(int kind) {
  struct Family {
    int firstKind;
    uint32_t firstColour;
  };
  static const Family families[] = {
      {35, 0x800000}, {19, 0x22B14C}, {13, 0xFFAEC9}, {5, 0x3F48CC},
      {4, 0x00A2E8},  {3, 0xFFFFFF},  {2, 0xED1C24},  {1, 0xFFF200}};
  for (const Family &family : families)
    if (kind >= family.firstKind)
      return family.firstColour + uint32_t(kind - family.firstKind);
  return 0x000000;
}

TextMap readTextMap(const std::filesystem::path &path) {
  std::ifstream file(path);
  if (!file)
    throw std::runtime_error(path.string() + ": cannot be read");
  TextMap rows;
  for (std::string row; std::getline(file, row);)
    rows.push_back(row);
  for (const std::string &row : rows)
    if (row.size() != rows.front().size())
      throw std::runtime_error(path.string() + ": rows differ in length");
  return rows;
}

uint32_t cellColour(char cell) {
  auto kind = cellKinds().find(cell);
  if (kind == cellKinds().end())
    throw std::runtime_error(std::string("unknown floor cell '") + cell + "'");
  return kindColour(kind->second);
}

// Rows are padded to whole words.
uint32_t rowBytes(uint32_t columns) {
  return (columns * 3 + 3) / 4 * 4;
}

void appendHeaders(Bytes &bmp, uint32_t columns, uint32_t rows) {
  const uint32_t pixelOffset = FileHeaderSize + InfoHeaderSize;
  const uint32_t pixelBytes = rowBytes(columns) * rows;
  appendText(bmp, "BM");
  appendLittleEndian32(bmp, pixelOffset + pixelBytes);
  appendLittleEndian32(bmp, 0);
  appendLittleEndian32(bmp, pixelOffset);
  appendLittleEndian32(bmp, InfoHeaderSize);
  appendLittleEndian32(bmp, columns);
  appendLittleEndian32(bmp, rows);
  appendLittleEndian16(bmp, 1);
  appendLittleEndian16(bmp, BitsPerPixel);
  appendLittleEndian32(bmp, 0);
  appendLittleEndian32(bmp, pixelBytes);
  // Resolutions and colour counts, left unset as the editor leaves them.
  for (int field = 0; field < 4; ++field)
    appendLittleEndian32(bmp, 0);
}

// Bottom row first, each pixel blue, green, red.
Bytes floorBmp(const TextMap &map) {
  const uint32_t columns = uint32_t(map.front().size());
  Bytes bmp;
  appendHeaders(bmp, columns, uint32_t(map.size()));
  for (auto row = map.rbegin(); row != map.rend(); ++row) {
    for (char cell : *row) {
      uint32_t colour = cellColour(cell);
      bmp.insert(bmp.end(),
                 {(unsigned char)colour, (unsigned char)(colour >> 8),
                  (unsigned char)(colour >> 16)});
    }
    bmp.insert(bmp.end(), rowBytes(columns) - columns * 3, 0);
  }
  return bmp;
}

} // namespace

ListLines writeFloors(const std::string &assetsFolder,
                      const std::string &outputFolder) {
  ListLines lines;
  for (const char *name : FloorNames) {
    const std::filesystem::path source = std::filesystem::path(assetsFolder) /
                                         "floors" /
                                         (std::string(name) + ".txt");
    lines.push_back(writeAsset(outputFolder,
                               std::string("etcetera/") + name + ".bmp",
                               floorBmp(readTextMap(source))));
  }
  return lines;
}
