// The cost of playing a long input script: every action is queued and taken by the frames, far
// faster than a key can change (33 actions a frame, one change a frame per key). The cost should
// grow with the number of actions, not with the number of actions times the frames.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"

namespace krl {
namespace {

constexpr double kFrame = 1.0 / 30;

// `count` actions, 33 a frame: presses and releases of 26 keys, or holds of them.
InputScript FloodScript(int count, bool holds) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    const char key = static_cast<char>('A' + (i / 2) % 26);
    text += std::to_string(i * kFrame / 33) + " ";
    if (holds) {
      text += std::string("hold ") + key + " " + std::to_string(1 + i % 7) + "\n";
    } else {
      text += std::string(i % 2 == 0 ? "press " : "release ") + key + "\n";
    }
  }
  return ParseInputScript(text, "flood.krs").script;
}

void Play(benchmark::State& state, bool holds) {
  const int count = static_cast<int>(state.range(0));
  const InputScript script = FloodScript(count, holds);
  const int frames = count / 33 + 10;
  for (auto _ : state) {
    state.PauseTiming();  // a copy of the script for each run
    InputSystem input;
    input.SetSource(std::make_shared<ScriptedInput>(script));
    state.ResumeTiming();
    for (int f = 1; f <= frames; ++f) input.BeginFrame(f * kFrame);
    benchmark::DoNotOptimize(input.anyKey());
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_ScriptOfPressesAndReleases(benchmark::State& state) { Play(state, false); }
void BM_ScriptOfHolds(benchmark::State& state) { Play(state, true); }

BENCHMARK(BM_ScriptOfPressesAndReleases)
    ->RangeMultiplier(10)
    ->Range(10'000, 1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_ScriptOfHolds)
    ->RangeMultiplier(10)
    ->Range(10'000, 1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace krl
