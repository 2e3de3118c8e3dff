// Whole career matches on the real arena, from the entrance show to the load of the main menu:
// a win on points over four rounds and a loss by knock-out, with the player record's fields that
// the end of the match writes read afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ArenaFixture.h"
#include "core/InputManager.h"
#include "match/PuaseMenu.h"
#include "match/kernel/Rounds.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Routine.h"
#include "platform/input/InputSystem.h"
#include "platform/media/AudioListener.h"
#include "platform/media/Camera.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"
#include "support/WalkUpAndPunch.h"

namespace krl {
namespace {

// Each physics step while fighting is live: the computer stands still, and both health bars stay
// off the knock-out level, so the player's punches win every round on points.
class PointsPin : public Component {
 public:
  Ref<GameManager> gm;
  void Start() override { StartRoutine(Pin(), "Pin"); }
  Routine Pin() {
    for (;;) {
      co_await NextFixedStep();
      if (!gm || !gm->PlayTime) continue;
      if (gm->FinalOponent) gm->FinalOponent->Playable = false;
      for (Transform* bar : {gm->PlayerHealth.get(), gm->CPUHealth.get()})
        if (bar && bar->localScale.x < 0.5f) bar->localScale.SetX(0.5f);
    }
  }
};

class MatchScenario : public ArenaTest {
 protected:
  struct Played {
    int rounds = 0;          // rounds that went live
    int roundStartCues = 0;  // the HUD's cue reached the director with play stopped
    int resultsSkipped = 0;
    bool reachedMenu = false;
  };

  // Career match against "Buster" in Toronto, with an unlock pending for the record to take.
  World& StartCareer(float condition) {
    World& w = Start({.player = "iRobot",
                      .opponent = "Buster",
                      .difficulty = "Normal",
                      .career = true,
                      .condition = condition});
    UserPref& r = *UserPref::control;
    r.MatchIsDone = false;
    r.MCWin = false;
    r.BusterUnlocked = false;
    r.UpcomingFighter = "Buster";
    r.UCFCityName = "Calgary";
    r.CalgaryUnlocked = false;
    r.UCFEntryFee = 500;
    return w;
  }

  // Index of the first transcript entry of that kind whose text starts with `text`; -1 if none.
  static long FirstLine(const std::string& kind, const std::string& text) {
    const auto& e = Transcript::Get().Entries();
    for (size_t i = 0; i < e.size(); ++i)
      if (e[i].kind == kind && e[i].text.rfind(text, 0) == 0) return static_cast<long>(i);
    return -1;
  }

  ScreenPoint PixelOf(const BoxCollider& c) {
    const Vec3 p = gm().Cam->View().WorldToScreenPoint(c.worldCenter());
    return {p.x, p.y};
  }

