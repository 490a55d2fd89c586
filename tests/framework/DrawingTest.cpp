/*
 * Provides the shared set-up for the drawing cases: a folder of picture files and helpers that
 * filter the kit's call log. SetUp moves into work/here and writes Picture.txt plus every picture
 * two folders up. TearDown unloads the pictures and resets the drawing globals before the kit
 * stops. writePicture can replace a picture file at any time, and the new file is read on that
 * picture's next load.
 */
#include "DrawingTest.h"

#include "DrawPicture.h"
#include "GameTools.h"
#include "Picture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

std::string pictureFileName(int index) {
  return "pic" + std::to_string(index) + ".img";
}

void writeFile(const std::string &path, const FileBytes &bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char *>(bytes.data()),
             std::streamsize(bytes.size()));
}

void writePictureList() {
  // The path is relative to work/here, which SetUp enters first, so it names the folder two levels
  // above it.
  std::ofstream list("../../Picture.txt");
  for (int i = 0; i < PictureCount; ++i)
    list << pictureFileName(i) << "\n";
}

// What a case may have left: the globals go back to their start values.
void forgetDrawingState() {
  PicClusterOverride = nullptr;
  DrawSetting = {};
  DrawOffsetX = DrawOffsetY = 0;
  // A quad that a case left open is freed here, so the next case starts with none.
  memFree(OpenQuad);
  OpenQuad = nullptr;
}

} // namespace

TestPicture defaultPicture(int index) {
  if (index == 1)
    return TestPicture::Filled(64, 64, OpaqueWhite);
  // Each channel is masked to one byte. For picture 4, red is 148, green is 4 x 71 + 64 = 348,
  // which masks to 92, and blue is 243.
  uint32_t red = uint32_t(index * 37) & 0xFF;
  uint32_t green = uint32_t(index * 71 + 64) & 0xFF;
  uint32_t blue = uint32_t(255 - index * 3) & 0xFF;
  return TestPicture::Filled(64, 64,
                             0xFF000000 | red << 16 | green << 8 | blue);
}

void PictureFolder::SetUp() {
  KitRunning::SetUp();
  std::filesystem::create_directories("work/here");
  ASSERT_EQ(chdir("work/here"), 0);
  writePictureList();
  for (int i = 0; i < PictureCount; ++i)
    writePicture(i, defaultPicture(i));
  KitScript::ClearCalls();
}

void PictureFolder::TearDown() {
  UnloadAllPictureCluster();
  forgetDrawingState();
  KitRunning::TearDown();
}

void PictureFolder::writePicture(int index, const TestPicture &picture,
                                 ImageFormat format) {
  writePictureBytes(index, EncodePicture(picture, format));
}

void PictureFolder::writePictureBytes(int index, const FileBytes &bytes) {
  writeFile("../../" + pictureFileName(index), bytes);
}

std::vector<std::string>
callsStartingWith(const std::string &start,
                  const std::vector<std::string> &calls) {
  std::vector<std::string> found;
  for (const std::string &call : calls)
    if (call.rfind(start, 0) == 0)
      found.push_back(call);
  return found;
}

int countCalls(const std::string &start,
               const std::vector<std::string> &calls) {
  return int(callsStartingWith(start, calls).size());
}

std::vector<double> numbersOf(const std::string &call) {
  // Reads everything after the first parenthesis and splits it on commas. std::stod stops at the
  // closing parenthesis in the last field, and it throws if a field does not begin with a number.
  std::istringstream fields(call.substr(call.find('(') + 1));
  std::vector<double> numbers;
  std::string field;
  while (std::getline(fields, field, ','))
    numbers.push_back(std::stod(field));
  return numbers;
}

int decodeCount() {
  return countCalls("KitLoadSoftImageFromMemory(");
}
