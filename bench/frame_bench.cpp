// The cost of one frame of a busy scene, and the heap allocations of a steady-state frame.
// Scene: 1,000 objects, each with an updating component, a running routine and a looping clip
// with a curve and two events; 100 of them, in neighbouring pairs, carry trigger colliders that
// drift through each other.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "CountingAllocator.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"

namespace krl {
namespace {

struct Busy : Component {
  float phase = 0, homeX = 0;
  int ticks = 0, events = 0;
  void Start() override { homeX = transform().localPosition.x; }
  void Update() override {
    // Sway by up to 1.6 either way: neighbours on the 2-unit grid pass through each other.
    phase += Time::deltaTime();
    if (phase > 4) phase -= 4;
    transform().localPosition.SetX(homeX + 0.8f * (phase < 2 ? phase - 1 : 3 - phase) * 2.0f);
  }
  void Beat() { ++events; }
  void Beat2(int) { ++events; }
  Routine Pulse() {
    for (;;) {
      co_await Seconds(0.25);
      ++ticks;
    }
  }
  KRL_OPS(Busy, Component, KRL_OP(Busy, Beat), KRL_OP(Busy, Beat2))
};

void BuildScene(World& w) {
  auto clip = AnimationClip::Make("Bob", 1.0f, WrapMode::Loop);
  clip->AddCurve("Arm", CurveProperty::LocalPositionY, {{0, 0}, {0.5f, 1}, {1, 0}});
  clip->AddEvent(0.25f, "Beat");
  clip->AddEvent(0.75f, "Beat2", 2);
  w.Build([&] {
    for (int i = 0; i < 1000; ++i) {
      auto& go = w.CreateObject("Obj");
      w.CreateObject("Arm", &go.transform());
      // A 40 x 25 grid, 2 units apart; one pair in twenty carries triggers.
      go.transform().localPosition = {2.0f * static_cast<float>(i % 40), 0,
                                      2.0f * static_cast<float>(i / 40)};
      go.AddComponent<Busy>().phase = static_cast<float>(i % 2) * 2.0f;  // pairs sway apart
      auto& anim = go.AddComponent<Animation>();
      anim.AddClip(clip);
      anim.SetDefaultClip(clip);
      if (i % 20 == 0 || i % 20 == 1) {
        auto& box = go.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {1.2f, 1, 1.2f};
      }
    }
  });
  for (auto* b : w.FindObjectsOfType<Busy>()) b->StartRoutine(b->Pulse(), "Pulse");
}

// Kept out of line: callgrind can count this function's instructions alone.
__attribute__((noinline)) void OneFrame(World& w) { w.Frame(); }

void BM_Frame(benchmark::State& state) {
  Transcript::Get().SetKeep(false);
  World w;
  BuildScene(w);
  for (int i = 0; i < 120; ++i) w.Frame();  // warm: every buffer at its working size
  long before = g_allocs.load();
  long frames = 0;
  for (auto _ : state) {
    OneFrame(w);
    ++frames;
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(g_allocs.load() - before) / static_cast<double>(frames));
  Transcript::Get().SetKeep(true);
}
// A fixed count, so that bench/instructions.sh knows how many frames callgrind saw.
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
}  // namespace krl
