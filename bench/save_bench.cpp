// A cloud save of the player record on a full-HD screen, headless, on the simulated game services
// in a temporary data folder: from the request to the commit's answer, the frames it waits
// included. The first save of a run takes the screen capture and encodes its PNG; every later
// one reuses those bytes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "CountingAllocator.h"
#include "core/UserPref.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/Screen.h"
#include "platform/media/ScreenCapture.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/services/SimulatedGameServices.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Preferences.h"

namespace krl {
namespace {

namespace fs = std::filesystem;

// A signed-in player whose record has read the cloud copy, in a fresh data folder.
class SaveRun {
 public:
  SaveRun() {
    dir_ = (fs::temp_directory_path() / "krl-save-XXXXXX").string();
    if (!mkdtemp(dir_.data())) return;
    DataFolder::Set(dir_);
    Preferences::Get().Reload();
    ServiceOutcomes::Reset();
    MainThreadQueue::Get().Clear();
    Transcript::Get().SetKeep(false);
    Screen::Reset();
    auto sim = std::make_unique<SimulatedGameServices>();
    SimulatedGameServices* s = sim.get();
    GameServices::Install(std::move(sim));
    world_ = std::make_unique<World>();
    world_->Build([&] { record_ = &world_->CreateObject("UserPref").AddComponent<UserPref>(); });
    world_->Frame();
    bool done = false;
    s->Authenticate(SignInMode::Interactive, [&](bool ok) { done = ok; });
    world_->RunFrames(ServiceOutcomes::Get().latencyFrames + 1);
    record_->OpenSave(false);
    world_->RunFrames(4);
    ok_ = done && record_->cloudCopyRead();
  }
  ~SaveRun() {
    world_.reset();
    Transcript::Get().SetKeep(true);
    DataFolder::Set("");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  bool ok() const { return ok_; }
  // One save, to its commit's answer.
  void Save() {
    const uint64_t before = record_->textsTaken();
    record_->OpenSave(true);
    // A commit that never answers ends the benchmark rather than hanging it.
    for (int f = 0; f < 100 && record_->textCommitted() <= before; ++f) world_->Frame();
  }

 private:
  std::string dir_;
  std::unique_ptr<World> world_;
  UserPref* record_ = nullptr;
  bool ok_ = false;
};

// The first save of a run: the capture and its encoding are part of it.
void BM_FirstSave(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<SaveRun>();
    if (!run->ok()) {
      state.SkipWithError("the record could not sign in and read");
      break;
    }
    state.ResumeTiming();
    run->Save();
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstSave)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every later save of the run.
void BM_LaterSave(benchmark::State& state) {
  SaveRun run;
  if (!run.ok()) {
    state.SkipWithError("the record could not sign in and read");
    return;
  }
  run.Save();
  for (auto _ : state) run.Save();
}
BENCHMARK(BM_LaterSave)->Unit(benchmark::kMicrosecond);

// The encoding alone, of the blank full-HD capture a headless save carries.
void BM_EncodeCover(benchmark::State& state) {
  const RenderImage capture(1920, 1080);
  for (auto _ : state) benchmark::DoNotOptimize(EncodeToPNG(capture));
}
BENCHMARK(BM_EncodeCover)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace krl
