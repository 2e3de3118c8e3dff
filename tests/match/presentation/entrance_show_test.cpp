// The entrance show, driven by the clips of one show: both entrance orders with their plates,
// studio idles and themes, and the skip at each stage of the show in both orders.
#include <gtest/gtest.h>

#include "PresentationWorld.h"

namespace krl::presentationtest {
namespace {

using Keys = std::vector<std::string>;

// Clip lines of the transcript that begin with this text ("<object> <clip>").
int ClipsStartingWith(const std::string& prefix) {
  int n = 0;
  for (const auto& e : Transcript::Get().Entries())
    if (e.kind == "clip" && e.text.rfind(prefix, 0) == 0) ++n;
  return n;
}

struct OrderCase {
  bool opponentFirst;
  std::string first, second;            // robot keys
  std::string firstTheme, secondTheme;  // their theme holders' names
};

class EntranceOrder : public PresentationWorld, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(EntranceOrder, RobotsEnterInTurnWithPlatesIdlesAndThemes) {
  const OrderCase c = GetParam();
  Begin(c.opponentFirst);
  GameObject& introCam = gm->DemoCamIntro->gameObject();

  RunTo(0.3);
  EXPECT_TRUE(introCam.activeSelf());
  EXPECT_TRUE(introCam.GetComponent<Animation>()->IsPlaying("DemoCamIntro"));
  RunTo(1.0);
  EXPECT_TRUE(Holder(c.firstTheme).activeSelf());
  EXPECT_FALSE(Holder(c.secondTheme).activeSelf());

  // Show start: the intro camera goes, the first robot walks in, the skip still closed.
  RunTo(2.1);
  EXPECT_FALSE(introCam.activeSelf());
  EXPECT_EQ(ActiveEntranceRobots(), Keys{c.first});
  RunTo(kSkipOpens - 0.1);
  EXPECT_TRUE(gm->SkipDemoButtonTouched);
  RunTo(kSkipOpens + 0.1);
  EXPECT_FALSE(gm->SkipDemoButtonTouched);
  EXPECT_TRUE(gm->SDBAnim->IsPlaying("SkipDemoButton"));

  // The first robot's "Transition": the logo, and its plate alone.
  RunTo(kFirstTransition + 0.1);
  EXPECT_EQ(Lines("clip", "Transition LogoTransition"), 1);
  EXPECT_EQ(ShownPlates(), Keys{c.first});
  EXPECT_EQ(ShownPictures(), Keys{c.first});
  EXPECT_FALSE(gm->FirstEntrance);

  // 1.3 s later it leaves; 4.3 s later its studio robot idles on its own camera.
  RunTo(kFirstTransition + 1.25);
  EXPECT_EQ(ActiveEntranceRobots(), Keys{c.first});
  RunTo(kFirstTransition + 1.35);
  EXPECT_TRUE(ActiveEntranceRobots().empty());
  RunTo(kFirstTransition + 4.25);
  EXPECT_TRUE(ActiveStudioRobots().empty());
  RunTo(kFirstTransition + 4.35);
  EXPECT_EQ(ActiveStudioRobots(), Keys{c.first});
  iRobotIdle& studio = Idle(c.first);
  EXPECT_TRUE(studio.anim->IsPlaying("Idle1") || studio.anim->IsPlaying("Idle2"));
  EXPECT_TRUE(studio.DemoCam->activeSelf());

  // The studio robot's clip asks for the music change: 3 s later the second theme takes over.
  RunTo(15.7);
  EXPECT_TRUE(Holder(c.firstTheme).activeSelf());
  RunTo(15.9);
  EXPECT_TRUE(Holder(c.secondTheme).activeSelf());
  EXPECT_FALSE(Holder(c.firstTheme).activeSelf());

