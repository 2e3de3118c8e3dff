#pragma once
// The relay on the animated child of a career card: the card's "Synchronizing" clip calls these
// two, first to blank the card and then to redraw it.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneRefs.h"

namespace krl {

class FightOfferSync;

class SyncCal : public Component {
 public:
  Ref<FightOfferSync> FOIParent;  // the card redrawn
  bool UpComing = false;          // set by the scene; nothing reads it

  // Hides both availability faces of the card.
  void SyncStart();
  // Redraws the card from the record.
  void SyncCall();

  KRL_OPS(SyncCal, Component, KRL_OP(SyncCal, SyncStart), KRL_OP(SyncCal, SyncCall))
  KRL_REFS(SyncCal, Component, KRL_REF(FOIParent))
};

}  // namespace krl
