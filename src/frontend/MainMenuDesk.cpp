// The training desk of the menu: the three memberships, the week's schedule with its done marks,
// the weekly payment at the first session of weeks 2 to 4, and the booking of a session, which
// loads the training scene with the session in the record.
#include <string>

#include "core/LoadingManager.h"
#include "core/UserPref.h"
#include "frontend/MainMenu.h"
#include "frontend/MenuParts.h"

namespace krl {

using namespace menu;
using M = MainMenu;
using U = UserPref;

namespace {

constexpr int kSlots = 12;

struct TrainingLevel {
  bool U::*schedule;
  bool U::*membership;
  const char* name;   // the membership's name
  const char* price;  // the membership's price, as shown
  int cost;
  const char* weekly;  // the weekly payment, as shown
  int weeklyCost;
  const char* offer;        // the select button's and the offer's label
  const char* offerButton;  // the purchase button's label
  const char* question;     // the membership question
  const char* title;        // the schedule's title
  bool U::*done[kSlots];    // the sessions' completion flags
  const char* slots[kSlots];
};

constexpr const char* kWeeklyQuestion =
    "Are you sure you want to continue to your next training Session?\nWeekly payment: ";
constexpr const char* kNeedPrevious =
    "You need to complete your previous Trainings in order to continue!";
constexpr const char* kNeedBasic =
    "In order to become a Silver Mermber, you need to\ncomplete your basic training.";
constexpr const char* kNeedAdvanced =
    "In order to become a Premium Mermber, you need to\ncomplete your advanced training.";

constexpr TrainingLevel kLevels[3] = {
    {&U::BasicScadual,
     &U::BasicMembership,
     "Basic",
     "@2,000",
     2000,
     "@600",
     600,
     "Purchase Membership",
     "Purchase",
     "Are sure you want to become a member of this gym?",
     "Basic Training",
     {&U::BasicTC1Done, &U::BasicTC2Done, &U::BasicTC3Done, &U::BasicTC4Done, &U::BasicTC5Done,
      &U::BasicTC6Done, &U::BasicTC7Done, &U::BasicTC8Done, &U::BasicTC9Done, &U::BasicTC10Done,
      &U::BasicTC11Done, &U::BasicTC12Done},
     {"Land 10 punches on your opponent.", "Avoid 10 punches from your opponent.",
      "Perform 2 bodylocks on your opponent.", "Avoid 3 Bodylocks from your opponent.",
      "Perform 3 different Grapplers on your\nopponent.", "Avoid 3 Grapplers from your opponent.",
      "Hit your opponent 3 times from bodylock.", "knockdown your opponent.",
      "Rise back up after being knocked down\nby your opponent.",
      "Fight your opponent for 45 seconds.", "Land 10 punches on your opponent\nwithout missing 3.",
      "Avoid 10 punches from your opponent\nwithout being hit 5 times."}},
    {&U::AdvancedScadual,
     &U::SilverMembership,
     "Silver",
     "@3,000",
     3000,
     "@850",
     850,
     "Upgrade Membership",
     "Upgrade",
     "Are sure you want to upgrade your membership at this gym?",
     "Advanced Training",
     {&U::AdvancedTC1Done, &U::AdvancedTC2Done, &U::AdvancedTC3Done, &U::AdvancedTC4Done,
      &U::AdvancedTC5Done, &U::AdvancedTC6Done, &U::AdvancedTC7Done, &U::AdvancedTC8Done,
      &U::AdvancedTC9Done, &U::AdvancedTC10Done, &U::AdvancedTC11Done, &U::AdvancedTC12Done},
     {"Perform 3 Grapplers on your opponent\nwithout missing 2.",
      "Land 10 punches on your opponent without\nmissing 3 in 15 seconds.",
      "Land 20 punches on your opponent\nwithout missing 5 in 30 seconds.",
      "Avoid being knocked down by your\nopponent for 45 seconds.",
      "Fight your opponent for 45 seconds\nwithout being hit 8 times.",
      "Avoid being hit by your opponent for\n30 seconds.",
      "knockdown your opponent in less than 1\nminute and 30 seconds.",
      "Fight your opponent for 60 seconds\nwithout being hit 5 times.",
      "Land 25 punches on your opponent\nwithout missing 5 in 40 seconds.",
      "Avoid being hit by your opponent for\n45 seconds.",
      "Perform 5 Grapplers on your opponent\nwithout missing 2 in 55 seconds.",
      "knockdown your opponent in less than 1\nminute and 10 seconds."}},
    {&U::ProScadual,
     &U::PremiumMembership,
     "Premium",
     "@6,000",
     6000,
     "@1,200",
     1200,
     "Upgrade Membership",
     "Upgrade",
     "Are sure you want to upgrade your membership at this gym?",
     "Pro Training",
     {&U::ProTC1Done, &U::ProTC2Done, &U::ProTC3Done, &U::ProTC4Done, &U::ProTC5Done,
      &U::ProTC6Done, &U::ProTC7Done, &U::ProTC8Done, &U::ProTC9Done, &U::ProTC10Done,
      &U::ProTC11Done, &U::ProTC12Done},
     {"Land 13 punches on your opponent without\nmissing 3 in 15 seconds.",
      "Perform 5 Grapplers on your opponent\nwithout missing 3 in 60 seconds.",
      "Fight your opponent for 60 seconds\nwithout being hit 8 times.",
      "Land 25 punches on your opponent\nwithout missing 6 in 45 seconds.",
      "Avoid being knocked down by your\nopponent for 50 seconds.",
      "Avoid being hit by your opponent for\n40 seconds.",
      "knockdown your opponent in less than 1\nminute and 30 seconds.",
      "Fight your opponent for 60 seconds\nwithout being hit 4 times.",
      "Land 30 punches on your opponent\nwithout missing 5 in 40 seconds.",
      "Avoid being hit by your opponent for\n60 seconds.",
      "Perform 6 Grapplers on your opponent\nwithout missing 2 in 60 seconds.",
      "knockdown your opponent in less than a\nminute."}},
};

constexpr Ref<TextMesh> M::*kSlotTexts[kSlots] = {
    &M::TCSlot1Text, &M::TCSlot2Text,  &M::TCSlot3Text,  &M::TCSlot4Text,
    &M::TCSlot5Text, &M::TCSlot6Text,  &M::TCSlot7Text,  &M::TCSlot8Text,
    &M::TCSlot9Text, &M::TCSlot10Text, &M::TCSlot11Text, &M::TCSlot12Text};
constexpr Ref<GameObject> M::*kSlotDone[kSlots] = {
    &M::TCSlot1Done, &M::TCSlot2Done,  &M::TCSlot3Done,  &M::TCSlot4Done,
    &M::TCSlot5Done, &M::TCSlot6Done,  &M::TCSlot7Done,  &M::TCSlot8Done,
    &M::TCSlot9Done, &M::TCSlot10Done, &M::TCSlot11Done, &M::TCSlot12Done};

bool AllDone(const U& rec, const TrainingLevel& level) {
  for (bool U::*flag : level.done)
    if (!(rec.*flag)) return false;
  return true;
}

}  // namespace

// Exactly one schedule flag is left set: the lowest one set, which is the one the desk's entry
// chose (it sets its level without clearing the others); basic when none is.
int MainMenu::DeskLevel() {
  UserPref& rec = *Record();
  int shown = 0;
  for (int i = 2; i >= 0; --i)
    if (rec.*kLevels[i].schedule) shown = i;
  for (int i = 0; i < 3; ++i) rec.*kLevels[i].schedule = i == shown;
  return shown;
}

void MainMenu::GymDesk() {
  UserPref* rec = Record();
  if (!rec) return;
  // A record without any membership always sees the basic offer.
  if (!rec->BasicMembership && !rec->SilverMembership && !rec->PremiumMembership) {
    rec->AdvancedScadual = rec->ProScadual = false;
    rec->BasicScadual = true;
  }
  const int shown = DeskLevel();
  Trainner();
  const TrainingLevel& level = kLevels[shown];
  const bool member = rec->*level.membership;
  CanTrain = member;
  Show(TrainingPannel, member);
  Show(StartTrainingButton, member);
  Show(MembershipPannel, !member);
  Show(PurchaseButton, !member);
  ShowObjectOf(TCPriceText, !member);
  Text(MembershipLevelText, level.name);
  Text(TCWeeklyPayText, level.weekly);
  if (!member) {
    Text(SelectButtonText, level.offer);
    Text(PMText, level.offer);
    Text(PMButtonText, level.offerButton);
    Text(TCPriceText, level.price);
    if (shown > 0) TrainingCenterReset();
    return;
  }
  Text(SelectButtonText, "Start Your Training");
  TrainingScadual();
  TrainingCenterReset();
  if (shown == 0 && AtSwipeTutorial1) StartRoutine(ShowST(), "ShowST");
  if (shown == 1 && AtSwipeTutorial2) StartRoutine(ShowST2(), "ShowST2");
}

void MainMenu::TrainingScadual() {
  UserPref* rec = Record();
  if (!rec) return;
  const TrainingLevel& level = kLevels[DeskLevel()];
  // Without the membership the desk shows the offer instead: drawn once, never looped on.
  if (!(rec->*level.membership)) {
    GymDesk();
    return;
  }
  Text(TrainingTitle, level.title);
  for (int k = 0; k < kSlots; ++k) Text(this->*kSlotTexts[k], level.slots[k]);
}

void MainMenu::Trainner() {
  UserPref* rec = Record();
  if (!rec) return;
  const TrainingLevel& level = kLevels[DeskLevel()];
  for (int k = 0; k < kSlots; ++k) Show(this->*kSlotDone[k], rec->*level.done[k]);
  // Set once all twelve sessions of a level are passed, and never taken back here.
  if (AllDone(*rec, kLevels[2])) rec->ProTrainingDone = true;
  if (AllDone(*rec, kLevels[1])) rec->advancedTrainingDone = true;
  if (AllDone(*rec, kLevels[0])) rec->BasicTrainingDone = true;
}

void MainMenu::TrainingCenterReset() {
  bool* slots[kSlots] = {&OnTCSlot1, &OnTCSlot2, &OnTCSlot3, &OnTCSlot4,  &OnTCSlot5,  &OnTCSlot6,
                         &OnTCSlot7, &OnTCSlot8, &OnTCSlot9, &OnTCSlot10, &OnTCSlot11, &OnTCSlot12};
  for (int k = 0; k < kSlots; ++k) *slots[k] = k == 0;
  TCSliderDesiredPos.y = 0.0f;
  if (TextOf(WeekCounter) != "1st Week") Text(WeekCounter, "1st Week");
}

void MainMenu::PurchaseMembership() {
  UserPref* rec = Record();
  if (!rec) return;
  // The desk is on screen, so no condition report is open: a flag left from one must not turn
  // this question's yes into a repair.
  AtStatusReport = false;
  const int shown = DeskLevel();
  const TrainingLevel& level = kLevels[shown];
  if (shown == 1 && !rec->BasicTrainingDone) {
    OpenNotice(kNeedBasic);
    return;
  }
  if (shown == 2 && !rec->advancedTrainingDone) {
    OpenNotice(kNeedAdvanced);
    return;
  }
  if (shown == 2 && !rec->BasicTrainingDone) return;
  // Asked whatever the credits: the payment decides.
  OpenYesNo(level.question, level.cost);
  membershipAsked_ = shown;
}

void MainMenu::QYesMembership() {
  UserPref* rec = Record();
  const int asked = membershipAsked_;
  membershipAsked_ = -1;
  // Only the membership question that is open is answered: the level it asked for, at its
  // price, and never one another question left behind.
  if (!rec || asked < 0 || !YesNoQ || MembershipCost != kLevels[asked].cost) return;
  const TrainingLevel& level = kLevels[asked];
  if (rec->UserWealth >= MembershipCost) {
    rec->*level.membership = true;
    if (asked == 0) AtSwipeTutorial1 = true;
    if (asked == 1) AtSwipeTutorial2 = true;
  }
  // The panel goes before the payment, so that a short payment's notice keeps the panel's input
  // closed until it shows.
  Play(MembershipQuestion, "QuestionPannelOut");
  AtQuestion = false;
  Pay();
  GymDesk();
}

void MainMenu::CheckScadual() {
  UserPref* rec = Record();
  if (!rec) return;
  const int shown = DeskLevel();
  const TrainingLevel& level = kLevels[shown];
  const bool focus[kSlots] = {OnTCSlot1, OnTCSlot2, OnTCSlot3, OnTCSlot4,  OnTCSlot5,  OnTCSlot6,
                              OnTCSlot7, OnTCSlot8, OnTCSlot9, OnTCSlot10, OnTCSlot11, OnTCSlot12};
  int k = -1;  // the focused slot, from 0
  for (int i = 0; i < kSlots; ++i)
    if (focus[i] && k < 0) k = i;
  if (k < 0) return;
  const int session = k + 1 + kSlots * shown;
  if (k == 0) {
    rec->TCnum = session;
    GoToTC();
    return;
  }
  if (!(rec->*level.done[k - 1])) {
    ShowNotification();
    return;
  }
  rec->TCnum = session;
  // The first session of weeks 2 to 4 is paid for once, unless it was passed before.
  const bool opensWeek = k % 3 == 0;
  if (!opensWeek || rec->*level.done[k] || rec->WeeklyCostPayed) {
    GoToTC();
    return;
  }
  Text(FOQuestionText, std::string(kWeeklyQuestion) + level.weekly);
  MembershipCost = level.weeklyCost;
  PayQuestion();
}

void MainMenu::PayQuestion() { OpenAcceptCancel("Payee"); }

void MainMenu::QAcceptWeekly() {
  UserPref* rec = Record();
  Play(MembershipQuestion, "FOPannelOut");
  if (!rec) return;
  if (rec->UserWealth >= MembershipCost) {
    // Paid: set before the payment's save, so the week is saved as paid with the credits.
    rec->WeeklyCostPayed = true;
    sceneWaitPending_ = true;
    StartRoutine(WaitTC(), "WaitTC");
  }
  Pay();
}

void MainMenu::ShowNotification() { OpenNotice(kNeedPrevious); }

void MainMenu::GoToTC() {
  LoadingManager* loading = LoadingManager::GMLoad.get();
  if (!loading || loading->LoadIn || loading->changing()) return;
  loading->StartAnim("TrainingCenter");
}

Routine MainMenu::WaitTC() {
  co_await RealSeconds(1);
  sceneWaitPending_ = false;
  GoToTC();
}

// A hint the player has already ended (by the move it asks for) does not come in afterwards: it
// would stay on screen with nothing left to end it.
Routine MainMenu::ShowST() {
  co_await RealSeconds(0.7f);
  if (AtSwipeTutorial1) Play(SwipeTutorial1, "SwipeLeftRightIn");
}

Routine MainMenu::ShowST2() {
  co_await RealSeconds(0.7f);
  if (AtSwipeTutorial2) Play(SwipeTutorial2, "SwipeLeftRightIn");
}

}  // namespace krl
