// The match set-up on the real arena: the record's keys and difficulty, the bars from the robot's
// condition, the narrow-screen HUD, the fight set-up's order and tags, refused keys, and the
// scene data the fighters rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string_view>

#include "ArenaFixture.h"
#include "core/SaveText.h"
#include "fighter/FighterClips.h"
#include "fighter/FistHit.h"
#include "match/ReplayTrigger.h"
#include "platform/anim/AnimationClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/text/Utf8.h"
#include "support/CloudCopy.h"

namespace krl {
namespace {

using MatchSetUpTest = ArenaTest;

const char* const kKeys[] = {"Purple", "White", "iRobot", "Blue",  "Buster", "Sonic",
                             "Soman",  "Shawo", "Piret",  "Rebel", "Rhyno"};

TEST_F(MatchSetUpTest, FightSetUpTagsPlacesAndSetsUpOnlyTheTwoRobots) {
  for (int entrance : {0, 1}) {
    SCOPED_TRACE(entrance);
    Random::ScriptInt(entrance);  // the entrance-order draw
    World& w = Start({.player = "Purple", .opponent = "Rhyno"});
    w.Frame();
    GameManager& g = gm();
    EXPECT_EQ(g.RnadomEntrance, entrance == 1);
    EXPECT_EQ(g.iRobotOne, "Purple");
    EXPECT_EQ(g.iRobotTwo, "Rhyno");
    EXPECT_EQ(g.INPlayerName->text(), "Pelog");
    EXPECT_EQ(g.INOponentName->text(), "Rhyno");
    for (int i = 0; i < 11; ++i) EXPECT_TRUE(GameManagerTestAccess::IRC(g, i)) << kKeys[i];
    // The camera waits, disabled, for the tagged robots.
    EXPECT_FALSE(cam().enabled());
    EXPECT_FALSE(w.FindWithTag("Player"));

    ASSERT_TRUE(w.RunUntil([&] { return bool(g.FinalPlayer); }, 60.0));
    GameObject& purple = *g.Purple;
    GameObject& rhyno = *g.Rhyno;
    EXPECT_EQ(purple.tag, "Player");
    EXPECT_EQ(rhyno.tag, "Oponent");
    EXPECT_TRUE(purple.activeSelf());
    EXPECT_TRUE(rhyno.activeSelf());
    EXPECT_EQ(g.FinalPlayer.get(), purple.GetComponent<iRobotController>());
    EXPECT_EQ(g.FinalOponent.get(), rhyno.GetComponent<iRobotController>());
    EXPECT_TRUE(g.FinalPlayer->Player);
    EXPECT_FALSE(g.FinalOponent->Player);
    EXPECT_TRUE(g.FinalPlayer->FistBoxSC->Player);
    EXPECT_FALSE(g.FinalOponent->FistBoxSC->Player);
    // Each robot found the other by its tag, which needs the order: player tagged and active
    // before the computer's set-up runs.
    EXPECT_EQ(g.FinalPlayer->IRC.get(), g.FinalOponent.get());
    EXPECT_EQ(g.FinalOponent->IRC.get(), g.FinalPlayer.get());
    EXPECT_TRUE(g.FinalPlayer->ActionUI);
    EXPECT_EQ(purple.transform().localPosition, g.PlayerPos->localPosition);
    EXPECT_EQ(rhyno.transform().localPosition, g.OponentPos->localPosition);
    EXPECT_EQ(g.PlayerName->text(), "Pelog");
    EXPECT_EQ(g.OponentName->text(), "Rhyno");
    EXPECT_TRUE(g.ActionUI->activeSelf());
    EXPECT_FALSE(g.BattleGroundDemo->activeSelf());
    EXPECT_TRUE(g.BattleGround->activeSelf());
    EXPECT_TRUE(cam().enabled());
    for (const char* k : kKeys) {
      if (std::string_view(k) == "Purple" || std::string_view(k) == "Rhyno") continue;
      GameObject& other = **g.RobotObjectFor(k);
      EXPECT_FALSE(other.activeSelf()) << k;
      EXPECT_EQ(other.tag, "Untagged") << k;
    }
    // The camera frames the two robots a second after it starts.
    ASSERT_TRUE(w.RunUntil([&] { return cam().targets.size() == 2; }, 60.0));
    EXPECT_EQ(cam().TargetTS1.get(), &purple.transform());
    EXPECT_EQ(cam().TargetTS2.get(), &rhyno.transform());
  }
}

TEST_F(MatchSetUpTest, KeysThatCannotMakeAMatchAreRefusedAndLeaveForTheMainMenu) {
  struct Case {
    const char* player;
    const char* opponent;
  };
  for (const Case& c : {Case{"", "Buster"}, Case{"iRobot", "Nobody"}, Case{"Buster", "Buster"},
                        Case{"irobot", "Buster"}}) {
    SCOPED_TRACE(std::string(c.player) + " vs " + c.opponent);
    Transcript::Get().Clear();
    World& w = Start({.player = c.player, .opponent = c.opponent});
    // Before the director has accepted keys, a fight set-up does nothing either.
    gm().GameSetUp();
    EXPECT_FALSE(w.FindWithTag("Player"));
    EXPECT_FALSE(w.FindWithTag("Oponent"));
    w.Frame();
    EXPECT_EQ(Lines("log", "back to the main menu"), 1);
    EXPECT_EQ(Lines("log", "GameSetUp refused"), 1);
    EXPECT_FALSE(w.FindWithTag("Player"));
    EXPECT_FALSE(w.FindWithTag("Oponent"));
    EXPECT_EQ(w.sceneName(), "MainMenu");
  }
}

TEST_F(MatchSetUpTest, CareerBarsFollowTheConditionHeldToItsRange) {
  struct Case {
    float condition;
    float bar;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Case& c : {Case{100, 1.25f}, Case{80, 1.0f}, Case{50, 0.625f}, Case{49.9f, 0.625f},
                        Case{20, 0.625f}, Case{150, 1.25f}, Case{-5, 0.625f}, Case{nan, 0.625f}}) {
    SCOPED_TRACE(c.condition);
    World& w = Start({.career = true, .condition = c.condition});
    w.Frame();
    EXPECT_FLOAT_EQ(gm().PlayerHealth->localScale.x, c.bar);
    EXPECT_FLOAT_EQ(gm().PlayerSTA->localScale.x, c.bar);
    EXPECT_FLOAT_EQ(gm().PlayerHealth->localScale.y, 0.1f);
    EXPECT_FLOAT_EQ(gm().MaxHealth, 1.25f);
    EXPECT_FLOAT_EQ(gm().CPUHealth->localScale.x, 1.25f);
  }
  // An exhibition keeps the scene's bars whatever the condition.
  World& w = Start({.career = false, .condition = 20});
  w.Frame();
  EXPECT_FLOAT_EQ(gm().PlayerHealth->localScale.x, 1.25f);
  EXPECT_FLOAT_EQ(gm().PlayerSTA->localScale.x, 1.25f);
}

TEST_F(MatchSetUpTest, DifficultyFromTheRecordWithUnknownTextsPlayedAsNormal) {
  struct Case {
    const char* text;
    const char* played;
    float amount;
    float multiplyer;
  };
  for (const Case& c : {Case{"Easy", "Easy", 3.2f, 1.5f}, Case{"Normal", "Normal", 4.2f, 1.65f},
                        Case{"Hard", "Hard", 5.2f, 1.8f}, Case{"hard", "Normal", 4.2f, 1.65f},
                        Case{"Brutal", "Normal", 4.2f, 1.65f}}) {
    SCOPED_TRACE(c.text);
    Transcript::Get().Clear();
    World& w = Start({.difficulty = c.text});
    w.Frame();
    EXPECT_EQ(gm().Difficaulty, c.played);
    EXPECT_EQ(gm().DifficaultyAmount, c.amount);
    EXPECT_EQ(gm().multiplyer, c.multiplyer);
    EXPECT_EQ(Lines("log", "unknown difficulty"), std::string(c.text) == c.played ? 0 : 1);
    ASSERT_TRUE(w.RunUntil([&] { return bool(gm().FinalPlayer); }, 60.0));
    w.Frame();  // the fighters' own start, at their first frame
    // The fighters copy the director's text, so they count the same difficulty.
    EXPECT_EQ(gm().FinalOponent->Difficaulty, c.played);
  }
  // A career match takes the upcoming fight's difficulty, an exhibition the overall setting.
  World& w = Start({.career = true});
  UserPref::control->UCFDifficaulty = "Hard";
  UserPref::control->OverallDifficalty = "Easy";
  w.Frame();
  EXPECT_EQ(gm().Difficaulty, "Hard");
}

TEST_F(MatchSetUpTest, NarrowScreensMoveTheHudHoldersAndWideOnesLeaveThem) {
  for (int width : {1920, 2160, 2400}) {  // ratios 1, 2 (exactly), 2.2
    SCOPED_TRACE(width);
    Screen::SetSize(width, 1080);
    World& w = Start();
    const float pbh = gm().PBH->localPosition.x;
    const float liveY = gm().LiveH->localPosition.y;
    w.Frame();
    const bool narrow = width / 1080 < 2;
    EXPECT_FLOAT_EQ(gm().PBH->localPosition.x, narrow ? 0.3f : pbh);
    EXPECT_FLOAT_EQ(gm().CPH->localPosition.x, narrow ? 0.3f : pbh);
    if (narrow) {
      EXPECT_FLOAT_EQ(gm().LiveH->localPosition.x, 1.641f);
      EXPECT_FLOAT_EQ(gm().JYHolder->localPosition.x, 0.1f);
      EXPECT_FLOAT_EQ(gm().Buttons->localPosition.x, -0.1f);
    }
    EXPECT_FLOAT_EQ(gm().LiveH->localPosition.y, liveY);  // only the x moves
  }
}

TEST_F(MatchSetUpTest, PlayerTextsAndTheClockAtTheStart) {
  struct Case {
    int wealth;
    float level;
    const char* shownWealth;
    const char* shownLevel;
  };
  for (const Case& c :
       {Case{0, 3, "", "3"}, Case{-5, 2.5f, "(@5)", "2.5"}, Case{12500, 7, "@12,500", "7"}}) {
    World& w = Start({.level = c.level});
    UserPref::control->UserWealth = c.wealth;
    UserPref::control->UserName = "Robo";
    w.Frame();
    EXPECT_EQ(gm().UserWealth1->text(), c.shownWealth);
    EXPECT_EQ(gm().LvLNum1->text(), c.shownLevel);
    EXPECT_EQ(gm().UserName1->text(), "Robo");
    EXPECT_EQ(gm().TimerText->text(), "1:45");
    EXPECT_EQ(gm().RoundTimer, 105.0f);
    EXPECT_TRUE(gm().SkipDemoButtonTouched);
  }
}

// The run's first cloud read, tried again, lands while the match is on: the copy it applies
// replaces the name, level and credits that the HUD shows.
TEST_F(MatchSetUpTest, ACloudCopyReadDuringTheMatchIsShownAtOnce) {
  World& w = Start({.level = 0});
  UserPref::control->UserName = "Robo";
  w.Frame();
  ASSERT_EQ(gm().LvLNum1->text(), "0");
  ASSERT_EQ(gm().UserWealth1->text(), "@12,500");
  UserPref donor;
  donor.UserName = "Kat";
  donor.UserLevel = 4;
  donor.UserWealth = 3300;
  ASSERT_NO_FATAL_FAILURE(test::LandCloudCopy(w, donor));
  w.Frame();
  EXPECT_EQ(gm().UserName1->text(), "Kat");
  EXPECT_EQ(gm().LvLNum1->text(), "4");
  EXPECT_EQ(gm().UserWealth1->text(), "@3,300");
}

TEST_F(MatchSetUpTest, EveryArenaBuildsAndOnlyTheLastCityRollsCredits) {
  for (const char* scene : {"TorontoStage", "CalgaryStage", "MontrealStage", "VancouverStage"}) {
    SCOPED_TRACE(scene);
    World& w = Start({.scene = scene});
    w.Frame();
    const bool credits = std::string_view(scene) == "VancouverStage";
    EXPECT_EQ(gm().HasCredits, credits);
    EXPECT_EQ(gm().SkipCreditsButtonTouched, credits);
    EXPECT_EQ(bool(gm().CreditsMusic), credits);
    if (credits) {
      EXPECT_TRUE(gm().CreditsMusic->ignoreListenerPause);
    }
    ASSERT_TRUE(w.RunUntil([&] { return gm().PlayTime; }, 60.0));
  }
}

// --- Scene data the fighters rely on ---------------------------------------------------------

TEST_F(MatchSetUpTest, RobotClipsCoverEveryNameAndTheirEventsNameFighterOperations) {
  const auto& set = scenes::RobotClipSet();
  std::set<std::string_view> names;
  for (const auto& c : set) names.insert(c->name);
  for (std::string_view n : fighter::kRobotClips) EXPECT_TRUE(names.count(n)) << n;
  for (std::string_view n : {"ERIdleLoop", "ERIdleLoop1", "ERGrabLoop", "KDsPart1"})
    EXPECT_TRUE(names.count(n)) << n;

  World& w = Start();
  w.Frame();
  GameObject& robot = *gm().iRobot;
  const iRobotController& irc = *robot.GetComponent<iRobotController>();
  const Animation& anim = *robot.GetComponent<Animation>();
  const ReplayTrigger* relay = robot.GetComponent<ReplayTrigger>();
  ASSERT_NE(relay, nullptr);
  EXPECT_EQ(anim.clipCount(), static_cast<int>(set.size()));
  for (const auto& c : set) {
    // One shared set: every robot holds the very same clips.
    EXPECT_EQ(anim.GetClip(c->name), c.get()) << c->name;
    for (const auto& e : c->events()) {
      // The slams' end goes to the robot's relay to the director; every other event to the fighter.
      const bool toRelay = e.op == "SetACZero";
      EXPECT_TRUE((toRelay ? relay->Ops() : irc.Ops())->Find(e.op)) << c->name << " calls " << e.op;
    }
    for (const auto& curve : c->curves())
      EXPECT_TRUE(robot.transform().Find(curve.path)) << c->name << " drives " << curve.path;
  }
  // The clips the robots' lists draw from exist.
  for (const auto* list :
       {&irc.RandomRightPunch, &irc.RandomLeftPunch, &irc.RandomRightPunchI, &irc.RandomLeftPunchI,
        &irc.RandomRightPunchII, &irc.PlayerIntro, &irc.OponentIntro}) {
    ASSERT_FALSE(list->empty());
    for (const auto& n : *list) EXPECT_TRUE(anim.GetClip(n)) << n;
  }
}

TEST_F(MatchSetUpTest, APunchReachesFromAnyDistanceTheBodiesAllowButNotAtRest) {
  using namespace scenes::arena;
  // Facing robots at centre distance d: a fist at local z is d - z from the other's centre and
  // is inside its hit box when that is under the hit box's half depth plus the fist's radius.
  const float reach = kHitBoxSize / 2 + kFistRadius;
  const float touching = kBodySize;  // bodies meet at this distance, never closer
  EXPECT_GT(touching - kFistRestZ, reach) << "a resting fist must stay out of the hit box";
  EXPECT_LT(touching - kFistReachZ, reach);
  const float furthest = kFistReachZ + reach;
  EXPECT_GT(furthest, touching + 1.0f) << "the robots punch before their bodies touch";
  EXPECT_GT(kStartSpread, furthest) << "the robots start out of reach";
  EXPECT_LT(kStartSpread / 2 + kBodySize / 2, kRingHalf) << "the start places lie in the ring";

  // The punch clips swing the fist of their hand to that reach, its drawn fist with it; no other
  // curve moves a collider.
  for (const auto& c : scenes::RobotClipSet()) {
    if (c->name != "RightPunch" && c->name != "LeftPunch") continue;
    const bool right = c->name == "RightPunch";
    int swings = 0;
    for (const AnimationCurve& curve : c->curves()) {
      if (curve.property != CurveProperty::LocalPositionZ) continue;
      if (curve.path != (right ? "RightFist" : "LeftFist") &&
          curve.path != (right ? "Body/Pose/Torso/RightHand" : "Body/Pose/Torso/LeftHand"))
        continue;
      ++swings;
      EXPECT_FLOAT_EQ(curve.Evaluate(fighter::kPunchReach * c->length), kFistReachZ);
      EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), kFistRestZ);
    }
    EXPECT_EQ(swings, 2) << c->name;
    // (The carry point poses a held robot's drawn body only.)
    for (const AnimationCurve& curve : c->curves())
      EXPECT_TRUE(curve.path == "RightFist" || curve.path == "LeftFist" ||
                  curve.path.rfind("Body/Pose", 0) == 0 || curve.path == "Carry")
          << c->name << " " << curve.path;
  }

  // The walls are solid, tagged, and the robots carry bodies the walls push back.
  World& w = Start();
  w.Frame();
  int walls = 0;
  for (GameObject* go : w.FindGameObjectsWithTag("Walls")) {
    (void)go;
    ++walls;
  }
  EXPECT_EQ(walls, 0);  // the fight set is switched on by the fight set-up
  ASSERT_TRUE(w.RunUntil([&] { return gm().BattleGround->activeSelf(); }, 60.0));
  for (GameObject* go : w.FindGameObjectsWithTag("Walls")) {
    ++walls;
    const BoxCollider* b = go->GetComponent<BoxCollider>();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->isTrigger);
  }
  EXPECT_EQ(walls, 4);
}

}  // namespace
}  // namespace krl
