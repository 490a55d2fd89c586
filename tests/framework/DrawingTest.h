// Shared helpers of the drawing cases: a loose picture folder for the
// picture file, the kit's call log, and the drawing globals put back.
#pragma once

#include "FramePixels.h"
#include "FrameworkTest.h"
#include "PictureFiles.h"

#include <string>
#include <vector>

constexpr int PictureCount = 62;
constexpr uint32_t OpaqueWhite = 0xFFFFFFFF;

// Picture n of the folder until a case writes another: 64 x 64 of a
// colour of its own; picture 1 is white, as the curtain wants.
TestPicture defaultPicture(int index);

// A failure while the kit runs; the scripted seam copies its message out
// on the next frame.
#define EXPECT_FAILURE_RUNNING(statement, module, line, operation)             \
  EXPECT_EXIT(statement, ::testing::ExitedWithCode(1),                         \
              FailureMessage(module, line, operation))

// The kit running in a working folder two below the case's folder, where
// "Picture.txt" lists the 62 picture files of the loose-file mode.
class PictureFolder : public KitRunning {
protected:
  void SetUp() override;
  void TearDown() override;
  // Replaces the file of picture n; it is read on the picture's next load.
  static void writePicture(int index, const TestPicture &picture,
                           ImageFormat format = ImageFormat::Png);
  static void writePictureBytes(int index, const FileBytes &bytes);
};

// The kit calls since the last ClearCalls (or those of a saved log) that
// start with the text.
std::vector<std::string>
callsStartingWith(const std::string &start,
                  const std::vector<std::string> &calls = KitScript::Calls());
int countCalls(const std::string &start,
               const std::vector<std::string> &calls = KitScript::Calls());
// The arguments of a logged call, as numbers.
std::vector<double> numbersOf(const std::string &call);
// How many pictures were decoded.
int decodeCount();
