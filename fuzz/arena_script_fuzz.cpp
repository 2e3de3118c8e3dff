// An input script comes from outside and drives the whole game: any bytes, played as a script
// into an arena round (touches, taps, keys, axes, typing), must never crash it.
//
// Each input is parsed as `krl run --script` parses it; its good lines are played (bad lines are
// dropped, so a mutation that breaks one line still drives the rest) into a fresh TorontoStage,
// iRobot against Buster, on a 480 x 270 screen, for the first kSeconds of real time: the
// opening, then the first seconds of fighting (it starts about 3.5 s in). The same input replays
// the same run, and
//   krl run --scene TorontoStage --player iRobot --opponent Buster --script FILE --until time=5 \
//       --screen-width 480 --screen-height 270
// plays a file of good lines the same way.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "app/TapLocator.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/services/GameServices.h"
#include "platform/services/Permissions.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Preferences.h"
#include "scenes/ArenaScene.h"
#include "scenes/Scenes.h"

namespace {

// Short runs keep the executions many; long scripts only slow each one down. Every camera renders
// an image of the screen's size each frame, so a small screen of the usual shape (16:9) keeps the
// frames cheap; touches are in its pixels.
constexpr double kSeconds = 5.0;
constexpr std::size_t kMaxScriptBytes = 4096;
constexpr int kScreenWidth = 480, kScreenHeight = 270;

// Set up once per process: the scenes (the arena's definition made once), and a data folder of its
// own that each run empties.
struct Process {
  std::string dataDir;
  Process() {
    krl::scenes::RegisterAll();
    // Each input builds its own scene from one definition: making the definition again (most of
    // a load) would find nothing new.
    krl::scenes::KeepDefinition("TorontoStage");
    std::string tmpl = (std::filesystem::temp_directory_path() / "krl-arena-fuzz-XXXXXX").string();
    if (mkdtemp(tmpl.data())) dataDir = tmpl;
    krl::DataFolder::Set(dataDir);
    krl::Transcript::Get().ClearListeners();
    krl::Transcript::Get().SetKeep(false);  // nobody reads it: no text is built
  }
  ~Process() {
    std::error_code ec;
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
  }
  // Every run starts as a first start on this machine would.
  void Fresh() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec))
      std::filesystem::remove_all(entry.path(), ec);
    krl::Random::Seed(1);
    krl::Random::ClearScript();
    krl::ServiceOutcomes::Reset();
    krl::Screen::SetSize(kScreenWidth, kScreenHeight);
    krl::MainThreadQueue::Get().Clear();
    krl::Transcript::Get().Clear();
    krl::GameServices::Install(nullptr);
    krl::Permissions::Install(nullptr);
    krl::Preferences::Get().Reload();
    krl::InputSystem::Get().Reset();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Process process;
  if (size > kMaxScriptBytes) return 0;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  krl::ScriptParseOptions options;
  options.isBindingName = krl::scenes::IsBindingName;
  krl::ScriptParseResult parsed = krl::ParseInputScript(text, "fuzz.krs", options);

  process.Fresh();
  {
    krl::World world;
    krl::InputSystem& input = krl::InputSystem::Get();
    auto source = std::make_shared<krl::ScriptedInput>(std::move(parsed.script));
    source->SetBindingResolver(krl::scenes::ResolveBinding);
    source->SetObjectLocator(
        [&world](std::string_view name) { return krl::app::LocateTap(world, name); });
    input.SetSource(source);
    world.Build([&] { krl::scenes::BuildKeptObjects(world); });
    if (world.LoadSceneNow("TorontoStage")) {
      krl::scenes::SetMatchRecord("iRobot", "Buster", "Normal");
      while (world.time.realTime + 1e-9 < kSeconds) world.Frame();
    }
    input.SetSource(nullptr);
  }
  return 0;
}
