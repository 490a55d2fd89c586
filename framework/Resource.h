// Resource clusters: the entries of one enciphered resource file, each
// read, deciphered and checked on first use and then kept. When the file
// is missing, the entries come as plain loose files named in a list file.
#pragma once

#include "File.h"
#include "FileStream.h"
#include "MemAlloc.h"
#include "ResourceFormat.h"
#include "System.h"
#include "autoList.h"
#include "bitList.h"

#include <cstdint>
#include <cstdio>

TOLVO_TYPE_NAME(autoList<unsigned char>, "class autoList<unsigned char>");

// The entry whose resource is being made or released, for load callbacks
// that treat some entries differently.
extern int LoadingResIndex;

// The next unsigned 32-bit little-endian value, 0 to 1000000000.
int Res_ReadInt(FILE *file);
// A new zeroed block of the memory layer filled with the next n bytes.
unsigned char *Res_FRead(int n, FILE *file);
void Res_FSeek(FILE *file, int64_t offset);

// Skips the sizes of the entries before index in a file whose first
// stored value said it holds stored entries, and gives the entry as
// stored, with its size; closes the file.
unsigned char *readStoredEntry(FILE *file, int stored, int index, int &size);
// The lines of a whole text file.
autoList<char *> *readListFile(const char *listPath);
// The path a list line names: absolute ones ("/..." or a drive "X:...")
// as they stand, others under "../../". Frees the line when it makes a
// new text.
char *looseFilePath(char *line);

// Deciphers the entry in place and checks its digest, fill and tag; on
// success size becomes the data length, the data at the buffer's start.
int checkClusterEntry(int &size, unsigned char *data, uint32_t tag);
// Camellia-128 in CBC mode, undone from the last block to the first, so
// no second buffer is needed; the IV is the plain last block. size is at
// least 32 and a multiple of 16. False when the cipher could not run.
bool decipherClusterEntry(int size, unsigned char *data);

// A new byte list that takes over the bytes; the given list is left
// empty with a fresh zero-size block.
autoList<unsigned char> *takeByteList(autoList<unsigned char> *bytes);
// The data cluster's load and release callbacks.
autoList<unsigned char> *loadByteData(autoList<unsigned char> *bytes);
void releaseByteData(autoList<unsigned char> *list);
// Frees a loaded entry's bytes once its values have been taken; the
// cluster keeps the empty list, so the entry is never read again.
void emptyByteData(autoList<unsigned char> *bytes);

template <typename T> class resCluster {
public:
  using Load = T (*)(autoList<unsigned char> *bytes);
  using Release = void (*)(T resource);

  const char *clusterPath;
  const char *listPath;
  int count;
  uint32_t tagBase;
  Load load;
  Release release;
  T *handles;
  bitList *loaded;
  int mode;
  autoList<char *> *fileList;

  resCluster(const char *clusterPath, const char *listPath, int count,
             uint32_t tagBase, Load load, Release release)
      : clusterPath(clusterPath), listPath(listPath), count(count),
        tagBase(tagBase), load(load), release(release),
        handles(static_cast<T *>(memAlloc(count * int(sizeof(T))))),
        loaded(new bitList()), mode(Undecided), fileList(nullptr) {
    if (load == nullptr)
      fail(78, "resCluster");
    if (release == nullptr)
      fail(79, "resCluster");
  }

  resCluster(const ClusterFormat &format, Load load, Release release)
      : resCluster(format.clusterPath, format.listPath, format.count,
                   format.tagBase, load, release) {}

  // The program keeps its clusters to the end; tests let theirs go.
  ~resCluster() {
    for (int i = 0; i < count; ++i)
      if (loaded->RefBit(i)) {
        LoadingResIndex = i;
        release(handles[i]);
      }
    if (fileList != nullptr)
      releaseList(fileList, memFree);
    delete loaded;
    memFree(handles);
  }

  resCluster(const resCluster &) = delete;
  resCluster &operator=(const resCluster &) = delete;

  T GetHandle(int index) {
    if (index < 0 || index >= count)
      fail(104, "GetHandle");
    if (!loaded->RefBit(index)) {
      autoList<unsigned char> *bytes = LoadFileData(index);
      LoadingResIndex = index;
      handles[index] = load(bytes);
      loaded->PutBit(index);
      delete bytes;
    }
    return handles[index];
  }

  autoList<unsigned char> *LoadFileData(int index) {
    if (mode == Undecided)
      mode = nameTaken(clusterPath) ? FromClusterFile : FromLooseFiles;
    if (mode == FromClusterFile)
      return LoadFileDataFromCluster(clusterPath, index, tagBase + index);
    if (fileList == nullptr)
      loadLooseFileList();
    return readFile(fileList->GetElement(index));
  }

  autoList<unsigned char> *LoadFileDataFromCluster(const char *path, int index,
                                                   uint32_t tag) {
    if (path == nullptr || *path == '\0')
      fail(40, "LoadFileDataFromCluster");
    if (index < 0 || index > ResourceValueLimit)
      fail(41, "LoadFileDataFromCluster");
    if (tag > uint32_t(ResourceValueLimit))
      fail(42, "LoadFileDataFromCluster");
    FILE *file = fileOpen(path, "rb");
    int stored = Res_ReadInt(file);
    if (stored <= index)
      fail(47, "LoadFileDataFromCluster");
    int size = 0;
    unsigned char *data = readStoredEntry(file, stored, index, size);
    if (!checkClusterEntry(size, data, tag))
      fail(61, "LoadFileDataFromCluster");
    return new autoList<unsigned char>(data, size);
  }

private:
  static constexpr int Undecided = 0;
  static constexpr int FromClusterFile = 1;
  static constexpr int FromLooseFiles = 2;

  [[noreturn]] static void fail(int line, const char *operation) {
    errorExitIn(__FILE__, line, "resCluster", TypeName<T>::get(), operation);
  }

  // Read once; each line becomes the path of its entry's loose file.
  void loadLooseFileList() {
    fileList = readListFile(listPath);
    if (fileList->count != count)
      fail(45, "LoadFileData");
    for (int i = 0; i < count; ++i) {
      char *line = fileList->GetElement(i);
      if (*line == '\0')
        fail(50, "LoadFileData");
      fileList->SetElement(i, looseFilePath(line));
    }
  }
};

// The data cluster ("Etcetera.dat"), made on first use.
resCluster<autoList<unsigned char> *> *GetEtceteraCluster();
extern resCluster<autoList<unsigned char> *> *EtceteraCluster;
