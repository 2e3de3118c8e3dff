#pragma once
// The consent holder: keeps the terms-and-privacy marker for the start-up portal and reads and
// writes the consent file. The first holder created lives for the whole run.
#include <string>

#include "core/PlayerDataFv.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace krl {

class GameControlFV : public Component {
 public:
  static Ref<GameControlFV> controlFV;

  // "FVACV89": not agreed yet; "FVAbVGf9": terms and privacy policy agreed.
  std::string ConstantPrompt = PlayerDataFv::kNotAgreed;

  // Reads the marker from the consent file; a missing or unreadable file means not agreed, and an
  // unreadable one is moved aside as "<file>.damaged-N" (one that cannot be moved is then not
  // written this run).
  void Load();
  // Writes the marker to the consent file (atomically).
  void Save();

  void Awake() override;

 private:
  bool held_ = false;  // the file was damaged and could not be kept aside
};

}  // namespace krl
