#include "scenes/TrainingCenterScene.h"

#include <optional>
#include <string>

#include "core/SaveText.h"
#include "core/UserPref.h"
#include "platform/services/GameServices.h"
#include "platform/services/SimulatedGameServices.h"
#include "platform/text/Utf8.h"

namespace krl::scenes {

Definition TrainingCenterScene() {
  Definition def;
  for (auto* part : {&training::DirectorAndHud, &training::Robots, &training::PauseMenu})
    for (Obj& o : part()) def.push_back(std::move(o));
  return def;
}

void SetTrainingRecord(int n) {
  if (UserPref* record = UserPref::control.get()) record->TCnum = n;
}

namespace {

// The example the nickname entry shows in its empty box.
constexpr const char* kExampleNickname = "Robo";

// The nickname in the newest save of the player's slot, read from the simulated services' store
// as it stands (the run signs nothing in): empty when there is none or it cannot be read.
std::string StoredNickname() {
  auto* services = dynamic_cast<SimulatedGameServices*>(&GameServices::Get());
  if (!services) return {};
  const std::optional<SimulatedGameServices::StoredVersion> saved =
      services->Stored(UserPref::kSaveSlot);
  if (!saved) return {};
  UserPref scratch;  // applied field by field: a text damaged before the name leaves it empty
  SaveText::Apply(scratch, text::DecodeUtf8(saved->data));
  return scratch.UserName;
}

}  // namespace

void NameTrainingRecord() {
  UserPref* record = UserPref::control.get();
  if (!record || !record->UserName.empty()) return;
  const std::string stored = StoredNickname();
  record->UserName = stored.empty() ? kExampleNickname : stored;
}

}  // namespace krl::scenes
