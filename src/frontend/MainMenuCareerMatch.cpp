// The career match: the level check's outcomes, the condition report and its repair, the match
// card and the start, the entry fee asked again, the settlement when the menu comes back after
// the match, the after-match panel, and the first career letter.
#include <string>

#include "core/KRLIds.h"
#include "core/LoadingManager.h"
#include "core/RobotNames.h"
#include "core/UserPref.h"
#include "frontend/FightOfferSync.h"
#include "frontend/MainMenu.h"
#include "frontend/MainMenuLists.h"
#include "frontend/MenuParts.h"
#include "frontend/kernel/CareerTables.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/text/NumberFormat.h"

namespace krl {

using namespace menu;
using L = MainMenuLists;

namespace {
constexpr const char* kRepairQuestion =
    "Would you like to repair your Robot Before Starting the Match?\nCost of Repair: ";
constexpr const char* kEntryFeeQuestion =
    "Are you sure you want to Start your match now?\nEntry Fee: ";
}  // namespace

// ------------------------------------------------------------------------------ condition report

void MainMenu::StatusReportSync() {
  const UserPref* rec = Record();
  if (!rec) return;
  const frontendkernel::Report r = frontendkernel::ReportFor(rec->UserCurrentPH);
  Text(SRDamageText, "%" + text::FormatInt(r.damage));
  MembershipCost = r.cost;
  Text(MembershipQuestionText, kRepairQuestion + Credits(MembershipCost));
  repairQuestion_ = std::string(TextOf(MembershipQuestionText));
  AtQuestion = true;
  Show(BlueBGYes, false);
  Show(BlueBGNo, true);
  AtStatusReport = true;
  if (Transform* health = StatusHealth.get()) health->localScale.SetX(r.health);
  if (Transform* stamina = StatusSTA.get())
    stamina->localScale.SetX(StatusHealth ? StatusHealth->localScale.x - 0.1f : r.stamina);
  OnQYes = false;
  OnQNo = true;
  OnOk = OnAccept = OnCancel = false;
  YesNoQ = true;
  Play(MembershipQuestion, "QuestionPannelIn");
  Show(StatusReport, true);
}

bool MainMenu::RepairAsked() const {
  return AtStatusReport && YesNoQ && TextOf(MembershipQuestionText) == repairQuestion_;
}

void MainMenu::CloseReport() {
  AtStatusReport = false;
  Show(StatusReport, false);
}

void MainMenu::QYes() {
  if (RepairAsked()) {
    QYesRepair();
    return;
  }
  // A report left behind by a question that another panel took over goes with it.
  if (AtStatusReport) CloseReport();
  QYesMembership();
}

void MainMenu::QYesRepair() {
  RepairMyRobot();
  Play(MembershipQuestion, "QuestionPannelOut");
  AtQuestion = false;
  // Short of credits the report stays up beside the notice, so that the player still sees what
  // the repair was for; the upcoming fight asks again from it.
}

void MainMenu::RepairMyRobot() {
  UserPref* rec = Record();
  if (!rec) return;
  if (rec->UserWealth >= MembershipCost) {
    rec->UserCurrentPH = 100.0f;
    AtStatusReport = false;
    StartRoutine(ContinueStatusReport(), "ContinueStatusReport");
    StartRoutine(WaitStatusReport(), "WaitStatusReport");
  }
  Pay();
}

void MainMenu::QNo() {
  if (RepairAsked()) {
    // Declined: the match starts from the robot's present condition.
    StartRoutine(WaitStatusReport(), "WaitStatusReport");
    StartRoutine(ContinueStatusReport(), "ContinueStatusReport");
    Play(MembershipQuestion, "QuestionPannelOut");
    AtStatusReport = false;
  } else if (AtStatusReport) {
    CloseReport();
  }
  Play(MembershipQuestion, "QuestionPannelOut");
  AtQuestion = false;
}

Routine MainMenu::ContinueStatusReport() {
  co_await RealSeconds(0.7f);
  // The player may have left the career view meanwhile: the card opens only over it, and the
  // upcoming tile asks again from the kept condition.
  if (AtMyCareer) OpenVS();
  AtQuestion = false;
}

Routine MainMenu::WaitStatusReport() {
  co_await RealSeconds(1.0f);
  Show(StatusReport, false);
}

// ------------------------------------------------------------------------------ the match card

void MainMenu::OpenVS() {
  const UserPref* rec = Record();
  Show(MyCareer, false);
  Show(VSPannel, true);
  AtMyCareer = false;
  AtVS = true;
  if (rec)
    if (const frontendkernel::Arena* a = frontendkernel::ArenaOf(rec->UCFCityName))
      Text(UCFCityText, a->card);
  Text(SelectButtonText, "Start the Match");
}

void MainMenu::StartVS() {
  UserPref* rec = Record();
  if (!rec) return;
  const frontendkernel::Arena* arena = frontendkernel::ArenaOf(rec->UCFCityName);
  if (!arena) {
    // A damaged record can name no arena: nothing is handed over and the menu stays.
    Debug::Log("MainMenu: the upcoming fight's city \"" + rec->UCFCityName +
               "\" has no arena; the match does not start");
    sceneWaitPending_ = false;
    return;
  }
  rec->IRPlayer = "iRobot";
  rec->IRCPU = std::string(RobotNames::KeyOf(rec->UpcomingFighter));
  rec->AtMyCareer = true;
  rec->MatchIsDone = false;
  if (LoadingManager* loading = LoadingManager::GMLoad.get()) {
    loading->StartAnim(std::string(arena->scene));
    // The load has begun (or was refused): from here the loading screen turns selects away.
    sceneWaitPending_ = false;
  } else {
    // A run without a loading screen changes scene directly.
    world().LoadSceneAsync(std::string(arena->scene));
    sceneWaitPending_ = true;
  }
}

void MainMenu::PayEntryQuestion() {
  const UserPref* rec = Record();
  if (!rec) return;
  Text(FOQuestionText, kEntryFeeQuestion + Credits(rec->UCFEntryFee));
  MembershipCost = rec->UCFEntryFee;
  OpenAcceptCancel("PayEntryFee");
}

void MainMenu::QAcceptEntryFee() {
  UserPref* rec = Record();
  if (!rec) return;
  Play(MembershipQuestion, "FOPannelOut");
  if (rec->UserWealth >= MembershipCost) {
    rec->EntryFeeVoided = false;
    // Until the match starts a further select would start it a second time.
    sceneWaitPending_ = true;
    StartRoutine(WaitVS(), "WaitVS");
  }
  Pay();
}

Routine MainMenu::WaitVS() {
  co_await RealSeconds(1.0f);
  StartVS();
}

// ------------------------------------------------------------------------------ after the match

Routine MainMenu::WaitCAM() {
  co_await RealSeconds(0.75f);
  Play(AfterMatchPannel, "AMResults");
  AfterMatchButtonTouched = false;
}

void MainMenu::AfterMatch() {
  UserPref* rec = Record();
  if (!rec) return;
  if (frontendkernel::Counts(rec->ContractName, rec->MCWin)) {
    rec->ContractGoalDone = SaturatingAdd(rec->ContractGoalDone, 1);
    SetUpcomingFight(true, "", "", "", 0, 0);
    DrawContract();
  } else {
    // A lost fight under a contract of wins: its fee is owed again.
    rec->EntryFeeVoided = true;
  }
  CalculateReward();
  Text(ContractName, rec->ContractName);
  Text(Message, rec->ContractName);
  Text(Damage, "%" + text::FormatInt(static_cast<int>(100.0f - rec->UserCurrentPH)));
}

void MainMenu::CalculateReward() {
  UserPref* rec = Record();
  if (!rec) return;
  const frontendkernel::Reward* r = frontendkernel::RewardFor(rec->ContractName);
  if (!rec->MCWin) {
    Text(Money, "@0");
    if (r) {
      XPReceived = Random::Range(r->lostLo, r->lostHi);
      rec->UserXP += static_cast<float>(XPReceived);
    }
  } else {
    if (r) {
      XPReceived = Random::Range(r->wonLo, r->wonHi);
      rec->UserXP += static_cast<float>(XPReceived);
      PayReceived = Random::Range(r->wonLo, r->wonHi);
      rec->UserWealth = SaturatingAdd(rec->UserWealth, PayReceived);
    }
    Text(Money, Credits(PayReceived));
  }
  Text(XP, text::FormatInt(XPReceived));
  FetchFightOffers();
  rec->ReportScore(static_cast<int>(rec->UserXP), KRLIds::leaderboard_krl_rankings);
}

void MainMenu::SelectAM2() {
  UserPref* rec = Record();
  if (!rec) return;
  if (!rec->AtContract) {
    Earn();
    Play(AfterMatchPannel, "AMResultsOut");
    OpenCareerView();
    AtAM = false;
    rec->MatchIsDone = false;
    FetchFightOffers();
    rec->OpenSave(true);
    return;
  }
  // A contract was just signed: its notice comes, and the save waits for its acceptance.
  Play(AfterMatchPannel, "AMResultsOut");
  Earn();
  Text(CNContractName, rec->ContractName);
  StartRoutine(WaitCN(), "WaitCN");
  AtAM = false;
  rec->MatchIsDone = false;
}

// ------------------------------------------------------------------------------ the first letter

void MainMenu::LoanContinue1() {
  Play(AtLoanPannel1, "ContractOfferOut");
  AtLoan1 = false;
  AtLoan = true;
  StartRoutine("WaitLoaned");
}

Routine MainMenu::WaitLoaned() {
  co_await RealSeconds(0.4f);
  Show(MainMenuHolder, false);
  Play(AtLoanPannel, "AMResults");
}

void MainMenu::LoanContinue() {
  UserPref* rec = Record();
  // The second page answers only once it is on screen.
  if (!rec || RunningRoutines("WaitLoaned") > 0) return;
  rec->Loaned = true;
  AtLoan = false;
  Play(AtLoanPannel, "AMResultsOut");
  rec->AtMyCareer = true;
  SlideInCareer();
  AtMyCareer = true;
  L::FocusTo(*this, L::kCareer, 0);
  rec->OpenSave(true);
}

}  // namespace krl
