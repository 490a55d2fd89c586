// Deferred work: a function with its data and a release function, run at
// most once per frame number.
#pragma once

#include "autoList.h"

struct taskInfo_st {
  // Runs once per run of its list; 0 means finished.
  int (*func)(void *data);
  void *data;
  // Called with the data when the task finishes or its list is cleared.
  void (*release)(void *data);
};
TOLVO_TYPE_NAME(taskInfo_st, "struct taskInfo_st");

struct taskList {
  autoList<taskInfo_st> *tasks;
  int lastFrame;
};

taskList *newTaskList();
// Releases the pending tasks without running them, then frees the list.
void deleteTaskList(taskList *list);

void AddTask(taskList *list, int (*func)(void *), void *data,
             void (*release)(void *));
void runTaskList(taskList *list);
void compactTaskList(autoList<taskInfo_st> *tasks);
void clearTaskList(taskList *list);
