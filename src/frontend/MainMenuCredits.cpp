// The one gate of every payment in the menu, and the flash of credits already earned.
#include <algorithm>

#include "core/UserPref.h"
#include "frontend/MainMenu.h"
#include "frontend/MenuParts.h"

namespace krl {

using namespace menu;

namespace {
constexpr const char* kNotEnough = "Sorry, you do not have enough credits for\nthis action!";
}  // namespace

// The caller has set MembershipCost and made its own change when the credits suffice; the test
// is repeated here so that no payment ever takes the credits below zero.
void MainMenu::Pay() {
  UserPref* rec = Record();
  // An amount below zero comes only from a damaged save (an entry fee, say): a payment never
  // adds credits.
  MembershipCost = std::max(MembershipCost, 0);
  if (rec && MembershipCost <= rec->UserWealth) {
    Text(PayMoneyText, "-" + Credits(MembershipCost));
    Play(PayMoney, "PayAnim");
    rec->UserWealth -= MembershipCost;
    Text(UserWealth, Credits(rec->UserWealth));
    rec->OpenSave(true);
    return;
  }
  StartRoutine(WaitNotEnough(), "WaitNotEnough");
  AtQuestion = true;
}

Routine MainMenu::WaitNotEnough() {
  co_await RealSeconds(0.75f);
  Text(NotificationText, kNotEnough);
  OnQYes = OnQNo = OnAccept = OnCancel = false;
  AtQuestion = true;
  OnOk = true;
  Play(MembershipQuestion, "NotificationPannelIn");
}

// Credits coming in read as such: a plus and the amount. A lost fight earns nothing, and nothing
// flashes for it. An amount is shown once: a pack bought while the after-match panel of a lost
// fight stands is flashed at its notice's OK, and the panel's close has nothing more to show.
void MainMenu::Earn() {
  if (PayReceived > 0) {
    Text(EarnMoneyText, "+" + Credits(PayReceived));
    Play(EarnMoney, "PayAnim");
  }
  PayReceived = 0;
  if (const UserPref* rec = Record()) Text(UserWealth, Credits(rec->UserWealth));
}

}  // namespace krl
