/*
 * Reads the three text lines once from the etcetera cluster and keeps the list for every later
 * call. Fewer or more lines stop the program.
 */
#include "DatStrings.h"

#include "File.h"
#include "Resource.h"
#include "System.h"

autoList<char *> *DatStringList;

namespace {

constexpr int TextsEntry = 1;
constexpr int TextLineCount = 3;

} // namespace

autoList<char *> *GetDatStrings() {
  if (DatStringList != nullptr)
    return DatStringList;
  autoList<unsigned char> *bytes = GetEtceteraCluster()->GetHandle(TextsEntry);
  DatStringList = new autoList<char *>();
  int pos = 0;
  for (int i = 0; i < TextLineCount; ++i) {
    char *line = readLine(bytes, pos);
    if (line == nullptr)
      errorExit(__FILE__, 17, "GetDatStrings");
    DatStringList->AddElement(line);
  }
  if (readLine(bytes, pos) != nullptr)
    errorExit(__FILE__, 21, "GetDatStrings");
  // The bytes are emptied once the lines are copied out.
  emptyByteData(bytes);
  return DatStringList;
}
