#pragma once
// The media step of the frame: audio sources advance in real time at the start of the frame, and
// cameras run their image effects when the frame renders. The system also holds the media settings
// the game changes while it runs (listener, quality, sleep timeout, shader level of detail,
// cursor), so that a new world starts from the defaults; the static facades read the current
// world's.
#include <climits>
#include <memory>
#include <vector>

#include "platform/engine/World.h"
#include "platform/media/RenderImage.h"

namespace krl {

class AudioSource;
class Camera;
class Material;

struct MediaState {
  // Audio listener.
  float listenerVolume = 1.0f;
  bool listenerPause = false;
  // Quality and display settings; the defaults are those of a desktop player before the game
  // changes them, so that a test can see the game's own values arrive.
  int vSyncCount = 1;
  int antiAliasing = 2;
  int qualityLevel = 3;
  int sleepTimeout = -2;  // ScreenSettings::SystemSetting
  int shaderGlobalMaximumLOD = INT_MAX;
  bool cursorVisible = true;
  // Blits, for tests.
  long blitCount = 0;
  std::weak_ptr<Material> lastBlitMaterial;

  // The current world's state; a process-wide fallback when no world (or no media system) exists.
  static MediaState& Current();
};

class MediaSystem : public System {
 public:
  MediaSystem();
  ~MediaSystem() override;

  void BeginFrame(World& w) override;
  void Render(World& w) override;

  MediaState state;

  // Sources register on their first use and leave when they are destroyed.
  void Register(AudioSource& s);
  // A registered source that starts to play: stepped from the next frame until it falls silent.
  void Wake(AudioSource& s);
  // Enabled cameras on active objects, kept in creation order.
  void AddCamera(Camera& c);
  void RemoveCamera(Camera& c);
  const std::vector<Camera*>& cameras() const { return liveCameras_; }
  void Unregister(AudioSource& s);
  size_t registeredSources() const { return sources_.size(); }

  // The system of the current world, or nullptr.
  static MediaSystem* Current();

 private:
  void RenderCamera(Camera& cam);

  std::vector<AudioSource*> sources_;
  // The sources that may be playing, in no order: a source steps alone, so the order does not
  // matter, and most registered sources are silent most frames.
  std::vector<AudioSource*> sounding_;
  std::vector<Camera*> liveCameras_;  // enabled, on active objects, in creation order
  std::vector<Camera*> cameras_;      // scratch of this frame's cameras, in render order
  RenderImage images_[2];             // ping-pong buffers for image effects
};

}  // namespace krl
