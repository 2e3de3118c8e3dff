#pragma once
// Notes the four bars and the points in the transcript, as the text "BarReadout", when the points
// change or a bar has moved by a visible step, so that a headless transcript shows the fight as a
// player sees the bars. Nothing of it is drawn: the bars themselves are on the screen.
#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace krl {
class GameManager;
}  // namespace krl

namespace krl::scenes {

class ArenaBarReadout : public Component {
 public:
  Ref<GameManager> director;
  float step = 0.05f;

  void LateUpdate() override;

  KRL_REFS(ArenaBarReadout, Component, KRL_REF(director))

 private:
  bool written_ = false;
  std::array<float, 4> bars_{};
  std::array<int, 2> points_{};
  std::string last_;
};

}  // namespace krl::scenes
