// The result panel: what Continue offers over the running session and the completion flags, the
// keys and the axis, taps and swipes, the weekly payment, the level-up notice and the first
// contract letter.
#include <gtest/gtest.h>

#include <cmath>

#include "TrainingFixture.h"
#include "core/InputManager.h"
#include "core/KRLIds.h"
#include "core/LoadingManager.h"
#include "match/kernel/Swipe.h"
#include "platform/input/InputSystem.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "support/SceneScope.h"

namespace krl {
namespace {

// Drives the training result panel with simulated keys, touches and axis values in a small
// hand-built scene, and reads the outcome from the panel's flags and texts, the player record and
// the transcript. A test calls BuildPanel first, since the other helpers use the world and panel
// it wires; it then sets the bout's counts if the case needs them, ends the session and only
// afterwards sends the input under test. Availability, payment and notices take simulated time, so
// the waits between steps are part of what is checked. SwipeRule needs none of this and calls the
// swipe classifier directly.
constexpr KeyCode kSelect = KeyCode::Return;
constexpr float kPixelsPerUnit = 108.0f;  // the panel camera: 10 units away, 1 unit per 108 px
// All points lie in the plane z = 0, where the scale above holds. The menu rows stand one unit
// apart and a control is 0.8 high, which leaves a gap of 0.2, so a tap on a row's centre hits one
// box. The swipe area is 3 wide, from x = -8.5 to -5.5, and touches no button.
constexpr Vec3 kContinueRow{0.0f, 2.0f, 0.0f}, kTryAgainRow{0.0f, 1.0f, 0.0f},
    kMainMenuRow{0.0f, 0.0f, 0.0f}, kSelectButton{4.0f, -3.5f, 0.0f}, kAccept{-2.0f, -2.0f, 0.0f},
    kCancel{2.0f, -2.0f, 0.0f}, kNotif{-4.0f, 3.5f, 0.0f}, kRank{-4.0f, -3.5f, 0.0f},
    kSwipeArea{-7.0f, 0.0f, 0.0f};

class Panel : public TrainingTest {
 protected:
  void BuildPanel(
      int tcnum, std::function<void(UserPref&)> prep = [](UserPref&) {}) {
    // Build comes before everything else here, because world_ and panel_ are used right after it.
    Build(tcnum, prep);
    // Both scenes are registered with nothing in them. A change to the main menu can therefore
    // start without any menu code running, which the save count in the session nine test relies
    // on.
    scenes_.Add("MainMenu", [](World&) {});
    scenes_.Add(LoadingManager::kEmptyScene, [](World&) {});
    World& w = *world_;
    w.Build([&] {
      w.CreateObject("InputManager").AddComponent<InputManager>();
      w.CreateObject("LoadingScreen").AddComponent<LoadingManager>();
      GameObject& camObj = w.CreateObject("PanelCam");
      camObj.transform().localPosition = {0.0f, 0.0f, -10.0f};
      Camera& cam = camObj.AddComponent<Camera>();
      // Half the view height at distance 10 is 10 * 0.5 = 5 units, so 1080 px cover 10 units, or
      // 108 px each. A change to the angle, the distance or the screen size makes Pixel miss its
      // targets. The last factor turns radians into degrees.
      cam.fieldOfView = 2.0f * std::atan(0.5f) * 57.29578f;
      TrainingResultPannl& p = *panel_;
      p.Cam = &cam;
      p.ContinueIndex = &Row("ContinueIndex", kContinueRow);
      p.TryAgainIndex = &Row("TryAgainIndex", kTryAgainRow);
      p.MainMenuIndex = &Row("MainMenuIndex", kMainMenuRow);
      // The bar starts at y = 9, where no row stands, so a later match with a row's y proves that
      // the panel moved it. Its x of 0.5 differs from the rows' 0, which lets a test see that only
      // the height follows the focus.
      p.BlueBG = &Row("BlueBG", {0.5f, 9.0f, 0.3f});
      p.BlueBGAccept = &w.CreateObject("BlueBGAccept");
      p.BlueBGCancel = &w.CreateObject("BlueBGCancel");
      p.SelectButtonShadow = &w.CreateObject("SelectButtonShadow");
      p.B1Button = &Control("B1Button", kContinueRow);
      p.B2Button = &Control("B2Button", kTryAgainRow);
      p.B3Button = &Control("B3Button", kMainMenuRow);
      p.SelectButton = &Control("SelectButton", kSelectButton);
      p.AcceptButton = &Control("AcceptButton", kAccept);
      p.CancelButton = &Control("CancelButton", kCancel);
      p.NotifButton = &Control("NotifButton", kNotif);
      p.RankButton = &Control("RankButton", kRank);
      p.SwipeBox = &Control("SwipeBox", kSwipeArea, {3.0f, 8.0f, 0.1f});
      p.MembershipQuestion =
          &Clips("MembershipQuestion",
                 {"FOPannelIn", "FOPannelOut", "NotificationPannelIn", "NotificationPannelOut"});
      p.LevelUpPannle = &Clips("LevelUpPannle", {"LevelUpIN", "LevelUpOUT"});
      p.NotificationPannel = &Clips("NotificationPannel", {"ContractOffer"});
      p.NotificationText = Text(w.CreateObject("NotificationText"));
      p.LevelText = Text(w.CreateObject("LevelText"));
      p.DoneObejctive = Text(w.CreateObject("DoneObejctive"));
      p.ReachedLevel = Text(w.CreateObject("ReachedLevel"));
    });
    w.Frame();
    // A fatal assertion returns from this helper only; the calling test would go on, with the
    // select key not yet bound.
    ASSERT_TRUE(InputManager::GM);
    InputManager::GM->select(kSelect);
  }

