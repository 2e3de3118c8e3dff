#pragma once
// `krl run` inside the test's own process, and the save a run leaves in its data folder.
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/Runner.h"
#include "support/SaveFields.h"
#include "support/TempFolder.h"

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

// A field of the save line by its place (0-based) and its new text.
struct SaveEdit {
  std::size_t field;
  const char* text;
};

// The newest cloud save of a data folder with these fields rewritten. False when the folder
// holds no save that has them all.
inline bool EditNewestSave(const std::string& data, std::span<const SaveEdit> edits) {
  const std::filesystem::path save = NewestSave(data);
  if (save.empty()) return false;
  std::vector<std::string> fields = SplitFields(ReadAll(save));
  for (const SaveEdit& e : edits) {
    if (e.field >= fields.size()) return false;
    fields[e.field] = e.text;
  }
  std::ofstream out(save, std::ios::binary | std::ios::trunc);
  for (std::size_t i = 0; i < fields.size(); ++i) out << (i ? "|" : "") << fields[i];
  return static_cast<bool>(out.flush());
}

// A first start's save moved on as scripts/career-seed.sh moves it: level 3, the "Rookie
// Contract" signed (goal 6, none fought), the first letter read.
inline constexpr SaveEdit kNewCareer[] = {
    {38, "3"}, {91, "Rookie Contract"}, {92, "6"}, {93, "0"}, {95, "True"}};

}  // namespace krl::test
