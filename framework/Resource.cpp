#include "Resource.h"

#include "Random.h"
#include "Tools.h"

#include <algorithm>
#include <cstring>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <utility>

int LoadingResIndex;
resCluster<autoList<unsigned char> *> *EtceteraCluster;

namespace {

constexpr int BlockSize = 16;
constexpr int CheckSize = 16;
constexpr int TagSize = 4;
// The smallest entry: the check and one block of tag and fill.
constexpr int SmallestEntry = CheckSize + BlockSize;
constexpr int LargestFill = 16;
constexpr int SizeFieldBytes = 4;

uint32_t readLittleEndian32(const unsigned char *bytes) {
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 |
         uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// A Camellia-128 chain decrypter with the key made just for it; the key's
// bytes are wiped at once. Null when the cipher library fails.
EVP_CIPHER_CTX *newChainDecrypter() {
  unsigned char key[ResourceKeySize];
  buildResourceKey(key);
  EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
  bool ready = context != nullptr &&
               EVP_DecryptInit_ex(context, EVP_camellia_128_cbc(), nullptr, key,
                                  nullptr) == 1 &&
               EVP_CIPHER_CTX_set_padding(context, 0) == 1;
  OPENSSL_cleanse(key, sizeof key);
  if (ready)
    return context;
  EVP_CIPHER_CTX_free(context);
  return nullptr;
}

// Decrypts the blocks in place, the first chained with the given value and
// every other one with the still enciphered block before it.
bool decryptChain(EVP_CIPHER_CTX *context, unsigned char *blocks, int size,
                  const unsigned char *chain) {
  int written = 0;
  return EVP_DecryptInit_ex(context, nullptr, nullptr, nullptr, chain) == 1 &&
         EVP_DecryptUpdate(context, blocks, &written, blocks, size) == 1 &&
         written == size;
}

// Each block is chained with the enciphered block before it, block 0 with
// the plain last block: all but block 0 go in one pass, as in CBC starting
// from block 0, and block 0 once the last block is plain.
bool decipherBlocks(EVP_CIPHER_CTX *context, int size, unsigned char *data) {
  unsigned char firstBlock[BlockSize];
  std::memcpy(firstBlock, data, BlockSize);
  return decryptChain(context, data + BlockSize, size - BlockSize,
                      firstBlock) &&
         decryptChain(context, data, BlockSize, data + size - BlockSize);
}

// What a read from here can still get: nothing past the end, nor from a
// file that cannot be measured.
int64_t bytesLeft(FILE *file) {
  struct stat status;
  off_t position = ftello(file);
  if (position < 0 || fstat(fileno(file), &status) != 0)
    return 0;
  return std::max<int64_t>(0, status.st_size - position);
}

bool checkBytesMatch(const unsigned char *data, int size) {
  autoList<unsigned char> *digest = Sha512Digest(data, size - CheckSize);
  bool match =
      std::memcmp(digest->elements, data + size - CheckSize, CheckSize) == 0;
  delete digest;
  return match;
}

} // namespace

int Res_ReadInt(FILE *file) {
  uint32_t value = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    int byte = std::fgetc(file);
    if (byte == EOF)
      errorExit(__FILE__, 17, "Res_ReadInt");
    value |= uint32_t(byte) << shift;
  }
  if (value > uint32_t(ResourceValueLimit))
    errorExit(__FILE__, 25, "Res_ReadInt");
  return int(value);
}

void Res_FSeek(FILE *file, int64_t offset) {
  if (fseeko(file, off_t(offset), SEEK_SET) != 0)
    errorExit(__FILE__, 30, "Res_FSeek");
}

unsigned char *Res_FRead(int n, FILE *file) {
  // A damaged size word may state a billion bytes; the file is asked
  // before their block is made.
  if (n > bytesLeft(file))
    errorExit(__FILE__, 35, "Res_FRead");
  auto *block = static_cast<unsigned char *>(memAlloc(n));
  if (std::fread(block, 1, size_t(n), file) != size_t(n))
    errorExit(__FILE__, 35, "Res_FRead");
  return block;
}

unsigned char *readStoredEntry(FILE *file, int stored, int index, int &size) {
  int64_t offset = SizeFieldBytes + int64_t(SizeFieldBytes) * stored;
  for (int i = 0; i < index; ++i)
    offset += Res_ReadInt(file);
  size = Res_ReadInt(file);
  Res_FSeek(file, offset);
  unsigned char *data = Res_FRead(size, file);
  fileClose(file);
  return data;
}

autoList<char *> *readListFile(const char *listPath) {
  autoList<unsigned char> *bytes = readFile(listPath);
  autoList<char *> *lines = readLines(bytes);
  delete bytes;
  return lines;
}

char *looseFilePath(char *line) {
  if (line[0] == '/' || line[1] == ':')
    return line;
  char *path = xcout("../../%s", line);
  memFree(line);
  return path;
}

bool decipherClusterEntry(int size, unsigned char *data) {
  EVP_CIPHER_CTX *context = newChainDecrypter();
  if (context == nullptr)
    return false;
  bool deciphered = decipherBlocks(context, size, data);
  EVP_CIPHER_CTX_free(context);
  return deciphered;
}

int checkClusterEntry(int &size, unsigned char *data, uint32_t tag) {
  if (data == nullptr)
    return 0;
  if (size < SmallestEntry || size % BlockSize != 0 ||
      tag > uint32_t(ResourceValueLimit))
    return 0;
  if (!decipherClusterEntry(size, data) || !checkBytesMatch(data, size))
    return 0;
  size -= CheckSize;
  int fill = data[size - 1];
  if (fill < 1 || fill > LargestFill)
    return 0;
  size -= fill + TagSize;
  if (size < 0)
    return 0;
  return readLittleEndian32(data + size) == tag ? 1 : 0;
}

autoList<unsigned char> *takeByteList(autoList<unsigned char> *bytes) {
  auto *taken = new autoList<unsigned char>();
  std::swap(taken->count, bytes->count);
  std::swap(taken->capacity, bytes->capacity);
  std::swap(taken->elements, bytes->elements);
  return taken;
}

autoList<unsigned char> *loadByteData(autoList<unsigned char> *bytes) {
  return takeByteList(bytes);
}

void releaseByteData(autoList<unsigned char> *list) {
  delete list;
}

void emptyByteData(autoList<unsigned char> *bytes) {
  delete takeByteList(bytes);
}

resCluster<autoList<unsigned char> *> *GetEtceteraCluster() {
  if (EtceteraCluster == nullptr)
    EtceteraCluster = new resCluster<autoList<unsigned char> *>(
        EtceteraFormat, loadByteData, releaseByteData);
  return EtceteraCluster;
}
