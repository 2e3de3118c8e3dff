#pragma once
// The one component of the empty scene "LoadEmpty": when that scene starts it unfreezes time and
// sound (a load may start from a paused match) and lets the loading screen go on to its target.
#include "platform/engine/Component.h"

namespace krl {

class CallLoading : public Component {
 public:
  void Start() override;
};

}  // namespace krl
