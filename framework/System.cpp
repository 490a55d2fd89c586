#include "System.h"

#include "Kit.h"
#include "Tools.h"
#include "autoList.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int KitStarted;
int ErrorActive;

namespace {

autoList<Finalizer> *FinalizerList;
int64_t TickCarry;
uint32_t LastTick;
int64_t LastCurrTime = -1;

constexpr int64_t TickPeriod = int64_t(1) << 31;
constexpr int64_t LongestFrameMs = 60000;
// The last two places hold why the kit did not start, when it says.
constexpr char ErrorFormat[] = "Sorry! An error has occurred @ %s %d %s%s%s\n";

autoList<Finalizer> *finalizers() {
  if (FinalizerList == nullptr)
    FinalizerList = new autoList<Finalizer>();
  return FinalizerList;
}

const char *withoutFolders(const char *file) {
  const char *slash = strLastChr(file, '/');
  return slash ? slash + 1 : file;
}

// Shows the message over every presented frame until Escape is down or
// the window is closed; nothing is drawn into the frame itself. False when
// no frame showed it: Escape already down, the window closed, the kit gone.
bool showUntilDismissed(const char *name, int line, const char *function) {
  KitSetRenderTarget(KIT_BACK_BUFFER);
  KitScreenPrintf(ErrorFormat, name, line, function, "", "");
  bool shown = false;
  while (!KitIsKeyDown(KIT_KEY_ESCAPE) && KitPumpMessages() != -1)
    if (KitPresentFrame() == 0)
      shown = true;
  return shown;
}

// A message nobody saw on the screen goes to standard error: a failure at
// the orderly end (a save that failed) still reaches the player, and so
// does the reason a start without a display failed.
void reportOnStandardError(const char *name, int line, const char *function) {
  const char *reason = KitGetInitFailure();
  std::fprintf(stderr, ErrorFormat, name, line, function, *reason ? ": " : "",
               reason);
}

} // namespace

void addFinalizer(Finalizer finalizer) {
  if (finalizer == nullptr)
    errorExit(__FILE__, 7, "addFinalizer");
  finalizers()->AddElement(finalizer);
}

void addFinalizerOnce(Finalizer finalizer) {
  autoList<Finalizer> *list = finalizers();
  for (int i = 0; i < list->count; ++i)
    if (list->GetElement(i) == finalizer)
      return;
  addFinalizer(finalizer);
}

void termination(int code) {
  // A finalizer may register another; it runs in the same loop.
  while (finalizers()->count > 0)
    finalizers()->UnaddElement()();
  std::exit(code);
}

void errorExit(const char *file, int line, const char *function) {
  if (ErrorActive)
    std::_Exit(2);
  ErrorActive = 1;
  const char *name = withoutFolders(file);
  if (!KitStarted || !showUntilDismissed(name, line, function))
    reportOnStandardError(name, line, function);
  termination(1);
}

void errorExitIn(const char *file, int line, const char *templateName,
                 const char *typeName, const char *operation) {
  // Static: errorExit never returns, and the text must outlive this frame.
  static std::string function;
  function = std::string(templateName) + "<" + typeName + ">::" + operation;
  errorExit(file, line, function.c_str());
}

int64_t GetCurrTime() {
  uint32_t tick = uint32_t(KitGetMilliseconds());
  if (tick < LastTick)
    TickCarry += TickPeriod;
  LastTick = tick;
  int64_t now = TickCarry + tick;
  if (LastCurrTime != -1 && now - LastCurrTime > LongestFrameMs)
    errorExit(__FILE__, 118, "GetCurrTime");
  LastCurrTime = now;
  return now;
}

void ResetCurrTime() {
  TickCarry = 0;
  LastTick = 0;
  LastCurrTime = -1;
}
