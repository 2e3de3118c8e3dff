/*
 * Awake shapes the camera and its quad from the screen size, once; Start then sets the effects by
 * device memory, skipping those not attached.
 */
#include "core/OrthoCam.h"

#include "platform/input/Screen.h"
#include "platform/media/SystemInfo.h"

namespace krl {

KRL_REFS_DEFINE(OrthoCam)

bool OrthoCam::IsWide(int width, int height) {
  if (height <= 0) return false;
  // Integer division drops the fraction: 2160x1080 gives 2 and is wide, 1920x1080 gives 1 and is
  // not.
  return width / height >= 2;
}

void OrthoCam::Awake() {
  Cam = gameObject().GetComponent<Camera>();
  Wide = IsWide(Screen::width(), Screen::height());
  if (!Cam) return;
  Cam->SetAspect(Wide ? kWideAspect : kNarrowAspect);
  if (CamQuad) {
    CamQuad->transform().localScale = {Wide ? kWideQuadWidth : kNarrowQuadWidth, kQuadHeight, 1.0f};
  } else {
    Cam->nearClipPlane = 0.3f;
  }
  Cam->transparencySortMode = TransparencySortMode::Orthographic;
}

void OrthoCam::Start() {
  const int memory = SystemInfo::systemMemorySize();
  if (auto* vig = gameObject().GetComponent<VignetteAndChromaticAberration>()) {
    Vig = vig;
    // Exactly 3200 MB still switches the vignette off.
    vig->SetEnabled(memory > kVignetteMemoryLimit);
  }
  if (auto* dof = gameObject().GetComponent<DepthOfField>()) {
    DOF = dof;
    dof->blurSampleCount =
        memory > kBlurMemoryLimit ? BlurSampleCount::Medium : BlurSampleCount::Low;
  }
}

}  // namespace krl
