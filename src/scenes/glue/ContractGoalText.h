#pragma once
// The contract notice's goal line: what the signed contract asks, read from the player record as
// the notice shows ("Goal: 10 fights", or "Goal: 2 fights won" where only wins count). It reads
// the record and writes only its own text.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace krl {
class TextMesh;
}  // namespace krl

namespace krl::scenes {

class ContractGoalText : public Component {
 public:
  void OnEnable() override;
  void LateUpdate() override;

  // The line for a contract and its goal; empty for a contract that asks for nothing.
  static std::string For(const std::string& contract, int goal);

 private:
  void Apply();

  Ref<TextMesh> text_;
};

}  // namespace krl::scenes
