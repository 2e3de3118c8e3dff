// A whole four-round match in the Toronto arena, headless: the entrance show in full, four rounds
// on points against the computer opponent, the replays, results panels and studio scenes between
// them, up to the load of "MainMenu". A scripted player walks, punches, grabs and blocks at random
// (a fixed seed) and skips each results panel by a tap as soon as it allows. The computer's attack
// kind is always a punch (a slam would knock the player down for a count it never rises from) and
// both health bars are held off the knock-out level, so that every match lasts its four rounds.
//
// The figures: game seconds simulated per wall second over the whole match; heap allocations per
// frame once warm (every frame from the first round's start to the one before the load of the
// main menu), and how many of those frames allocated at all.
#include <benchmark/benchmark.h>

#include <string>

#include "ArenaBench.h"
#include "core/LoadingManager.h"
#include "fighter/iRobotController.h"
#include "match/GameManager.h"
#include "platform/engine/Routine.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"

namespace krl {
namespace {

using namespace krl::bench;

constexpr double kMatchLimit = 900.0;  // real seconds; a match takes about 510

// The round benchmark's busy player for the length of a match, the entrance show first.
std::string PlayerScript(unsigned seed) {
  static constexpr Walk kWalks[] = {{"axis Horizontal 1", "axis Horizontal 0"},
                                    {"axis Horizontal 1", "axis Horizontal 0"},
                                    {"axis Horizontal -1", "axis Horizontal 0"},
                                    {"axis Vertical 1", "axis Vertical 0"}};
  return BusyPlayerScript(seed, 36.0, kMatchLimit, kWalks);
}

// On every physics step: the computer's attack kind a punch, both health bars off the knock-out
// level.
class HealthFloor : public Component {
 public:
  Ref<GameManager> gm;
  void Start() override { StartRoutine(Hold(), "Hold"); }
  Routine Hold() {
    for (;;) {
      co_await NextFixedStep();
      if (!gm) continue;
      if (gm->FinalOponent && gm->FinalOponent->PlayerInRange)
        gm->FinalOponent->RandomAttackValue = 1;
      for (Transform* bar : {gm->PlayerHealth.get(), gm->CPUHealth.get()})
        if (bar && bar->localScale.x < 0.5f) bar->localScale.SetX(0.5f);
    }
  }
};

struct MatchFigures {
  double wallSeconds = 0;
  double gameSeconds = 0;
  long frames = 0;
  long warmFrames = 0;
  long warmAllocs = 0;
  long warmFramesAllocating = 0;
  int rounds = 0;
  bool reachedMenu = false;
};

bool Leaving(const World& w) {
  if (w.sceneName() == "MainMenu") return true;
  const LoadingManager* l = LoadingManager::GMLoad.get();
  return l && (l->LoadIn || l->changing());
}

MatchFigures RunOneMatch(const InputScript& script) {
  MatchFigures f;
  SeedRun();
  World w;
  InputSystem& input = ScriptInput(script);
  BuildArena(w, "Normal");
  GameManager* gm = w.Find("GameManager")->GetComponent<GameManager>();
  w.Build([&] { w.CreateObject("HealthFloor").AddComponent<HealthFloor>().gm = gm; });
  const Vec3 sr = gm->SRButton->worldCenter();

  bool warm = false, wasLive = false;
  const double game0 = w.time.time;
  const auto t0 = Clock::now();
  while (w.time.realTime < kMatchLimit && !Leaving(w)) {
    if (gm->PlayTime && !wasLive) ++f.rounds;
    wasLive = gm->PlayTime;
    warm = warm || gm->PlayTime;
    if (gm->CanSkipResults && !gm->PlayTime) {
      const Vec3 p = gm->Cam->View().WorldToScreenPoint(sr);
      input.TapTouch({p.x, p.y});
    }
    const AllocationCount allocs;
    w.Frame();
    ++f.frames;
    // The frame that starts the load of the main menu is the match's end, not a steady frame.
    if (warm && !Leaving(w)) {
      const long n = allocs();
      ++f.warmFrames;
      f.warmAllocs += n;
      if (n > 0) ++f.warmFramesAllocating;
    }
  }
  f.wallSeconds = Since(t0);
  f.gameSeconds = w.time.time - game0;
  f.reachedMenu = Leaving(w);
  EndInput();
  return f;
}

void BM_Match(benchmark::State& state) {
  const ArenaBenchData data("match");
  if (!data.ok()) {
    state.SkipWithError("no temporary data folder");
    return;
  }
  const InputScript script = ParsePlayerScript(PlayerScript(8), "match_bench");

  MatchFigures total;
  for (auto _ : state) {
    const MatchFigures f = RunOneMatch(script);
    state.SetIterationTime(f.wallSeconds);
    if (!f.reachedMenu || f.rounds != 4) {
      state.SkipWithError("the match did not play four rounds to the main menu");
      break;
    }
    total.wallSeconds += f.wallSeconds;
    total.gameSeconds += f.gameSeconds;
    total.frames += f.frames;
    total.warmFrames += f.warmFrames;
    total.warmAllocs += f.warmAllocs;
    total.warmFramesAllocating += f.warmFramesAllocating;
  }
  const double matches = static_cast<double>(state.iterations());
  if (total.wallSeconds > 0) {
    state.counters["game_s_per_wall_s"] = total.gameSeconds / total.wallSeconds;
    state.counters["frames"] = static_cast<double>(total.frames) / matches;
    state.counters["us_per_frame"] = 1e6 * total.wallSeconds / static_cast<double>(total.frames);
    state.counters["warm_allocs_per_frame"] =
        static_cast<double>(total.warmAllocs) / static_cast<double>(total.warmFrames);
    state.counters["warm_frames_allocating"] =
        static_cast<double>(total.warmFramesAllocating) / matches;
  }
}
// The time shown is the whole match's.
BENCHMARK(BM_Match)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace krl
