// The director's results and the end of the match: the results panel and its skip, the studio
// scene of the winner and the loser, the winner's theme and the match achievements, the
// write-back of a career match into the player record, the champion scene check and the return to
// the main menu through the loading screen.
#include <string>

#include "core/LoadingManager.h"
#include "core/UserPref.h"
#include "fighter/Bars.h"
#include "fighter/CameraTarget.h"
#include "fighter/iRobotController.h"
#include "match/GameManager.h"
#include "match/GameManagerFlow.h"
#include "match/kernel/Rounds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/media/Camera.h"

namespace krl {

using namespace flow;

namespace {

// The finals contract's last fight (against "Buster") is its second, when one goal is done.
constexpr std::string_view kFinalsContract = "KRL Finals";
constexpr int kFinalsLastFightGoalsDone = 1;

void React(const Ref<iRobotIdle>& idle, std::string_view op) {
  if (idle) idle->gameObject().SendMessage(op);
}
void React(iRobotIdle* idle, std::string_view op) {
  if (idle) idle->gameObject().SendMessage(op);
}

}  // namespace

void GameManager::SkipMethod() {
  if (RoundCounter == matchkernel::kRounds) {
    UserPref* record = UserPref::control.get();
    if (record && record->AtMyCareer) {
      record->MCWin = PlayerWonTheRound;
      record->UserCurrentPH = matchkernel::ConditionOf(BarX(PlayerHealth), MaxHealth);
      record->CheckUnlockables();
    }
    LeaveForMainMenu(world());
    return;
  }
  PlayState(ResultPannel, RoundCounter == 2 ? "ResultPannelSkipAC" : "ResultPannelSkip");
  ReplayTime = false;
}

void GameManager::WinMethod() {
  Time::SetTimeScale(1.0f);
  if (CT) CT->DoTimeScale = true;
  SetObjectActive(GPCam, false);
  EndWinLose();
}

void GameManager::EndWinLose() {
  for (iRobotController* r : {FinalPlayer.get(), FinalOponent.get()}) {
    if (!r) continue;
    if (r->TransObject && r->Root) r->TransObject->SetParent(r->Root.get());
    r->GrabMoveAction = false;
  }
  if (FOAnim) FOAnim->SetEnabled(true);
  if (FPAnim) FPAnim->SetEnabled(true);
  for (iRobotController* r : {FinalPlayer.get(), FinalOponent.get()})
    if (r && r->Root) r->Root->gameObject().SetActive(false);

  HideStudioRobots();
  React(ShowStudioRobot(iRobotOne), PlayerWonTheRound ? "Won" : "Lost");
  React(ShowStudioRobot(iRobotTwo), PlayerWonTheRound ? "Lost" : "Won");

  UserPref* record = UserPref::control.get();
  if (PlayerWonTheRound && record && record->AtMyCareer) {
    record->MCWin = true;
    FinalCutSceneAsses();
  }
}

void GameManager::ShowFinlaResults() {
  PlayState(ResultPannel, "ResultPannel");
  if (ReplayIconDone) {
    PlayState(ReplayIcon, "ReplayIconOut");
    ReplayIconDone = false;
  }
}

void GameManager::EndWinMusic() {
  const std::string& winner = PlayerWonTheRound ? iRobotOne : iRobotTwo;
  if (!PlayerWonTheRound) {
    // These two robots' studio clips carry their own win shot before the theme.
    if (winner == "Rhyno") React(RhynoIdle, "Won");
    if (winner == "Rebel") React(RebelIdle, "Won");
  }
  if (const StudioSlot* s = StudioSlotFor(winner); s && SM) (SM.get()->*s->winTheme)();

  UserPref* record = UserPref::control.get();
  if (!record) return;
  const matchkernel::MatchOutcome outcome{
      record->AtMyCareer,
      PlayerWonTheRound,
      Difficaulty.value().value_or(fighterkernel::Difficulty::Normal),
      RoundCounter,
      RoundTimer,
      CPUKD,
      CPUKO};
  for (matchkernel::MatchAchievement a : matchkernel::kMatchAchievements)
    if (matchkernel::Earned(a, outcome)) record->UnlockAchievement(matchkernel::AchievementId(a));
}

void GameManager::FinalCutSceneAsses() {
  UserPref* record = UserPref::control.get();
  if (!record) return;
  if (record->ContractName != kFinalsContract ||
      record->ContractGoalDone != kFinalsLastFightGoalsDone || !record->MCWin ||
      !record->AtMyCareer || !HasCredits)
    return;
  record->ShowEndingNotification = true;
  FinalCutScene = true;
  SetActive(CelPS, true);
  record->UserCurrentPH = matchkernel::ConditionOf(BarX(PlayerHealth), MaxHealth);
  record->CheckUnlockables();
}

void GameManager::FinalCSDeactivation() {
  if (ObjectActive(BusterIdle)) SetObjectActive(BusterIdle, false);
}

}  // namespace krl
