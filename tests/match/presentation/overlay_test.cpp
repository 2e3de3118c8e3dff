// The transition overlay: its relays, the fight transition by round counter with its music, the
// fighters set up once per scene, the volume fade's return, and the name plates.
#include <gtest/gtest.h>

#include "PresentationWorld.h"

namespace krl::presentationtest {
namespace {

using Overlay = PresentationWorld;

TEST_F(Overlay, TheRoundFlowEventsReachTheDirectorByName) {
  w.Frame();
  struct Relay {
    const char* event;
    const char* op;
  };
  // Event and operation names often differ, so a rename on either side shows up here:
  // "EndOfRound", for example, must arrive at the director as "EndRoundP1".
  constexpr Relay kRelays[] = {
      {"EndWinLose", "WinMethod"},        {"EndOfRound", "EndRoundP1"},
      {"StartNewRound", "StartNewRound"}, {"Replay", "ReplayMethod"},
      {"CalculateScore", "RoundScores"},  {"StartAC", "StartAC"},
  };
  for (const Relay& r : kRelays) {
    // Emptied for each row, so the comparison below sees only what this one event caused.
    // Comparing the whole list also rejects a second call or an additional operation, not just a
    // missing one.
    spy->calls.clear();
    // As a clip event calls it: on the overlay object, by name.
    versus->gameObject().SendMessage(r.event);
    EXPECT_EQ(spy->calls, std::vector<std::string>{r.op}) << r.event;
  }
}

TEST_F(Overlay, ThePresentationEventsSetTheDirectorsFlagsTheTimeScaleAndTheCameras) {
  w.Frame();
  versus->SkipResults();
  EXPECT_TRUE(gm->CanSkipResults);

  // Both values start opposite to what is expected, so the single call has to change the time
  // scale and the camera's flag for the checks to pass.
  w.SetTimeScale(0.0f);
  ct->DoTimeScale = false;
  versus->CTTimeScaleOne();
  EXPECT_EQ(w.time.timeScale, 1.0f);
  EXPECT_TRUE(ct->DoTimeScale);

  versus->ReplayIconIn();
  EXPECT_EQ(gm->ReplayIcon->currentStateName(), "ReplayIcon");
  EXPECT_TRUE(gm->ReplayIconDone);

  versus->AudioOut();
  EXPECT_TRUE(LoadingManager::GMLoad->AudioOut);

  fightOverlay->StartTheGame();
  EXPECT_FALSE(thisCamera->activeSelf());
  EXPECT_TRUE(fightOverlay->GamePlayCameraAnim->IsPlaying("StartTheGame"));
  EXPECT_TRUE(Named("GPTrack")->activeSelf());  // the music director's gameplay track
}

// Three states of SDBlack are covered in turn: not set, set and showing, set and already hidden.
// AudioOut is raised again before the second call because the first one has cleared it.
TEST_F(Overlay, AudioInBringsTheVolumeBackAndTakesTheBlackScreenDownIfItShows) {
  GameObject& black = w.CreateObject("SDBlack");
  w.Frame();
  LoadingManager::GMLoad->AudioOut = true;
  skipOverlay->AudioIn();  // no black screen set
  EXPECT_FALSE(LoadingManager::GMLoad->AudioOut);
  EXPECT_TRUE(sm->Initializer);

  skipOverlay->SDBlack = &black;
  LoadingManager::GMLoad->AudioOut = true;
  skipOverlay->AudioIn();
  EXPECT_FALSE(LoadingManager::GMLoad->AudioOut);
  EXPECT_FALSE(black.activeSelf());
  skipOverlay->AudioIn();  // already hidden
  EXPECT_FALSE(black.activeSelf());
}

// --- The fight transition ---------------------------------------------------------------------

struct CounterCase {
  int counter;
  // True when this counter must lead to exactly one "GameSetUp" call; otherwise none is allowed.
  bool setsUp;
  // True when the result panel must enter "ResultPannelOut"; otherwise its state name must still
  // be empty.
  bool panelOut;
};

class FightTransition : public PresentationWorld,
                        public ::testing::WithParamInterface<CounterCase> {};

// ShowAd only starts a wait. The checks at 1.9 s and 2.1 s bracket its end: before it the old
// music still plays and nobody is set up, after it the whole switch has happened.
TEST_P(FightTransition, ByTheRoundCounterItSetsUpTheFightersAndSwapsTheMusic) {
  const CounterCase c = GetParam();
  GameObject& pbs = w.CreateObject("PBS");
  versus->PBS = &pbs;
  w.Frame();
  gm->RoundCounter = c.counter;
  // Started here so that there is something to stop: counter 0 must end this animation, while the
  // other counters must leave it running.
  gm->VsTransitionAnim->Play("VSTransition");
  Demo("Blue").SetActive(true);  // a show robot still in, for the show's end before round 1

  versus->ShowAd();
  // Checked before any time runs, so at counter 0 the show robot has to leave inside ShowAd
  // itself, not when the wait ends. At the other counters it stays.
  EXPECT_EQ(ActiveEntranceRobots().empty(), c.counter == 0);
  // Scripted after ShowAd has returned, so the draw has to be made later, when the wait ends. The
  // 0.1 s tolerance below leaves room for the music that has already played since then.
  Random::ScriptInt(7);  // the transition music's start
  w.RunFor(1.9);
  EXPECT_EQ(spy->Count("GameSetUp"), 0);
  EXPECT_TRUE(Named("MusicLoopHolder")->activeSelf());
  w.RunFor(0.2);

  EXPECT_EQ(spy->Count("GameSetUp"), c.setsUp ? 1 : 0);
  EXPECT_EQ(gm->VsTransitionAnim->IsPlaying(), c.counter != 0);
  // The panel does not follow the set-up: counters 0 and 2 both send it out, but only 0 sets up
  // the fighters.
  EXPECT_EQ(resultPanel->currentStateName(), c.panelOut ? "ResultPannelOut" : "");
  EXPECT_FALSE(Named("MusicLoopHolder")->activeSelf());
  EXPECT_TRUE(Named("MusicACGroup")->activeSelf());
  EXPECT_NEAR(gm->MusicAC->time(), 7.0f, 0.1f);
  EXPECT_TRUE(sm->Initializer);
  EXPECT_TRUE(fightAnim->IsPlaying("FightTransition"));
  EXPECT_FALSE(pbs.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Counters, FightTransition,
                         ::testing::Values(CounterCase{0, true, true}, CounterCase{1, false, false},
                                           CounterCase{2, false, true},
                                           CounterCase{3, false, false},
                                           CounterCase{4, false, false}),
                         [](const auto& info) {
                           // Gives names such as "Counter0". The test framework needs them unique
                           // and limited to letters, digits and underscores.
                           return "Counter" + std::to_string(info.param.counter);
                         });

TEST_F(Overlay, TheFightersAreSetUpOncePerSceneHoweverManyTransitionsAskBeforeRoundOne) {
  w.Frame();
  // The fight clip's own events draw a gameplay track; only the transitions draw here.
  versus->FightTransition = skipOverlay->FightTransition = nullptr;
  // Two "ShowAd" events 1 s apart on one overlay, and a third on another one: three fight
  // transitions, one set-up.
  Random::ScriptInt(3);
  // The requests come at 0, 1.0 and 1.5 s and each waits about 2 s, so they end near 2.0, 3.0 and
  // 3.5 s. The checks follow at 2.05, 3.05 and 3.55 s and find the music at 3, 5 and 9 s: each
  // transition restarts it with its own draw, although only the first sets up the fighters.
  versus->ShowAd();
  w.RunFor(1.0);
  Random::ScriptInt(5);
  versus->ShowAd();
  w.RunFor(0.5);
  Random::ScriptInt(9);
  skipOverlay->ShowAd();
  w.RunFor(0.55);
  EXPECT_EQ(spy->Count("GameSetUp"), 1);
  EXPECT_NEAR(gm->MusicAC->time(), 3.0f, 0.1f);
  w.RunFor(1.0);
  EXPECT_NEAR(gm->MusicAC->time(), 5.0f, 0.1f);
  w.RunFor(0.5);
  EXPECT_NEAR(gm->MusicAC->time(), 9.0f, 0.1f);
  EXPECT_EQ(spy->Count("GameSetUp"), 1);
  EXPECT_TRUE(versus->FightersSetUp());
  // This overlay's own request came too late to set anyone up, yet it reports true, because the
  // answer holds for the scene and not for one overlay. The two log lines below come from the two
  // late requests.
  EXPECT_TRUE(skipOverlay->FightersSetUp());
  EXPECT_EQ(Lines("log", "the fighters are already set up in this scene"), 2);
}

TEST_F(Overlay, WhileTheGameIsPausedTheWaitBeforeTheFightTransitionDoesNotPass) {
  w.Frame();
  versus->ShowAd();
  w.SetTimeScale(0.0f);
  // RunFor counts real seconds, so these five add nothing to a wait measured in game time. Nearly
  // the full 2 s are still due once the scale is back at 1.
  w.RunFor(5.0);
  EXPECT_EQ(spy->Count("GameSetUp"), 0);
  w.SetTimeScale(1.0f);
  w.RunFor(2.1);
  EXPECT_EQ(spy->Count("GameSetUp"), 1);
}

TEST_F(Overlay, ATransitionMusicTooShortForTheDrawnSecondStartsAtItsLastWholeSecond) {
  w.Frame();
  gm->MusicAC->playOnAwake = false;  // the play head stays where the transition puts it
  // Any counter but 0 keeps the fighters' set-up out of this loop, which runs a transition for
  // every row.
  gm->RoundCounter = 1;
  versus->FightTransition = nullptr;  // its events draw a gameplay track
  struct Case {
    float length;
    int drawn;
    float start;
  };
  // A draw below the length is used as it is; otherwise the start is the last whole second before
  // the end. A 10 s clip with 12 drawn starts at 9, a 9.5 s clip with 13 drawn also at 9, and a
  // 0.5 s clip at 0.
  constexpr Case kCases[] = {{20.0f, 13, 13.0f}, {14.0f, 13, 13.0f}, {10.0f, 12, 9.0f},
                             {10.0f, 9, 9.0f},   {10.0f, 4, 4.0f},   {9.5f, 13, 9.0f},
                             {0.5f, 6, 0.0f}};
  for (const Case& c : kCases) {
    gm->MusicAC->clip = AudioClip::Create("MusicAC", c.length);
    // Without this reset a start left over from the previous row could satisfy the next one, as
    // rows three and four both expect 9.
    gm->MusicAC->SetTime(0.0f);
    Random::ScriptInt(c.drawn);
    versus->ShowAd();
    w.RunFor(2.05);
    EXPECT_FLOAT_EQ(gm->MusicAC->time(), c.start) << c.length << " s, drawn " << c.drawn;
  }
  // One line for each shortened start, which are the draws 12, 13 and 6 against 10, 9.5 and 0.5 s.
  // A draw that fits logs nothing, even when it is the last whole second.
  EXPECT_EQ(Lines("log", "the transition music is"), 3);
}

// --- Name plates ------------------------------------------------------------------------------

struct PlateCase {
  // Becomes part of the test's name, so it may hold no spaces or punctuation.
  const char* name;
  std::string left, right;
  bool hasPic;
  // Compared as an ordered list. The order is that of the helper and not left before right: with
  // Soman left and Blue right, Blue still comes first.
  std::vector<std::string> plates;    // shown afterwards
  std::vector<std::string> pictures;  // shown afterwards
};

class NamePlates : public PresentationWorld, public ::testing::WithParamInterface<PlateCase> {};

TEST_P(NamePlates, PlayerLeftOpponentRightOthersGo) {
  const PlateCase c = GetParam();
  w.Frame();
  gm->iRobotOne = c.left;
  gm->iRobotTwo = c.right;
  overlay->HasPic = c.hasPic;
  // Every plate and picture shows before, the pictures of Blue and Soman are off.
  Pic("Blue").SetActive(false);
  // With these two off and the rest on, the cases can tell a picture that was switched on from one
  // that was left alone.
  Pic("Soman").SetActive(false);
  overlay->NameChanger();
  EXPECT_EQ(ShownPlates(), c.plates);
  EXPECT_EQ(ShownPictures(), c.pictures);
  // Exact comparison is intended: a placed object takes over the anchor's position and scale
  // unchanged.
  auto at = [](GameObject& go, const Ref<Transform>& anchor) {
    return go.transform().localPosition == anchor->localPosition &&
           go.transform().localScale == anchor->localScale;
  };
  // A left name that is no key stops the whole change, so nothing is checked for the right one
  // either. With "irobot" against "Rhyno" all plates stay on although "Rhyno" is a key.
  if (TransitionScreen::PlateOf(c.left)) {
    EXPECT_TRUE(at(Name(c.left), overlay->LeftPos));
    EXPECT_EQ(at(Pic(c.left), overlay->PicLeftPos), c.hasPic);
    // One plate cannot stand in two places. When both names are equal, the left position wins and
    // the right one stays unused.
    if (c.right != c.left && TransitionScreen::PlateOf(c.right)) {
      EXPECT_TRUE(at(Name(c.right), overlay->RightPos));
      EXPECT_EQ(at(Pic(c.right), overlay->PicRightPos), c.hasPic);
    }
  }
  for (const auto& k : kKeys) EXPECT_FALSE(at(Name(k), overlay->RightPos) && k != c.right) << k;
  // Called again with the same keys: the same screen.
  overlay->NameChanger();
  EXPECT_EQ(ShownPlates(), c.plates);
}

const std::vector<std::string> kAllButBlueAndSoman = {
    "Purple", "White", "iRobot", "Buster", "Sonic", "Shawo", "Piret", "Rebel", "Rhyno"};

INSTANTIATE_TEST_SUITE_P(
    Cases, NamePlates,
    ::testing::Values(
        PlateCase{"BothKeysWithPictures",
                  "iRobot",
                  "Rhyno",
                  true,
                  {"iRobot", "Rhyno"},
                  kAllButBlueAndSoman},
        PlateCase{"PicturesNeitherShownNorHidden",
                  "iRobot",
                  "Blue",
                  false,
                  {"iRobot", "Blue"},
                  kAllButBlueAndSoman},
        PlateCase{"PicturesOfHiddenOnesShown", "Soman", "Blue", true, {"Blue", "Soman"}, kKeys},
        PlateCase{"TheSameKeyTwice", "Purple", "Purple", true, {"Purple"}, kAllButBlueAndSoman},
        PlateCase{"OpponentNoKey", "White", "Pelog", true, {"White"}, kAllButBlueAndSoman},
        PlateCase{"KeysAreCaseSensitive", "irobot", "Rhyno", true, kKeys, kAllButBlueAndSoman}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Overlay, OnAScoreScreenTheRoundsScoreIsTakenBeforeAnyPlateMoves) {
  w.Frame();
  versus->HasScore = true;
  bool platesUntouched = false;
  // Runs in the middle of NameChanger, at the moment the score is requested. A check after the
  // call could not show whether the plates moved before or after that step.
  spy->onCall = [&](std::string_view op) {
    if (op == "RoundScores")
      platesUntouched = ShownPlates().size() == kKeys.size() &&
                        !(Named("VSTransitioniRobotName")->transform().localPosition ==
                          versus->LeftPos->localPosition);
  };
  versus->NameChanger();
  EXPECT_EQ(spy->calls, std::vector<std::string>{"RoundScores"});
  EXPECT_TRUE(platesUntouched);
  // With the player's robot no key, the score step still runs and no plate changes.
  spy->calls.clear();
  gm->iRobotOne = "Nobody";
  overlay->HasScore = true;
  overlay->NameChanger();
  EXPECT_EQ(spy->calls, std::vector<std::string>{"RoundScores"});
  EXPECT_EQ(ShownPlates().size(), kKeys.size());
}

}  // namespace
}  // namespace krl::presentationtest
