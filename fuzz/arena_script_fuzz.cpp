// An input script comes from outside and drives the whole game: any bytes, played as a script
// into an arena round (touches, taps, keys, axes, typing), must never crash it.
//
// Each input is parsed as `krl run --script` parses it; its good lines are played (bad lines are
// dropped, so a mutation that breaks one line still drives the rest) into a fresh TorontoStage,
// iRobot against Buster, on a 480 x 270 screen, for the first kSeconds of real time at most: the
// entrance show, which a lead-in of the target's own skips as a player would (select at 5.5 s,
// as scripts/arena.krs does), then the first seconds of fighting (from about 13.7 s). Without the
// skip the show would fill every run and no input would ever reach the fight. A run ends kSettle
// seconds after the input's last action, once nothing it did can still play out (RunSeconds).
// The same input replays the same run, and
//   krl run --scene TorontoStage --player iRobot --opponent Buster --script FILE --until time=T \
//       --screen-width 480 --screen-height 270
// plays a file of good lines the same way when the file also holds the lead-in's two lines in
// their places, T being its last action's time plus kSettle (18 at most, and 18 for a file
// that waits or repeats).
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>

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
constexpr double kSeconds = 18.0;
// What an action starts plays out within this: a punch and the reaction to it, a hold's first
// moves, the pause menu coming in.
constexpr double kSettle = 2.0;
constexpr std::string_view kLeadIn = "5.5 press select\n5.6 release select\n";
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

// The lead-in's actions, then the input's, each frame: two scripts played side by side.
class LeadInThenInput : public krl::InputSource {
 public:
  LeadInThenInput(std::shared_ptr<krl::InputSource> leadIn, std::shared_ptr<krl::InputSource> input)
      : leadIn_(std::move(leadIn)), input_(std::move(input)) {}
  void Poll(double realTime, krl::InputSystem& system) override {
    leadIn_->Poll(realTime, system);
    input_->Poll(realTime, system);
  }

 private:
  std::shared_ptr<krl::InputSource> leadIn_, input_;
};

bool Waits(const krl::InputScript& script) {
  for (const krl::TimedAction& a : script.actions)
    if (std::holds_alternative<krl::WaitAction>(a.action) ||
        std::holds_alternative<krl::RepeatAction>(a.action))
      return true;
  return false;
}

// How long the run lasts: until the input can change nothing more, kSettle seconds after its last
// action (a hold counted to its release), and kSeconds at most. The frames after that would play
// the same round for every input that ends there, and they are most of what an input costs. An
// input that waits for a transcript line acts at times the run decides: it gets the whole
// kSeconds. One with no action to play is only loaded.
double RunSeconds(const krl::InputScript& script, bool waits) {
  if (waits) return kSeconds;
  double last = -kSettle;
  for (const krl::TimedAction& a : script.actions) {
    double end = a.realTime;
    if (const auto* hold = std::get_if<krl::HoldAction>(&a.action)) end += hold->seconds;
    last = std::max(last, end);
  }
  return std::min(kSeconds, last + kSettle);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Process process;
  if (size > kMaxScriptBytes) return 0;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  krl::ScriptParseOptions options;
  options.isBindingName = krl::scenes::IsBindingName;
  krl::ScriptParseResult parsed = krl::ParseInputScript(text, "fuzz.krs", options);
  krl::ScriptParseResult leadIn = krl::ParseInputScript(kLeadIn, "lead-in.krs", options);
  const bool waits = Waits(parsed.script);
  const double seconds = RunSeconds(parsed.script, waits);

  process.Fresh();
  {
    krl::World world;
    krl::InputSystem& input = krl::InputSystem::Get();
    auto source = std::make_shared<krl::ScriptedInput>(std::move(parsed.script));
    auto lead = std::make_shared<krl::ScriptedInput>(std::move(leadIn.script));
    for (krl::ScriptedInput* s : {source.get(), lead.get()}) {
      s->SetBindingResolver(krl::scenes::ResolveBinding);
      s->SetObjectLocator(
          [&world](std::string_view name) { return krl::app::LocateTap(world, name); });
    }
    input.SetSource(std::make_shared<LeadInThenInput>(lead, source));
    // A wait or a repeat goes on at the transcript line it waits for, as in `krl run`; other
    // inputs leave the transcript unread, so that no text is built for it.
    if (waits)
      krl::Transcript::Get().AddListener([source](const krl::TranscriptEntry& e) {
        if (source->waiting()) source->Notice(std::string(e.kind) + ": " + e.text);
      });
    world.Build([&] { krl::scenes::BuildKeptObjects(world); });
    if (world.LoadSceneNow("TorontoStage")) {
      krl::scenes::SetMatchRecord("iRobot", "Buster", "Normal");
      krl::scenes::NamePlayerOfSceneAlone();
      while (world.time.realTime + 1e-9 < seconds) world.Frame();
    }
    input.SetSource(nullptr);
    krl::Transcript::Get().ClearListeners();
  }
  return 0;
}
