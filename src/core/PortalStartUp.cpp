/*
 * Turns the opening clip's events into calls on the portal, its animation and the disclaimer,
 * skipping a reference that is unset.
 */
#include "core/PortalStartUp.h"

namespace krl {

KRL_REFS_DEFINE(PortalStartUp)

void PortalStartUp::Start() {
  if (main) PortalAC = main->gameObject().GetComponent<Animation>();
}

void PortalStartUp::ShowDisclaimer() {
  if (Disclaimer) Disclaimer->SetActive(true);
}

void PortalStartUp::TestStatus() {
  // Consent is looked at only at this moment; a CPGranted set later does not start the sign-in
  // from here.
  if (main && main->CPGranted) main->JustSignIn();
  if (Disclaimer) Disclaimer->SetActive(false);
  if (PortalAC) PortalAC->Play("PortalIn");
}

}  // namespace krl
