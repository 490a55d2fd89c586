// respack <cluster> <list file> <output file>: packs the files that the
// list names into the resource file of the cluster, which is named by its
// resource file ("Picture.dat", "Music.dat", "SoundEffect.dat" or
// "Etcetera.dat") and decides the tag base and the entry count.
#include "Pack.h"
#include "ResourceFormat.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

const ClusterFormat &clusterNamed(const char *name) {
  for (const ClusterFormat *format : ClusterFormats)
    if (std::strcmp(format->clusterPath, name) == 0)
      return *format;
  throw std::runtime_error(std::string("no cluster is named ") + name);
}

void pack(const ClusterFormat &format, const std::string &listPath,
          const std::string &outputPath) {
  std::vector<Bytes> entries;
  for (const std::string &path : readEntryList(listPath))
    entries.push_back(readWholeFile(path));
  if (entries.size() != size_t(format.count))
    throw std::runtime_error(listPath + ": " + std::to_string(entries.size()) +
                             " entries where " + format.clusterPath +
                             " holds " + std::to_string(format.count));
  writeFileAtomically(outputPath, packCluster(entries, format.tagBase));
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: respack <cluster: Picture.dat, Music.dat, "
                         "SoundEffect.dat or Etcetera.dat> <list file> "
                         "<output file>\n");
    return 2;
  }
  try {
    pack(clusterNamed(argv[1]), argv[2], argv[3]);
  } catch (const std::exception &error) {
    std::fprintf(stderr, "respack: %s\n", error.what());
    return 1;
  }
  return 0;
}
