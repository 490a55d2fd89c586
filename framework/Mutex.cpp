#include "Mutex.h"

#include "System.h"

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

const char InstanceMutexName[] = "{c808da96-120f-4de5-846a-8c1c120b4a69}";

namespace {

int InstanceMutex = -1;

std::string lockFilePath() {
  const char *folder = std::getenv("XDG_RUNTIME_DIR");
  if (folder == nullptr || *folder == '\0')
    folder = std::getenv("TMPDIR");
  if (folder == nullptr || *folder == '\0')
    folder = "/tmp";
  return std::string(folder) + "/" + InstanceMutexName + ".lock";
}

void handleClose(int handle) {
  if (close(handle) != 0)
    errorExit(__FILE__, 51, "handleClose");
}

} // namespace

int mutexOpen() {
  int handle = open(lockFilePath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (handle == -1)
    errorExit(__FILE__, 22, "mutexOpen");
  if (flock(handle, LOCK_EX | LOCK_NB) != 0) {
    handleClose(handle);
    return 0;
  }
  InstanceMutex = handle;
  return 1;
}

void mutexRelease() {
  if (flock(InstanceMutex, LOCK_UN) != 0)
    errorExit(__FILE__, 27, "mutexRelease");
  handleClose(InstanceMutex);
  InstanceMutex = -1;
}
