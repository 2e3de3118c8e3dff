#include "platform/media/MediaSystem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/RuntimeContext.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/ImageEffect.h"

namespace krl {

MediaState& MediaState::Current() {
  if (MediaSystem* m = MediaSystem::Current()) return m->state;
  return RuntimeContext::Current().Get<MediaState>();
}

MediaSystem* MediaSystem::Current() {
  World* w = World::CurrentOrNull();
  return w ? w->GetSystem<MediaSystem>() : nullptr;
}

MediaSystem::MediaSystem() {
  sources_.reserve(64);
  sounding_.reserve(16);
  cameras_.reserve(8);
}

MediaSystem::~MediaSystem() {
  // The world destroys its objects first; should a source still be here, it must not call back.
  for (AudioSource* s : sources_) s->system_ = nullptr;
  for (Camera* c : liveCameras_) c->listed_ = false;
}

void MediaSystem::Register(AudioSource& s) { sources_.push_back(&s); }

void MediaSystem::Wake(AudioSource& s) {
  if (std::find(sounding_.begin(), sounding_.end(), &s) == sounding_.end()) sounding_.push_back(&s);
}

void MediaSystem::Unregister(AudioSource& s) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), &s), sources_.end());
  sounding_.erase(std::remove(sounding_.begin(), sounding_.end(), &s), sounding_.end());
}

void MediaSystem::BeginFrame(World& w) {
  // Advancing runs no game code, so the list cannot change under the loop.
  const double dt = w.time.unscaledDeltaTime;
  const bool paused = state.listenerPause;
  // Only the sources with something playing step; one that has fallen silent (stopped, or at its
  // end) leaves the list until it plays again.
  for (size_t i = 0; i < sounding_.size();) {
    AudioSource* s = sounding_[i];
    if (s->playing_ || s->oneShots_ > 0) s->Advance(dt, paused);
    if (s->playing_ || s->oneShots_ > 0) {
      ++i;
    } else {
      sounding_[i] = sounding_.back();
      sounding_.pop_back();
    }
  }
}

void MediaSystem::AddCamera(Camera& c) {
  if (c.listed_) return;
  c.listed_ = true;
  auto at = std::upper_bound(liveCameras_.begin(), liveCameras_.end(), c.instanceId(),
                             [](uint64_t id, const Camera* k) { return id < k->instanceId(); });
  liveCameras_.insert(at, &c);
}

void MediaSystem::RemoveCamera(Camera& c) {
  if (!c.listed_) return;
  c.listed_ = false;
  liveCameras_.erase(std::remove(liveCameras_.begin(), liveCameras_.end(), &c), liveCameras_.end());
}

void MediaSystem::Render(World&) {
  // This frame's cameras first: image effects are game code and may create objects.
  cameras_.clear();
  for (Camera* cam : liveCameras_) {
    // Insertion keeps equal depths in creation order and allocates nothing once warm.
    auto at = std::upper_bound(cameras_.begin(), cameras_.end(), cam->depth,
                               [](float d, const Camera* k) { return d < k->depth; });
    cameras_.insert(at, cam);
  }
  for (Camera* cam : cameras_)
    if (ActiveAndEnabled(*cam)) RenderCamera(*cam);
}

void MediaSystem::RenderCamera(Camera& cam) {
  GameObject& go = cam.gameObject();
  // Most cameras have no image effect: that answer stands until components come or go.
  const uint64_t structure = go.world().structureVersion();
  if (cam.effectsVersion_ != structure) {
    cam.hasEffects_ = false;
    for (const auto& c : go.components())
      cam.hasEffects_ |= dynamic_cast<const ImageEffect*>(c.get()) != nullptr;
    cam.effectsVersion_ = structure;
  }
  if (!cam.hasEffects_) return;
  // Index loop: an effect may add components to its own object.
  bool any = false;
  int n = 0;
  for (size_t i = 0; i < go.components().size(); ++i) {
    auto* fx = dynamic_cast<ImageEffect*>(go.components()[i].get());
    if (!fx || !fx->enabled()) continue;
    if (!go.activeInHierarchy() || !cam.enabled()) return;  // an effect switched the camera off
    if (!any) {
      // The camera's own picture: blank headless.
      images_[0].Resize(cam.pixelWidth(), cam.pixelHeight());
      any = true;
    }
    RenderImage& src = images_[n % 2];
    RenderImage& dst = images_[(n + 1) % 2];
    dst.Resize(src.width(), src.height());
    fx->OnRenderImage(src, dst);
    ++n;
  }
}

}  // namespace krl
