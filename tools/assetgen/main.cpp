// assetgen <assets folder> <output folder>: writes every generated asset
// below the output folder, with the four list files from which respack
// makes the resource files. Hand-written assets stay in the assets folder
// and are named in the lists by their absolute paths.
#include "AssetGen.h"

#include <cstdio>
#include <exception>
#include <filesystem>

namespace {

// The data cluster's entries: the sine table, the texts, then the floors.
ListLines etceteraEntries(const std::string &assetsFolder,
                          const std::string &outputFolder) {
  const std::filesystem::path texts =
      std::filesystem::absolute(assetsFolder) / "etcetera" / "texts.txt";
  ListLines lines{writeSineTable(outputFolder), texts.lexically_normal()};
  for (const std::string &floor : writeFloors(assetsFolder, outputFolder))
    lines.push_back(floor);
  return lines;
}

void generate(const std::string &assetsFolder,
              const std::string &outputFolder) {
  writeList(outputFolder, "Picture.txt", writePictures(outputFolder));
  writeList(outputFolder, "Music.txt", writeMusic(outputFolder));
  writeList(outputFolder, "SoundEffect.txt", writeSoundEffects(outputFolder));
  writeList(outputFolder, "Etcetera.txt",
            etceteraEntries(assetsFolder, outputFolder));
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: assetgen <assets folder> <output folder>\n");
    return 2;
  }
  try {
    generate(argv[1], argv[2]);
  } catch (const std::exception &error) {
    std::fprintf(stderr, "assetgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