  GameObject& Row(const char* name, Vec3 at) {
    GameObject& go = world_->CreateObject(name);
    go.transform().localPosition = at;
    return go;
  }
  BoxCollider& Control(const char* name, Vec3 at, Vec3 size = {1.0f, 0.8f, 0.1f}) {
    BoxCollider& b = Row(name, at).AddComponent<BoxCollider>();
    b.size = size;
    return b;
  }
  // The object's name matters as much as the clip's: the transcript writes a played clip as both,
  // for example "LevelUpPannle LevelUpOUT", and the tests count those lines.
  Animation& Clips(const char* name, std::initializer_list<const char*> clips) {
    Animation& a = world_->CreateObject(name).AddComponent<Animation>();
    for (const char* c : clips) a.AddClip(AnimationClip::Make(c, 0.3f));
    return a;
  }

  // The session ends by its early finish; the panel's clip then makes it available.
  void EndAndShow() {
    gm_->CommonEndStep();
    world_->RunFor(1.2);
  }
  // Gives each entry its own bit, so a wrong double focus shows up: Continue and Try Again
  // together give 3, which equals none of the constants below, and no focus gives 0.
  int Focus() const {
    return (panel_->OnContinueIndex ? 1 : 0) + (panel_->OnTryAgainIndex ? 2 : 0) +
           (panel_->OnMainMenuIndex ? 4 : 0);
  }
  static constexpr int kContinue = 1, kTryAgain = 2, kMainMenu = 4;
  test::SceneScope scenes_;

