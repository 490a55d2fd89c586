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

bool isSet(const char *folder) {
  return folder != nullptr && *folder != '\0';
}

int openLockFileIn(const char *folder) {
  std::string path = std::string(folder) + "/" + InstanceMutexName + ".lock";
  return open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

// A runtime folder that is gone (a stale session's) or unusable is passed
// over as if it were unset, or the game could not start at all.
int openLockFile() {
  const char *runtime = std::getenv("XDG_RUNTIME_DIR");
  int handle = isSet(runtime) ? openLockFileIn(runtime) : -1;
  if (handle != -1)
    return handle;
  const char *temporary = std::getenv("TMPDIR");
  return openLockFileIn(isSet(temporary) ? temporary : "/tmp");
}

void handleClose(int handle) {
  if (close(handle) != 0)
    errorExit(__FILE__, 51, "handleClose");
}

} // namespace

int mutexOpen() {
  int handle = openLockFile();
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
