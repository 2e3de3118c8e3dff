#pragma once
// The real `krl` program, run in a child process: what a person at a terminal sees of it.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.h"

namespace krl::test {

// The krl program this suite was built with.
inline std::string KrlProgramPath() {
  const char* env = std::getenv("KRL_KRL_BIN");
  return env && *env ? std::string(env) : std::string(KRL_BINARY_DIR) + "/krl";
}

struct ProgramRun {
  std::optional<int> status;  // the exit status; nothing when it ran past its limit (killed)
  std::string out, err;
};

// Runs `program ARGS` with its output and errors in files of `folder`, without the environment
// variables named in `unset`; killed after `limit`.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::string& folder, const std::vector<std::string>& unset = {},
                             std::chrono::seconds limit = std::chrono::seconds(60)) {
  const std::string out = folder + "/child.out", err = folder + "/child.err";
  ProgramRun r;
  const pid_t pid = fork();
  if (pid < 0) return r;
  if (pid == 0) {
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(127);
    for (const std::string& name : unset) unsetenv(name.c_str());
    std::vector<std::string> all = args;
    all.insert(all.begin(), program);
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  const auto until = std::chrono::steady_clock::now() + limit;
  int status = 0;
  bool killed = false;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      killed = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!killed) r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = ReadAll(out);
  r.err = ReadAll(err);
  return r;
}

}  // namespace krl::test
