// One full round of 1:45 in the Toronto arena, headless: a scripted player walks in and throws
// combinations while the computer opponent approaches, blocks, punches and grabs. Figures: game
// seconds simulated per wall second, and the heap allocations of a frame of live fighting once
// the arena is warm. A second run keeps the computer standing, to show what its decisions cost.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "CountingAllocator.h"
#include "core/UserPref.h"
#include "fighter/iRobotController.h"
#include "match/GameManager.h"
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

namespace krl {
namespace {

// Every 6 s: walk in for 0.6 s, then five presses of select, one per swing.
std::string PlayerScript() {
  std::string s;
  char line[64];
  for (double t = 4.0; t < 106.0; t += 6.0) {
    std::snprintf(line, sizeof line, "%.2f axis Horizontal 1\n%.2f axis Horizontal 0\n", t,
                  t + 0.6);
    s += line;
    for (int k = 0; k < 5; ++k) {
      const double p = t + 1.0 + 0.4 * k;
      std::snprintf(line, sizeof line, "%.2f press select\n%.2f release select\n", p, p + 0.1);
      s += line;
    }
  }
  return s;
}

struct RoundFigures {
  double gameSeconds = 0;
  double wallSeconds = 0;
  long liveFrames = 0;
  long liveAllocs = 0;
  long playerLanded = 0;  // punches of each robot that landed
  long computerLanded = 0;
};

RoundFigures RunOneRound(const InputScript& script, bool computerFights) {
  RoundFigures f;
  Random::Seed(1);
  Random::ClearScript();
  MainThreadQueue::Get().Clear();
  World w;
  InputSystem& input = InputSystem::Get();
  input.Reset();
  auto source = std::make_shared<ScriptedInput>(script);
  source->SetBindingResolver(scenes::ResolveBinding);
  input.SetSource(source);

  const auto t0 = std::chrono::steady_clock::now();
  w.Build([&] { scenes::BuildKeptObjects(w); });
  scenes::SetMatchRecord("iRobot", "Buster", "Normal");
  w.LoadSceneNow("TorontoStage");
  GameManager* gm = w.Find("GameManager")->GetComponent<GameManager>();
  while (!gm->PlayTime && w.time.realTime < 10.0) w.Frame();
  if (!computerFights && gm->FinalOponent) gm->FinalOponent->Playable = false;
  // Warm: ten seconds of fighting bring every buffer to its working size.
  const double warmUntil = w.time.realTime + 10.0;
  while (w.time.realTime < warmUntil && !gm->EndOfRound) w.Frame();
  const long before = g_allocs.load();
  while (!gm->EndOfRound && w.time.realTime < 130.0) {
    w.Frame();
    ++f.liveFrames;
  }
  f.liveAllocs = g_allocs.load() - before;
  if (gm->FinalPlayer) f.playerLanded = gm->FinalPlayer->Landed;
  if (gm->FinalOponent) f.computerLanded = gm->FinalOponent->Landed;
  f.gameSeconds = w.time.time;
  f.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  input.SetSource(nullptr);
  return f;
}

// On the default screen of 1920 x 1080, whose size the fight camera's image effect renders at.
void RunRounds(benchmark::State& state, bool computerFights) {
  Screen::Reset();
  std::string dir = (std::filesystem::temp_directory_path() / "krl-round-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no temporary data folder");
    return;
  }
  DataFolder::Set(dir);
  scenes::RegisterAll();
  Transcript::Get().SetKeep(false);
  ScriptParseOptions options;
  options.isBindingName = scenes::IsBindingName;
  const InputScript script = ParseInputScript(PlayerScript(), "round_bench", options).script;

  RoundFigures total;
  for (auto _ : state) {
    const RoundFigures f = RunOneRound(script, computerFights);
    total.gameSeconds += f.gameSeconds;
    total.wallSeconds += f.wallSeconds;
    total.liveFrames += f.liveFrames;
    total.liveAllocs += f.liveAllocs;
    total.playerLanded += f.playerLanded;
    total.computerLanded += f.computerLanded;
  }
  const double rounds = static_cast<double>(state.iterations());
  state.counters["game_s_per_wall_s"] = total.gameSeconds / total.wallSeconds;
  state.counters["allocs_per_frame"] =
      static_cast<double>(total.liveAllocs) / static_cast<double>(total.liveFrames);
  state.counters["frames_per_round"] = static_cast<double>(total.liveFrames) / rounds;
  state.counters["player_landed"] = static_cast<double>(total.playerLanded) / rounds;
  state.counters["computer_landed"] = static_cast<double>(total.computerLanded) / rounds;
  Transcript::Get().SetKeep(true);
  Screen::Reset();
  DataFolder::Set("");
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
void BM_Round(benchmark::State& state) { RunRounds(state, true); }
void BM_RoundStandingOpponent(benchmark::State& state) { RunRounds(state, false); }
BENCHMARK(BM_Round)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RoundStandingOpponent)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace krl
