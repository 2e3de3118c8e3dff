#pragma once
// Fits a scene camera to the screen's shape and sets the wide-screen flag that the match and
// training directors read; on devices with little memory it switches the vignette off and lowers
// the depth-of-field blur.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/media/Camera.h"
#include "platform/media/PostEffects.h"

namespace krl {

class OrthoCam : public Component {
 public:
  // Camera aspects for wide screens (37:18) and for the others (13:7).
  static constexpr float kWideAspect = 2.0555556f;
  static constexpr float kNarrowAspect = 1.8571428f;
  // Quad widths that fill those aspects; the height is the same for both.
  static constexpr float kWideQuadWidth = 5.696f;
  static constexpr float kNarrowQuadWidth = 5.15f;
  static constexpr float kQuadHeight = 2.772521f;
  // Device memory (MB) at or below which the effects are cut back.
  static constexpr int kVignetteMemoryLimit = 3200;
  static constexpr int kBlurMemoryLimit = 4200;

  // Set at creation: valid before any scene start hook runs.
  bool Wide = false;
  Ref<GameObject> CamQuad;  // may be absent
  Ref<Camera> Cam;
  Ref<VignetteAndChromaticAberration> Vig;
  Ref<DepthOfField> DOF;

  // The whole-number ratio of width to height is at least 2. A screen with no height (headless,
  // minimised) is not wide.
  static bool IsWide(int width, int height);

  void Awake() override;
  void Start() override;

  KRL_REFS(OrthoCam, Component, KRL_OPT(CamQuad))
};

}  // namespace krl
