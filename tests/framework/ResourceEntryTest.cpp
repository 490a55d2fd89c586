// The check of one stored entry: decipherment in place, digest, fill and
// tag, as the packer seals them.
#include "ResourceTest.h"

#include <openssl/evp.h>

namespace {

// The picture cluster's tag for index 7.
constexpr uint32_t Tag = PictureFormat.tagBase + 7;

// The tag and a fill whose last byte is replaced, under a correct check:
// only the fill test can refuse it.
Bytes entryWithFillByte(unsigned char fill) {
  // With empty data the fill is 12 bytes, and its last byte gives the fill length that the check
  // reads.
  Bytes plain = taggedEntry({}, Tag);
  plain.back() = fill;
  appendCheck(plain);
  return encipherEntry(plain);
}

// expectedTag is the tag checkClusterEntry is told to find, and data is compared only when the
// entry is valid.
struct EntryCase {
  const char *name;
  Bytes stored;
  uint32_t expectedTag;
  bool valid;
  Bytes data;
};

std::vector<EntryCase> entryCases() {
  const Bytes data = bytesOf("tolvo");
  // The plain part is the data, a 4-byte tag and a fill of 1 to 16 bytes that brings it to a
  // multiple of 16. 11 data bytes take a fill of 1, 12 take a full 16, and empty data takes 12. A
  // fill of 13 would leave 16 - 4 - 13 = -1 data bytes.
  return {
      {"EmptyData", sealEntry({}, Tag), Tag, true, {}},
      {"FillOfOne", sealEntry(bytesOf("eleven byte"), Tag), Tag, true,
       bytesOf("eleven byte")},
      {"FillOfSixteen", sealEntry(bytesOf("twelve bytes"), Tag), Tag, true,
       bytesOf("twelve bytes")},
      {"FillByteZero", entryWithFillByte(0), Tag, false, {}},
      {"FillByteSeventeen", entryWithFillByte(17), Tag, false, {}},
      {"FillThirteenLeavesNegativeLength",
       entryWithFillByte(13),
       Tag,
       false,
       {}},
      {"FillSixteenLeavesNegativeLength",
       entryWithFillByte(16),
       Tag,
       false,
       {}},
      {"TagOfAnotherIndex", sealEntry(data, Tag + 1), Tag, false, {}},
      {"TagOfAnotherCluster",
       sealEntry(data, MusicFormat.tagBase + 7),
       Tag,
       false,
       {}},
  };
}

TEST(ResourceEntry, IsValidOnlyWithItsFillAndTag) {
  for (EntryCase &c : entryCases()) {
    SCOPED_TRACE(c.name);
    int size = int(c.stored.size());
    // checkClusterEntry deciphers the stored bytes in place and, on success, narrows size to the
    // data length, so the first size bytes are the data.
    ASSERT_EQ(checkClusterEntry(size, c.stored.data(), c.expectedTag),
              c.valid ? 1 : 0);
    if (c.valid) {
      EXPECT_EQ(Bytes(c.stored.begin(), c.stored.begin() + size), c.data);
    }
  }
}

TEST(ResourceEntry, EmptyDataMakesTheSmallestEntry) {
  // Empty data still takes one 16-byte block of tag and fill, plus the 16-byte check: 32 bytes.
  EXPECT_EQ(sealEntry({}, Tag).size(), 32u);
  EXPECT_EQ(taggedEntry({}, Tag).back(), 12);
}

TEST(ResourceEntry, RaggedOrShortEntriesAreRefusedUndeciphered) {
  const Bytes sealed = sealEntry(bytesOf("some data of the entry"), Tag);
  // Lengths below the 32-byte minimum, or not a multiple of 16, are refused with the bytes left as
  // stored, so no decipherment ran.
  for (int storedSize : {0, 16, 31, 33, 40}) {
    SCOPED_TRACE(storedSize);
    Bytes stored(sealed.begin(), sealed.begin() + storedSize);
    const Bytes before = stored;
    int size = storedSize;
    EXPECT_EQ(checkClusterEntry(size, stored.data(), Tag), 0);
    EXPECT_EQ(stored, before);
  }
}

TEST(ResourceEntry, ExpectedTagAboveTheLimitIsRefusedUndeciphered) {
  // 1000000001 is above the tag limit, so the entry is refused before any byte is changed.
  Bytes stored = sealEntry({}, 1000000001);
  const Bytes before = stored;
  int size = int(stored.size());
  EXPECT_EQ(checkClusterEntry(size, stored.data(), 1000000001), 0);
  EXPECT_EQ(stored, before);
}

TEST(ResourceEntry, MissingDataIsInvalid) {
  int size = 32;
  EXPECT_EQ(checkClusterEntry(size, nullptr, Tag), 0);
}

TEST(ResourceEntry, AnyChangedByteMakesItInvalid) {
  const Bytes sealed = sealEntry(bytesOf("a small entry"), Tag);
  // 13 data bytes, the tag and a fill of 15 make two blocks, and the check brings the total to 48
  // bytes.
  ASSERT_EQ(sealed.size(), 48u);
  for (size_t position = 0; position < sealed.size(); ++position)
    for (unsigned char flip : {0x01, 0x80, 0xFF}) {
      SCOPED_TRACE(testing::Message()
                   << "byte " << position << " ^ " << int(flip));
      Bytes stored = sealed;
      stored[position] ^= flip;
      int size = int(stored.size());
      EXPECT_EQ(checkClusterEntry(size, stored.data(), Tag), 0);
    }
}

TEST(ResourceEntry, DeciphersInPlaceToThePlainEntry) {
  Bytes plain = taggedEntry(bytesOf("the plain entry, three blocks"), Tag);
  appendCheck(plain);
  Bytes stored = encipherEntry(plain);
  ASSERT_NE(stored, plain);
  ASSERT_TRUE(decipherClusterEntry(int(stored.size()), stored.data()));
  EXPECT_EQ(stored, plain);
}

// Camellia-128 of one block with the build's key, straight from OpenSSL.
Bytes encryptBlock(const Bytes &block) {
  // ECB on a single block with padding off gives the raw cipher block, to compare with the stored
  // chain.
  unsigned char key[ResourceKeySize];
  buildResourceKey(key);
  EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex(context, EVP_camellia_128_ecb(), nullptr, key, nullptr);
  EVP_CIPHER_CTX_set_padding(context, 0);
  Bytes encrypted(16);
  int written = 0;
  EVP_EncryptUpdate(context, encrypted.data(), &written, block.data(), 16);
  EVP_CIPHER_CTX_free(context);
  return encrypted;
}

Bytes xorBlocks(const unsigned char *a, const unsigned char *b) {
  Bytes mixed(16);
  for (int i = 0; i < 16; ++i)
    mixed[i] = a[i] ^ b[i];
  return mixed;
}

TEST(ResourceEntry, ChainsFromThePlainLastBlock) {
  // 22 data bytes, the tag and a fill of 6 make 32 bytes, and the check makes the third block.
  Bytes plain = taggedEntry(bytesOf("0123456789abcdef012345"), Tag);
  appendCheck(plain);
  ASSERT_EQ(plain.size(), 48u);
  const Bytes stored = encipherEntry(plain);
  const unsigned char *lastPlain = plain.data() + 32;
  // The first plain block is mixed with the last plain block before encryption, and the second
  // with the first stored block, as in cipher block chaining.
  EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 16),
            encryptBlock(xorBlocks(plain.data(), lastPlain)));
  EXPECT_EQ(Bytes(stored.begin() + 16, stored.begin() + 32),
            encryptBlock(xorBlocks(plain.data() + 16, stored.data())));
}

} // namespace