  // Plays to the main menu: `step` runs each frame while fighting is live; the results panel is
  // skipped by a tap on its button as soon as it allows.
  template <class Step>
  Played Play(Step step, double limit = 900.0) {
    World& w = world();
    Played p;
    bool wasLive = false;
    while (w.time.realTime < limit) {
      if (w.sceneName() == "MainMenu") {
        p.reachedMenu = true;
        break;
      }
      GameManager* g = w.sceneName() == "MainMenu" ? nullptr : &gm();
      if (g && g->PlayTime && !wasLive) ++p.rounds;
      if (g) wasLive = g->PlayTime;
      if (g && g->PlayTime) step(*g);
      if (g && g->CanSkipResults && !g->PlayTime) {
        InputSystem::Get().TapTouch(PixelOf(*g->SRButton));
        ++p.resultsSkipped;
      }
      w.Frame();
    }
    p.roundStartCues = Lines("clip", "GamePlayMenu GPFadeIn");
    return p;
  }
};

TEST_F(MatchScenario, AWinOnPointsOverFourRoundsWritesTheCareerRecord) {
  World& w = StartCareer(80.0f);
  w.Build([&] { w.CreateObject("PointsPin").AddComponent<PointsPin>().gm = &gm(); });
  // The player walks up and punches whenever it stands idle in reach.
  test::WalkUpAndPunch player;
  const Played p = Play([&](GameManager& g) { player.Step(w, *g.FinalPlayer, *g.FinalOponent); });
  ASSERT_TRUE(p.reachedMenu);
  EXPECT_EQ(p.rounds, 4);
  EXPECT_EQ(p.roundStartCues, 4);  // one cue a round: the fight transitions and the results skips
  EXPECT_EQ(p.resultsSkipped, 4);
  // Four rounds on points: the total heading, no knock-out.
  EXPECT_GE(Lines("text", "Round: Final"), 1);
  EXPECT_EQ(Lines("knockout", "Buster is knocked out"), 0);
  // The between-rounds loop starts with the first results (and again with the later ones), the
  // transition's music with each fight transition: round 1's and round 3's.
  const long results = FirstLine("clip", "ResultPannelNew ResultPannel");
  const long loop = FirstLine("sound", "MusicLoopHolder MusicLoop");
  ASSERT_GE(results, 0);
  EXPECT_GT(loop, results);
  EXPECT_EQ(Lines("sound", "MusicLoopHolder MusicLoop"), 3);
  EXPECT_EQ(Lines("sound", "MusicACGroup MusicAC"), 2);
  EXPECT_GT(FirstLine("sound", "MusicACGroup MusicAC"), -1);

  const UserPref& r = *UserPref::control;
  EXPECT_TRUE(r.MatchIsDone);
  EXPECT_TRUE(r.MCWin);
  EXPECT_GT(r.UserCurrentPH, 0.0f);
  EXPECT_LE(r.UserCurrentPH, 100.0f);
  // The unlocks pending for this fight are taken and the fight's offer cleared.
  EXPECT_TRUE(r.BusterUnlocked);
  EXPECT_TRUE(r.CalgaryUnlocked);
  EXPECT_EQ(r.UpcomingFighter, "");
  EXPECT_EQ(r.UCFEntryFee, 0);
}

TEST_F(MatchScenario, ALossByKnockOutEndsTheMatchInItsRoundAndWritesTheCareerRecord) {
  World& w = StartCareer(100.0f);
  // The player's robot stands still and worn down until the computer finishes it.
  const Played p = Play([&](GameManager& g) {
    g.FinalPlayer->Playable = false;
    if (g.PlayerHealth->localScale.x > 0.3f) g.PlayerHealth->localScale.SetX(0.3f);
  });
  ASSERT_TRUE(p.reachedMenu);
  // The knock-out ends the match in its round: that round's results lead to the menu.
  EXPECT_LT(p.rounds, 4);
  EXPECT_EQ(p.resultsSkipped, p.rounds);
  EXPECT_EQ(p.roundStartCues, p.rounds);
  EXPECT_EQ(Lines("text", "Round: Buster Won By KO"), 1);
  EXPECT_EQ(Lines("text", "Round: Final"), 0);
  EXPECT_EQ(Lines("clip", "iRobotIdle LoseAnimKD"), 1);
  EXPECT_EQ(w.sceneName(), "MainMenu");

  const UserPref& r = *UserPref::control;
  EXPECT_TRUE(r.MatchIsDone);
  EXPECT_FALSE(r.MCWin);
  // The condition is what is left of the player's health: the knock-out level or below.
  EXPECT_LT(r.UserCurrentPH, 30.0f);
  EXPECT_TRUE(r.BusterUnlocked);  // the offer's unlocks are taken win or lose
  EXPECT_EQ(r.UpcomingFighter, "");
}

// The computer's slam ends with the player at the knock-out level: the director knocks it out as
// the slam ends (the fighter's own later judgement never runs), puts it down at its slam marker to
// fall, and the match ends in its round by knock-out.
TEST_F(MatchScenario, ASlamThatEndsAtTheKnockOutLevelIsAKnockOutThroughTheDirector) {
  StartCareer(100.0f);
  const Played p = Play([&](GameManager& g) {
    iRobotController& P = *g.FinalPlayer;
    P.Playable = false;
    // Worn down, but never at the knock-out level before a slam of the computer's has it held.
    const float health = g.PlayerHealth->localScale.x;
    g.PlayerHealth->localScale.SetX(P.BeenGrabed ? 0.2f : std::max(health, 0.3f));
  });
  // The knock-out line is written once, at the slam's end, by the director.
  EXPECT_EQ(Lines("knockout", "iRobot is knocked out at the slam's end"), 1);
  EXPECT_EQ(Lines("knockout", "is knocked out"), 1);
  const long slam = FirstLine("slam", "Buster AiSlam");
  const long ko = FirstLine("knockout", "iRobot is knocked out");
  ASSERT_GE(slam, 0);
  EXPECT_GT(ko, slam);
  // Put down at its marker, the player falls; the holder's clip stopped with the hold.
  const auto& e = Transcript::Get().Entries();
  bool falls = false;
  for (long i = slam; i < static_cast<long>(e.size()) && e[i].frame <= e[ko].frame; ++i)
    falls |= e[i].kind == "clip" && e[i].text == "iRobot KDStage1";
  EXPECT_TRUE(falls);
  ASSERT_TRUE(p.reachedMenu);
  // That round's results lead to the menu: no round on points follows the knock-out.
  EXPECT_EQ(p.resultsSkipped, p.rounds);
  EXPECT_EQ(Lines("text", "Round: Buster Won By KO"), 1);
  EXPECT_EQ(Lines("text", "Round: Final"), 0);
  EXPECT_FALSE(UserPref::control->MCWin);
}

// Four rounds in which neither robot lands a blow: the totals tie, the panel shows the tie, and
// the director's toss adds the point that decides the match to one side, which wins it and gets
// the toss's winner mark.
TEST_F(MatchScenario, ATiedMatchIsDecidedByTheTossThroughTheDirector) {
  World& w = Start();
  GameManager* decided = nullptr;
  while (w.time.realTime < 900.0 && w.sceneName() != "MainMenu") {
    GameManager& g = gm();
    if (g.PlayTime) {
      g.FinalPlayer->Playable = false;
      g.FinalOponent->Playable = false;
    }
    if (GameManagerTestAccess::EndResultDone(g)) {
      decided = &g;
      break;
    }
    if (g.CanSkipResults && !g.PlayTime) InputSystem::Get().TapTouch(PixelOf(*g.SRButton));
    w.Frame();
  }
  ASSERT_NE(decided, nullptr) << "the match was never decided";
  const GameManager& g = *decided;
  EXPECT_EQ(g.RoundCounter, 4);
  EXPECT_FALSE(g.WonByKD);
  EXPECT_EQ(Lines("text", "Round: Final"), 1);
  EXPECT_GE(Lines("text", "LTotal: 0"), 1);
  EXPECT_GE(Lines("text", "RTotal: 0"), 1);
  // The toss's point went to exactly one side, and that side won.
  EXPECT_EQ(g.FthRoundTotalP + g.FthRoundTotalO, 1);
  EXPECT_EQ(GameManagerTestAccess::PlayerWonTheRound(g), g.FthRoundTotalP == 1);
  EXPECT_EQ(Lines("text", "WinnerMark: WON ON THE TOSS"), 1);
  EXPECT_EQ(Lines("text", "WinnerMark: WINNER"), 0);
}

// The entrance show on the real arena in both orders: each robot walks in on its own entrance
// clip, the first one's studio robot idles while the second enters, the versus clip ends the show
// and round 1 goes live once, after one round-start cue.
TEST_F(MatchScenario, TheEntranceShowPlaysInEitherOrderAndOpensRoundOne) {
  for (const bool opponentFirst : {false, true}) {
    SCOPED_TRACE(opponentFirst);
    // The director draws the order at its start: the first seed that gives this order.
    for (std::uint64_t seed = 1; seed < 40; ++seed) {
      Transcript::Get().Clear();
      Random::Seed(seed);
      Start();
      world().Frame();
      if (gm().RnadomEntrance == opponentFirst) break;
    }
    World& w = world();
    GameManager& g = gm();
    ASSERT_EQ(g.RnadomEntrance, opponentFirst);
    RunUntilLive();
    const long first = FirstLine(
        "clip", opponentFirst ? "BusterDemo BusterEntrance" : "iRobotDemo iRobotEntrance");
    const long studio = FirstLine("clip", opponentFirst ? "BusterIdle Idle" : "iRobotIdle Idle");
    const long second = FirstLine(
        "clip", opponentFirst ? "iRobotDemo iRobotEntrance" : "BusterDemo BusterEntrance");
    const long versus = FirstLine("clip", "VSTransition VSTransition");
    EXPECT_GE(first, 0);
    EXPECT_GT(studio, first);
    EXPECT_GT(second, studio);
    EXPECT_GT(versus, second);
    EXPECT_EQ(Lines("clip", "FightTransition FightTransition"), 1);
    EXPECT_EQ(Lines("clip", "GamePlayMenu GPFadeIn"), 1);
    EXPECT_EQ(g.RoundCounter, 1);
    // The show's robots are gone once the fight starts.
    for (const char* key : {"iRobot", "Buster"}) {
      EXPECT_FALSE(w.Find(std::string(key) + "Demo")) << key;
      EXPECT_FALSE(w.Find(std::string(key) + "Idle")) << key;
    }
  }
}

// A round that ends with a slam in it shows its replay: frozen at first, then at full speed
// until the equalizer's first strike slows it to 0.3 for the rest of it; the slow motion ends
// with the replay.
TEST_F(MatchScenario, TheReplayOfTheRoundsSlamRunsFrozenThenSlowedByTheEqualizer) {
  World& w = Start();
  RunUntilLive();
  GameManager& g = gm();
  g.RoundTimer = 30.0f;  // a short round, in which the computer only holds and slams
  g.FinalPlayer->Playable = false;
  ASSERT_TRUE(w.RunUntil(
      [&] {
        if (g.FinalOponent->PlayerInRange) g.FinalOponent->RandomAttackValue = 0;
        return g.EndOfRound;
      },
      40.0));
  ASSERT_FALSE(g.FinalOponent->LastSlamName.empty()) << "no slam in the round";
  ASSERT_TRUE(w.RunUntil([&] { return g.ReplayTime; }, 20.0));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  bool full = false, slowed = false;
  ASSERT_TRUE(w.RunUntil(
      [&] {
        full = full || Time::timeScale() == 1.0f;
        slowed = full && Time::timeScale() == 0.3f;
        return slowed;
      },
      5.0));
  EXPECT_EQ(Lines("clip", "ReplayPannel ReplayPannel"), 1);

  // The slow motion ends with the replay: the results come at normal speed, the equalizer's later
  // strikes slow nothing, and the next round runs at full speed.
  ASSERT_TRUE(w.RunUntil([&] { return !g.ReplayTime; }, 5.0));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  const std::string slam = g.FinalOponent->LastSlamName;
  EXPECT_FALSE(g.FinalOponent->anim->IsPlaying(slam)) << "the replayed slam stops with the replay";
  ASSERT_TRUE(w.RunUntil(
      [&] {
        EXPECT_EQ(Time::timeScale(), 1.0f);
        return g.CanSkipResults;
      },
      20.0));
  InputSystem::Get().TapKey(InputManager::GM->select());
  ASSERT_TRUE(w.RunUntil([&] { return g.PlayTime; }, 20.0));
  EXPECT_EQ(g.RoundCounter, 2);
  const double live = w.time.realTime;
  ASSERT_TRUE(w.RunUntil(
      [&] {
        EXPECT_EQ(Time::timeScale(), 1.0f);
        return w.time.realTime - live > 6.0;
      },
      7.0));
}

// The finals' last fight won in the arena of the finals: the champion's scene, then the credits
// roll, whose own end returns to the main menu once.
TEST_F(MatchScenario, WinningTheFinalsPlaysTheChampionsSceneAndTheCreditsToTheMenu) {
  World& w = Start({.player = "iRobot",
                    .opponent = "Buster",
                    .difficulty = "Normal",
                    .career = true,
                    .scene = "VancouverStage"});
  UserPref& r = *UserPref::control;
  r.ContractName = "KRL Finals";
  r.ContractGoalDone = 1;
  w.Build([&] { w.CreateObject("PointsPin").AddComponent<PointsPin>().gm = &gm(); });
  test::WalkUpAndPunch player;
  const Played p = Play([&](GameManager& g) { player.Step(w, *g.FinalPlayer, *g.FinalOponent); });
  ASSERT_TRUE(p.reachedMenu);
  EXPECT_EQ(p.rounds, 4);
  EXPECT_TRUE(r.MCWin);
  EXPECT_TRUE(r.ShowEndingNotification);
  EXPECT_EQ(Lines("clip", "iRobotIdle iRobotWinChamp"), 1);
  EXPECT_EQ(Lines("clip", "Credits CreditsRoll"), 1);
  EXPECT_EQ(Lines("sound", "CreditsMusic CreditsMusic"), 1);  // the roll is not silent
  EXPECT_EQ(Transcript::Get().Count("scene", "loaded MainMenu"), 1);
}

// The pause panel on the arena's HUD camera, by taps: the pause button, the try-again row and
// the question's accept. The match starts again from round 1, and the panel's closing clip gives
// the round-start cue that makes it live.
TEST_F(MatchScenario, ARetryFromThePausePanelStartsRoundOneAgainAndItsCueMakesItLive) {
  World& w = Start();
  RunUntilLive();
  GameManager& g = gm();
  PuaseMenu& pm = *g.PauseMenu->gameObject().GetComponent<PuaseMenu>();
  w.RunFor(5.0);
  g.iROPoints = 40;
  const int cues = Lines("clip", "GamePlayMenu GPFadeIn");

  InputSystem::Get().TapTouch(PixelOf(*g.PauseButton));
  w.Frame();
  ASSERT_TRUE(g.Paused);
  ASSERT_TRUE(w.RunUntil([&] { return pm.Available; }, 3.0));  // real time, game time frozen
  InputSystem::Get().TapTouch(PixelOf(*pm.B2Button));
  w.RunFrames(2);
  ASSERT_TRUE(pm.AtQuestion);
  InputSystem::Get().TapTouch(PixelOf(*pm.AcceptButton));
  w.RunFrames(2);
  ASSERT_FALSE(pm.Available);

  ASSERT_TRUE(w.RunUntil([&] { return g.PlayTime; }, 5.0));
  EXPECT_EQ(Lines("clip", "GamePlayMenu GPFadeIn"), cues + 1);
  EXPECT_EQ(g.RoundCounter, 1);
  EXPECT_EQ(g.RoundText->text(), "1st");
  EXPECT_EQ(g.iROPoints, 0);
  EXPECT_FALSE(g.Paused);
  w.RunFor(1.0);
  EXPECT_TRUE(g.FinalPlayer->Playable);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// Leaving from the pause panel in a run with no loading screen (`krl run --scene`): the main menu
// starts with time running and the listener's pause released, as the loading screen would leave
// them.
TEST_F(MatchScenario, LeavingFromThePauseWithoutALoadingScreenLeavesTimeRunning) {
  World& w = Start();
  RunUntilLive();
  GameManager& g = gm();
  PuaseMenu& pm = *g.PauseMenu->gameObject().GetComponent<PuaseMenu>();
  InputSystem::Get().TapTouch(PixelOf(*g.PauseButton));
  w.Frame();
  ASSERT_TRUE(g.Paused);
  ASSERT_EQ(Time::timeScale(), 0.0f);
  ASSERT_TRUE(w.RunUntil([&] { return pm.Available; }, 3.0));
  InputSystem::Get().TapTouch(PixelOf(*pm.B3Button));
  w.RunFrames(2);
  ASSERT_TRUE(pm.AtQuestion);
  InputSystem::Get().TapTouch(PixelOf(*pm.AcceptButton));
  ASSERT_TRUE(w.RunUntil([&] { return w.sceneName() == "MainMenu"; }, 3.0));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(AudioListener::pause());
  const double before = w.time.time;
  w.RunFor(1.0);
  EXPECT_GT(w.time.time, before + 0.9);
}

}  // namespace
}  // namespace krl
