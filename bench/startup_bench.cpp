// Start-up: `krl run` from the start-up portal to the main menu on a first start (a fresh data
// folder, the default script's consent and sign-in taps), in process, so that the figure is the
// game's own and not the loading of the program.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "CountingAllocator.h"
#include "app/Runner.h"

namespace krl {
namespace {

namespace fs = std::filesystem;

// scripts/default.krs of the source tree: looked for from the working folder and from the
// program's own folder upward.
std::string DefaultScript() {
  std::error_code ec;
  fs::path starts[] = {fs::current_path(ec), fs::read_symlink("/proc/self/exe", ec).parent_path()};
  for (fs::path p : starts)
    for (; !p.empty(); p = p.parent_path()) {
      if (fs::exists(p / "scripts/default.krs", ec)) return (p / "scripts/default.krs").string();
      if (p == p.root_path()) break;
    }
  return {};
}

void BM_StartUpToMainMenu(benchmark::State& state) {
  app::RunOptions o;
  o.script = DefaultScript();
  if (o.script.empty()) {
    state.SkipWithError("scripts/default.krs not found: run from the source tree");
    return;
  }
  std::string dir = (fs::temp_directory_path() / "krl-startup-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no temporary data folder");
    return;
  }
  o.untilScene = "MainMenu";
  o.quiet = true;
  o.date = "2026-01-01 00:00:00";
  long allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ec;
    fs::remove_all(dir + "/data", ec);
    o.dataDir = dir + "/data";
    std::ostringstream out, err;
    const long before = g_allocs.load();
    state.ResumeTiming();
    if (app::Run(o, out, err) != 0) state.SkipWithError(err.str().c_str());
    allocs += g_allocs.load() - before;
  }
  state.counters["allocs"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_StartUpToMainMenu)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace krl
