/*
 * Tests the task list with Step records. Each run appends the step's name to one shared Recorder
 * journal, may add a spawned step on its first run, and returns the runs left, so a return of zero
 * finishes the task. releaseStep appends a tilde and the name. The fixture creates the list and
 * resets FrameCount, and runFrame advances FrameCount after each run, because the list runs at
 * most once per frame number. The cases cover order after a removal, tasks added mid-run,
 * clearing, compaction, and failures on a missing list or function or a task that empties its own
 * list.
 */
#include "FrameworkTest.h"

#include "Engine.h"
#include "taskList.h"

#include <deque>
#include <string>

namespace {

// A task that records its runs and releases in a shared journal.
struct Recorder {
  std::string journal;
};

struct Step {
  Recorder *recorder;
  char name;
  int runsLeft; // the task finishes on the run that brings this to 0
  taskList *list;
  Step *spawn; // added to the list on this task's first run
};

int runStep(void *data) {
  auto *step = static_cast<Step *>(data);
  step->recorder->journal += step->name;
  if (step->spawn != nullptr) {
    AddTask(step->list, runStep, step->spawn, nullptr);
    // Cleared so that the spawn is added on the first run only.
    step->spawn = nullptr;
  }
  // With runsLeft at 1, the first run returns 0 and finishes the task.
  return --step->runsLeft;
}

void releaseStep(void *data) {
  auto *step = static_cast<Step *>(data);
  step->recorder->journal += '~';
  step->recorder->journal += step->name;
}

class TaskListTest : public ::testing::Test {
protected:
  void SetUp() override {
    list = newTaskList();
    FrameCount = 0;
  }
  void TearDown() override { deleteTaskList(list); }
  // Steps live as long as the fixture: clearing the list releases them.
  Step &step(char name, int runs, Step *spawn = nullptr) {
    // A deque keeps earlier Steps at their addresses when more are pushed, so the pointers held by
    // the list stay valid.
    steps.push_back({&recorder, name, runs, list, spawn});
    return steps.back();
  }
  void add(Step &added) { AddTask(list, runStep, &added, releaseStep); }
  void runFrame() {
    runTaskList(list);
    // Advancing the frame number lets the next runFrame run the list again.
    ++FrameCount;
  }

  taskList *list = nullptr;
  Recorder recorder;
  std::deque<Step> steps;
};

TEST_F(TaskListTest, FinishedTaskIsReleasedOnceAndOthersKeepOrder) {
  Step &a = step('a', 3);
  Step &b = step('b', 1);
  Step &c = step('c', 3);
  add(a);
  add(b);
  add(c);
  runFrame();
  runFrame();
  // Frame 1 runs a and b, releases b as soon as it returns 0, then runs c; frame 2 runs only a and
  // c.
  EXPECT_EQ(recorder.journal, "ab~bcac");
  EXPECT_EQ(list->tasks->count, 2);
  EXPECT_EQ(list->tasks->GetElement(0).data, &a);
  EXPECT_EQ(list->tasks->GetElement(1).data, &c);
}

TEST_F(TaskListTest, TaskAddedDuringARunRunsInThatRunAfterTheOthers) {
  Step &late = step('z', 5);
  Step &first = step('a', 5, &late);
  Step &second = step('b', 5);
  add(first);
  add(second);
  runFrame();
  // z is added by a's first run and still runs in that same pass, after b.
  EXPECT_EQ(recorder.journal, "abz");
}

TEST_F(TaskListTest, RunsAtMostOncePerFrameNumber) {
  Step &a = step('a', 5);
  add(a);
  runTaskList(list);
  runTaskList(list);
  EXPECT_EQ(recorder.journal, "a");
  // The second call at frame 0 is skipped, and lastFrame keeps the frame that ran.
  EXPECT_EQ(list->lastFrame, 0);
}

TEST_F(TaskListTest, ClearingReleasesLastFirstWithoutRunning) {
  Step &a = step('a', 5);
  Step &b = step('b', 5);
  add(a);
  // A second entry for a with no release function, so a is released only once. Clearing goes last
  // first: b, this entry, then the first a.
  AddTask(list, runStep, &a, nullptr);
  add(b);
  clearTaskList(list);
  EXPECT_EQ(recorder.journal, "~b~a");
  EXPECT_EQ(list->tasks->count, 0);
}

TEST_F(TaskListTest, CompactingWithoutFinishedEntriesChangesNothing) {
  Step &a = step('a', 5);
  add(a);
  add(a);
  compactTaskList(list->tasks);
  EXPECT_EQ(list->tasks->count, 2);
}

int removeAllOthers(void *data) {
  // Empties the list from inside a run, so the runner then reads an index past the count.
  static_cast<taskList *>(data)->tasks->count = 0;
  return 0;
}

TEST_F(TaskListTest, AddingNeedsAListAndAFunction) {
  EXPECT_FAILURE(AddTask(nullptr, runStep, nullptr, nullptr), "taskList.cpp",
                 90, "AddTask");
  EXPECT_FAILURE(AddTask(list, nullptr, nullptr, nullptr), "taskList.cpp", 91,
                 "AddTask");
}

TEST_F(TaskListTest, TaskThatEmptiesItsOwnListFails) {
  AddTask(list, removeAllOthers, list, nullptr);
  EXPECT_FAILURE(runTaskList(list), "autoList.h", 97,
                 "autoList<struct taskInfo_st>::ElementAt");
}

} // namespace
