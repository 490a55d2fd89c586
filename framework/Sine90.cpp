/*
 * Builds the integer sine from a quarter-wave table, read once from entry 0 of the data cluster,
 * and folds every angle into that quarter. iSin brings the angle into one turn of 4000 steps. It
 * mirrors the second quarter of each half turn onto the first, negates the second half turn, and
 * scales the table value by amplitude over 10^9. GetSineTable parses all 1001 lines before the
 * entry's bytes are emptied, so the table, not the entry, is what stays.
 */
#include "Sine90.h"

#include "File.h"
#include "MemAlloc.h"
#include "Resource.h"
#include "System.h"
#include "Tools.h"

#include <cstdint>

autoList<int> *SineTable;

namespace {

constexpr int SineEntry = 0;
constexpr int QuarterTurn = 1000;
constexpr int HalfTurn = 2 * QuarterTurn;
constexpr int FullTurn = 4 * QuarterTurn;
constexpr int TableLength = QuarterTurn + 1;
constexpr int64_t SineScale = 1000000000;
constexpr int AngleLimit = 1000000000;
constexpr int AmplitudeLimit = 1000000000;

// The second quarter of each half turn mirrors the first.
int tableIndex(int halfTurnAngle) {
  return halfTurnAngle <= QuarterTurn ? halfTurnAngle
                                      : HalfTurn - halfTurnAngle;
}

} // namespace

autoList<int> *GetSineTable() {
  if (SineTable != nullptr)
    return SineTable;
  autoList<unsigned char> *bytes = GetEtceteraCluster()->GetHandle(SineEntry);
  SineTable = new autoList<int>();
  int pos = 0;
  for (int i = 0; i < TableLength; ++i) {
    char *line = readLine(bytes, pos);
    // A short table would leave iSin reading past its end.
    if (line == nullptr)
      errorExit(__FILE__, 20, "GetSineTable");
    SineTable->AddElement(textToInt32(line));
    memFree(line);
  }
  // After this the cluster keeps an empty list for entry 0, so SineTable is the only copy of the
  // values.
  emptyByteData(bytes);
  return SineTable;
}

int iSin(int angle, int amplitude) {
  if (angle < -AngleLimit || angle > AngleLimit)
    errorExit(__FILE__, 32, "iSin");
  if (amplitude < 0 || amplitude > AmplitudeLimit)
    errorExit(__FILE__, 33, "iSin");
  // % keeps the sign of a negative angle, so one FullTurn is added back; angle -1500 gives -1500,
  // then 2500.
  int turnAngle = angle % FullTurn;
  if (turnAngle < 0)
    turnAngle += FullTurn;
  // Tracing 2500: 2500 % 2000 = 500, index 500, and since 2500 > HalfTurn the value is negated.
  // Table value and amplitude are each at most 10^9, so their product (10^18) fits int64; the
  // division truncates toward zero.
  int64_t value =
      int64_t(GetSineTable()->GetElement(tableIndex(turnAngle % HalfTurn))) *
      amplitude / SineScale;
  return int(turnAngle <= HalfTurn ? value : -value);
}
