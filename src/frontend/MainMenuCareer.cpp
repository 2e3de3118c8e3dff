// The career's contracts and fight offers: the batches written from the offer tables, the slot
// setters, accepting an offer, the contract succession and the contract notice with its
// achievements.
#include <string>

#include "core/KRLIds.h"
#include "core/UserPref.h"
#include "frontend/FightOfferSync.h"
#include "frontend/MainMenu.h"
#include "frontend/MainMenuLists.h"
#include "frontend/MenuParts.h"
#include "frontend/kernel/CareerTables.h"
#include "platform/text/NumberFormat.h"

namespace krl {

using namespace menu;
using L = MainMenuLists;

namespace {

constexpr const char* kCareerFinished =
    "Congradulations! You have finished the career mode.\nFrom here on out, you can complete side "
    "matches to continue to earn Rewards!";

// One offer slot of the record and of the menu.
struct Slot {
  std::string_view tag;  // the accept question's numeral
  std::string UserPref::*opponent;
  std::string UserPref::*city;
  std::string UserPref::*difficulty;
  int32_t UserPref::*level;
  int32_t UserPref::*fee;
  Ref<FightOfferSync> MainMenu::*card;
  void (MainMenu::*set)(bool, std::string, std::string, std::string, int, int);
};

}  // namespace

// The slots in order I..IV; a friend's table, so that it may name the menu's private cards.
struct CareerSlots {
  static constexpr Slot kSlots[] = {
      {"I", &UserPref::FOIOpponent, &UserPref::FOICityName, &UserPref::FOIDifficaulty,
       &UserPref::FOIRequiredLevel, &UserPref::FOIEntryFee, &MainMenu::FOISync, &MainMenu::SetFOI},
      {"II", &UserPref::FOIIOpponent, &UserPref::FOIICityName, &UserPref::FOIIDifficaulty,
       &UserPref::FOIIRequiredLevel, &UserPref::FOIIEntryFee, &MainMenu::FOIISync,
       &MainMenu::SetFOII},
      {"III", &UserPref::FOIIIOpponent, &UserPref::FOIIICityName, &UserPref::FOIIIDifficaulty,
       &UserPref::FOIIIRequiredLevel, &UserPref::FOIIIEntryFee, &MainMenu::FOIIISync,
       &MainMenu::SetFOIII},
      {"IV", &UserPref::FOIVOpponent, &UserPref::FOIVCityName, &UserPref::FOIVDifficaulty,
       &UserPref::FOIVRequiredLevel, &UserPref::FOIVEntryFee, &MainMenu::FOIVSync,
       &MainMenu::SetFOIV},
  };
};

// ------------------------------------------------------------------------------ offers

void MainMenu::FetchFightOffers() {
  const UserPref* rec = Record();
  if (!rec) return;
  // A batch is never topped up: one offer left, or a fight held, and nothing is written.
  if (!rec->UpcomingFighter.empty()) return;
  for (const Slot& s : CareerSlots::kSlots)
    if (!(rec->*s.opponent).empty()) return;
  CheckFightOffers();
}

void MainMenu::CheckFightOffers() {
  const UserPref* rec = Record();
  if (!rec) return;
  if (rec->ContractName == frontendkernel::kSeries) {
    SetRandomMatches();
    return;
  }
  const frontendkernel::Batch b =
      frontendkernel::OffersFor(rec->ContractName, rec->ContractGoalDone);
  for (int i = 0; i < b.size; ++i) {
    const frontendkernel::OfferRow& r = *b.rows[i];
    (this->*CareerSlots::kSlots[r.slot].set)(true, std::string(r.opponent), std::string(r.city),
                                             std::string(r.difficulty), r.level, r.fee);
  }
}

void MainMenu::SetRandomMatches() {
  const UserPref* rec = Record();
  if (!rec) return;
  const frontendkernel::Batch b =
      frontendkernel::OffersFor(frontendkernel::kSeries, rec->ContractGoalDone);
  for (int i = 0; i < b.size; ++i) {
    const frontendkernel::OfferRow& r = *b.rows[i];
    (this->*CareerSlots::kSlots[r.slot].set)(true, std::string(r.opponent), std::string(r.city),
                                             std::string(r.difficulty), r.level, r.fee);
  }
}

namespace {
void WriteSlot(UserPref* rec, const Slot& s, std::string name, std::string city, std::string mode,
               int level, int fee) {
  if (!rec) return;
  rec->*s.opponent = std::move(name);
  rec->*s.city = std::move(city);
  rec->*s.difficulty = std::move(mode);
  rec->*s.level = level;
  rec->*s.fee = fee;
}
}  // namespace

void MainMenu::SetFOI(bool Changed, std::string Name, std::string City, std::string Mode, int LvL,
                      int Fee) {
  FOIOponentChanged = Changed;
  WriteSlot(Record(), CareerSlots::kSlots[0], std::move(Name), std::move(City), std::move(Mode),
            LvL, Fee);
}
void MainMenu::SetFOII(bool Changed, std::string Name, std::string City, std::string Mode, int LvL,
                       int Fee) {
  FOIIOponentChanged = Changed;
  WriteSlot(Record(), CareerSlots::kSlots[1], std::move(Name), std::move(City), std::move(Mode),
            LvL, Fee);
}
void MainMenu::SetFOIII(bool Changed, std::string Name, std::string City, std::string Mode, int LvL,
                        int Fee) {
  FOIIIOponentChanged = Changed;
  WriteSlot(Record(), CareerSlots::kSlots[2], std::move(Name), std::move(City), std::move(Mode),
            LvL, Fee);
}
void MainMenu::SetFOIV(bool Changed, std::string Name, std::string City, std::string Mode, int LvL,
                       int Fee) {
  FOIVOponentChanged = Changed;
  WriteSlot(Record(), CareerSlots::kSlots[3], std::move(Name), std::move(City), std::move(Mode),
            LvL, Fee);
}

void MainMenu::SetUpcomingFight(bool Changed, std::string Name, std::string City, std::string Mode,
                                int LvL, int Fee) {
  UpcomingFighterChanged = Changed;
  UserPref* rec = Record();
  if (!rec) return;
  rec->UpcomingFighter = std::move(Name);
  rec->UCFCityName = std::move(City);
  rec->UCFDifficaulty = std::move(Mode);
  rec->UCFRequiredLevel = LvL;
  rec->UCFEntryFee = Fee;
  // A fight taken or emptied never carries an earlier fee's void.
  rec->EntryFeeVoided = false;
}

// ------------------------------------------------------------------------------ accepting an offer

void MainMenu::QAccept(std::string tag) {
  if (tag == "Payee")
    QAcceptWeekly();
  else if (tag == "PayEntryFee")
    QAcceptEntryFee();
  else
    QAcceptOffer(tag);
}

void MainMenu::QAcceptOffer(const std::string& tag) {
  UserPref* rec = Record();
  if (!rec) return;
  const Slot* slot = nullptr;
  for (const Slot& s : CareerSlots::kSlots)
    if (s.tag == tag) slot = &s;
  // An emptied slot has nothing to accept.
  if (!slot || (rec->*slot->opponent).empty()) return;
  MembershipCost = rec->*slot->fee;
  if (rec->UserWealth >= MembershipCost) {
    SetUpcomingFight(true, rec->*slot->opponent, rec->*slot->city, rec->*slot->difficulty,
                     rec->*slot->level, rec->*slot->fee);
    AtQuestion = false;
    Play(MembershipQuestion, "FOPannelOut");
    // Emptied in place: the card redraws through its clip below, not through its changed flag.
    (rec->*slot->opponent).clear();
    (rec->*slot->city).clear();
    (rec->*slot->difficulty).clear();
    rec->*slot->level = 0;
    rec->*slot->fee = 0;
    if (FightOfferSync* card = (this->*slot->card).get()) Play(card->SyncAnim, "Synchronizing");
  }
  Pay();
}

// ------------------------------------------------------------------------------ contracts

void MainMenu::CheckContract() {
  // The panel takes its continue only once it is on screen.
  if (!AtAM || RunningRoutines("WaitCAM") > 0) return;
  UserPref* rec = Record();
  if (!rec) return;
  // A damaged save can hold more fights done than the goal: the contract is complete all the
  // same, or it would never be signed.
  if (rec->ContractGoalDone < rec->ContractGoal) {
    SelectAM2();
    return;
  }
  const frontendkernel::Contract* c = frontendkernel::ContractNamed(rec->ContractName);
  if (c && !c->next.empty()) {
    rec->ContractName = std::string(c->next);
    rec->ContractGoal = c->nextGoal;
    rec->ContractGoalDone = 0;
    rec->AtContract = true;
    Text(ContractName, rec->ContractName);
    Text(ContractGoal,
         text::FormatInt(rec->ContractGoalDone) + " / " + text::FormatInt(rec->ContractGoal));
    if (Transform* fill = ContractBarFill.get()) fill->localScale.SetX(0.0f);
    SetUpcomingFight(true, "", "", "", 0, 0);
    for (const Slot& s : CareerSlots::kSlots) (this->*s.set)(true, "", "", "", 0, 0);
    FetchFightOffers();
  }
  SelectAM2();
}

void MainMenu::SelectAM() { CheckContract(); }

Routine MainMenu::WaitCN() {
  co_await RealSeconds(0.75f);
  Play(ContractNotification, "ContractOffer");
}

void MainMenu::SelectOffer() {
  UserPref* rec = Record();
  // The notice takes its answer only once it is on screen, and only while it is pending.
  if (!rec || !rec->AtContract || RunningRoutines("WaitCN") > 0) return;
  Play(ContractNotification, "ContractOfferOut");
  Sound(SelectFx);
  OpenCareerView();
  if (!rec->ShowEndingNotification) {
    CheckContractAchievements();
  } else {
    Text(NotificationText, kCareerFinished);
    OnQYes = OnQNo = OnAccept = OnCancel = false;
    // The question state holds the career's input from now; the OK answers only once the
    // notice is in.
    AtQuestion = true;
    OnOk = false;
    rec->UnlockAchievement(KRLIds::achievement_all_hail_the_champ);
    StartRoutine("WaitCongradulations");
  }
  rec->OpenSave(true);
}

Routine MainMenu::WaitCongradulations() {
  co_await RealSeconds(1.0f);
  OnQYes = OnQNo = OnAccept = OnCancel = false;
  AtQuestion = true;
  OnOk = true;
  Play(MembershipQuestion, "NotificationPannelIn");
}

void MainMenu::CheckContractAchievements() {
  UserPref* rec = Record();
  if (!rec) return;
  const frontendkernel::Contract* c = frontendkernel::ContractNamed(rec->ContractName);
  if (c && c->achievement) rec->UnlockAchievement(c->achievement);
}

void MainMenu::SlideInCareer(bool showView) {
  OtherDesiredPos = LocalPos(LeftBound);
  SetLocalPos(MyCareer, LocalPos(LeftBound));
  Text(MenuTitle, "Career Mode");
  if (UpcomingFighterChanged) {
    if (FightOfferSync* up = UpSync.get()) Play(up->SyncAnim, "Synchronizing");
    UpcomingFighterChanged = false;
  }
  Show(MainMenuHolder, false);
  if (showView) Show(MyCareer, true);
  AtMainMenu = false;
}

// The contract notice, the after-match panel and the letter all close into this view.
void MainMenu::OpenCareerView() {
  UserPref* rec = Record();
  SlideInCareer();
  OnMyCareerIndex = true;
  if (rec) {
    rec->AtContract = rec->AtTCMyCareer = rec->AtTCMainMenu = false;
    rec->AtMyCareer = true;
  }
  AtMyCareer = true;
  // The focus may have moved along the career row behind the panel: it comes back to the
  // upcoming fight alone.
  L::FocusTo(*this, L::kCareer, 0);
}

}  // namespace krl
