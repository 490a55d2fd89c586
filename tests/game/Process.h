// Starting the real game as a child process and watching it end.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

struct Process {
  pid_t pid = -1;

  // Starts program with its arguments in folder, with these extra
  // environment entries (NAME=value sets, a bare NAME removes); its
  // standard error goes to errorFile when named. A descriptor named as
  // inherited stays open in the program though it closes on exec here.
  static Process Start(const std::string &program,
                       const std::vector<std::string> &arguments,
                       const std::string &folder,
                       const std::vector<std::string> &environment,
                       const std::string &errorFile = {}, int inherited = -1);
  // The exit code, or -1 when it has not ended within the time; a process
  // ended by a signal gives 128 + the signal.
  int WaitForExit(int milliseconds);
  // False once it has ended, though nobody has waited for it yet.
  bool Running() const;
  void Signal(int signal);
  Process() = default;
  Process(Process &&other) noexcept : pid(other.pid) { other.pid = -1; }
  Process &operator=(Process &&other) noexcept;
  ~Process();
};

// Runs a shell command and returns what it printed, trimmed; its exit
// status goes to status when asked for.
std::string CommandOutput(const std::string &command, int *status = nullptr);

// Everything in the file; empty when there is none.
std::string BytesOfFile(const std::string &path);

// Polls until the condition holds or the time runs out.
bool WaitUntil(int milliseconds, bool (*condition)(const void *),
               const void *context);

// The environment of a game run whose working and runtime folder is
// folder, without its video driver. The suite's sanitizer options stay,
// but the leak checker is off in the game process: SDL unloads the GL
// driver before the exit, after which the driver's allocations can no
// longer be told from ours (the suites check our own memory in-process).
std::vector<std::string> GameEnvironment(const std::string &folder);

// Copies the four built resource files into folder, where the game looks
// for them; without them it stops at its title.
void CopyResourceFiles(const std::string &folder);

// True once the process (a Process *) has taken over SIGTERM, which the
// game then treats as a closed window; before that the signal would kill it.
bool HandlesSigterm(const void *process);
