// What the game and its packer must agree on: the four resource files,
// their list files, entry counts and tag bases, and the cipher key.
#pragma once

#include <cstdint>

#ifndef TOLVO_RESOURCE_KEY
#error "the build sets TOLVO_RESOURCE_KEY, the resource key in 32 hex digits"
#endif

// Every count, size and tag a resource file stores stays at or below this.
constexpr int ResourceValueLimit = 1000000000;
constexpr int ResourceKeySize = 16;

struct ClusterFormat {
  const char *clusterPath;
  // The loose-file mode's list, two folders above the working folder.
  const char *listPath;
  int count;
  // Entry i carries the tag tagBase + i, so an entry is accepted only at
  // its own place in its own file.
  uint32_t tagBase;
};

inline constexpr ClusterFormat PictureFormat{"Picture.dat", "../../Picture.txt",
                                             62, 318604127};
inline constexpr ClusterFormat MusicFormat{"Music.dat", "../../Music.txt", 4,
                                           527193846};
inline constexpr ClusterFormat SoundEffectFormat{
    "SoundEffect.dat", "../../SoundEffect.txt", 14, 736250419};
inline constexpr ClusterFormat EtceteraFormat{
    "Etcetera.dat", "../../Etcetera.txt", 5, 945017382};

inline constexpr const ClusterFormat *ClusterFormats[] = {
    &PictureFormat, &MusicFormat, &SoundEffectFormat, &EtceteraFormat};

constexpr bool tagsOverlap(const ClusterFormat &a, const ClusterFormat &b) {
  return a.tagBase < b.tagBase + b.count && b.tagBase < a.tagBase + a.count;
}

// Nine-digit bases, tags in range, and no tag shared by two clusters.
constexpr bool tagBasesAreSound() {
  constexpr int clusters = sizeof ClusterFormats / sizeof ClusterFormats[0];
  for (int i = 0; i < clusters; ++i) {
    const ClusterFormat &format = *ClusterFormats[i];
    if (format.tagBase < 100000000 || format.tagBase > 999999999 ||
        format.tagBase + format.count - 1 > uint32_t(ResourceValueLimit))
      return false;
    for (int j = 0; j < i; ++j)
      if (tagsOverlap(format, *ClusterFormats[j]))
        return false;
  }
  return true;
}

static_assert(tagBasesAreSound(), "each cluster has tags of its own");
static_assert(sizeof(TOLVO_RESOURCE_KEY) == 2 * ResourceKeySize + 1,
              "TOLVO_RESOURCE_KEY has 32 hex digits");

inline unsigned char hexDigitValue(char digit) {
  if (digit >= 'a')
    return (unsigned char)(digit - 'a' + 10);
  if (digit >= 'A')
    return (unsigned char)(digit - 'A' + 10);
  return (unsigned char)(digit - '0');
}

// The key lives in the build setting, not in the sources; its bytes are
// made only where an entry is enciphered or deciphered, and the user
// wipes them after the key schedule is set up.
inline void buildResourceKey(unsigned char key[ResourceKeySize]) {
  const char digits[] = TOLVO_RESOURCE_KEY;
  for (int i = 0; i < ResourceKeySize; ++i)
    key[i] = (unsigned char)(hexDigitValue(digits[2 * i]) << 4 |
                             hexDigitValue(digits[2 * i + 1]));
}
