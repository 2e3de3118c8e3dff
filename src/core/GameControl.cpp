/*
 * Keeps one persistent instance whose daily goals are cleared when the date changes. Awake must
 * run before Start, which uses the duplicate flag set there to start the client and the date check
 * from the kept instance only.
 */
#include "core/GameControl.h"

#include "core/KeepFirst.h"
#include "core/UserPref.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/text/DateFormat.h"

namespace krl {

Ref<GameControl> GameControl::control;

void GameControl::Awake() {
  UserPref::ApplyEngineSettings();
  duplicate_ = !KeepFirst(*this, control);
}

void GameControl::Start() {
  if (duplicate_) return;
  UserPref::StartGameServicesClient();
  StartRoutine("WaitDate");
}

Routine GameControl::WaitDate() {
  co_await RealSeconds(2);
  std::string today = text::FormatGeneralDateTime(text::Today());
  // The dates are compared as text, so an earlier date also counts as a new day.
  if (LastDate != today) {
    LastDate = today;
    FinishedCounter = 0;
    DailyGoalDone = false;
    DailyGoalCarsDone = false;
    DailyGoalMotorDone = false;
    DailyGoalCostumeDone = false;
    DailyGoalShopDone = false;
    DailyGoalUnlockCarDone = false;
    DailyGoalUnlockMotorDone = false;
  }
}

}  // namespace krl
