#pragma once
// The robot sound player: hit sounds, the four crowd cues and the boo of a match. An arena holds
// two, on "HitClips" (punch hits and crowd) and "GroundHitClips" (bodies hitting the floor).
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace krl {

class AudioSource;
class AudioClip;

class FXManager : public Component {
 public:
  Ref<AudioSource> audioSource;  // the object's own, taken at start
  std::vector<std::shared_ptr<AudioClip>> audioClip;
  std::shared_ptr<AudioClip> ThisClip;
  Ref<AudioSource> CR1;
  Ref<AudioSource> CR2;
  Ref<AudioSource> CR3;
  Ref<AudioSource> CR4;
  Ref<AudioSource> Boo;

  void Start() override;

  // A hit sound drawn from `audioClip`, played from its start. An empty list plays nothing.
  void PlayHit();
  void PlayCR1();  // unless already playing
  void PlayCR2();  // from the start
  void PlayCR3();  // unless already playing
  void PlayCR4();  // from the start
  void PlayBoo();  // from the start

  KRL_OPS(FXManager, Component, KRL_OP(FXManager, PlayHit), KRL_OP(FXManager, PlayCR1),
          KRL_OP(FXManager, PlayCR2), KRL_OP(FXManager, PlayCR3), KRL_OP(FXManager, PlayCR4),
          KRL_OP(FXManager, PlayBoo))
  KRL_REFS(FXManager, Component, KRL_REF(CR1), KRL_REF(CR2), KRL_REF(CR3), KRL_REF(CR4),
           KRL_REF(Boo))
};

}  // namespace krl
