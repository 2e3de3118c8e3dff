#pragma once
// Carries the portal's StartTheGame into the scene that follows the portal, where the portal
// itself is gone: a clip there fires it once the logo screen exists.
#include "platform/engine/Component.h"

namespace krl {

class PortalRelay : public Component {
 public:
  void StartTheGame();

  KRL_OPS(PortalRelay, Component, KRL_OP(PortalRelay, StartTheGame))
};

}  // namespace krl
