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

#include <cstring>
#include <string>

#include "ArenaBench.h"
#include "fighter/iRobotController.h"
#include "match/GameManager.h"
#include "platform/physics/PhysicsSystem.h"

namespace krl {
namespace {

using namespace krl::bench;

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

// A busy player for the whole round, walking toward the opponent most often, so that the robots
// stay in reach. The fighting starts about 35.5 s in, after the entrance show.
std::string PlayerScript(unsigned seed) {
  static constexpr Walk kWalks[] = {{"axis Horizontal 1", "axis Horizontal 0"},
                                    {"axis Horizontal 1", "axis Horizontal 0"},
                                    {"axis Horizontal 1", "axis Horizontal 0"},
                                    {"axis Horizontal -1", "axis Horizontal 0"},
                                    {"axis Vertical 1", "axis Vertical 0"}};
  return BusyPlayerScript(seed, 35.6, 143.0, kWalks);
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
  // The contact system's costly work in the live frames: colliders whose shapes were looked at
  // again, exact overlap tests and push-out tests.
  uint64_t shapeRefreshes = 0, overlapTests = 0, pushTests = 0;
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
  SeedRun();
  World w;
  ScriptInput(script);

  auto t0 = Clock::now();
  BuildArena(w, difficulty);
  f.buildSeconds = Since(t0);
  t0 = Clock::now();
  w.Frame();
  f.firstFrameSeconds = Since(t0);
  GameManager* gm = w.Find("GameManager")->GetComponent<GameManager>();
  t0 = Clock::now();
  while (!gm->PlayTime && w.time.realTime < 60.0) w.Frame();
  f.prefightSeconds = Since(t0);

  const double game0 = w.time.time;
  const AllocationCount allocs;
  const PhysicsSystem& physics = *w.GetSystem<PhysicsSystem>();
  const PhysicsSystem::Work work0 = physics.work();
  t0 = Clock::now();
  instructions.Start();
  f.liveFrames = RunLiveFrames(w, *gm);
  f.liveInstructions = instructions.Stop();
  f.shapeRefreshes = physics.work().shapeRefreshes - work0.shapeRefreshes;
  f.overlapTests = physics.work().overlapTests - work0.overlapTests;
  f.pushTests = physics.work().pushTests - work0.pushTests;
  f.liveWallSeconds = Since(t0);
  f.liveAllocs = allocs();
  f.liveGameSeconds = w.time.time - game0;
  if (gm->FinalPlayer) f.playerLanded = gm->FinalPlayer->Landed;
  if (gm->FinalOponent) f.computerLanded = gm->FinalOponent->Landed;
  EndInput();
  return f;
}

constexpr const char* kDifficulties[] = {"Easy", "Normal", "Hard"};

// On the default screen of 1920 x 1080, whose size the fight camera's image effect renders at.
void BM_Round(benchmark::State& state) {
  const char* difficulty = kDifficulties[state.range(0)];
  state.SetLabel(difficulty);
  const ArenaBenchData data("round");
  if (!data.ok()) {
    state.SkipWithError("no temporary data folder");
    return;
  }
  const InputScript script = ParsePlayerScript(PlayerScript(8), "round_bench");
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
    total.shapeRefreshes += f.shapeRefreshes;
    total.overlapTests += f.overlapTests;
    total.pushTests += f.pushTests;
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
  state.counters["shape_refreshes_per_frame"] = static_cast<double>(total.shapeRefreshes) / frames;
  state.counters["overlap_tests_per_frame"] = static_cast<double>(total.overlapTests) / frames;
  state.counters["push_tests_per_frame"] = static_cast<double>(total.pushTests) / frames;
}
// The time shown is the live round's alone.
BENCHMARK(BM_Round)
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace krl
