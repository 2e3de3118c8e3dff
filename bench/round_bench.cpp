// A round of 1:45 in the Toronto arena, headless, at each difficulty: a scripted player walks,
// punches, grabs and blocks at random (a fixed seed) while the computer opponent fights back.
//
// The figures are of the live round only, from the bell that starts the fighting to the one that
// ends it: game seconds simulated per wall second, microseconds and heap allocations per live
// frame, and instructions per live frame where the machine lets a program read its instruction
// counter. Building the arena, its first frame and the pre-fight are reported apart.
//
// Where hardware counters are not available (most virtual machines), count instructions with
// bench/instructions.sh, which runs this program under callgrind with collection switched on
// only inside RunLiveFrames.
#include <benchmark/benchmark.h>
#include <linux/perf_event.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "CountingAllocator.h"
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

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The process's own user-space instruction count, or nothing where the machine does not offer it.
class InstructionCounter {
 public:
  InstructionCounter() {
    perf_event_attr a;
    std::memset(&a, 0, sizeof a);
    a.type = PERF_TYPE_HARDWARE;
    a.size = sizeof a;
    a.config = PERF_COUNT_HW_INSTRUCTIONS;
    a.disabled = 1;
    a.exclude_kernel = 1;
    a.exclude_hv = 1;
    fd_ = static_cast<int>(syscall(SYS_perf_event_open, &a, 0, -1, -1, 0));
  }
  ~InstructionCounter() {
    if (fd_ >= 0) close(fd_);
  }
  InstructionCounter(const InstructionCounter&) = delete;
  InstructionCounter& operator=(const InstructionCounter&) = delete;
  bool available() const { return fd_ >= 0; }
  void Start() {
    if (fd_ < 0) return;
    ioctl(fd_, PERF_EVENT_IOC_RESET, 0);
    ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
  }
  long long Stop() {
    if (fd_ < 0) return 0;
    ioctl(fd_, PERF_EVENT_IOC_DISABLE, 0);
    long long n = 0;
    return read(fd_, &n, sizeof n) == static_cast<ssize_t>(sizeof n) ? n : 0;
  }

 private:
  int fd_ = -1;
};

// A busy player for the whole round: after each action a short pause, then a punch combination,
// a grab, a block held a while, or a walk in one of four directions (toward the opponent most
// often, so that the robots stay in reach).
std::string PlayerScript(unsigned seed) {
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
  double t = 35.6;  // the fighting starts about 35.5 s in, after the entrance show
  while (t < 143.0) {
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
      static const char* const kWalks[][2] = {{"axis Horizontal 1", "axis Horizontal 0"},
                                              {"axis Horizontal 1", "axis Horizontal 0"},
                                              {"axis Horizontal 1", "axis Horizontal 0"},
                                              {"axis Horizontal -1", "axis Horizontal 0"},
                                              {"axis Vertical 1", "axis Vertical 0"}};
      const auto& walk = kWalks[std::uniform_int_distribution<int>(0, 4)(rng)];
      const double length = uniform(0.3, 1.5);
      add(t, walk[0]);
      add(t + length, walk[1]);
      t += length;
    }
    t += uniform(0.1, 0.6);
  }
  return s;
}

struct RoundFigures {
  double buildSeconds = 0;       // a new world, the kept objects and the arena
  double firstFrameSeconds = 0;  // the arena's first frame
  double prefightSeconds = 0;    // the rest of the frames before the fighting starts
  double liveWallSeconds = 0;
  double liveGameSeconds = 0;
  long liveFrames = 0;
  long liveAllocs = 0;
  long long liveInstructions = 0;
  long playerLanded = 0;  // punches of each robot that landed
  long computerLanded = 0;
};

// Kept out of line: callgrind switches its counting on and off at this function's entry and exit.
__attribute__((noinline)) long RunLiveFrames(World& w, const GameManager& gm) {
  long frames = 0;
  while (!gm.EndOfRound && w.time.realTime < 160.0) {
    w.Frame();
    ++frames;
  }
  return frames;
}

