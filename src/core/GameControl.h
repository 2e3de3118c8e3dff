#pragma once
// A leftover daily-goal record that nothing else in the game reads. Placed in a scene it applies
// the engine settings, starts the game-services client and resets its own daily goals once a day.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace krl {

class GameControl : public Component {
 public:
  static Ref<GameControl> control;

  std::string LastDate;  // the date of the last daily reset, in the general date-and-time form
  int FinishedCounter = 0;
  bool DailyGoalDone = false;
  bool DailyGoalCarsDone = false;
  bool DailyGoalMotorDone = false;
  bool DailyGoalCostumeDone = false;
  bool DailyGoalShopDone = false;
  bool DailyGoalUnlockCarDone = false;
  bool DailyGoalUnlockMotorDone = false;

  // 2 s of real time after its scene starts: a new day clears the daily goals.
  Routine WaitDate();

  void Awake() override;
  void Start() override;

  KRL_OPS(GameControl, Component, KRL_OP(GameControl, WaitDate))

 private:
  bool duplicate_ = false;
};

}  // namespace krl