  // Maps a world point to the screen from the centre of 1920 x 1080. kContinueRow at (0, 2)
  // becomes (960, 540 + 216) = (960, 756), and kSwipeArea at (-7, 0) becomes (204, 540). It
  // ignores z, so it fits only points in the plane the scale was worked out for.
  static ScreenPoint Pixel(Vec3 at) {
    return {960.0f + at.x * kPixelsPerUnit, 540.0f + at.y * kPixelsPerUnit};
  }
  // Began and Ended get separate frames, so the panel can see the finger down before it lifts. The
  // finger is number 0 here, which leaves finger 1 free to rest elsewhere during a tap.
  void Tap(Vec3 at) {
    InputSystem::Get().TouchEvent(0, TouchPhase::Began, Pixel(at));
    world_->Frame();
    InputSystem::Get().TouchEvent(0, TouchPhase::Ended, Pixel(at));
    world_->Frame();
    world_->Frame();
  }
  void PressSelect() {
    InputSystem::Get().TapKey(kSelect);
    world_->RunFrames(3);
  }
  // The axis goes back to rest for a frame because a held axis moves the focus once only; without
  // that, a second call in the same direction could pass for the same push.
  void AxisStep(float v) {
    InputSystem::Get().SetAxis("Vertical", v);
    world_->Frame();
    InputSystem::Get().SetAxis("Vertical", 0.0f);
    world_->Frame();
  }
  std::string Question() const { return TextOf(panel_->QestioneText); }
  static int Lines(const std::string& kind, const std::string& text) {
    return Transcript::Get().Count(kind, text);
  }
};

constexpr const char* kPlain = "Are you sure you want to continue to your next training Session?";
constexpr const char* kNotDone =
    "You need to complete your current Training\nin order to continue.";

// Each row builds a fresh panel, ends the session and presses select on Continue, the entry
// focused at first. Session 3 appears three times to separate the reasons for a free Continue: it
// asks for 600 only while the next session is not done and the week is not paid.
TEST_F(Panel, WhatContinueOffers) {
  struct Row {
    int n;
    bool doneN, doneNext, weekPaid;
    const char* question;  // null: the not-completed notice
    int fee;               // 0: no payment asked
  };
  const std::string pay = std::string(kPlain) + "\nWeekly payment: ";
  // The rows below keep bare pointers into these strings, so the strings must be named objects
  // that outlive the loop; c_str() on a temporary would dangle.
  const std::string p600 = pay + "@600", p850 = pay + "@850", p1200 = pay + "@1,200";
  const Row rows[] = {
      {1, true, false, false, kPlain, 0},
      {14, false, false, false, nullptr, 0},
      {3, true, false, false, p600.c_str(), 600},
      {3, true, true, false, kPlain, 0},
      {3, true, false, true, kPlain, 0},  // the week was paid at the desk
      {9, true, false, false, p600.c_str(), 600},
      {10, true, false, false, kPlain, 0},
      {12, true, false, false, "Are you sure you want to go Back to Main Menu?", 0},
      {12, false, false, false, nullptr, 0},
      {21, true, false, false, p850.c_str(), 850},
      {24, true, false, false, "Are you sure you want to go Back to Main Menu?", 0},
      {33, true, false, false, p1200.c_str(), 1200},
      {34, true, false, false, kPlain, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("session " + std::to_string(r.n) + (r.doneN ? " done" : "") +
                 (r.doneNext ? " next done" : "") + (r.weekPaid ? " paid" : ""));
    BuildPanel(r.n, [&](UserPref& u) {
      *TCGM::DoneFlag(u, r.n) = r.doneN;
      // Sessions end at 36, so the last one has no following flag to set. The highest row now is
      // 34, and the guard matters once a row for 36 is added.
      if (r.n < 36) *TCGM::DoneFlag(u, r.n + 1) = r.doneNext;
      u.WeeklyCostPayed = r.weekPaid;
    });
    if (!r.doneN) gm_->FinalOponent->Landed = gm_->TCPunchMissedPlayer = 9;  // a fail
    gm_->EndAtOnce();
    world_->RunFor(0.4);
    PressSelect();
    // A null question must leave the loop body here: the checks below would otherwise build a
    // string from a null pointer.
    if (!r.question) {
      EXPECT_TRUE(panel_->AtOK);
      EXPECT_FALSE(panel_->AtQuestion);
      EXPECT_EQ(TextOf(panel_->NotText), kNotDone);
      continue;
    }
    EXPECT_TRUE(panel_->AtQuestion);
    EXPECT_TRUE(panel_->OnCancel) << "a question opens on Cancel";
    EXPECT_EQ(Question(), r.question);
    EXPECT_EQ(panel_->Payable, r.fee != 0);
    // The cost is compared only where a payment is asked; for the other rows its value is left
    // open.
    if (r.fee) {
      EXPECT_EQ(gm_->weeklyCost, r.fee);
    }
  }
}

TEST_F(Panel, KeysMoveOneStepAndTryAgainRunsTheSessionAgain) {
  BuildPanel(11);
  // The key goes down before the session ends and stays down while the panel appears, as when a
  // player is still punching at the horn.
  InputSystem::Get().PressKey(kSelect);  // held from the fight: a press must come first
  world_->Frame();
  EndAndShow();
  EXPECT_EQ(Focus(), kContinue);
  EXPECT_FLOAT_EQ(panel_->BlueBG->transform().localPosition.y, kContinueRow.y);
  world_->Frame();
  EXPECT_FALSE(panel_->AtQuestion) << "a key held since the fight does nothing";
  InputSystem::Get().ReleaseKey(kSelect);
  world_->Frame();

  AxisStep(1.0f);  // nothing above Continue
  EXPECT_EQ(Focus(), kContinue);
  InputSystem::Get().SetAxis("Vertical", -1.0f);
  world_->RunFrames(4);  // held: one step
  EXPECT_EQ(Focus(), kTryAgain);
  EXPECT_FLOAT_EQ(panel_->BlueBG->transform().localPosition.y, kTryAgainRow.y);
  EXPECT_FLOAT_EQ(panel_->BlueBG->transform().localPosition.x, 0.5f);
  // The axis must rest for a frame before the next step, since the push held above has already
  // been used up.
  InputSystem::Get().SetAxis("Vertical", 0.0f);
  world_->Frame();
  AxisStep(-1.0f);
  AxisStep(-1.0f);  // nothing below Main Menu
  EXPECT_EQ(Focus(), kMainMenu);
  AxisStep(1.0f);
  EXPECT_EQ(Focus(), kTryAgain);

  PressSelect();
  EXPECT_TRUE(panel_->AtQuestion);
  EXPECT_EQ(Question(), "Are you sure you want to try your Current training Session Again?");
  // The question opens on Cancel, so pressing select again without moving the axis declines it.
  // The next press reopens it, and one step up reaches Accept.
  PressSelect();  // Cancel: back to the menu
  EXPECT_TRUE(panel_->AtMenu);
  EXPECT_FALSE(panel_->AtQuestion);
  PressSelect();
  AxisStep(1.0f);  // to Accept
  EXPECT_TRUE(panel_->OnAccept);
  // A marker value: the bout just ended has 4 here, so the 0 read later can only come from a
  // restart that clears the counts.
  gm_->FinalPlayer->Landed = 4;
  PressSelect();
  EXPECT_FALSE(panel_->Available);
  EXPECT_EQ(Lines("clip", "ResultPannelNew TCResultPannelOut"), 1);
  world_->RunFor(1.1);
  EXPECT_EQ(gm_->RunningSession(), 11);
  EXPECT_EQ(gm_->FinalPlayer->Landed, 0) << "a new bout";
  EXPECT_FALSE(gm_->EndOfRound);
}

TEST_F(Panel, TapsSelectAtOnceAndARestingSwipeBlocksThem) {
  BuildPanel(5, [](UserPref& u) { u.BasicTC5Done = true; });
  EndAndShow();
  Tap(kMainMenuRow);  // focuses and selects in one tap
  EXPECT_EQ(Focus(), kMainMenu);
  EXPECT_TRUE(panel_->AtQuestion);
  EXPECT_EQ(Question(), "Are you sure you want to go Back to Main Menu?");
  Tap(kMainMenuRow);  // an entry does nothing at the question
  EXPECT_TRUE(panel_->AtQuestion);
  Tap(kCancel);
  EXPECT_TRUE(panel_->AtMenu);
  EXPECT_FALSE(panel_->AtOK) << "the Cancel that closed the question closes no notice";

  // A finger resting on the swipe area: no button acts.
  InputSystem::Get().TouchEvent(1, TouchPhase::Began, Pixel(kSwipeArea));
  world_->Frame();
  Tap(kTryAgainRow);
  EXPECT_FALSE(panel_->AtQuestion);
  InputSystem::Get().TouchEvent(1, TouchPhase::Ended, Pixel(kSwipeArea));
  world_->RunFrames(2);

  // A held finger acts once.
  InputSystem::Get().TouchEvent(0, TouchPhase::Began, Pixel(kSelectButton));
  // Three frames with the finger down would give three selects if the hold repeated. The question
  // opens on Cancel, so a second select would close it again.
  world_->RunFrames(3);
  EXPECT_TRUE(panel_->AtQuestion);
  EXPECT_TRUE(panel_->SelectButtonShadow->activeSelf());
  Tap(kAccept);
  InputSystem::Get().TouchEvent(0, TouchPhase::Ended, Pixel(kSelectButton));
  world_->RunFrames(2);
  EXPECT_FALSE(panel_->SelectButtonShadow->activeSelf());
  EXPECT_TRUE(LoadingManager::GMLoad->changing());
  EXPECT_EQ(LoadingManager::GMLoad->SceneName, "MainMenu");
}

TEST(SwipeRule, TimeDistanceAndAxis) {
  using D = matchkernel::SwipeDirection;
  struct Row {
    float dx, dy, seconds;
    D move;
  };
  // Both limits are exclusive: 60 in exactly 0.5 s gives None, and so does a distance of 25, while
  // 26 passes. A diagonal of 40 by 40 has no leading axis and gives None; 80 by 20 leads sideways
  // and gives Right.
  const Row rows[] = {
      {0, 60, 0.2f, D::Up},     {5, -60, 0.2f, D::Down}, {0, 60, 0.5f, D::None},
      {0, 25, 0.1f, D::None},   {0, 26, 0.1f, D::Up},    {40, 40, 0.1f, D::None},
      {80, 20, 0.1f, D::Right},  // sideways: the panel lets it pass
  };
  for (const Row& r : rows) {
    EXPECT_EQ(
        matchkernel::ClassifySwipe({10, 10, 0}, {10 + r.dx, 10 + r.dy, 0}, r.seconds, 0.5f, 25.0f),
        r.move)
        << r.dx << "," << r.dy << " in " << r.seconds;
  }
}

TEST_F(Panel, SwipesMoveTheFocus) {
  BuildPanel(5);
  EndAndShow();
  // No move event is sent between touch and release, so the swipe must be judged from its two end
  // points and the time between them. A hold of 0.1 s stays under the 0.5 s limit and 0.6 s goes
  // over it. Screen y grows upwards, so a negative dy is a swipe down.
  auto swipe = [&](Vec3 from, float dx, float dy, double hold) {
    InputSystem::Get().TouchEvent(0, TouchPhase::Began, Pixel(from));
    world_->Frame();
    world_->RunFor(hold);
    const ScreenPoint p = Pixel(from);
    InputSystem::Get().TouchEvent(0, TouchPhase::Ended, {p.x + dx, p.y + dy});
    world_->RunFrames(2);
  };
  swipe(kSwipeArea, 0.0f, -60.0f, 0.1);
  EXPECT_EQ(Focus(), kTryAgain);
  swipe(kSwipeArea, 0.0f, -60.0f, 0.6);  // too slow
  EXPECT_EQ(Focus(), kTryAgain);
  swipe(kSwipeArea, 0.0f, 60.0f, 0.1);
  EXPECT_EQ(Focus(), kContinue);
  EXPECT_FALSE(panel_->AtQuestion) << "a swipe selects nothing";
}

TEST_F(Panel, WeeklyPaymentExactCreditsThenTheNextSession) {
  BuildPanel(3, [](UserPref& u) {
    u.BasicTC3Done = true;
    // Exactly the fee of session 3, so the payment must accept equal credits and leave 0, not
    // demand more than the price.
    u.UserWealth = 600;
  });
  EndAndShow();
  // Read after the session has ended, so that saves made by the ending itself do not count towards
  // the one expected from the payment.
  const int before = Saves();
  PressSelect();
  AxisStep(1.0f);
  PressSelect();
  EXPECT_EQ(record_->UserWealth, 0);
  EXPECT_TRUE(record_->WeeklyCostPayed);
  EXPECT_FALSE(panel_->Payable);
  // The next session must wait for both delays, 2.5 s in all: after 1.4 s session 3 still runs,
  // and after 2.6 s session 4 does.
  world_->RunFor(1.4);
  EXPECT_EQ(gm_->RunningSession(), 3);
  world_->RunFor(1.2);
  EXPECT_EQ(gm_->RunningSession(), 4) << "1.5 s and 1 s after the payment";
  EXPECT_EQ(Saves() - before, 1);

  // The week paid, a replay of session 3 asks for nothing.
  gm_->RetryTraining();
  gm_->SetSessionFlag(4, false);
  gm_->SetSessionFlag(3, true);
  gm_->StartNewRound();
  // With session 4 marked done, Continue would be free for that reason alone. Clearing the flag
  // leaves the paid week as the only ground for the plain question.
  record_->BasicTC4Done = false;
  EndAndShow();
  PressSelect();
  EXPECT_EQ(Question(), kPlain);
}

TEST_F(Panel, ShortCreditsBringTheNoticeAndAskAgain) {
  BuildPanel(6, [](UserPref& u) {
    u.BasicTC6Done = true;
    // One credit below the price of 600, the nearest failing case to the exact payment above.
    u.UserWealth = 599;
  });
  EndAndShow();
  PressSelect();
  AxisStep(1.0f);
  PressSelect();
  EXPECT_EQ(record_->UserWealth, 599);
  EXPECT_FALSE(record_->WeeklyCostPayed);
  // With the time scale at 0 the notice must still arrive, so its delay may not depend on scaled
  // time.
  world_->SetTimeScale(0.0f);
  world_->RunFor(0.8);
  EXPECT_TRUE(panel_->AtOK);
  EXPECT_TRUE(panel_->Available);
  Tap(kCancel);  // as OK
  EXPECT_FALSE(panel_->AtOK);
  EXPECT_TRUE(panel_->AtMenu);
  // The key's release fell in the unavailable time; the notice armed it again: the first press
  // acts.
  PressSelect();
  EXPECT_TRUE(panel_->AtQuestion);
  EXPECT_TRUE(panel_->Payable) << "Continue asks again";
  world_->SetTimeScale(1.0f);
}

TEST_F(Panel, LevelUpNoticeSavesAboveLevelOneAndReportsLevelFive) {
  BuildPanel(12, [](UserPref& u) { u.UserLevel = 4; });
  gm_->TCPunchMissedOpponent = 10;
  // Read before the ending, unlike in the payment test, because the save expected here comes with
  // the level-up itself.
  const int before = Saves();
  EndAndShow();
  EXPECT_TRUE(panel_->AtNotification);
  EXPECT_FALSE(gm_->LevelUp);
  EXPECT_EQ(TextOf(panel_->DoneObejctive), "3/3");
  EXPECT_EQ(TextOf(panel_->LevelText), "5");
  EXPECT_EQ(TextOf(panel_->ReachedLevel), "4 ------> 5");
  world_->RunFrames(3);
  EXPECT_EQ(Saves() - before, 1);
  EXPECT_GT(sim_->Progress(KRLIds::achievement_halfway_there), 0.0);
  Tap(kRank);
  EXPECT_FALSE(panel_->AtNotification);
  EXPECT_TRUE(panel_->AtMenu);
  EXPECT_EQ(Lines("clip", "LevelUpPannle LevelUpOUT"), 1);
  EXPECT_EQ(Saves() - before, 1) << "closing the notice saves nothing more";
}

// The notice's closing brings the panel back to input 3 s later, but a continue within those
// seconds has started the next bout: the panel stays deaf to it, and no select opens a question.
TEST_F(Panel, AClosedNoticeDoesNotWakeThePanelInTheNextBout) {
  BuildPanel(15, [](UserPref& u) { u.UserLevel = 4; });
  gm_->TCLandedPunch = 20;
  gm_->TCPunchMissedOpponent = 0;
  gm_->FinalPlayer->Landed = 20;
  EndAndShow();
  ASSERT_TRUE(panel_->AtNotification);
  Tap(kRank);
  ASSERT_TRUE(panel_->AtMenu);
  // Continues directly on the manager, without the panel's question, so that the new bout begins
  // while the closed notice's 3 s are still running. The 4 s run below then passes the moment at
  // which the panel would come back.
  gm_->ContinueTraining();
  panel_->MakeUnavailable();  // the panel's going out
  EXPECT_FALSE(gm_->EndOfRound);
  world_->RunFor(4.0);
  EXPECT_FALSE(panel_->Available);
  Tap(kSelectButton);
  EXPECT_FALSE(panel_->AtQuestion);
}

TEST_F(Panel, SessionNineLeadsToTheFirstContractWithoutASave) {
  BuildPanel(9);
  const int before = Saves();
  // Calls the session's own ending in place of EndAndShow, because this pass leads to the level
  // notice and then the letter, with the menu closed throughout.
  gm_->TC9GameDone();
  world_->RunFor(1.2);
  EXPECT_FALSE(panel_->Available) << "the letter follows: no menu meanwhile";
  EXPECT_EQ(TextOf(panel_->DoneObejctive), "9/9");
  EXPECT_EQ(TextOf(panel_->ReachedLevel), "0 ------> 1");
  world_->RunFor(3.1);
  PressSelect();  // closes the notice
  EXPECT_FALSE(panel_->Available);
  world_->RunFor(3.3);
  EXPECT_TRUE(record_->AtContract);
  EXPECT_EQ(TextOf(panel_->NotificationText), "Dear Kat,");
  EXPECT_EQ(Lines("clip", "NotificationPannel ContractOffer"), 1);
  world_->RunFor(3.1);
  // This press accepts the letter: the contract goes onto the record and the change to the main
  // menu begins.
  PressSelect();
  EXPECT_EQ(record_->ContractName, "Rookie Contract");
  EXPECT_EQ(record_->ContractGoal, 6);
  EXPECT_EQ(record_->ContractGoalDone, 0);
  EXPECT_EQ(LoadingManager::GMLoad->SceneName, "MainMenu");
  world_->RunFrames(3);
  EXPECT_EQ(Saves(), before) << "the pass is saved when the main menu takes the contract";
}

}  // namespace
}  // namespace krl