RoundFigures RunOneRound(const InputScript& script, const char* difficulty,
                         InstructionCounter& instructions) {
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

  auto t0 = Clock::now();
  w.Build([&] { scenes::BuildKeptObjects(w); });
  scenes::SetMatchRecord("iRobot", "Buster", difficulty);
  w.LoadSceneNow("TorontoStage");
  f.buildSeconds = Since(t0);
  t0 = Clock::now();
  w.Frame();
  f.firstFrameSeconds = Since(t0);
  GameManager* gm = w.Find("GameManager")->GetComponent<GameManager>();
  t0 = Clock::now();
  while (!gm->PlayTime && w.time.realTime < 60.0) w.Frame();
  f.prefightSeconds = Since(t0);

  const double game0 = w.time.time;
  const long allocs0 = g_allocs.load();
  t0 = Clock::now();
  instructions.Start();
  f.liveFrames = RunLiveFrames(w, *gm);
  f.liveInstructions = instructions.Stop();
  f.liveWallSeconds = Since(t0);
  f.liveAllocs = g_allocs.load() - allocs0;
  f.liveGameSeconds = w.time.time - game0;
  if (gm->FinalPlayer) f.playerLanded = gm->FinalPlayer->Landed;
  if (gm->FinalOponent) f.computerLanded = gm->FinalOponent->Landed;
  input.SetSource(nullptr);
  return f;
}

constexpr const char* kDifficulties[] = {"Easy", "Normal", "Hard"};

// On the default screen of 1920 x 1080, whose size the fight camera's image effect renders at.
void BM_Round(benchmark::State& state) {
  const char* difficulty = kDifficulties[state.range(0)];
  state.SetLabel(difficulty);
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
  const InputScript script = ParseInputScript(PlayerScript(8), "round_bench", options).script;
  InstructionCounter instructions;

  RoundFigures total;
  for (auto _ : state) {
    const RoundFigures f = RunOneRound(script, difficulty, instructions);
    state.SetIterationTime(f.liveWallSeconds);
    total.buildSeconds += f.buildSeconds;
    total.firstFrameSeconds += f.firstFrameSeconds;
    total.prefightSeconds += f.prefightSeconds;
    total.liveWallSeconds += f.liveWallSeconds;
    total.liveGameSeconds += f.liveGameSeconds;
    total.liveFrames += f.liveFrames;
    total.liveAllocs += f.liveAllocs;
    total.liveInstructions += f.liveInstructions;
    total.playerLanded += f.playerLanded;
    total.computerLanded += f.computerLanded;
  }
  const double rounds = static_cast<double>(state.iterations());
  const double frames = static_cast<double>(total.liveFrames);
  state.counters["game_s_per_wall_s"] = total.liveGameSeconds / total.liveWallSeconds;
  state.counters["us_per_frame"] = 1e6 * total.liveWallSeconds / frames;
  if (instructions.available())
    state.counters["instructions_per_frame"] = static_cast<double>(total.liveInstructions) / frames;
  state.counters["allocs_per_frame"] = static_cast<double>(total.liveAllocs) / frames;
  state.counters["live_frames"] = frames / rounds;
  state.counters["build_ms"] = 1e3 * total.buildSeconds / rounds;
  state.counters["first_frame_ms"] = 1e3 * total.firstFrameSeconds / rounds;
  state.counters["prefight_ms"] = 1e3 * total.prefightSeconds / rounds;
  state.counters["player_landed"] = static_cast<double>(total.playerLanded) / rounds;
  state.counters["computer_landed"] = static_cast<double>(total.computerLanded) / rounds;
  Transcript::Get().SetKeep(true);
  Screen::Reset();
  DataFolder::Set("");
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
// The time shown is the live round's alone.
BENCHMARK(BM_Round)
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace krl
