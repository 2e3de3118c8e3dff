#pragma once
// Writes the four bars and the points into a HUD text when the points change or a bar has moved
// by a visible step, so that a headless transcript shows the fight as a player sees the bars.
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace krl {
class GameManager;
class TextMesh;
}  // namespace krl

namespace krl::scenes {

class ArenaBarReadout : public Component {
 public:
  Ref<GameManager> director;
  Ref<TextMesh> text;
  float step = 0.05f;

  void LateUpdate() override;

  KRL_REFS(ArenaBarReadout, Component, KRL_REF(director), KRL_REF(text))

 private:
  bool written_ = false;
  std::array<float, 4> bars_{};
  std::array<int, 2> points_{};
};

}  // namespace krl::scenes
