// The start-up runs once per process, so every case runs it in a child.
#include "FrameworkTest.h"
#include "GameStubs.h"

#include "Engine.h"
#include "Ground.h"
#include "Main.h"
#include "Mutex.h"
#include "ResourceFormat.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The guard's lock file and the save data go to the case's own folder,
// beside the built data resource, from which the start-up takes the title.
class Startup : public InTemporaryFolder {
protected:
  void SetUp() override {
    InTemporaryFolder::SetUp();
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    KitScript::Reset();
    std::filesystem::copy_file(std::string(TOLVO_RESOURCES) + "/" +
                                   EtceteraFormat.clusterPath,
                               EtceteraFormat.clusterPath);
  }
  std::string lockPath() const {
    return folder + "/" + InstanceMutexName + ".lock";
  }
  // Another process holding the guard, seen from here.
  int holdGuard() const {
    int handle = open(lockPath().c_str(), O_RDWR | O_CREAT, 0600);
    flock(handle, LOCK_EX | LOCK_NB);
    return handle;
  }
  bool guardIsFree() const {
    int handle = open(lockPath().c_str(), O_RDWR | O_CREAT, 0600);
    bool free = flock(handle, LOCK_EX | LOCK_NB) == 0;
    close(handle);
    return free;
  }
};

void printCalls() {
  for (const std::string &call : KitScript::Calls())
    std::fprintf(stderr, "%s\n", call.c_str());
}

TEST_F(Startup, SetsUpTheKitInOrderThenRunsOpeningAndMenuThenEnds) {
  GameStubs::Opening = [] {
    printCalls();
    std::fputs("opening\n", stderr);
    KitScript::ClearCalls();
  };
  GameStubs::Menu = [] {
    std::fputs("menu\n", stderr);
    KitScript::AtFrame(1, [] { printCalls(); });
    KitScript::SetKey(KIT_KEY_ESCAPE, true);
    EachFrame();
  };
  EXPECT_EXIT(std::exit(WinMain()), ::testing::ExitedWithCode(0),
              "^KitGetCalendarSeconds\\(\\)\n"
              "KitEnableLogFile\\(0\\)\n"
              "KitSetRunInBackground\\(1\\)\n"
              "KitSetWindowTitle\\(\"Tolvo 0\\.02\"\\)\n"
              "KitSetScreenMode\\(800,600,32,60\\)\n"
              "ChangeWindowMode\\(1\\)\n"
              "KitInit\\(\\)\n"
              "KitShowCursor\\(0\\)\n"
              "KitSetWindowResizable\\(0,1\\)\n"
              "KitSetRenderTarget\\(-2\\)\n"
              "KitSetSamplingMode\\(1\\)\n"
              "KitMakeColor\\(255,255,255\\)\n"
              "opening\nmenu\n"
              "KitPresentFrame\\(\\)\n$");
  EXPECT_TRUE(guardIsFree()) << "the finalizer released the guard";
}

TEST_F(Startup, MenuReturningEndsTheProgramThroughTheOrderlyEnd) {
  GameStubs::Menu = [] { KitScript::ClearCalls(); };
  GameStubs::Opening = nullptr;
  EXPECT_EXIT(
      {
        std::atexit(printCalls);
        WinMain();
      },
      ::testing::ExitedWithCode(0), "^KitShutdown\\(\\)\n$");
}

// No frame shows the message once the end has begun, so the player learns
// from standard error that the settings were not saved.
TEST_F(Startup, ASaveThatFailsAtTheOrderlyEndIsReportedOnStandardError) {
  GameStubs::Opening = nullptr;
  for (const NamedStep &end : PlayerEnds) {
    SCOPED_TRACE(end.name);
    GameStubs::Menu = [&end] {
      mkdir("SaveData.dat", 0755);
      end.run();
      EachFrame();
    };
    EXPECT_EXIT(WinMain(), ::testing::ExitedWithCode(1),
                FailureMessage("FileStream.cpp", 17, "fileOpen"));
  }
}

TEST_F(Startup, SecondInstanceLeavesAtOnceWithoutTouchingAnything) {
  int held = holdGuard();
  GameStubs::Opening = [] { std::fputs("opened\n", stderr); };
  EXPECT_EXIT(
      {
        int code = WinMain();
        printCalls();
        std::fprintf(stderr, "returned %d\n", code);
        std::exit(code);
      },
      ::testing::ExitedWithCode(0), "^returned 0\n$");
  close(held);
}

TEST_F(Startup, KitThatDoesNotStartFailsWithoutAWindowMessage) {
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
        WinMain();
      },
      ::testing::ExitedWithCode(1), FailureMessage("Main.cpp", 73, "WinMain"));
  EXPECT_TRUE(guardIsFree()) << "the finalizer released the guard";
}

} // namespace
