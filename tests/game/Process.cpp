/*
 * Launches a program as a forked child with its own working folder, environment, standard error
 * file and one optionally inherited descriptor, then polls it for its exit or for catching
 * SIGTERM. A Process owns its pid: moving hands the pid over, WaitForExit clears it once the child
 * is reaped, and the destructor kills and reaps any child it still owns. Free helpers run shell
 * commands, read files, poll conditions and prepare a game's folder and environment.
 */
#include "Process.h"

#include "ResourceFormat.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// Called only in the forked child, so standard error changes just for the program about to be
// executed.
bool redirectStandardError(const std::string &path) {
  int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  return file != -1 && dup2(file, STDERR_FILENO) != -1;
}

// The suite's options, with the leak checker off.
std::string sanitizerOptionsWithoutLeakCheck() {
  // With ASAN_OPTIONS=abort_on_error=1 this gives ASAN_OPTIONS=abort_on_error=1:detect_leaks=0;
  // when unset, ASAN_OPTIONS=detect_leaks=0.
  const char *options = std::getenv("ASAN_OPTIONS");
  return std::string("ASAN_OPTIONS=") +
         (options ? std::string(options) + ":" : "") + "detect_leaks=0";
}

// A NAME=value entry sets the variable; a bare NAME removes it.
void setOrUnset(const std::string &entry) {
  // putenv keeps the pointer itself, so entry must stay alive; in Start the caller's vector
  // outlives the call until execv.
  if (entry.find('=') == std::string::npos)
    unsetenv(entry.c_str());
  else
    putenv(const_cast<char *>(entry.c_str()));
}

} // namespace

Process Process::Start(const std::string &program,
                       const std::vector<std::string> &arguments,
                       const std::string &folder,
                       const std::vector<std::string> &environment,
                       const std::string &errorFile, int inherited) {
  // The pointers borrow from program and arguments and are built before fork, so the child only
  // needs to call execv.
  std::vector<char *> argv{const_cast<char *>(program.c_str())};
  for (const std::string &argument : arguments)
    argv.push_back(const_cast<char *>(argument.c_str()));
  argv.push_back(nullptr);
  Process process;
  process.pid = fork();
  if (process.pid == 0) {
    // Exit code 126 marks a failed setup before exec and 127 a failed exec, so callers can tell
    // both from the program's own codes.
    if (chdir(folder.c_str()) != 0)
      _exit(126);
    if (!errorFile.empty() && !redirectStandardError(errorFile))
      _exit(126);
    // Clearing the descriptor flags removes close-on-exec, so this one descriptor survives execv.
    if (inherited != -1 && fcntl(inherited, F_SETFD, 0) != 0)
      _exit(126);
    for (const std::string &entry : environment)
      setOrUnset(entry);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  return process;
}

Process &Process::operator=(Process &&other) noexcept {
  // The swap gives this object's old pid to other, whose destructor then kills and reaps it.
  std::swap(pid, other.pid);
  return *this;
}

int Process::WaitForExit(int milliseconds) {
  const auto end = std::chrono::steady_clock::now() +
                   std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    // WNOHANG returns 0 while the child still runs; once it is reaped, pid becomes -1 so the
    // destructor leaves it alone. Killed by SIGKILL (9), the result is 137.
    if (waitpid(pid, &status, WNOHANG) == pid) {
      pid = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

bool Process::Running() const {
  siginfo_t ended = {};
  // WNOWAIT leaves the ended child waitable, so a later WaitForExit still gets its status; si_pid
  // stays 0 while the child has not ended.
  return pid > 0 &&
         waitid(P_PID, id_t(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         ended.si_pid == 0;
}

void Process::Signal(int signal) {
  kill(pid, signal);
}

Process::~Process() {
  if (pid > 0) {
    // The blocking waitpid reaps the killed child so no zombie remains.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

std::string CommandOutput(const std::string &command, int *status) {
  std::string output;
  FILE *pipe = popen(command.c_str(), "r");
  if (pipe == nullptr)
    return output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
    output += buffer;
  const int ended = pclose(pipe);
  if (status)
    *status = WIFEXITED(ended) ? WEXITSTATUS(ended) : -1;
  // Only trailing newlines and spaces go; "ok \n" becomes "ok".
  while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
    output.pop_back();
  return output;
}

std::string BytesOfFile(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  // A file that cannot be opened yields an empty string, since the iterator starts at its end.
  return {std::istreambuf_iterator<char>(file), {}};
}

bool WaitUntil(int milliseconds, bool (*condition)(const void *),
               const void *context) {
  const auto end = std::chrono::steady_clock::now() +
                   std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) {
    if (condition(context))
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

std::vector<std::string> GameEnvironment(const std::string &folder) {
  return {"SDL_AUDIODRIVER=dummy", "XDG_RUNTIME_DIR=" + folder,
          sanitizerOptionsWithoutLeakCheck()};
}

void CopyResourceFiles(const std::string &folder) {
  // copy_file with default options fails with an exception if a target already exists.
  for (const ClusterFormat *format : ClusterFormats)
    std::filesystem::copy_file(std::string(TOLVO_RESOURCES) + "/" +
                                   format->clusterPath,
                               folder + "/" + format->clusterPath);
}

bool HandlesSigterm(const void *process) {
  const auto *child = static_cast<const Process *>(process);
  std::ifstream status("/proc/" + std::to_string(child->pid) + "/status");
  const std::string field = "SigCgt:";
  // SigCgt is a hex mask with bit n-1 set for each caught signal n; SIGTERM is 15, so a mask of
  // 4000 has bit 14 and counts.
  for (std::string line; std::getline(status, line);)
    if (line.compare(0, field.size(), field) == 0)
      return (std::stoull(line.substr(field.size()), nullptr, 16) >>
              (SIGTERM - 1)) &
             1;
  return false;
}
