// The leftover daily-goal record and the start-up configuration component.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/GameControl.h"
#include "core/GlobalConfig.h"
#include "platform/media/Cursor.h"
#include "platform/media/QualitySettings.h"
#include "platform/media/Shader.h"

namespace krl {
namespace {

// These tests share their settings through global state, so each one first sets the values it
// expects to see changed. GameControl checks the date after a wait that begins with its first
// frame, and clears the goals if the stored date differs. GlobalConfig applies its fields at the
// first frame.
class DailyRecord : public CoreTest {
 protected:
  GameControl& Make(World& w, const std::string& name = "GameControl") {
    GameControl* g = nullptr;
    w.Build([&] { g = &w.CreateObject(name).AddComponent<GameControl>(); });
    return *g;
  }
  static void SetGoals(GameControl& g) {
    g.FinishedCounter = 5;
    g.DailyGoalDone = g.DailyGoalCarsDone = g.DailyGoalMotorDone = g.DailyGoalCostumeDone = true;
    g.DailyGoalShopDone = g.DailyGoalUnlockCarDone = g.DailyGoalUnlockMotorDone = true;
  }
  // True if even one field is still set. A false result therefore proves that everything was
  // cleared, while a true one proves only that something survived.
  static bool AnyGoal(const GameControl& g) {
    return g.FinishedCounter != 0 || g.DailyGoalDone || g.DailyGoalCarsDone ||
           g.DailyGoalMotorDone || g.DailyGoalCostumeDone || g.DailyGoalShopDone ||
           g.DailyGoalUnlockCarDone || g.DailyGoalUnlockMotorDone;
  }
};

TEST_F(DailyRecord, ResetRunsTwoRealSecondsAfterStart) {
  World w;
  GameControl& g = Make(w);
  SetGoals(g);
  w.Frame();
  EXPECT_EQ(Lines("service", "game-services initialise (saved games on)"), 1);
  w.SetTimeScale(0);  // the wait counts real time
  // 1.9 s and then 0.2 s more put the checks on either side of the two second mark, at about 1.9
  // and 2.1.
  w.RunFor(1.9);
  EXPECT_EQ(g.LastDate, "");
  EXPECT_TRUE(AnyGoal(g));
  w.RunFor(0.2);
  // The clock stands at 2:05:09 PM, but the stored text carries midnight, so later times on one
  // day compare equal.
  EXPECT_EQ(g.LastDate, "12/18/2026 12:00:00 AM");
  EXPECT_FALSE(AnyGoal(g));
}

TEST_F(DailyRecord, SameDayKeepsTheGoals) {
  World w;
  GameControl& g = Make(w);
  g.LastDate = "12/18/2026 12:00:00 AM";
  SetGoals(g);
  // Three seconds is past the wait, so the date check has run by then.
  w.RunFor(3);
  EXPECT_TRUE(AnyGoal(g));
}

TEST_F(DailyRecord, LaterInstanceAppliesSettingsAndGoes) {
  World w;
  GameControl& first = Make(w, "First");
  w.Frame();
  Application::SetTargetFrameRate(60);
  QualitySettings::SetVSyncCount(1);
  GameControl& second = Make(w, "Second");
  Ref<GameControl> secondRef(second);
  // The second instance sets 30 and 0 while it is being built, and is removed only in the
  // following frame.
  EXPECT_EQ(Application::targetFrameRate(), 30);
  EXPECT_EQ(QualitySettings::vSyncCount(), 0);
  w.Frame();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(GameControl::control.get(), &first);
  EXPECT_EQ(Lines("service", "game-services initialise"), 1);
}

TEST_F(DailyRecord, GlobalConfigValues) {
  struct Case {
    int rate;
    int lod;
    int wantRate;
  } cases[] = {{-1, 1000, 45}, {0, 300, 45}, {1, 1000, 1}, {60, 150, 60}};
  for (const auto& c : cases) {
    World w;
    Application::SetTargetFrameRate(45);
    Cursor::SetVisible(true);
    GlobalConfig* g = nullptr;
    w.Build([&] { g = &w.CreateObject("Config").AddComponent<GlobalConfig>(); });
    // A rate of -1 or an lod of 1000 leaves the component's own default in place. The third case
    // still expects 1000 after the second set 300, so the default is written too. Rates of 0 and
    // below keep the 45 set above.
    if (c.rate != -1) g->targetFrameRate = c.rate;
    if (c.lod != 1000) g->shaderLOD = c.lod;
    w.Frame();
    EXPECT_EQ(Application::targetFrameRate(), c.wantRate) << c.rate;
    EXPECT_EQ(Shader::globalMaximumLOD(), c.lod) << c.rate;
    EXPECT_FALSE(Cursor::visible()) << c.rate;
  }
}

}  // namespace
}  // namespace krl
