// One timed training session (session 10: fight for 45 s) headless, on a bout built in code: the
// training director with its bars, clock, HUD animator, get-up panel and pause menu, and two
// training robots whose stamina runs low and recovers and which are slammed down and counted
// now and then. The robots' own fighting rules are not part of it.
//
// Figures of the live bout, from the start of fighting to the result: game seconds simulated per
// wall second and heap allocations per frame once warm (after the first live second).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "CountingAllocator.h"
#include "core/UserPref.h"
#include "fighter/Bars.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/media/TextMesh.h"
#include "platform/store/DataFolder.h"
#include "training/PuaseMenuTC.h"
#include "training/TCGM.h"
#include "training/iRobotControllerTC.h"

namespace krl {
namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Exhausts one robot every few seconds and knocks the computer down now and then, so that the
// exhaustion waits, the blinking bars and the count run in the measured frames.
struct Sparring : Component {
  Ref<TCGM> gm;
  float t = 0;
  int beat = 0;
  void Update() override {
    TCGM* d = gm.get();
    if (!d || !d->PlayTime) return;
    t += Time::deltaTime();
    if (t < 3.0f) return;
    t = 0;
    ++beat;
    SetBarX(beat % 2 ? d->PlayerSTA : d->CPUSTA, 0.1f);
    if (beat % 4 == 0 && !d->CPUKD) {
      SetBarX(d->CPUHealth, 0.7f);  // rises at its drawn count
      d->CPUKDMethod();
    }
  }
};

struct Figures {
  double wall = 0, game = 0;
  long frames = 0, allocs = 0;
};

Figures RunOneSession() {
  Figures f;
  Random::Seed(1);
  MainThreadQueue::Get().Clear();
  InputSystem::Get().Reset();
  World w;
  w.Build([&] { w.CreateObject("UserPref").AddComponent<UserPref>(); });
  w.Frame();
  UserPref* record = UserPref::control.get();
  record->TCnum = 10;
  record->BasicTC1Done = true;
  TCGM* gm = nullptr;
  w.Build([&] {
    gm = &w.CreateObject("GameManager").AddComponent<TCGM>();
    auto bar = [&](const char* name, float x) {
      Transform& t = w.CreateObject(name).transform();
      t.localScale = {x, 0.1f, 1.0f};
      return Ref<Transform>(&t);
    };
    auto clips = [](GameObject& go, std::initializer_list<const char*> names) {
      Animation& a = go.AddComponent<Animation>();
      for (const char* n : names) a.AddClip(AnimationClip::Make(n, 1.0f, WrapMode::Loop));
      return &a;
    };
    gm->PlayerHealth = bar("PlayerHealth", 1.2f);
    gm->CPUHealth = bar("CPUHealth", 1.2f);
    gm->PlayerSTA = bar("PlayerSTA", 1.12f);
    gm->CPUSTA = bar("CPUSTA", 1.12f);
    clips(gm->PlayerSTA->gameObject(), {"StaminaFlash", "StaminaNormal"});
    clips(gm->CPUSTA->gameObject(), {"StaminaFlash", "StaminaNormal"});
    gm->FillUpBar = bar("FillUpBar", 0.02f);
    gm->Stage2 = bar("Stage2", 1.0f);
    gm->Stage3 = bar("Stage3", 1.0f);
    gm->TimerText = &w.CreateObject("TimerText").AddComponent<TextMesh>();
    gm->KDTimerText = &w.CreateObject("KDTimerText").AddComponent<TextMesh>();
    Animator& hud = w.CreateObject("GamePlayMenu").AddComponent<Animator>();
    auto ctl = std::make_shared<AnimatorController>("HUD");
    for (const char* s : {"GPFadeIn", "GPFadeOut", "GPKDIn", "GPKDOut"})
      ctl->AddState(s, AnimationClip::Make(s, 0.5f));
    hud.SetController(ctl);
    const std::initializer_list<const char*> robotClips = {
        "Idle", "KDsPart1", "KDStage1", "KDStage2", "KDStage3", "ERIdleLoop", "ERIdleLoop1"};
    GameObject& p = w.CreateObject("Player");
    gm->FinalPlayer = &p.AddComponent<iRobotControllerTC>();
    clips(p, robotClips);
    GameObject& o = w.CreateObject("Oponent");
    gm->FinalOponent = &o.AddComponent<iRobotControllerTC>();
    clips(o, robotClips);
    GameObject& pm = w.CreateObject("PauseMenu");
    gm->PM = &pm.AddComponent<PuaseMenuTC>();
    w.CreateObject("Sparring").AddComponent<Sparring>().gm = gm;
  });
  w.Frame();
  gm->PlayTimeTrue();
  while (!gm->PlayTime && w.time.realTime < 5.0) w.Frame();
  for (int i = 0; i < 30; ++i) w.Frame();  // warm: the first live second

  const double game0 = w.time.time;
  const long allocs0 = g_allocs.load();
  const auto t0 = Clock::now();
  while (gm->PlayTime && w.time.realTime < 60.0) {
    w.Frame();
    ++f.frames;
  }
  f.wall = Since(t0);
  f.allocs = g_allocs.load() - allocs0;
  f.game = w.time.time - game0;
  return f;
}

void BM_TrainingSession(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "krl-training-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no temporary data folder");
    return;
  }
  DataFolder::Set(dir);
  Transcript::Get().SetKeep(false);
  Figures total;
  for (auto _ : state) {
    const Figures f = RunOneSession();
    state.SetIterationTime(f.wall);
    total.wall += f.wall;
    total.game += f.game;
    total.frames += f.frames;
    total.allocs += f.allocs;
  }
  const double frames = static_cast<double>(total.frames);
  state.counters["game_s_per_wall_s"] = total.game / total.wall;
  state.counters["us_per_frame"] = 1e6 * total.wall / frames;
  state.counters["allocs_per_frame"] = static_cast<double>(total.allocs) / frames;
  state.counters["live_frames"] = frames / static_cast<double>(state.iterations());
  Transcript::Get().SetKeep(true);
  DataFolder::Set("");
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_TrainingSession)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace krl
