// The real game run by a benchmark from its own entry, in a fresh folder
// holding links to the resource files. The save data and the
// single-instance guard stay in the folder too, so the player's own never
// meet the benchmark; the folder goes when the process ends.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace game_folder {

inline std::filesystem::path &Folder() {
  static std::filesystem::path folder;
  return folder;
}

inline void Remove() {
  std::error_code ignored;
  std::filesystem::remove_all(Folder(), ignored);
}

} // namespace game_folder

inline void EnterGameFolder(const char *resources) {
  namespace fs = std::filesystem;
  static const char *const ResourceFiles[] = {
      "Picture.dat", "Music.dat", "SoundEffect.dat", "Etcetera.dat"};
  char pattern[] = "/tmp/tolvo-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  game_folder::Folder() = pattern;
  std::atexit(game_folder::Remove);
  for (const char *name : ResourceFiles)
    fs::create_symlink(fs::absolute(fs::path(resources) / name),
                       game_folder::Folder() / name);
  fs::current_path(game_folder::Folder());
  setenv("TMPDIR", pattern, 1);
  unsetenv("XDG_RUNTIME_DIR");
}
