#pragma once
// The relay on the training tutorial panel: the panel's clip events call these by name to show
// its inner page and to open the lessons of sessions 5 and 6.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace krl {

class TCGM;

class TCPannerlInside : public Component {
 public:
  Ref<TCGM> gameManager;  // the director on "GameManager", found at the relay's start

  void Start() override;
  void ActivateInsidePannel();
  void TC5Call();
  void TC6Call();

  KRL_OPS(TCPannerlInside, Component, KRL_OP(TCPannerlInside, ActivateInsidePannel),
          KRL_OP(TCPannerlInside, TC5Call), KRL_OP(TCPannerlInside, TC6Call))
  KRL_REFS(TCPannerlInside, Component, KRL_FINDS(gameManager, "GameManager"))
};

}  // namespace krl
