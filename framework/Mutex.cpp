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

int openLockFile(const std::string &path) {
  return open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

// A runtime folder that is gone (a stale session's) or unusable is passed
// over as if it were unset, or the game could not start at all.
int openInstanceLockFile() {
  const char *runtime = std::getenv("XDG_RUNTIME_DIR");
  int handle = isSet(runtime) ? openLockFile(LockFilePath(runtime, false)) : -1;
  if (handle != -1)
    return handle;
  const char *temporary = std::getenv("TMPDIR");
  return openLockFile(
      LockFilePath(isSet(temporary) ? temporary : "/tmp", true));
}

void handleClose(int handle) {
  if (close(handle) != 0)
    errorExit(__FILE__, 51, "handleClose");
}

} // namespace

// The runtime folder is the user's own; a shared temporary folder gets the
// user's number in the name, so that another user's lock neither keeps
// this one out nor refuses to open.
std::string LockFilePath(const char *folder, bool shared) {
  std::string path = std::string(folder) + "/" + InstanceMutexName;
  if (shared)
    path += "-" + std::to_string(getuid());
  return path + ".lock";
}

int mutexOpen() {
  int handle = openInstanceLockFile();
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