  // 11.8 s after the first "Transition" the second robot enters with its plate alone.
  RunTo(kSecondIn - 0.05);
  EXPECT_TRUE(ActiveEntranceRobots().empty());
  RunTo(kSecondIn + 0.05);
  EXPECT_EQ(ActiveEntranceRobots(), Keys{c.second});
  EXPECT_EQ(ShownPlates(), Keys{c.second});
  EXPECT_EQ(ShownPictures(), Keys{c.second});
  EXPECT_FALSE(studio.DemoCam->activeSelf());
  EXPECT_EQ(ActiveStudioRobots(), Keys{c.first});

  // Its own "Transition" only replays the logo.
  RunTo(24.9);
  EXPECT_EQ(Lines("clip", "Transition LogoTransition"), 2);
  EXPECT_EQ(ShownPlates(), Keys{c.second});

  // The versus transition closes the skip for good.
  RunTo(kVersus + 0.1);
  EXPECT_TRUE(gm->SkipDemoButtonTouched);
  EXPECT_FALSE(gm->SDBAnim->gameObject().activeSelf());
  EXPECT_TRUE(gm->VsTransitionAnim->IsPlaying("VSTransition"));

  // "ShowAd" ends the show: every show robot and theme goes; 2 s later the fighters are set up.
  RunTo(kShowAd + 0.1);
  EXPECT_TRUE(ActiveEntranceRobots().empty());
  EXPECT_TRUE(ActiveStudioRobots().empty());
  EXPECT_FALSE(Holder(c.firstTheme).activeSelf());
  EXPECT_FALSE(Holder(c.secondTheme).activeSelf());
  RunTo(kSetUp - 0.1);
  EXPECT_EQ(spy->Count("GameSetUp"), 0);
  RunTo(kSetUp + 0.1);
  EXPECT_EQ(spy->Count("GameSetUp"), 1);
  EXPECT_FALSE(gm->VsTransitionAnim->IsPlaying());
  EXPECT_EQ(resultPanel->currentStateName(), "ResultPannelOut");
  RunTo(40);
  EXPECT_EQ(spy->Count("GameSetUp"), 1);
  EXPECT_EQ(spy->Count("StartAC"), 1);
  EXPECT_FALSE(thisCamera->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(BothOrders, EntranceOrder,
                         ::testing::Values(OrderCase{false, "iRobot", "Rhyno", "iRobo", "Rhyno"},
                                           OrderCase{true, "Rhyno", "iRobot", "Rhyno", "iRobo"}),
                         [](const auto& info) {
                           return info.param.opponentFirst ? "OpponentFirst" : "PlayerFirst";
                         });

// --- The skip ---------------------------------------------------------------------------------

struct SkipStage {
  const char* name;
  double at;      // the select press, on the show's timeline
  bool accepted;  // the skip is open then
};

constexpr SkipStage kStages[] = {
    {"BeforeTheSkipOpens", 3.0, false},        {"SkipOpenBeforeTheFirstTransition", 6.0, true},
    {"FirstRobotLeaving", 7.7, true},          {"BeforeTheStudioRobot", 10.0, true},
    {"StudioRobotIdling", 14.0, true},         {"SecondRobotEntering", 21.0, true},
    {"AfterTheVersusTransition", 27.5, false},
};

class EntranceSkip : public PresentationWorld,
                     public ::testing::WithParamInterface<std::tuple<SkipStage, bool>> {};

TEST_P(EntranceSkip, CutsTheShowAndSetsUpOnce) {
  const SkipStage s = std::get<0>(GetParam());
  Begin(std::get<1>(GetParam()));
  const std::string first = First(), second = Second();
  const std::string firstIdle = first + "Idle Idle";

  RunTo(s.at);
  const int idlesBefore = ClipsStartingWith(firstIdle);
  PressSelect();
  EXPECT_TRUE(gm->SkipDemoButtonTouched);
  EXPECT_EQ(Lines("sound", "SelectFx"), s.accepted ? 1 : 0);
  EXPECT_EQ(Lines("clip", "SkipDemo SkipDemo"), s.accepted ? 1 : 0);

  if (s.accepted) {
    EXPECT_TRUE(LoadingManager::GMLoad->AudioOut);
    // The cut covers the screen: the overlay and the versus transition go.
    RunTo(s.at + 0.9);
    EXPECT_FALSE(Named("Transition")->activeSelf());
    EXPECT_FALSE(Named("VSTransition")->activeSelf());
    // 0.5 s later the show robots and the themes are gone and the cut leaves.
    RunTo(s.at + 1.4);
    EXPECT_TRUE(ActiveEntranceRobots().empty());
    EXPECT_TRUE(ActiveStudioRobots().empty());
    for (const StudioManager::Theme& t : StudioManager::Themes())
      EXPECT_FALSE(Holder(t.name).activeSelf()) << t.name;
    EXPECT_EQ(Lines("clip", "SkipDemo SkipDemoOut"), 1);
    RunTo(s.at + 1.6);
    EXPECT_FALSE(LoadingManager::GMLoad->AudioOut);
    RunTo(s.at + 4.2);
    EXPECT_EQ(spy->Count("GameSetUp"), 0);
    RunTo(s.at + 4.4);
    EXPECT_EQ(spy->Count("GameSetUp"), 1);
  }

  RunTo(45);
  EXPECT_EQ(spy->Count("GameSetUp"), 1);
  EXPECT_TRUE(gm->SkipDemoButtonTouched);
  EXPECT_TRUE(ActiveEntranceRobots().empty());
  EXPECT_TRUE(ActiveStudioRobots().empty());
  // Nothing the skip cut comes back: the studio robot does not idle again, the second robot only
  // entered if it had before the skip, and its theme only started if it had.
  if (s.accepted) {
    EXPECT_EQ(ClipsStartingWith(firstIdle), idlesBefore);
  }
  EXPECT_EQ(ClipsStartingWith(second + "Demo"), !s.accepted || s.at > kSecondIn ? 1 : 0);
  const std::string secondTheme(StudioManager::ThemeOf(second)->name);
  EXPECT_EQ(Lines("sound", secondTheme + "Theme"), !s.accepted || s.at > 15.8 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(EveryStage, EntranceSkip,
                         ::testing::Combine(::testing::ValuesIn(kStages), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "OpponentFirst" : "PlayerFirst");
                         });

// --- The relays' gates ------------------------------------------------------------------------

using EntranceRelays = PresentationWorld;

TEST_F(EntranceRelays, AFirstEntranceBeforeTheSkipOpensIsDroppedSoNoChainStarts) {
  // A scene whose "Transition" comes less than 3 s after the show start: the relay drops it.
  w.Frame();
  overlay->StartTheShow();
  Demo("iRobot").GetComponent<iRobotDemoController>()->Transition();
  w.RunFor(2.9);
  EXPECT_TRUE(gm->FirstEntrance);
  EXPECT_EQ(show->RunningRoutines("WaitFirstEnterancePart1"), 0);
  EXPECT_EQ(ShownPlates().size(), kKeys.size());  // untouched
  EXPECT_EQ(Lines("clip", "Transition LogoTransition"), 0);
  EXPECT_EQ(ActiveEntranceRobots(), Keys{"iRobot"});
}

TEST_F(EntranceRelays, DeactivationHidesOnlyWhatShowsAndASecondCallFindsNothing) {
  w.Frame();
  Demo("Blue").SetActive(true);
  Idle("Piret").gameObject().SetActive(true);
  Holder("Sonic").SetActive(true);
  gm->gameObject().SendMessage("Deactivation");
  EXPECT_TRUE(ActiveEntranceRobots().empty());
  EXPECT_TRUE(ActiveStudioRobots().empty());
  EXPECT_FALSE(Holder("Sonic").activeSelf());
  gm->gameObject().SendMessage("Deactivation");
  EXPECT_TRUE(ActiveEntranceRobots().empty());
}

}  // namespace
}  // namespace krl::presentationtest
