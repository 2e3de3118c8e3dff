#pragma once
// The training bout's end of round, told by the result panel's clip as the panel comes in: a clip
// event reaches only the components of the panel's own object, so this one hands it to the
// director, whose end-of-round step takes back the robots' bodies from a hold that the bout's end
// left in place and ends their slam cue.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace krl {
class TCGM;
}  // namespace krl

namespace krl::scenes {

class TrainingRoundEnd : public Component {
 public:
  Ref<TCGM> Director;

  void EndRoundP1();

  KRL_OPS(TrainingRoundEnd, Component, KRL_OP(TrainingRoundEnd, EndRoundP1))
  KRL_REFS(TrainingRoundEnd, Component, KRL_REF(Director))
};

}  // namespace krl::scenes
