/*
 * Keeps a list of deferred tasks. AddTask appends them, and runTaskList calls each one at most
 * once per FrameCount value. A finished task is released and its func set to null as a mark, and
 * compactTaskList then drops the marked entries while keeping the order of the rest.
 */
#include "taskList.h"

#include "Engine.h"

taskList *newTaskList() {
  taskList *list = new taskList;
  list->tasks = new autoList<taskInfo_st>();
  // Set below frame 0 so that a run at frame 0 is not skipped by the check in runTaskList.
  list->lastFrame = -1;
  return list;
}

void deleteTaskList(taskList *list) {
  clearTaskList(list);
  delete list->tasks;
  delete list;
}

void AddTask(taskList *list, int (*func)(void *), void *data,
             void (*release)(void *)) {
  if (list == nullptr)
    errorExit(__FILE__, 90, "AddTask");
  if (func == nullptr)
    errorExit(__FILE__, 91, "AddTask");
  list->tasks->AddElement({func, data, release});
}

void runTaskList(taskList *list) {
  // A second call with the same or an earlier FrameCount does nothing, so no task runs twice for
  // one frame number.
  if (FrameCount <= list->lastFrame)
    return;
  list->lastFrame = FrameCount;
  autoList<taskInfo_st> *tasks = list->tasks;
  bool anyFinished = false;
  // The count is read again after every task: tasks added during the run
  // run in this same run.
  for (int i = 0; i < tasks->count; ++i) {
    taskInfo_st task = tasks->GetElement(i);
    if (task.func(task.data) != 0)
      continue;
    // Looked up again: the task may have grown the list.
    taskInfo_st *entry = tasks->ElementAt(i);
    if (entry->release != nullptr)
      entry->release(entry->data);
    entry->func = nullptr;
    anyFinished = true;
  }
  if (anyFinished)
    compactTaskList(tasks);
}

void compactTaskList(autoList<taskInfo_st> *tasks) {
  int kept = 0;
  // Entries before the first null func already sit in place, so copying starts after them.
  while (kept < tasks->count && tasks->elements[kept].func != nullptr)
    ++kept;
  for (int i = kept; i < tasks->count; ++i)
    if (tasks->elements[i].func != nullptr)
      tasks->elements[kept++] = tasks->elements[i];
  tasks->count = kept;
}

void clearTaskList(taskList *list) {
  while (list->tasks->count > 0) {
    // Pops from the end, so pending tasks are released last-added first and none of them is run.
    taskInfo_st task = list->tasks->UnaddElement();
    if (task.release != nullptr)
      task.release(task.data);
  }
}
