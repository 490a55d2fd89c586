#include "GameResources.h"

#include "Music.h"
#include "Picture.h"
#include "SoundEffect.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

void OnGameResources::SetUp() {
  KitRunning::SetUp();
  linkResources();
}

void OnGameResources::TearDown() {
  UnloadAllPictureCluster();
  delete MusicCluster;
  MusicCluster = nullptr;
  delete SECluster;
  SECluster = nullptr;
  KitRunning::TearDown();
}

void OnGameResources::linkResources() {
  namespace fs = std::filesystem;
  for (const char *name :
       {"Picture.dat", "Music.dat", "SoundEffect.dat", "Etcetera.dat"})
    if (!fs::exists(name))
      fs::create_symlink(fs::path(TOLVO_RESOURCES) / name, name);
}

void OnGameResources::giveUpAfter(int frame, const char *what) {
  KitScript::AtFrame(frame, [frame, what] {
    std::fprintf(stderr, "%s did not end within %d frames\n", what, frame);
    std::_Exit(3);
  });
}
