// The roads into the menu's commands: the select and back keys with their latches and gates, the
// touch buttons with their latches, the swipe, and the question panel they answer.
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuWorld.h"
#include "frontend/kernel/Swipe.h"

namespace krl::menutest {
namespace {

using Keys = MenuTest;
using Touches = MenuTest;
using Swipes = MenuTest;
using Questions = MenuTest;
using Names = std::vector<std::string>;

// The main menu with the focus on Settings: a select opens the settings, the next one a picker.
void FocusSettings(MenuTest& t, MainMenu& m) {
  (void)t;
  for (bool MainMenu::*f : A::kMainMenu) m.*f = false;
  m.*A::kMainMenu[5] = true;
}

TEST_F(Keys, AHeldSelectActsOnceAndEitherKeyOfThePairReArmsIt) {
  Build();
  FocusSettings(*this, *mm);
  Down(kSelect);
  w->RunFrames(5);
  EXPECT_EQ(Screens(), Names{"AtSettings"}) << "held: one select";
  EXPECT_EQ(Sounds("SelectFx"), 1);
  // Return beside the binding: its press is latched, its release re-arms while the binding is
  // still held, and its next press acts.
  Down(KeyCode::Return);
  EXPECT_EQ(Screens(), Names{"AtSettings"});
  Up(KeyCode::Return);
  EXPECT_TRUE(A::CanSelect(*mm));
  Down(KeyCode::Return);
  EXPECT_EQ(Screens(), Names{"AtGraphics"});
  Up(KeyCode::Return);
  Up(kSelect);
  // Back, by its binding and by Tab.
  Press(kBack);
  EXPECT_EQ(Screens(), Names{"AtSettings"});
  Press(KeyCode::Tab);
  EXPECT_EQ(Screens(), Names{"AtMainMenu"});
  EXPECT_EQ(Sounds("BackFx"), 2);
}

TEST_F(Keys, AnOpenQuestionTakesTheSelectAndNoBackAndABackReleaseThenDoesNotReArm) {
  Build();
  FocusSettings(*this, *mm);
  Press(kSelect);  // the settings
  A::OpenNotice(*mm, "Hello");
  Press(kSelect);
  EXPECT_FALSE(mm->AtQuestion) << "the select answered the notice";
  EXPECT_EQ(ClipLines("MembershipQuestion NotificationPannelOut"), 1);
  EXPECT_EQ(Screens(), Names{"AtSettings"}) << "and did not select the tile under it";

  A::OpenNotice(*mm, "Hello");
  Press(kBack);
  EXPECT_EQ(Screens(), Names{"AtSettings"}) << "no back under a question";
  // A back pressed before the question, released while it is open, stays latched.
  mm->AtQuestion = false;
  Down(kBack);
  EXPECT_EQ(Screens(), Names{"AtMainMenu"});
  mm->AtQuestion = true;
  Up(kBack);
  EXPECT_FALSE(A::CanBack(*mm));
  mm->AtQuestion = false;
  FocusSettings(*this, *mm);
  Press(kSelect);
  ASSERT_EQ(Screens(), Names{"AtSettings"});
  Down(kBack);
  EXPECT_EQ(Screens(), Names{"AtSettings"}) << "this press only re-arms on its release";
  Up(kBack);
  Press(kBack);
  EXPECT_EQ(Screens(), Names{"AtMainMenu"});
}

TEST_F(Keys, TheAfterMatchPanelTakesNoBack) {
  Build({[](UserPref& r) {
    r.AtMyCareer = true;
    r.MatchIsDone = true;
  }});
  ASSERT_TRUE(A::AtAM(*mm));
  w->RunFor(kSyncLength + 0.1);
  Press(kBack);
  Press(KeyCode::Tab);
  EXPECT_EQ(Screens(), Names{"AtMyCareer"});
  EXPECT_TRUE(rec->AtMyCareer);
  EXPECT_EQ(Sounds("BackFx"), 0);
  // The select still continues from the panel (and selects nothing under it).
  Press(kSelect);
  EXPECT_EQ(Sounds("SelectFx"), 1);
  EXPECT_EQ(Screens(), Names{"AtMyCareer"});
}

// The career's wait for the after-match panel: the panel comes in when it ends.
Routine PanelWait(float seconds) { co_await RealSeconds(seconds); }

TEST_F(Keys, NoSelectAnswersTheAfterMatchPanelBeforeItComesIn) {
  Build({[](UserPref& r) {
    r.AtMyCareer = true;
    r.MatchIsDone = true;
  }});
  ASSERT_TRUE(A::AtAM(*mm));
  mm->StopRoutines("WaitCAM");
  mm->StartRoutine(PanelWait(0.75f), "WaitCAM");
  Press(kSelect);
  Press(KeyCode::Return);
  EXPECT_EQ(Sounds("SelectFx"), 0);
  EXPECT_TRUE(A::CanSelect(*mm));
  w->RunFor(0.75);
  Press(kSelect);
  EXPECT_EQ(Sounds("SelectFx"), 1);
}

TEST_F(Keys, TheContractNoticeAndTheHintsHoldTheKeys) {
  Build({[](UserPref& r) { r.AtContract = true; }});
  mm->AtMainMenu = true;
  FocusSettings(*this, *mm);
  Press(kSelect);
  EXPECT_EQ(Screens(), Names{"AtMainMenu"}) << "the select accepts the notice, nothing else";
  EXPECT_EQ(Sounds("SelectFx"), 1);
  Press(kBack);
  EXPECT_EQ(Sounds("BackFx"), 0);

  for (bool MainMenu::*hint :
       {&MainMenu::AtSwipeTutorial, &MainMenu::AtSwipeTutorial1, &MainMenu::AtSwipeTutorial2}) {
    Build();
    FocusSettings(*this, *mm);
    mm->*hint = true;
    Press(kSelect);
    Press(kBack);
    EXPECT_EQ(Screens(), Names{"AtMainMenu"});
    EXPECT_EQ(Sounds("SelectFx") + Sounds("BackFx"), 0);
    Tap(kSelectAt);
    Tap(kBackAt);
    EXPECT_EQ(Screens(), Names{"AtMainMenu"});
  }
}

// ------------------------------------------------------------------------------ touches

TEST_F(Touches, TheSelectButtonActsOncePerTouchWithItsPressedLook) {
  Build();
  FocusSettings(*this, *mm);
  Touch(0, TouchPhase::Began, kSelectAt);
  w->Frame();
  EXPECT_EQ(Screens(), Names{"AtSettings"});
  EXPECT_TRUE(Shown(mm->SelectButtonShadow));
  w->RunFrames(4);  // resting on the button
  EXPECT_EQ(Screens(), Names{"AtSettings"});
  Touch(0, TouchPhase::Ended, kSelectAt);
  w->Frame();
  EXPECT_FALSE(Shown(mm->SelectButtonShadow));
  EXPECT_FALSE(mm->*A::SelectButtonTouched);
  Tap(kSelectAt);
  EXPECT_EQ(Screens(), Names{"AtGraphics"});
  Tap(kBackAt);
  EXPECT_EQ(Screens(), Names{"AtSettings"});
  // The link and service tiles give no pressed look.
  Build();
  SetFocus(A::kMainMenu, 6);
  Touch(0, TouchPhase::Began, kSelectAt);
  w->Frame();
  EXPECT_TRUE(mm->*A::SelectButtonTouched);
  EXPECT_FALSE(Shown(mm->SelectButtonShadow));
  EXPECT_EQ(Lines("service", "show achievements"), 1);
}

TEST_F(Touches, TwoFingersAndEachWayALatchIsReleased) {
  Build();
  FocusSettings(*this, *mm);
  // One finger rests on nothing, the other on the select button: one select while both rest.
  Touch(1, TouchPhase::Began, kNothingAt);
  Touch(0, TouchPhase::Began, kSelectAt);
  w->RunFrames(4);
  EXPECT_EQ(Screens(), Names{"AtSettings"});
  EXPECT_TRUE(mm->*A::SelectButtonTouched);
  Touch(0, TouchPhase::Ended, kSelectAt);
  w->Frame();
  EXPECT_FALSE(mm->*A::SelectButtonTouched);
  Touch(1, TouchPhase::Ended, kNothingAt);
  w->RunFrames(2);
  EXPECT_EQ(Screens(), Names{"AtSettings"});

  // A finger that ends over nothing releases every latch: the resting finger acts again.
  Touch(0, TouchPhase::Began, kSelectAt);
  w->Frame();
  ASSERT_EQ(Screens(), Names{"AtGraphics"});
  Touch(1, TouchPhase::Began, kNothingAt);
  w->Frame();
  Touch(1, TouchPhase::Ended, kNothingAt);
  w->Frame();
  EXPECT_FALSE(mm->*A::SelectButtonTouched);
  EXPECT_EQ(Screens(), Names{"AtGraphics"});
  w->Frame();
  EXPECT_EQ(Screens(), Names{"AtSettings"}) << "the resting finger selected the picker's row";
  Touch(0, TouchPhase::Ended, kSelectAt);
  w->RunFrames(2);

  // The end of the first finger releases the latches of the others.
  Touch(0, TouchPhase::Began, kSwipeAt);
  w->Frame();
  Touch(1, TouchPhase::Began, kBackAt);
  w->Frame();
  EXPECT_TRUE(mm->*A::Swiping);
  EXPECT_FALSE(mm->*A::BackButtonTouched) << "a swipe under way holds the buttons";
  Touch(0, TouchPhase::Ended, kSwipeAt);
  w->Frame();
  EXPECT_FALSE(mm->*A::Swiping);
  w->Frame();
  EXPECT_TRUE(mm->*A::BackButtonTouched);
  EXPECT_EQ(Screens(), Names{"AtMainMenu"});
  EXPECT_TRUE(Shown(mm->BackButtonShadow));
  // An ended touch over its button releases it.
  Touch(1, TouchPhase::Ended, kBackAt);
  w->Frame();
  EXPECT_FALSE(mm->*A::BackButtonTouched);
  EXPECT_FALSE(Shown(mm->BackButtonShadow));
  // No touch at all: everything is released at the end of the frame.
  Touch(0, TouchPhase::Began, kBackAt);
  w->Frame();
  ASSERT_TRUE(mm->*A::BackButtonTouched);
  Touch(0, TouchPhase::Canceled, kBackAt);
  w->Frame();
  EXPECT_TRUE(mm->*A::BackButtonTouched) << "a canceled touch is not an ended one";
  w->Frame();
  EXPECT_FALSE(mm->*A::BackButtonTouched);
  EXPECT_FALSE(Shown(mm->BackButtonShadow));
}

TEST_F(Touches, TheAfterMatchLatchOutlivesEveryRelease) {
  Build();
  Tap(kAfterMatchAt);
  EXPECT_TRUE(mm->*A::AfterMatchButtonTouched);
  EXPECT_EQ(Sounds("SelectFx"), 1);
  Tap(kNothingAt);
  Tap(kAfterMatchAt);
  EXPECT_TRUE(mm->*A::AfterMatchButtonTouched);
  EXPECT_EQ(Sounds("SelectFx"), 1) << "pressed once until the panel shows again";
}

TEST_F(Touches, UnderTheContractNoticeTheButtonsOnlyLookPressed) {
  Build({[](UserPref& r) { r.AtContract = true; }});
  mm->AtMainMenu = true;
  OnlyScreen(&MainMenu::AtSettings);
  Touch(0, TouchPhase::Began, kBackAt);
  w->Frame();
  EXPECT_TRUE(Shown(mm->BackButtonShadow));
  EXPECT_EQ(Screens(), Names{"AtSettings"});
  Touch(0, TouchPhase::Ended, kBackAt);
  w->Frame();
  Tap(kSelectAt);
  EXPECT_EQ(Screens(), Names{"AtSettings"});
  EXPECT_EQ(Sounds("SelectFx") + Sounds("BackFx"), 0);
}

// ------------------------------------------------------------------------------ swipes

TEST_F(Swipes, TheKernelsThresholdsAreStrict) {
  using frontendkernel::ClassifySwipe;
  using D = frontendkernel::SwipeDirection;
  struct Case {
    Vec3 d;
    float seconds;
    D want;
  };
  const Case cases[] = {
      {{51, 0, 0}, 0.3f, D::Right},  {{50, 0, 0}, 0.3f, D::None},   {{49, 0, 0}, 0.3f, D::None},
      {{-60, 10, 0}, 0.3f, D::Left}, {{5, 60, 0}, 0.3f, D::Up},     {{-5, -60, 0}, 0.3f, D::Down},
      {{60, 0, 0}, 0.5f, D::None},   {{60, 0, 0}, 0.49f, D::Right}, {{60, 60, 0}, 0.1f, D::None},
      {{-40, 40, 0}, 0.1f, D::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifySwipe({100, 100, 0}, Vec3{100, 100, 0} + c.d, c.seconds, 0.5f, 50.0f), c.want)
        << c.d.x << "," << c.d.y << " in " << c.seconds;
  }
}

TEST_F(Swipes, ASwipeMovesAsAPushOfTheAxisDoes) {
  struct Case {
    float dx, dy;
    int frames;  // from the began frame to the ended one, 1/30 s each
    int focus;   // the main menu's focus after it (from Exhibition)
  };
  const Case cases[] = {
      {60, 0, 9, 2},  {51, 0, 9, 2},  {50, 0, 9, 1},  {49, 0, 9, 1},   {-60, 0, 9, 0},
      {60, 0, 14, 2}, {60, 0, 16, 1}, {60, 60, 9, 1}, {60, -60, 9, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy) + " in " +
                 std::to_string(c.frames) + " frames");
    Build();
    SetFocus(A::kMainMenu, 1);
    const ScreenPoint from{900.0f, 700.0f};
    SwipePixels(from, {from.x + c.dx, from.y + c.dy}, c.frames);
    EXPECT_EQ(FocusOf(A::kMainMenu), c.focus);
    EXPECT_EQ(Sounds("IndexFx"), c.focus != 1 ? 1 : 0);
  }
  // Up and down too, with their own sound.
  Build();
  OnlyScreen(&MainMenu::AtGraphics);
  SetFocus(A::kGraphics, 0);
  SwipePixels({900, 700}, {905, 600}, 5);
  EXPECT_EQ(FocusOf(A::kGraphics), 1);
  SwipePixels({900, 600}, {905, 700}, 5);
  EXPECT_EQ(FocusOf(A::kGraphics), 0);
  EXPECT_EQ(Sounds("IndexFx1"), 2);
  // The first swipe hint ends with a swipe left or right.
  mm->AtSwipeTutorial = true;
  OnlyScreen(&MainMenu::AtSettings);
  mm->AtSettings = false;
  SwipePixels({900, 700}, {1000, 700}, 5);
  EXPECT_TRUE(mm->AtMainMenu);
  EXPECT_FALSE(mm->AtSwipeTutorial);
}

// ------------------------------------------------------------------------------ questions

TEST_F(Questions, EachKindOpensWithItsInClipAndDefaultChoice) {
  Build();
  A::OpenYesNo(*mm, "Buy it?", 2000);
  EXPECT_TRUE(mm->AtQuestion);
  EXPECT_EQ(FocusOf(A::kQuestion), 1);
  EXPECT_TRUE(A::YesNoQ(*mm));
  EXPECT_EQ(A::MembershipCost(*mm), 2000);
  EXPECT_TRUE(Shown(mm->BlueBGNo));
  EXPECT_FALSE(Shown(mm->BlueBGYes));
  EXPECT_EQ(TextOf(mm->MembershipQuestionText), "Buy it?");
  EXPECT_EQ(ClipLines("MembershipQuestion QuestionPannelIn"), 1);

  A::OpenAcceptCancel(*mm, "II");
  EXPECT_EQ(FocusOf(A::kQuestion), 3);
  EXPECT_FALSE(A::YesNoQ(*mm));
  EXPECT_EQ(A::LastFo(*mm), "II");
  EXPECT_TRUE(Shown(mm->BlueBGCancel));
  EXPECT_FALSE(Shown(mm->BlueBGAccept));
  EXPECT_EQ(ClipLines("MembershipQuestion FOPannelIn"), 1);

  A::OpenNotice(*mm, "Done!");
  EXPECT_EQ(FocusOf(A::kQuestion), 4);
  EXPECT_EQ(TextOf(mm->NotificationText), "Done!");
  EXPECT_EQ(ClipLines("MembershipQuestion NotificationPannelIn"), 1);
}

TEST_F(Questions, TheAnswerOfEachKindByTouchAndByTheSelectKey) {
  enum Kind { YesNo, AcceptCancel, Notice };
  enum How { TouchAccept, TouchCancel, SelectKey };
  struct Case {
    Kind kind;
    How how;
    int choice;        // the focused choice after (index of the question list)
    bool stillOpen;    // yes closes the panel itself, in its own flow
    const char* clip;  // the out-clip played, or ""
  };
  const Case cases[] = {
      {YesNo, TouchAccept, 0, true, ""},
      {YesNo, TouchCancel, 1, false, "QuestionPannelOut"},
      {YesNo, SelectKey, 1, false, "QuestionPannelOut"},
      {AcceptCancel, TouchAccept, 2, false, ""},
      {AcceptCancel, TouchCancel, 3, false, "FOPannelOut"},
      {AcceptCancel, SelectKey, 3, false, "FOPannelOut"},
      {Notice, TouchAccept, 4, true, ""},
      {Notice, TouchCancel, -1, false, "NotificationPannelOut"},
      {Notice, SelectKey, -1, false, "NotificationPannelOut"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " / " + std::to_string(c.how));
    Build();
    OnlyScreen(&MainMenu::AtMyCareer);
    if (c.kind == YesNo) A::OpenYesNo(*mm, "?", 600);
    if (c.kind == AcceptCancel) A::OpenAcceptCancel(*mm, "I");
    if (c.kind == Notice) A::OpenNotice(*mm, "!");
    Transcript::Get().Clear();
    if (c.how == TouchAccept) Tap(kAcceptAt);
    if (c.how == TouchCancel) Tap(kCancelAt);
    if (c.how == SelectKey) Press(kSelect);
    EXPECT_EQ(mm->AtQuestion, c.stillOpen);
    EXPECT_EQ(FocusOf(A::kQuestion), c.choice);
    for (const char* clip : {"FOPannelOut", "NotificationPannelOut", "QuestionPannelOut"})
      EXPECT_EQ(ClipLines(std::string("MembershipQuestion ") + clip), std::string(clip) == c.clip)
          << clip;
    EXPECT_EQ(Screens(), Names{"AtMyCareer"});
  }
}

}  // namespace
}  // namespace krl::menutest
