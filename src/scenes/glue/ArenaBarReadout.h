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

  // The readout's text, as "%.2f" and "%d" write the bars and the points.
  static void Write(const std::array<float, 4>& bars, const std::array<int, 2>& points,
                    std::string& out);
  // A bar's value as "%.2f" writes it, for a finite value below kFixedLimit in size; larger ones
  // and those that are not numbers go through the C library.
  static void AppendFixed2(std::string& out, float v);
  static constexpr float kFixedLimit = 1e6f;

  KRL_REFS(ArenaBarReadout, Component, KRL_REF(director))

 private:
  bool written_ = false;
  std::array<float, 4> bars_{};
  std::array<int, 2> points_{};
  std::string last_;
  std::string line_;  // the line being written, kept for its storage
};

}  // namespace krl::scenes
