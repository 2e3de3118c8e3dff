// The training desk of the menu: memberships, the week's schedule, the weekly payment and the
// booking of a session. Its work is still to be written; until then each call does nothing.
#include "frontend/MainMenu.h"

namespace krl {

void MainMenu::GymDesk() {}
void MainMenu::CheckScadual() {}
void MainMenu::PurchaseMembership() {}
void MainMenu::QYesMembership() {}
void MainMenu::QAcceptWeekly() {}

}  // namespace krl
