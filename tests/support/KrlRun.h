#pragma once
// `krl run` inside the test's own process, and the save a run leaves in its data folder.
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/Runner.h"

namespace krl::test {

struct KrlRunResult {
  int status = -1;     // the run's exit status; -1 when the command line was refused
  std::string errors;  // what the parser or the run wrote to its error stream
};

// Runs `krl run ARGS` as the command line would.
inline KrlRunResult RunKrl(const std::vector<std::string>& args) {
  std::vector<const char*> argv = {"krl", "run"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  app::RunOptions o;
  std::ostringstream out, err;
  if (app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), o, out, err))
    return {-1, err.str()};
  const int status = app::Run(o, out, err);
  return {status, err.str()};
}

// The newest version of the player's cloud save in a data folder (the highest numbered
// "KRL_Player1.N.bin"); empty when there is none.
inline std::filesystem::path NewestSave(const std::string& data) {
  namespace fs = std::filesystem;
  constexpr std::string_view kPrefix = "KRL_Player1.";
  fs::path newest;
  unsigned long long best = 0;
  std::error_code ec;
  for (fs::directory_iterator it(fs::path(data) / "services" / "saves", ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (it->path().extension() != ".bin" || name.rfind(kPrefix, 0) != 0) continue;
    const unsigned long long n = std::stoull(name.substr(kPrefix.size()));
    if (newest.empty() || n > best) {
      best = n;
      newest = it->path();
    }
  }
  return newest;
}

}  // namespace krl::test
