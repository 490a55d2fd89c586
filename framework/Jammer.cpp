// A byte list is seen as a little-endian integer of any length followed by
// trailing zero bytes; each pass multiplies (or divides) the integer by the
// multiplier and counts the zeros apart, so both parts survive exactly.
#include "Jammer.h"

namespace {

using Bytes = autoList<unsigned char>;

constexpr unsigned ByteBase = 256;

int stripTrailingZeros(Bytes *bytes) {
  int zeros = 0;
  while (bytes->count > 0 && bytes->GetElement(bytes->count - 1) == 0) {
    bytes->UnaddElement();
    ++zeros;
  }
  return zeros;
}

void appendZeros(Bytes *bytes, int zeros) {
  for (int i = 0; i < zeros; ++i)
    bytes->AddElement(0);
}

void multiply(Bytes *bytes) {
  int length = bytes->count;
  unsigned carry = 0;
  for (int l = 0; l < length || carry != 0; ++l) {
    unsigned digit = l < length ? bytes->GetElement(l) : 0;
    unsigned value = carry + digit * JammerMultiplier;
    if (l < length)
      bytes->SetElement(l, (unsigned char)(value % ByteBase));
    else
      bytes->AddElement((unsigned char)(value % ByteBase));
    carry = value / ByteBase;
  }
}

// False when the integer is no multiple of the multiplier.
bool divide(Bytes *bytes) {
  unsigned remainder = 0;
  for (int l = bytes->count - 1; l >= 0; --l) {
    unsigned value = remainder * ByteBase + bytes->GetElement(l);
    bytes->SetElement(l, (unsigned char)(value / JammerMultiplier));
    remainder = value % JammerMultiplier;
  }
  // The quotient's leading zeros are not trailing zeros of the data.
  stripTrailingZeros(bytes);
  return remainder == 0;
}

// An empty integer cannot be multiplied into anything new, so its pass
// leaves one more zero byte instead.
void encodePass(Bytes *bytes) {
  int zeros = stripTrailingZeros(bytes);
  if (bytes->count == 0)
    ++zeros;
  else
    multiply(bytes);
  appendZeros(bytes, zeros);
}

bool decodePass(Bytes *bytes) {
  int zeros = stripTrailingZeros(bytes);
  if (bytes->count == 0) {
    if (zeros == 0)
      return false;
    --zeros;
  } else if (!divide(bytes)) {
    return false;
  }
  appendZeros(bytes, zeros);
  return true;
}

void runningSums(Bytes *bytes) {
  for (int i = 1; i < bytes->count; ++i)
    bytes->SetElement(
        i, (unsigned char)(bytes->GetElement(i - 1) + bytes->GetElement(i)));
}

void differences(Bytes *bytes) {
  for (int i = bytes->count - 1; i >= 1; --i)
    bytes->SetElement(
        i, (unsigned char)(bytes->GetElement(i) - bytes->GetElement(i - 1)));
}

} // namespace

int jammerRounds(Bytes *bytes, int encode) {
  for (int pass = 0; pass < JammerPasses; ++pass) {
    if (encode)
      encodePass(bytes);
    else if (!decodePass(bytes))
      return 0;
  }
  return 1;
}

// The running sums spread every byte's change over all the bytes after
// it, and the reversal carries it back over the ones before.
int Jammer(Bytes *bytes, int encode) {
  if (!encode) {
    differences(bytes);
    bytes->Reverse();
    differences(bytes);
    return jammerRounds(bytes, 0);
  }
  jammerRounds(bytes, 1);
  runningSums(bytes);
  bytes->Reverse();
  runningSums(bytes);
  return 1;
}
