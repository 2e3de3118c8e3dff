#pragma once
// A menu tile's focus drawn by colour, following the tile's focus effect: the tile's own quad
// takes FocusColor from the moment its "in" clip plays until its "out" clip plays, and its own
// colour again after that. The game plays the effect wherever the focus lands (a step, a screen
// entered or returned to, a confirmed name), also where it does not grow the tile (under the
// first swipe hint), so the colour marks the focused tile on every way into a row. It reads the
// clip player on its object and writes only the quad's colour.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/media/Color.h"

namespace krl {
class Animation;
class Visual;
}  // namespace krl

namespace krl::scenes {

class FocusTint : public Component {
 public:
  std::string InClip = "RedEffectIn";
  std::string OutClip = "RedEffectOut";
  Color FocusColor;

  // Switched on during a frame, its tile is drawn in its focus colour from that frame.
  FocusTint() { StartBeforeDrawn(); }

  void Start() override;
  void LateUpdate() override;

  bool focused() const { return focused_; }

 private:
  void Apply();

  Ref<Animation> effect_;
  Ref<Visual> quad_;
  Color rest_;
  bool focused_ = false;
  bool applied_ = false;
};

}  // namespace krl::scenes
