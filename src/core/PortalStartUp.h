#pragma once
// The relay on the object that plays the portal's opening clip: the clip's events show the
// disclaimer, then start the silent sign-in when consent is on file and bring the portal in.
#include "core/Portal.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace krl {

class PortalStartUp : public Component {
 public:
  Ref<Portal> main;
  Ref<GameObject> Disclaimer;
  Ref<Animation> PortalAC;  // the portal's own animation, taken when the scene starts

  void ShowDisclaimer();
  // Must come after the portal's Executer has read the consent marker (0.5 s after the start).
  void TestStatus();

  void Start() override;

  KRL_OPS(PortalStartUp, Component, KRL_OP(PortalStartUp, ShowDisclaimer),
          KRL_OP(PortalStartUp, TestStatus))
  KRL_REFS(PortalStartUp, Component, KRL_REF(main), KRL_REF(Disclaimer),
           KRL_PLAYS(main, "PortalIn"))
};

}  // namespace krl
