// With TOLVO_FRAME_TIMES naming a file, a benchmark writes every frame's
// milliseconds there, one a line, numbered from 1.
#pragma once

#include <cstdlib>
#include <fstream>

inline void WriteFrameTimes(int lastFrame, double (*frameMs)(int frame)) {
  const char *path = std::getenv("TOLVO_FRAME_TIMES");
  if (path == nullptr)
    return;
  std::ofstream times(path);
  for (int frame = 1; frame <= lastFrame; ++frame)
    times << frame << ' ' << frameMs(frame) << '\n';
}
