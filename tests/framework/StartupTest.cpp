// The start-up runs once per process, so every case runs it in a child.
#include "FrameworkTest.h"
#include "GameStubs.h"

#include "Engine.h"
#include "FileStream.h"
#include "Ground.h"
#include "Main.h"
#include "MemAlloc.h"
#include "Mutex.h"
#include "ResourceFormat.h"
#include "ScriptEnd.h"
#include "System.h"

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
  // The folder stands for the runtime folder, or for the shared temporary
  // folder when the runtime folder cannot be used.
  std::string lockPath(bool shared = false) const {
    return LockFilePath(folder.c_str(), shared);
  }
  // Another process holding the guard, seen from here.
  int holdGuard(bool shared = false) const {
    int handle = open(lockPath(shared).c_str(), O_RDWR | O_CREAT, 0600);
    flock(handle, LOCK_EX | LOCK_NB);
    return handle;
  }
  bool guardIsFree(bool shared = false) const {
    int handle = open(lockPath(shared).c_str(), O_RDWR | O_CREAT, 0600);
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

// The game writes what it holds unsaved while the kit still runs; a
// failure ends the program without it.
TEST_F(Startup, OnlyTheOrderlyEndLetsTheGameSaveBeforeTheKitEnds) {
  GameStubs::Opening = nullptr;
  GameStubs::BeforeEnd = [] { std::fputs("game saved\n", stderr); };
  GameStubs::Menu = [] { KitScript::ClearCalls(); };
  EXPECT_EXIT(
      {
        std::atexit(printCalls);
        WinMain();
      },
      ::testing::ExitedWithCode(0), "^game saved\nKitShutdown\\(\\)\n$");
  EXPECT_EXIT(
      {
        InitMemAlloc(); // as the start-up does before
        errorExit("Failed.cpp", 1, "Failed");
      },
      ::testing::ExitedWithCode(1), FailureMessage("Failed.cpp", 1, "Failed"));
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

// A runtime folder that is missing, or is a plain file, is passed over as
// if unset: the guard lives in the temporary folder, under a name of the
// user's own, and still keeps a second instance out.
TEST_F(Startup, UnusableRuntimeFolderFallsBackToTheTemporaryFolder) {
  std::fclose(std::fopen("plain-file", "w"));
  for (const char *name : {"missing", "plain-file"}) {
    SCOPED_TRACE(name);
    const std::string runtime = folder + "/" + name;
    auto useTheseFolders = [&] {
      setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
      setenv("TMPDIR", folder.c_str(), 1);
    };
    EXPECT_EXIT(
        {
          useTheseFolders();
          InitMemAlloc(); // as the start-up does before
          int taken = mutexOpen();
          std::fprintf(stderr, "taken %d, free %d\n", taken, guardIsFree(true));
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^taken 1, free 0\n$");
    int held = holdGuard(true);
    GameStubs::Opening = [] { std::fputs("opened\n", stderr); };
    EXPECT_EXIT(
        {
          useTheseFolders();
          std::fprintf(stderr, "returned %d\n", WinMain());
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^returned 0\n$");
    close(held);
  }
}

// A benchmark's game that returns at once, as when another copy holds the
// guard, fails the run, named, with the script it left unrun.
TEST_F(Startup, ABenchmarksGameThatReturnsAtOnceFailsTheRun) {
  int held = holdGuard();
  EXPECT_EXIT(
      {
        KitScript::AtFrame(1, [] {});
        std::exit(RunScriptedGame());
      },
      ::testing::ExitedWithCode(1),
      "^the game ended at its frame 0, before its script had run; actions "
      "left: 2\n$");
  close(held);
}

TEST_F(Startup, KitThatDoesNotStartFailsWithoutAWindowMessage) {
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
        WinMain();
      },
      ::testing::ExitedWithCode(1),
      FailureMessage("Main.cpp", 73, "WinMain",
                     "no display could be opened through "
                     "SDL_VIDEODRIVER=no-such-driver: no-such-driver not "
                     "available"));
  EXPECT_TRUE(guardIsFree()) << "the finalizer released the guard";
}

// Where a write runs out of room: a full disk, and a file-size limit,
// whose signal would end the program half way through the file unless the
// start-up ignores it.
const NamedStep RoomRunningOut[] = {{"a full disk", fillDisk},
                                    {"a file-size limit", limitFileSize}};

struct WriteOverRoom {
  const char *name;
  const char *folder;
  const char *path;
  void (*write)(const char *path, autoList<unsigned char> *bytes);
};

// As the replay list and the edited floors write their files.
const WriteOverRoom WritesOverRoom[] = {
    {"a replay save", "Replay", "Replay/Tolvo_01_20240309140530.rpy",
     [](const char *path, autoList<unsigned char> *bytes) {
       writeNewFile(path, bytes);
     }},
    {"a template write", "Map", "Map/0002.bmp", writeFile},
};

autoList<unsigned char> *moreThanDiskRoom() {
  auto *bytes = new autoList<unsigned char>();
  for (int i = 0; i <= DiskRoom; ++i)
    bytes->AddElement('x');
  return bytes;
}

// Both fail alike and leave neither the file nor its temporary file. With
// Escape down the message goes to standard error.
TEST_F(Startup, AWriteOverAFileSizeLimitFailsAsOnAFullDisk) {
  GameStubs::Opening = nullptr;
  for (const NamedStep &room : RoomRunningOut)
    for (const WriteOverRoom &c : WritesOverRoom) {
      SCOPED_TRACE(std::string(room.name) + ", " + c.name);
      ASSERT_EQ(mkdir(c.folder, 0755), 0);
      GameStubs::Menu = [&room, &c] {
        KitScript::SetKey(KIT_KEY_ESCAPE, true);
        room.run();
        c.write(c.path, moreThanDiskRoom());
      };
      EXPECT_FAILURE(WinMain(), "FileStream.cpp", 130, "writeFile");
      EXPECT_TRUE(std::filesystem::is_empty(c.folder));
      std::filesystem::remove_all(c.folder);
    }
}

} // namespace
