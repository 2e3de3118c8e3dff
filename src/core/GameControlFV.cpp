#include "core/GameControlFV.h"

#include <optional>

#include "core/KeepFirst.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/store/Files.h"

namespace krl {

Ref<GameControlFV> GameControlFV::controlFV;

void GameControlFV::Awake() { KeepFirst(*this, controlFV); }

void GameControlFV::Load() {
  const std::string path = PlayerDataFv::FilePath();
  if (!Files::Exists(path)) {
    ConstantPrompt = PlayerDataFv::kNotAgreed;
    return;
  }
  std::optional<Bytes> bytes = Files::ReadAll(path);
  std::optional<PlayerDataFv> data = bytes ? PlayerDataFv::Read(*bytes) : std::nullopt;
  if (!data) {
    // Treated as no consent yet: the player is asked again rather than assumed to agree. The
    // file is moved aside first, so the agreement written later does not replace what a person
    // may still read from it; one that cannot be moved is not written this run.
    Debug::Log("consent: " + path + " cannot be read; " + Files::SetAsideSaying(path, held_) +
               "; asking again");
    ConstantPrompt = PlayerDataFv::kNotAgreed;
    return;
  }
  ConstantPrompt = data->ConstantPrompt;
}

void GameControlFV::Save() {
  PlayerDataFv data;
  data.ConstantPrompt = ConstantPrompt;
  const std::string path = PlayerDataFv::FilePath();
  if (held_) {
    Debug::Log("consent: " + path +
               " is not written this run: it was damaged and could not be kept aside");
    return;
  }
  if (!Files::WriteAtomic(path, data.Write()))
    Debug::Log("consent: " + path + " could not be written");
}

}  // namespace krl
