#pragma once
// What the benchmarks in the Toronto arena share: the busy scripted player, a temporary data
// folder for the program's run, a fresh run state with the arena built on it, and the heap
// allocations counted over a stretch of frames. It brings the counting allocator: include it in
// exactly one source file of each benchmark program, in place of CountingAllocator.h.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <span>
#include <string>

#include "CountingAllocator.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/store/DataFolder.h"
#include "scenes/ArenaScene.h"
#include "scenes/Scenes.h"

namespace krl::bench {

using Clock = std::chrono::steady_clock;

inline double Since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// A walk of the player: the axis line that starts it and the one that ends it.
struct Walk {
  const char* start;
  const char* stop;
};

// A busy player from `from` until `until` (real seconds): after each action a short pause, then a
// punch combination, a grab, a block held a while, or one of the walks, drawn evenly (a walk the
// table lists more than once comes more often). The same seed gives the same script.
inline std::string BusyPlayerScript(unsigned seed, double from, double until,
                                    std::span<const Walk> walks) {
  std::mt19937 rng(seed);
  auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
  };
  std::string s;
  char line[96];
  auto add = [&](double t, const char* action) {
    std::snprintf(line, sizeof line, "%.2f %s\n", t, action);
    s += line;
  };
  const int lastWalk = static_cast<int>(walks.size()) - 1;
  double t = from;
  while (t < until) {
    const int pick = std::uniform_int_distribution<int>(0, 9)(rng);
    if (pick <= 2) {  // a combination of one to five punches, each press during the swing
      const int presses = std::uniform_int_distribution<int>(1, 5)(rng);
      for (int k = 0; k < presses; ++k, t += 0.4) {
        add(t, "press select");
        add(t + 0.1, "release select");
      }
    } else if (pick == 3) {  // a grab
      add(t, "press back");
      add(t + 0.1, "release back");
      t += 0.5;
    } else if (pick == 4) {  // a block, held
      const double hold = uniform(0.3, 1.2);
      add(t, "press reverse");
      add(t + hold, "release reverse");
      t += hold + 0.1;
    } else {  // a walk
      const Walk& walk = walks[std::uniform_int_distribution<int>(0, lastWalk)(rng)];
      const double length = uniform(0.3, 1.5);
      add(t, walk.start);
      add(t + length, walk.stop);
      t += length;
    }
    t += uniform(0.1, 0.6);
  }
  return s;
}

// For the length of a benchmark: the default screen, a new temporary data folder, the scenes
// registered and the transcript kept off; the screen, the data folder and the transcript are put
// back, and the folder removed, at the end.
class ArenaBenchData {
 public:
  explicit ArenaBenchData(const char* name) {
    Screen::Reset();
    dir_ = (std::filesystem::temp_directory_path() / (std::string("krl-") + name + "-XXXXXX"))
               .string();
    if (!mkdtemp(dir_.data())) return;
    ok_ = true;
    DataFolder::Set(dir_);
    scenes::RegisterAll();
    Transcript::Get().SetKeep(false);
  }
  ~ArenaBenchData() {
    if (!ok_) return;
    Transcript::Get().SetKeep(true);
    Screen::Reset();
    DataFolder::Set("");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ArenaBenchData(const ArenaBenchData&) = delete;
  ArenaBenchData& operator=(const ArenaBenchData&) = delete;

  // False when no temporary folder could be made: the benchmark reports it and runs nothing.
  bool ok() const { return ok_; }

 private:
  std::string dir_;
  bool ok_ = false;
};

// A player's script read with the game's binding names; `name` stands for the file in messages.
inline InputScript ParsePlayerScript(const std::string& text, const char* name) {
  ScriptParseOptions options;
  options.isBindingName = scenes::IsBindingName;
  return ParseInputScript(text, name, options).script;
}

// The start of a fresh run: random source seeded with 1 and unscripted, main-thread queue empty.
inline void SeedRun() {
  Random::Seed(1);
  Random::ClearScript();
  MainThreadQueue::Get().Clear();
}

// The run's input: the player's script, its bindings read as the game's; undone by EndInput.
inline InputSystem& ScriptInput(const InputScript& script) {
  InputSystem& input = InputSystem::Get();
  input.Reset();
  auto source = std::make_shared<ScriptedInput>(script);
  source->SetBindingResolver(scenes::ResolveBinding);
  input.SetSource(source);
  return input;
}

inline void EndInput() { InputSystem::Get().SetSource(nullptr); }

// The kept objects a start-up makes, then the Toronto arena for iRobot against Buster.
inline void BuildArena(World& w, const char* difficulty) {
  w.Build([&] { scenes::BuildKeptObjects(w); });
  scenes::SetMatchRecord("iRobot", "Buster", difficulty);
  w.LoadSceneNow("TorontoStage");
}

// The heap allocations made since it was made.
class AllocationCount {
 public:
  long operator()() const { return g_allocs.load() - start_; }

 private:
  long start_ = g_allocs.load();
};

}  // namespace krl::bench
