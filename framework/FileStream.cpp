#include "FileStream.h"

#include "MemAlloc.h"
#include "System.h"
#include "Tools.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int FileSizeLimit = 1000000000;
// Never written to: a slip that names them must not clutter them.
constexpr char TmpFolder[] = "C:/tmp/";
constexpr char TempFolder[] = "C:/temp/";

bool startsWith(const char *path, const char *prefix) {
  return strncasecmp(path, prefix, std::strlen(prefix)) == 0;
}

void refusePath(const char *path) {
  if (path == nullptr || *path == '\0')
    errorExit(__FILE__, 5, "fileOpen");
  if (startsWith(path, TmpFolder))
    errorExit(__FILE__, 8, "fileOpen");
  if (startsWith(path, TempFolder))
    errorExit(__FILE__, 9, "fileOpen");
}

// C's fopen opens a folder for reading on Linux; the program never wants
// one, so a folder fails like any file that cannot be opened.
void checkPath(const char *path) {
  refusePath(path);
  if (isFolder(path))
    errorExit(__FILE__, 17, "fileOpen");
}

// Opening a named pipe would wait for a writer: the file is opened without
// waiting and kept only when it is a regular file. Null otherwise.
FILE *openRegularFile(const char *path) {
  const int handle = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0)
    return nullptr;
  struct stat info;
  FILE *file = nullptr;
  if (fstat(handle, &info) == 0 && S_ISREG(info.st_mode))
    file = fdopen(handle, "rb");
  if (file == nullptr)
    close(handle);
  return file;
}

// Reads size bytes and closes the file; null when fewer bytes came.
autoList<unsigned char> *readAll(FILE *file, int size) {
  auto *block = static_cast<unsigned char *>(memAlloc_NC(size));
  bool whole = size == 0 || std::fread(block, 1, size, file) == size_t(size);
  fileClose(file);
  if (whole)
    return new autoList<unsigned char>(block, size);
  memFree(block);
  return nullptr;
}

