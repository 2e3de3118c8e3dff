/*
 * Answers permission checks and requests from scripted outcomes and from grants kept in a state
 * file. On platforms other than Android every check is a yes and no state is read. On Android a
 * check loads the file, then accepts a scripted earlier grant, the switch that covers everything,
 * or a name in the granted set. A request is decided when it is made, but its callback runs from
 * the work given to Later, after a new grant has been saved.
 */
#include "platform/services/SimulatedPermissions.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Transcript.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/store/JsonFile.h"
#include "platform/store/KeptFiles.h"

namespace krl {

using nlohmann::json;

namespace {
constexpr std::string_view kFormat = "krl-simulated-permissions";
const KeptFiles::Declare kKept(KeptFiles::Kind::File, SimulatedBackend::kStateFolderName,
                               SimulatedPermissions::kStateFile);
}  // namespace

SimulatedPermissions::SimulatedPermissions() = default;
SimulatedPermissions::~SimulatedPermissions() = default;

PlatformKind SimulatedPermissions::Platform() const { return ServiceOutcomes::Get().platform; }

void SimulatedPermissions::EnsureLoaded() {
  std::string path = StateFolder() + "/" + kStateFile;
  // The path is the cache key: a changed state folder drops the old grants and reads again. It is
  // noted before the read, so a missing or damaged file is tried once, not at every check.
  if (path == loadedFrom_) return;
  loadedFrom_ = path;
  granted_.clear();
  allGranted_ = false;
  StateRead read = ReadState(path, kFormat);
  stateHeld_ = read.held;
  if (read.outcome == StateRead::Outcome::Damaged)
    ReportDamage("simulated permissions", "permissions", path, read, "nothing is granted");
  if (read.outcome != StateRead::Outcome::Loaded) return;
  const json& doc = read.doc;
  allGranted_ = JsonFile::Flag(doc, "all");
  if (const json* g = JsonFile::Member(doc, "granted"); g && g->is_array())
    for (const json& e : *g)
      if (auto name = JsonFile::DecodeText(e)) granted_.insert(*name);
}

void SimulatedPermissions::SaveState() {
  json granted = json::array();
  for (const auto& g : granted_) granted.push_back(JsonFile::EncodeText(g));
  json doc = {{"format", kFormat}, {"version", 1}, {"all", allGranted_}, {"granted", granted}};
  // Writes to the path EnsureLoaded noted, so loading must come first; otherwise the path is empty
  // and earlier grants would be lost.
  WriteState("simulated permissions", loadedFrom_, doc, stateHeld_);
}

bool SimulatedPermissions::Held(const std::string& permission) {
  if (Platform() != PlatformKind::Android) return true;
  EnsureLoaded();
  return ServiceOutcomes::Get().permissionGrantedBefore || allGranted_ ||
         granted_.count(permission) > 0;
}

bool SimulatedPermissions::HasPermission(const std::string& permission) {
  bool held = Held(permission);
  ServiceLog::Note("permissions has " + permission + ": " + (held ? "yes" : "no"));
  return held;
}

void SimulatedPermissions::RequestPermission(const std::string& permission, Callback granted,
                                             Callback denied) {
  std::string what = "permissions request " + permission;
  ServiceLog::Note(what);
  // The dialog's answer is decided by the outcomes in the order the requests were made.
  bool grant =
      !permission.empty() && (Held(permission) || !ServiceOutcomes::Get().permissionDenials.Take());
  Later([this, what, permission, grant, granted = std::move(granted), denied = std::move(denied)] {
    // Held is asked again because an earlier request may have granted the same name meanwhile.
    if (grant && Platform() == PlatformKind::Android && !Held(permission)) {
      granted_.insert(permission);
      SaveState();
    }
    ServiceLog::Note(what + ": " + (grant ? "granted" : "denied"));
    const Callback& answer = grant ? granted : denied;
    if (answer) answer(permission);
  });
}

void SimulatedPermissions::OnAppSettingsShown() {
  if (Platform() != PlatformKind::Android || !ServiceOutcomes::Get().settingsGrant) return;
  EnsureLoaded();
  allGranted_ = true;
  SaveState();
  ServiceLog::Note("permissions switched on in the settings page");
}

}  // namespace krl
