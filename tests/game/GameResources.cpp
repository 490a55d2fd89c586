/*
 * Reads and writes whole files as bytes, links the resource files into the working folder, ends a
 * case whose screens never finish, and frees the resource clusters before the kit stops.
 */
#include "GameResources.h"

#include "Music.h"
#include "Picture.h"
#include "SoundEffect.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

Bytes ReadWholeFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in),
               std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::string &path, const Bytes &bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(bytes.data()),
            std::streamsize(bytes.size()));
}

void LinkGameResources() {
  // The links are made in the current folder under the bare names, and create_symlink throws if a
  // name there is already taken.
  for (const char *name :
       {"Picture.dat", "Music.dat", "SoundEffect.dat", "Etcetera.dat"})
    fs::create_symlink(fs::path(TOLVO_RESOURCES) / name, name);
}

namespace {

int GuardedFrame;

} // namespace

void EndCaseAtFrame(int frame, const char *what) {
  GuardedFrame = frame;
  KitScript::AtFrame(frame, [frame, what] {
    // With a call for frame 300 followed by one for 500, the guard at frame 300 finds GuardedFrame
    // set to 500 and returns.
    if (frame != GuardedFrame)
      return;
    const ::testing::TestInfo *info =
        ::testing::UnitTest::GetInstance()->current_test_info();
    std::fprintf(stderr, "%s.%s: %s did not end within %d frames\n",
                 info->test_suite_name(), info->name(), what, frame);
    // _Exit ends the process at once with status 3, running no destructors or atexit handlers.
    std::_Exit(3);
  });
}

void OnGameResources::SetUp() {
  KitRunning::SetUp();
  LinkGameResources();
}

void OnGameResources::TearDown() {
  UnloadAllPictureCluster();
  delete MusicCluster;
  MusicCluster = nullptr;
  delete SECluster;
  SECluster = nullptr;
  KitRunning::TearDown();
}
