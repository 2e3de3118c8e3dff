// The cost of drawing one frame of the Toronto arena at the window's size (1280 x 720), in
// software, and the heap allocations of a warm frame.
// The scene's objects get the look a fight shows: every box collider (walls, bodies, fists, HUD
// buttons) a box of its size, so that the render list holds what a dressed arena will hold; the
// HUD's texts draw with the font. The world stands 40 s in (past the entrance show).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "CountingAllocator.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/media/RenderImage.h"
#include "platform/media/RenderList.h"
#include "platform/media/Renderer.h"
#include "platform/media/Visual.h"
#include "platform/physics/Collider.h"
#include "platform/store/DataFolder.h"
#include "scenes/ArenaScene.h"
#include "scenes/Scenes.h"

namespace krl {
namespace {

void BM_RenderArena(benchmark::State& state) {
  Screen::Reset();
  std::string dir = (std::filesystem::temp_directory_path() / "krl-render-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no temporary data folder");
    return;
  }
  DataFolder::Set(dir);
  scenes::RegisterAll();
  Transcript::Get().SetKeep(false);
  Random::Seed(1);
  MainThreadQueue::Get().Clear();
  InputSystem::Get().Reset();
  {
    World w;
    w.Build([&] { scenes::BuildKeptObjects(w); });
    scenes::SetMatchRecord("iRobot", "Buster", "Normal");
    if (!w.LoadSceneNow("TorontoStage")) {
      state.SkipWithError("the arena did not load");
      return;
    }
    w.RunFor(40.0);
    long boxes = 0;
    w.Build([&] {
      for (BoxCollider* c : w.FindObjectsOfType<BoxCollider>()) {
        Visual& v = c->gameObject().AddComponent<Visual>();
        v.size = c->size;
        v.center = c->center;
        v.color = {0.3f + 0.1f * static_cast<float>(boxes % 7), 0.5f, 0.7f,
                   c->isTrigger ? 0.6f : 1};
        ++boxes;
      }
    });
    RenderImage image(1280, 720);
    RenderWorld(w, image);  // warm: the font and the glyphs of the texts
    RenderList list;
    list.Build(w);
    long polygons = 0, texts = 0;
    for (const RenderPass& p : list.passes()) {
      polygons += static_cast<long>(p.polygons.size());
      texts += static_cast<long>(p.texts.size());
    }
    const long before = g_allocs.load();
    long frames = 0;
    for (auto _ : state) {
      RenderWorld(w, image);
      benchmark::DoNotOptimize(image.data());
      ++frames;
    }
    state.counters["boxes"] = static_cast<double>(boxes);
    state.counters["polygons"] = static_cast<double>(polygons);
    state.counters["texts"] = static_cast<double>(texts);
    state.counters["passes"] = static_cast<double>(list.passes().size());
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(g_allocs.load() - before) / static_cast<double>(frames) : 0;
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RenderArena)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace krl
