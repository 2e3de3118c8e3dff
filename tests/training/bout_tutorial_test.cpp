// The first visit's intro and the frozen-time lessons of sessions 1 to 9.
#include <gtest/gtest.h>

#include "bout_world.h"
#include "training/GPACSTC.h"
#include "training/TCPannerlInside.h"

namespace krl::test {
namespace {

class BoutTutorial : public BoutWorld {
 protected:
  // Which of the four highlights are shown: punch, grab, next, defence.
  std::string Flashes() const {
    std::string s;
    for (const Ref<GameObject>& f : {gm_->PunchButtonFlash, gm_->GrabButtonFlash,
                                     gm_->NextButtonFlash, gm_->DeffenceButtonFlash})
      s += f->activeSelf() ? '1' : '0';
    return s;
  }
  std::string Logos() const {
    std::string s;
    for (const Ref<GameObject>& l :
         {gm_->PunchLogo, gm_->GrabLogo, gm_->DeffenceLogo, gm_->ActionUILogo, gm_->GrabUILogo,
          gm_->StaminaLogo, gm_->KDBarLogo})
      s += l->activeSelf() ? '1' : '0';
    return s;
  }
  GPACSTC* AddHudRelay() {
    GPACSTC* relay = nullptr;
    world_->Build([&] { relay = &world_->CreateObject("HudRelay").AddComponent<GPACSTC>(); });
    world_->Frame();
    return relay;
  }
};

TEST_F(BoutTutorial, TheFirstVisitPagesThroughTheIntroBeforeTheHudFadesIn) {
  Build(1, /*firstVisit=*/true);
  GPACSTC* relay = AddHudRelay();
  ASSERT_TRUE(relay->gameManager);
  gm_->IntroME->SetActive(true);
  relay->GPFadeIn();
  EXPECT_TRUE(gm_->AtIntro);
  EXPECT_TRUE(gm_->TCIntroAnim->IsPlaying("TC-IntroIn"));
  const KeyCode select = InputManager::GM->select();
  Tap(select);  // while the intro's clip plays: nothing
  EXPECT_TRUE(gm_->TCIntroAnim->IsPlaying("TC-IntroIn"));
  Seconds(0.6);
  Tap(select);
  EXPECT_TRUE(gm_->TCIntroAnim->IsPlaying("TC-IntroJY"));
  EXPECT_NE(gpac_->currentStateName(), "GPFadeIn");
  gm_->IntroME->SetActive(false);
  gm_->IntroJY->SetActive(true);
  Seconds(0.6);
  Tap(select);
  EXPECT_TRUE(gm_->TCIntroAnim->IsPlaying("TC-IntroOut"));
  EXPECT_EQ(gpac_->currentStateName(), "GPFadeIn");
  EXPECT_FALSE(gm_->AtIntro);

  Build(1);  // session 1 passed before: the HUD fades in at once
  relay = AddHudRelay();
  relay->GPFadeIn();
  EXPECT_FALSE(gm_->AtIntro);
  EXPECT_EQ(gpac_->currentStateName(), "GPFadeIn");
}

TEST_F(BoutTutorial, CheckTutorialActionHighlightsTheAwaitedButton) {
  struct Flags {
    bool TC2P1 = true, TC2P2 = true, TC5On1 = false, TC5On2 = false, TC7Grab = false,
         TC7Attack = false, TC8Start = false, TC8Grab = false;
  };
  struct Row {
    int session;
    Flags in;
    const char* flashes;  // punch, grab, next, defence
    bool canContinue, onNext;
  };
  Flags f2p1, f2p2, f5a, f5b, f5c, f7a, f7b, f8a, f8b;
  f2p1.TC2P1 = false;  // the block lesson has shown
  f2p2.TC2P1 = f2p2.TC2P2 = false;
  f5a.TC5On1 = true;
  f5b.TC5On2 = true;
  f7a.TC7Grab = true;
  f7b.TC7Attack = true;
  f8a.TC8Start = true;
  f8b.TC8Grab = true;
  const Row rows[] = {
      {1, {}, "1000", true, false},  {2, f2p1, "0001", true, false}, {2, f2p2, "1000", true, false},
      {3, {}, "0100", true, false},  {4, {}, "0001", true, false},   {5, f5a, "0100", true, false},
      {5, f5b, "0010", true, true},  {5, f5c, "0100", true, false},  {6, {}, "0010", false, true},
      {7, f7a, "0100", true, false}, {7, f7b, "1000", true, false},  {8, f8a, "0010", false, true},
      {8, f8b, "0100", true, false}, {9, {}, "0001", true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.session << " " << r.flashes);
    Build(r.session);
    gm_->TC2P1 = r.in.TC2P1;
    gm_->TC2P2 = r.in.TC2P2;
    gm_->TC5On1 = r.in.TC5On1;
    gm_->TC5On2 = r.in.TC5On2;
    gm_->TC7Grab = r.in.TC7Grab;
    gm_->TC7Attack = r.in.TC7Attack;
    gm_->TC8Start = r.in.TC8Start;
    gm_->TC8Grab = r.in.TC8Grab;
    gm_->CanContinueTutorial = gm_->OnNextTutorial = false;
    gm_->NextButtonFlash->SetActive(r.session == 8);  // session 8 leaves the next flash shown
    gm_->CheckTutorialAction();
    EXPECT_EQ(Flashes(), r.flashes);
    EXPECT_EQ(gm_->CanContinueTutorial, r.canContinue);
    EXPECT_EQ(gm_->OnNextTutorial, r.onNext);
  }
  // The steps the highlight takes.
  Build(7);
  gm_->TC7Grab = true;
  gm_->CheckTutorialAction();
  EXPECT_TRUE(!gm_->TC7Grab && gm_->TC7Attack);
  Build(8);
  gm_->TC8Start = true;
  gm_->CheckTutorialAction();
  EXPECT_TRUE(!gm_->TC8Start && gm_->TC8Grab);
}

TEST_F(BoutTutorial, NoResumeBeforeTheRealTimeHighlight) {
  Build(1);
  Fight();
  gm_->TC1Tutorial();
  EXPECT_FLOAT_EQ(world_->time.timeScale, 0.0f);
  EXPECT_FALSE(gm_->PlayTime);
  EXPECT_TRUE(gm_->AtTutorial);
  EXPECT_FALSE(cam_->DoTimeScale);
  EXPECT_EQ(Logos(), "1000000");
  EXPECT_EQ(Clip("TutorialPannel PunchTutorial"), 1);
  Seconds(1.4);
  EXPECT_FALSE(gm_->CanContinueTutorial) << "a punch now would not resume the bout";
  EXPECT_EQ(Flashes(), "0000");
  Seconds(0.2);
  EXPECT_TRUE(gm_->CanContinueTutorial);
  EXPECT_EQ(Flashes(), "1000");
}

TEST_F(BoutTutorial, TheLessonsOfSessionsTwoFiveSixAndEight) {
  // Session 2: the block lesson shows the defence logo once and highlights defence.
  Build(2);
  Fight();
  gm_->TC2ToturialP1();
  EXPECT_EQ(Logos(), "0010000");
  EXPECT_TRUE(gm_->TC2CanReverse);
  Seconds(1.6);
  EXPECT_EQ(Flashes(), "0001");
  Fight();
  gm_->TC2ToturialP1();
  EXPECT_TRUE(gm_->PlayTime) << "spent";
  gm_->TC2ToturialP2();
  EXPECT_EQ(Logos(), "1000000");
  EXPECT_EQ(p_->Called("MoveBackwardFalse"), 1);
  EXPECT_EQ(TextOf(gm_->TutorialTitle), "Punch:");
  Seconds(1.6);
  EXPECT_EQ(Flashes(), "1000");

  // Sessions 6 and 8 resume only through the next step.
  for (int n : {6, 8}) {
    SCOPED_TRACE(n);
    Build(n);
    Fight();
    if (n == 6) {
      gm_->TC6Toturial();
    } else {
      gm_->TC8StaminaLesson();
    }
    EXPECT_EQ(Logos(), n == 6 ? "0000100" : "0000010");
    Seconds(1.6);
    EXPECT_FALSE(gm_->CanContinueTutorial);
    EXPECT_TRUE(gm_->OnNextTutorial);
    EXPECT_EQ(Flashes(), "0010");
    Tap(InputManager::GM->select());
    EXPECT_FLOAT_EQ(world_->time.timeScale, 1.0f);
    EXPECT_TRUE(gm_->PlayTime);
    EXPECT_FALSE(gm_->OnNextTutorial);
    // Session 6 hides its next flash as the bout resumes; session 8's lesson leaves it shown.
    EXPECT_EQ(Flashes(), n == 6 ? "0000" : "0010");
    // The camera eases a hit's slow motion back again: the bout does not crawl on for good.
    EXPECT_TRUE(cam_->DoTimeScale);
  }

  // Session 5: the panel's event turns the body-lock lesson into the grappling HUD, whose next
  // step shows the stick-up prompt; later prompts stop the bout without freezing time.
  Build(5);
  Fight();
  TCPannerlInside* inside = nullptr;
  world_->Build(
      [&] { inside = &world_->CreateObject("PanelRelay").AddComponent<TCPannerlInside>(); });
  world_->Frame();
  gm_->TC3Toturial();
  inside->TC5Call();
  EXPECT_EQ(Logos(), "0001000");
  Seconds(1.6);
  EXPECT_EQ(Flashes(), "0010");
  EXPECT_TRUE(gm_->OnNextTutorial);
  Tap(InputManager::GM->select());
  EXPECT_TRUE(gm_->TC5Up);
  EXPECT_FLOAT_EQ(world_->time.timeScale, 1.0f);
  EXPECT_FALSE(gm_->PlayTime) << "the stick push resumes it";
  Fight();
  gm_->TC5Up = false;
  gm_->TC5Right = true;
  inside->TC5Call();
  EXPECT_FALSE(gm_->PlayTime);
  EXPECT_FLOAT_EQ(world_->time.timeScale, 1.0f);
  EXPECT_TRUE(gm_->JoysticButtonFlash->activeSelf());
}

}  // namespace
}  // namespace krl::test
