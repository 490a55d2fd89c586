/*
 * Tests how the process ends, plus a few string tools. Finalizers registered with addFinalizer run
 * last-registered first at termination, including any added while finalizing. errorExit prints the
 * file name without its folders, runs the finalizers and exits with code one, or with code two
 * when a finalizer fails again. The clock extends the kit's 31-bit tick across its wrap and fails
 * on a gap over sixty seconds. xcout, strDup and strLastChr format, copy and search strings. The
 * second group runs with the kit up and covers whether the error message is shown on presented
 * frames or on standard error.
 */
#include "FrameworkTest.h"

#include "MemAlloc.h"
#include "System.h"
#include "Tools.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

void sayA() {
  std::fputs("A", stderr);
}
void sayB() {
  std::fputs("B", stderr);
}
void sayCThenRegisterA() {
  std::fputs("C", stderr);
  addFinalizer(sayA);
}
void failAgain() {
  errorExit("/any/folder/Late.cpp", 5, "late");
}

TEST(SystemDeath, TerminationRunsFinalizersLastRegisteredFirst) {
  // Registered A, B, C; C runs first and adds a new A, which is now the latest and runs next,
  // before B and the first A, giving CABA.
  EXPECT_EXIT(
      {
        addFinalizer(sayA);
        addFinalizer(sayB);
        addFinalizer(sayCThenRegisterA);
        termination(3);
      },
      ::testing::ExitedWithCode(3), "^CABA$");
}

// The second addFinalizerOnce of sayA is dropped, so B runs first as the last registered, then the
// single A.
TEST(SystemDeath, AFinalizerAddedOnceRunsOnceHoweverOftenItIsAdded) {
  EXPECT_EXIT(
      {
        addFinalizerOnce(sayA);
        addFinalizer(sayB);
        addFinalizerOnce(sayA);
        termination(0);
      },
      ::testing::ExitedWithCode(0), "^BA$");
}

TEST(SystemDeath, NullFinalizerFails) {
  EXPECT_FAILURE(addFinalizer(nullptr), "System.cpp", 7, "addFinalizer");
}

TEST(SystemDeath, ErrorBeforeTheKitShowsFileWithoutFoldersAndRunsFinalizers) {
  EXPECT_EXIT(
      {
        addFinalizer(sayB);
        errorExit("/deep/folder/Module.cpp", 12, "Operation");
      },
      ::testing::ExitedWithCode(1),
      "^" + FailureLine("Module.cpp", 12, "Operation") + "B$");
}

// failAgain runs first as the latest finalizer. Its errorExit inside the error routine exits at
// once with code 2, and the first failure's message is the output checked.
TEST(SystemDeath, ErrorInsideTheErrorRoutineExitsWithTwoAtOnce) {
  EXPECT_EXIT(
      {
        addFinalizer(sayA);
        addFinalizer(failAgain);
        errorExit("First.cpp", 1, "first");
      },
      ::testing::ExitedWithCode(2), FailureMessage("First.cpp", 1, "first"));
}

class Clock : public KitRunning {};

TEST_F(Clock, CountContinuesAcrossTheTickWrap) {
  // 2147483600 lies just under the 31-bit maximum of 2147483647.
  KitScript::SetTick(2147483600);
  EXPECT_EQ(GetCurrTime(), 2147483600);
  KitScript::SetTick(2147483647);
  EXPECT_EQ(GetCurrTime(), 2147483647);
  KitScript::SetTick(0x80000000u + 10); // the 31-bit tick reads 10
  // After the wrap the count goes on from 2^31, giving 2147483658 rather than 10.
  EXPECT_EQ(GetCurrTime(), int64_t(2147483648) + 10);
}

TEST_F(Clock, SixtySecondsBetweenReadingsIsTheMostAllowed) {
  KitScript::SetTick(1000);
  GetCurrTime();
  KitScript::SetTick(61000);
  // This reading is 60000 ticks after the one at 1000, which is exactly the most allowed.
  EXPECT_EQ(GetCurrTime(), 61000);
  KitScript::SetTick(121001);
  // This reading is 60001 ticks after the last one at 61000, one over the limit, so GetCurrTime
  // fails.
  EXPECT_EXIT(GetCurrTime(), ::testing::ExitedWithCode(1),
              FailureMessage("System.cpp", 118, "GetCurrTime"));
}