// Flushed down to the disk, so the rename that follows never exposes a
// file whose bytes are still in flight.
bool writeAll(FILE *file, const autoList<unsigned char> *bytes) {
  size_t count = size_t(bytes->count);
  return std::fwrite(bytes->elements, 1, count, file) == count &&
         std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

// A failed write takes back what it made: its temporary file and, for a
// new file, the name it claimed (either null when there is none).
[[noreturn]] void failWrite(const char *temporary, const char *claimed,
                            int line, const char *operation) {
  for (const char *made : {temporary, claimed})
    if (made != nullptr)
      unlink(made);
  errorExit(__FILE__, line, operation);
}

int createExclusively(const char *path) {
  return open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// Whatever holds the name (a leftover of a run that crashed, a link to
// another file) is removed rather than opened, so no other file is ever
// written through it or truncated.
int createFixedTemporary(const char *temporary) {
  int handle = createExclusively(temporary);
  if (handle < 0 && errno == EEXIST && unlink(temporary) == 0)
    handle = createExclusively(temporary);
  return handle;
}

constexpr int UniqueNameTries = 100;

// A name of its own beside the fixed one, for when that cannot be freed
// (a folder holds it): the save still happens and the folder stays as it
// was. The name goes to unique, which the caller frees.
int createUniqueTemporary(const char *fixed, char *&unique) {
  for (int attempt = 0;; ++attempt) {
    unique = xcout("%s.%d.%d", fixed, int(getpid()), attempt);
    const int handle = createExclusively(unique);
    if (handle >= 0 || errno != EEXIST || attempt + 1 == UniqueNameTries)
      return handle;
    memFree(unique);
  }
}

// Always a file of its own, made anew; the name it took becomes
// temporary's.
FILE *createTemporaryFile(char *&temporary, const char *claimed) {
  int handle = createFixedTemporary(temporary);
  if (handle < 0) {
    char *fixed = temporary;
    handle = createUniqueTemporary(fixed, temporary);
    memFree(fixed);
  }
  if (handle < 0)
    failWrite(nullptr, claimed, 17, "fileOpen");
  FILE *file = fdopen(handle, "wb");
  if (file == nullptr) {
    close(handle);
    failWrite(temporary, claimed, 17, "fileOpen");
  }
  return file;
}

// The name of the temporary file written, which the caller frees.
char *writeTemporary(const char *path, autoList<unsigned char> *bytes,
                     const char *claimed) {
  checkPath(path);
  char *temporary = temporaryFileName(path);
  FILE *file = createTemporaryFile(temporary, claimed);
  const bool written = writeAll(file, bytes);
  const bool closed = std::fclose(file) == 0;
  if (!written)
    failWrite(temporary, claimed, 130, "writeFile");
  if (!closed)
    failWrite(temporary, claimed, 23, "fileClose");
  delete bytes;
  return temporary;
}

void writeReplacing(const char *path, autoList<unsigned char> *bytes,
                    const char *claimed) {
  char *temporary = writeTemporary(path, bytes, claimed);
  if (std::rename(temporary, path) != 0)
    failWrite(temporary, claimed, 130, "writeFile");
  memFree(temporary);
}

} // namespace

bool isFolder(const char *path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool nameTaken(const char *path) {
  struct stat info;
  return stat(path, &info) == 0;
}

FILE *fileOpen(const char *path, const char *mode) {
  checkPath(path);
  FILE *file = std::strcmp(mode, "rb") == 0 ? openRegularFile(path)
                                            : std::fopen(path, mode);
  if (file == nullptr)
    errorExit(__FILE__, 17, "fileOpen");
  return file;
}

void fileClose(FILE *file) {
  if (std::fclose(file) != 0)
    errorExit(__FILE__, 23, "fileClose");
}

int GetFileSize(FILE *file) {
  if (fseeko(file, 0, SEEK_END) != 0)
    errorExit(__FILE__, 28, "GetFileSize");
  off_t size = ftello(file);
  if (size < 0 || size > FileSizeLimit)
    errorExit(__FILE__, 32, "GetFileSize");
  if (fseeko(file, 0, SEEK_SET) != 0)
    errorExit(__FILE__, 33, "GetFileSize");
  return int(size);
}

autoList<unsigned char> *readFile(const char *path) {
  FILE *file = fileOpen(path, "rb");
  autoList<unsigned char> *bytes = readAll(file, GetFileSize(file));
  if (bytes == nullptr)
    errorExit(__FILE__, 45, "readFile");
  return bytes;
}

int64_t regularFileSize(const char *path) {
  struct stat info;
  if (stat(path, &info) != 0 || !S_ISREG(info.st_mode))
    return -1;
  return int64_t(info.st_size);
}

autoList<unsigned char> *tryReadFile(const char *path, int sizeLimit) {
  FILE *file = openRegularFile(path);
  if (file == nullptr)
    return nullptr;
  struct stat info;
  if (fstat(fileno(file), &info) != 0 || info.st_size > sizeLimit) {
    std::fclose(file);
    return nullptr;
  }
  return readAll(file, int(info.st_size));
}

void writeFile(const char *path, autoList<unsigned char> *bytes) {
  writeReplacing(path, bytes, nullptr);
}

// The empty file claims the name at once; the bytes then replace it as
// writeFile replaces any file.
bool writeNewFile(const char *path, autoList<unsigned char> *bytes) {
  refusePath(path);
  const int claim = createExclusively(path);
  if (claim < 0) {
    if (errno != EEXIST)
      errorExit(__FILE__, 17, "fileOpen");
    delete bytes;
    return false;
  }
  close(claim);
  writeReplacing(path, bytes, path);
  return true;
}

char *writeTemporaryFile(const char *path, autoList<unsigned char> *bytes) {
  return writeTemporary(path, bytes, nullptr);
}

char *temporaryFileName(const char *path) {
  return xcout("%s.tmp", path);
}
