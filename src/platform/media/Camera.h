#pragma once
// A camera as plain data. Headless it draws nothing; its settings are what the game and tests read,
// View() gives its pose and projection for ray casts, and when the frame renders its object's
// image effects run (see ImageEffect).
#include <memory>

#include "platform/engine/Component.h"
#include "platform/input/Screen.h"
#include "platform/media/RenderTexture.h"
#include "platform/physics/CameraView.h"

namespace krl {

enum class TransparencySortMode { Default, Perspective, Orthographic, CustomAxis };

class Camera : public Component {
 public:
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units
  float fieldOfView = 60.0f;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Cameras render in increasing depth; equal depths in creation order.
  float depth = 0.0f;
  // Renders into this texture instead of the screen when set.
  std::shared_ptr<RenderTexture> targetTexture;
  TransparencySortMode transparencySortMode = TransparencySortMode::Default;
  int cullingMask = -1;  // every layer

  // Width over height: the pixel size's unless set.
  float aspect() const;
  // A non-finite or non-positive aspect changes nothing.
  void SetAspect(float a);
  // Back to following the pixel size.
  void ResetAspect() { aspectSet_ = false; }
  bool aspectSet() const { return aspectSet_; }

  // Where it draws: the whole target texture when there is one, else the screen's picture
  // (Screen::picture: the screen, or the part of it inside the bars); each side at least 1.
  ScreenRect pixelRect() const;
  int pixelWidth() const { return pixelRect().width; }
  int pixelHeight() const { return pixelRect().height; }

  // Pose (the object's world position and rotation) and projection.
  CameraView View() const;

  // The first enabled camera on an active object tagged "MainCamera", in creation order; nullptr
  // when there is none (or no world).
  static Camera* main();

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;

 private:
  friend class MediaSystem;
  bool listed_ = false;  // in the media system's list of enabled cameras
  // Whether its object has image effects, as of a world structure (0: not looked yet).
  bool hasEffects_ = false;
  uint64_t effectsVersion_ = 0;
  float aspect_ = 1.0f;
  bool aspectSet_ = false;
};

}  // namespace krl