TEST(Tools, XcoutFormatsIntoANewBlock) {
  char *title = xcout("%s %s", "A", "0.02");
  EXPECT_STREQ(title, "A 0.02");
  memFree(title);
}

TEST(Tools, XcoutRetriesWithADoubledBoundWhenTenSpareBytesAreMissing) {
  // "%s" gives a first bound of 130 characters.
  for (int length : {130, 131, 5000}) {
    std::string expected(length, 'x');
    char *text = xcout("%s", expected.c_str());
    EXPECT_EQ(std::string(text), expected) << length;
    memFree(text);
  }
}

TEST(Tools, StrDupAndStrLastChr) {
  char *copy = strDup("a/b/c");
  EXPECT_STREQ(copy, "a/b/c");
  // The last '/' in a/b/c is at index 3.
  EXPECT_EQ(strLastChr(copy, '/'), copy + 3);
  EXPECT_EQ(strLastChr(copy, '\\'), nullptr);
  memFree(copy);
}

} // namespace

namespace {

class RunningError : public KitRunning {};

// These cases script the error routine's wait themselves.
class ScriptedWait : public KitRunning {
protected:
  void SetUp() override {
    KitRunning::SetUp();
    // The kit fixture otherwise ends the error wait at once. Turning that off lets the scripted
    // frames decide when the wait ends.
    KitScript::EndErrorWaitAtOnce(false);
  }
};

TEST_F(ScriptedWait, MessageIsShownOverPresentedFramesUntilEscape) {
  // Frame 3 prints what the screen has shown so far, then presses Escape to end the wait with code
  // 1.
  KitScript::AtFrame(3, [] {
    std::fputs(KitScript::ScreenLog().c_str(), stderr);
    KitScript::SetKey(KIT_KEY_ESCAPE, true);
  });
  EXPECT_EXIT(errorExit("x/y/Shown.cpp", 9, "Shown"),
              ::testing::ExitedWithCode(1),
              FailureMessage("Shown.cpp", 9, "Shown"));
}

TEST_F(ScriptedWait, ClosingTheWindowEndsTheWaitWithCodeOne) {
  // Closing the window ends the wait and leaves standard error empty.
  KitScript::AtFrame(2, [] { KitScript::CloseWindow(); });
  EXPECT_EXIT(errorExit("Closed.cpp", 1, "Closed"),
              ::testing::ExitedWithCode(1), "^$");
}

// A failing case ends on the first frame of the wait, not at a time-out.
TEST_F(RunningError, TheScriptedSeamEndsTheWaitOnTheFirstFrame) {
  // If the wait reached frame 2, the child would exit with code 3 and the expected code 1 would
  // not match.
  KitScript::AtFrame(2, [] {
    std::fputs("still waiting\n", stderr);
    std::_Exit(3);
  });
  EXPECT_EXIT(errorExit("Waiting.cpp", 2, "Waiting"),
              ::testing::ExitedWithCode(1),
              FailureMessage("Waiting.cpp", 2, "Waiting"));
}

// Where no frame can show the message, it goes to standard error: the
// program already ending by the player's hand, or the kit already gone.
TEST_F(RunningError, AMessageNoFrameShowsGoesToStandardError) {
  std::vector<NamedStep> cases(std::begin(PlayerEnds), std::end(PlayerEnds));
  // The cases are the ways a player ends the program, plus a kit already shut down. In each one,
  // frame 1's line must not appear, because no frame is presented.
  cases.push_back({"the kit shut down", [] { KitShutdown(); }});
  KitScript::AtFrame(1, [] { std::fputs("presented\n", stderr); });
  for (const NamedStep &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          c.run();
          errorExit("Unseen.cpp", 4, "Unseen");
        },
        ::testing::ExitedWithCode(1),
        FailureMessage("Unseen.cpp", 4, "Unseen"));
  }
}

} // namespace
