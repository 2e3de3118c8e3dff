/*
 * Blanks a career card by hiding both of its availability faces, then has it redraw itself; with
 * no card set, neither call acts.
 */
#include "frontend/SyncCal.h"

#include "frontend/FightOfferSync.h"
#include "frontend/MenuParts.h"

namespace krl {

KRL_REFS_DEFINE(SyncCal)

void SyncCal::SyncStart() {
  if (FightOfferSync* card = FOIParent.get()) {
    menu::Show(card->Available, false);
    menu::Show(card->NotAvailable, false);
  }
}

void SyncCal::SyncCall() {
  if (FightOfferSync* card = FOIParent.get()) card->ShowFightOffer();
}

}  // namespace krl
