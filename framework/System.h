// The error routine, finalizers, process end and the millisecond clock.
#pragma once

#include <cstdint>

// 1 from the moment the kit has started until the orderly end begins to
// end it; the error routine shows its message only while it is 1.
extern int KitStarted;
extern int ErrorActive;

using Finalizer = void (*)();

void addFinalizer(Finalizer finalizer);
// Adds the finalizer unless it is already waiting to run.
void addFinalizerOnce(Finalizer finalizer);
[[noreturn]] void termination(int code);

// Every check of the program ends here with its source file, the line that
// identifies the check and the operation's name.
[[noreturn]] void errorExit(const char *file, int line, const char *function);
// The same for a failure inside a container template: the operation is
// named "<templateName><<typeName>>::<operation>".
[[noreturn]] void errorExitIn(const char *file, int line,
                              const char *templateName, const char *typeName,
                              const char *operation);

// Milliseconds as a count that never decreases, carried across the wrap
// of the kit's 31-bit tick.
int64_t GetCurrTime();

// Forgets the clock's history; for a fresh run of the frame loop in tests.
void ResetCurrTime();
