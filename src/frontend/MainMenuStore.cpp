// The menu's side of the credit store: the notice of a bought pack, whose OK shows the credits
// earned, and the notice of a failed or cancelled purchase. The store's listener credits the
// packs (IAPCenter).
#include <string>
#include <string_view>

#include "core/UserPref.h"
#include "frontend/MainMenu.h"
#include "frontend/MenuParts.h"

namespace krl {

using namespace menu;

namespace {

struct StorePack {
  std::string_view id;
  int credits;
  const char* notice;
};
constexpr StorePack kStorePacks[] = {
    {"6500", 6500, "Purchase successful, @6,500 have been received!"},
    {"12500", 12500, "Purchase successful, @12,500 have been received!"},
    {"27500", 27500, "Purchase successful, @27,500 have been received!"},
};

const StorePack* StorePackOf(std::string_view id) {
  for (const StorePack& p : kStorePacks)
    if (p.id == id) return &p;
  return nullptr;
}

}  // namespace

void MainMenu::IAPSuccesed(std::string ID) {
  UserPref* rec = Record();
  const StorePack* pack = StorePackOf(ID);
  if (!rec || !pack) return;
  rec->UserWealth = SaturatingAdd(rec->UserWealth, pack->credits);
  IAPNotice(ID);
  rec->OpenSave(true);
}

void MainMenu::IAPNotice(const std::string& ID) {
  const StorePack* pack = StorePackOf(ID);
  if (!pack) return;
  Text(NotificationText, pack->notice);
  PayReceived = pack->credits;
  NotificationIAPEarn = true;
  OnQYes = OnQNo = OnAccept = OnCancel = false;
  AtQuestion = true;
  OnOk = true;
  Play(MembershipQuestion, "NotificationPannelIn");
}

void MainMenu::IAPFailed() {
  Text(NotificationText, "Purchase Failed/Canceled, please try again later!");
  OnQYes = OnQNo = OnAccept = OnCancel = false;
  AtQuestion = true;
  OnOk = true;
  Play(MembershipQuestion, "NotificationPannelIn");
}

}  // namespace krl
