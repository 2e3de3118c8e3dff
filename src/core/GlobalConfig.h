#pragma once
// Engine-wide display settings a scene may carry: applied when its scene starts, in force until
// something sets them again.
#include "platform/engine/Component.h"

namespace krl {

class GlobalConfig : public Component {
 public:
  int targetFrameRate = -1;  // frames per second; 0 or less leaves the rate as it is
  int shaderLOD = 1000;      // global maximum shader level of detail

  void Start() override;
};

}  // namespace krl
