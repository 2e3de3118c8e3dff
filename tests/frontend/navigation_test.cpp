// The focus: one step per push of an axis, the rows and their slide targets, the offers and their
// synchronizing cards, the desk's tabs and column, the exhibition ring, the pickers and the
// question panel's highlight; the scaling and sliding of every physics step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuWorld.h"

namespace krl::menutest {
namespace {

using Navigation = MenuTest;

// Follows the latch of one axis: held at 1 for six frames it gives one step, 0.01 does not re-arm
// it, and 0 does, so the focus goes 0, 1, 1, 2. The frames run between the changes of value are
// needed for the menu to see each of them.
TEST_F(Navigation, AnAxisStepsOnceAndReArmsOnlyAtExactlyZero) {
  Build();
  InputSystem::Get().SetAxis("Horizontal", 1.0f);
  w->RunFrames(6);
  EXPECT_EQ(FocusOf(A::kMainMenu), 1) << "held: one step";
  InputSystem::Get().SetAxis("Horizontal", 0.01f);
  w->RunFrames(3);
  InputSystem::Get().SetAxis("Horizontal", 1.0f);
  w->RunFrames(3);
  EXPECT_EQ(FocusOf(A::kMainMenu), 1) << "0.01 is not at rest";
  InputSystem::Get().SetAxis("Horizontal", 0.0f);
  w->RunFrames(2);
  InputSystem::Get().SetAxis("Horizontal", 1.0f);
  w->RunFrames(2);
  EXPECT_EQ(FocusOf(A::kMainMenu), 2);
  // The vertical axis has a latch of its own.
  EXPECT_TRUE(mm->CanMoveV);
  // Half a push is enough for a step. The horizontal axis is still held with its latch spent,
  // which shows that neither holds back the other.
  InputSystem::Get().SetAxis("Vertical", -0.5f);
  w->RunFrames(2);
  EXPECT_FALSE(mm->CanMoveV);
  EXPECT_EQ(Sounds("IndexFx1"), 1);
}

// The target for a tile depends on the way it was reached. Going right, the fourth tile (index 3)
// gives -0.603; coming back to it from the right end gives kMainMenuRight + 0.603. The row stays
// put for the first steps from either end and then slides one tile's width a step, so the two
// tables are not mirror images.
TEST_F(Navigation, TheMainMenuRowSlidesAndStopsAtItsEnds) {
  Build();
  // Right from MyCareer to Achievements, then once more.
  const float right[] = {0.0f, 0.0f, -0.603f, -1.206f, -1.809f, kMainMenuRight, kMainMenuRight};
  // Seven pushes over seven tiles: six steps and one more push against the end, where focus and
  // target stay.
  for (int i = 0; i < 7; ++i) {
    Right();
    EXPECT_EQ(FocusOf(A::kMainMenu), std::min(i + 1, 6)) << i;
    EXPECT_NEAR(mm->MainMenuDesiredPos.x, right[i], 1e-5) << i;
    EXPECT_FLOAT_EQ(mm->MainMenuDesiredPos.y, kLeftBound.y) << "only x moves";
  }
  EXPECT_EQ(Sounds("IndexFx"), 7) << "the sound plays at the end too";
  // The push against the end plays the sound again but not the tile's clip.
  EXPECT_EQ(ClipLines("AchievementsIndex RedEffectIn"), 1);
  EXPECT_EQ(ClipLines("SettingsIndex RedEffectOut"), 1);
  // And back to MyCareer, once more at the start.
  const float left[] = {kMainMenuRight,
                        kMainMenuRight,
                        kMainMenuRight + 0.603f,
                        kMainMenuRight + 1.206f,
                        kMainMenuRight + 1.809f,
                        kLeftBound.x,
                        kLeftBound.x};
  for (int i = 0; i < 7; ++i) {
    Left();
    EXPECT_EQ(FocusOf(A::kMainMenu), std::max(5 - i, 0)) << i;
    EXPECT_NEAR(mm->MainMenuDesiredPos.x, left[i], 1e-5) << i;
  }
  // MyCareer lost the focus once, on the first push right, and the last push left against the
  // start does not play its Out clip again.
  EXPECT_EQ(ClipLines("MyCareerIndex RedEffectIn"), 2);
  EXPECT_EQ(ClipLines("MyCareerIndex RedEffectOut"), 1);
}

// Walks each list from its first tile to its last and back, comparing the target's x after each
// push. Both tables hold one entry less than the list has tiles, so that the walk ends exactly on
// the last tile: six career tiles, five entries. A new row has to keep to that.
TEST_F(Navigation, EachRowHasItsOwnSlides) {
  struct Case {
    bool MainMenu::*screen;
    // Points to the first of an array of pointers to bool members. In mm->*c.list[i] the index
    // binds first, so the expression is the focus flag of tile i.
    bool MainMenu::*const* list;
    int size;
    Vec3 MainMenu::*target;
    std::vector<float> right;  // the target's x after each step right from the first tile
    std::vector<float> left;   // then after each step left from the last
  };
  // One tile's slide, the same width as in the main menu's row. The offers do not use it: their
  // row moves by 1 a card.
  const float p = 0.603f;
  const Case cases[] = {
      {&MainMenu::AtMyCareer,
       A::kCareer,
       6,
       &MainMenu::OtherDesiredPos,
       {0.0f, -p, -2 * p, -2 * p, kCareerRight},
       {kCareerRight, kCareerRight, kCareerRight, kCareerRight + p, kLeftBound.x}},
      {&MainMenu::AtExtras,
       A::kExtras,
       4,
       &MainMenu::OtherDesiredPos,
       {0.0f, 0.0f, kExtraRight},
       {kExtraRight, kExtraRight, kLeftBound.x}},
      {&MainMenu::AtExhibitionCity,
       A::kCities,
       4,
       &MainMenu::OtherDesiredPos,
       {0.0f, 0.0f, kExtraRight},
       {kExtraRight, kExtraRight, kLeftBound.x}},
      {&MainMenu::AtFightOffers,
       A::kOffers,
       4,
       &MainMenu::FightOffersDesiredPos,
       {-1.0f, -2.0f, -3.0f},
       {-2.0f, -1.0f, kLeftBound.x}},
  };
  for (const Case& c : cases) {
    Build();
    OnlyScreen(c.screen);
    // A card whose flag is set synchronizes when it is reached from the left and then holds the
    // list, which would swallow the next push of this walk.
    mm->FOIIOponentChanged = mm->FOIIIOponentChanged = mm->FOIVOponentChanged = false;
    for (int i = 0; i < c.size; ++i) mm->*c.list[i] = i == 0;
    // The expected numbers count from a target at zero, whatever Build left there.
    mm->*c.target = {0.0f, 0.0f, 0.0f};
    for (size_t i = 0; i < c.right.size(); ++i) {
      Right();
      EXPECT_NEAR((mm->*c.target).x, c.right[i], 1e-5) << "right " << i;
    }
    EXPECT_TRUE(mm->*c.list[c.size - 1]);
    for (size_t i = 0; i < c.left.size(); ++i) {
      Left();
      EXPECT_NEAR((mm->*c.target).x, c.left[i], 1e-5) << "left " << i;
    }
    EXPECT_TRUE(mm->*c.list[0]);
  }
}

// Goes right onto a flagged card, which plays its clip, spends its flag and holds the list until
// the clip is over. Going left and then right again onto the same card plays nothing more. The
// second half opens a question and compares which screens still move under it.
TEST_F(Navigation, AnOfferCardThatSynchronizesHoldsTheListAndSyncsOnlyOnTheWayRight) {
  Build();
  OnlyScreen(&MainMenu::AtFightOffers);
  mm->FightOffers->gameObject().SetActive(true);  // the cards' clips play while they are shown
  SetFocus(A::kOffers, 0);
  // Two cards are flagged, but the focus does not get as far as FOIII, so just FOII's clip is
  // counted.
  mm->FOIIOponentChanged = true;
  mm->FOIIIOponentChanged = true;
  Right();
  EXPECT_EQ(FocusOf(A::kOffers), 1);
  EXPECT_EQ(ClipLines("FOIIIndex Synchronizing"), 1);
  EXPECT_FALSE(mm->FOIIOponentChanged);
  Right();  // FOII still synchronizing: no step
  EXPECT_EQ(FocusOf(A::kOffers), 1);
  // The second push was ignored while the clip ran; once its length has passed, the list takes a
  // push again.
  w->RunFor(kSyncLength);
  Left();
  EXPECT_EQ(FocusOf(A::kOffers), 0);
  EXPECT_EQ(ClipLines("FOIIndex Synchronizing"), 0) << "none on the way left";
  Right();
  EXPECT_EQ(FocusOf(A::kOffers), 1);
  EXPECT_EQ(ClipLines("FOIIIndex Synchronizing"), 1) << "its flag is spent";
  // An open question holds the offers, and so the desk; the career moves under it.
  mm->AtQuestion = true;
  Right();
  EXPECT_EQ(FocusOf(A::kOffers), 1);
  OnlyScreen(&MainMenu::AtMyCareer);
  SetFocus(A::kCareer, 0);
  Right();
  EXPECT_EQ(FocusOf(A::kCareer), 1);
  OnlyScreen(&MainMenu::AtMMTrainingCenter);
  SetFocus(A::kDesk, 0);
  // With the membership given, the tab's refusal to move can come from the open question alone, as
  // a desk without membership holds its tabs too.
  rec->BasicMembership = true;
  rec->BasicScadual = true;
  DownKey();
  Right();
  EXPECT_EQ(FocusOf(A::kDesk), 0);
  EXPECT_TRUE(rec->BasicScadual);
}

// Down and up agree here, unlike in the main menu's row. The target is 0.25 x (slot - 2), held
// between 0 and 2.25: slot 7 gives 1.25, slots 1 and 2 give 0, slots 11 and 12 give 2.25. Each
// week has three slots, so the label for slot 7 is week (7 - 1) / 3 + 1 = 3.
TEST_F(Navigation, TheDeskColumnWalksTwelveSlotsWithItsWeeks) {
  Build();
  OnlyScreen(&MainMenu::AtMCTrainingCenter);
  SetFocus(A::kDesk, 0);
  mm->TCSliderDesiredPos = {0.3f, 0.0f, 0.7f};
  // After each step down from slot 1: the target's y and the week label.
  const float down[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.25f, 2.25f};
  const char* weeks[] = {"1st Week", "1st Week", "2nd Week", "2nd Week", "2nd Week", "3rd Week",
                         "3rd Week", "3rd Week", "4th Week", "4th Week", "4th Week"};
  for (int i = 0; i < 11; ++i) {
    DownKey();
    EXPECT_EQ(FocusOf(A::kDesk), i + 1);
    EXPECT_NEAR(mm->TCSliderDesiredPos.y, down[i], 1e-5) << "slot " << i + 2;
    EXPECT_EQ(TextOf(mm->WeekCounter), weeks[i]) << "slot " << i + 2;
  }
  // A push below the twelfth slot changes neither the focus nor the target.
  DownKey();
  EXPECT_EQ(FocusOf(A::kDesk), 11);
  EXPECT_FLOAT_EQ(mm->TCSliderDesiredPos.y, 2.25f);
  EXPECT_FLOAT_EQ(mm->TCSliderDesiredPos.x, 0.3f) << "x and z stay";
  const float up[] = {2.25f, 2.0f, 1.75f, 1.5f, 1.25f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f};
  const char* upWeeks[] = {"4th Week", "4th Week", "3rd Week", "3rd Week", "3rd Week", "2nd Week",
                           "2nd Week", "2nd Week", "1st Week", "1st Week", "1st Week"};
  for (int i = 0; i < 11; ++i) {
    UpKey();
    EXPECT_EQ(FocusOf(A::kDesk), 10 - i);
    EXPECT_NEAR(mm->TCSliderDesiredPos.y, up[i], 1e-5) << "slot " << 11 - i;
    EXPECT_EQ(TextOf(mm->WeekCounter), upWeeks[i]) << "slot " << 11 - i;
  }
  // A value that no slot gives, so that reaching 0 shows the target being set and not merely left
  // alone.
  mm->TCSliderDesiredPos.y = 0.4f;
  UpKey();
  EXPECT_EQ(FocusOf(A::kDesk), 0);
  EXPECT_FLOAT_EQ(mm->TCSliderDesiredPos.y, 0.0f) << "up at the first slot goes to the top";
}

// The tab is kept as three flags on the record, of which one is set at a time. The first push is
// made without membership and changes nothing; the same push works as soon as it is given.
TEST_F(Navigation, TheDeskTabsStepOnlyForMembers) {
  Build();
  OnlyScreen(&MainMenu::AtMMTrainingCenter);
  mm->TrainingCeneterHolder->gameObject().SetActive(true);
  rec->BasicScadual = true;
  Right();
  EXPECT_TRUE(rec->BasicScadual) << "not a member";
  rec->BasicMembership = true;
  Right();
  EXPECT_TRUE(rec->AdvancedScadual);
  w->RunFor(0.6);  // the change clip has played out
  Right();
  EXPECT_TRUE(rec->ProScadual);
  Right();
  EXPECT_TRUE(rec->ProScadual);
  EXPECT_FALSE(rec->BasicScadual || rec->AdvancedScadual);
  // Four pushes right but two changes of tab, and the clip count follows the changes.
  EXPECT_EQ(ClipLines("TrainingCeneterHolder TCMenuInIn"), 2);
  // Three pushes for two tabs: the extra one shows that the row stops at its first tab and does
  // not wrap.
  Left();
  Left();
  Left();
  EXPECT_TRUE(rec->BasicScadual);
  EXPECT_FALSE(rec->AdvancedScadual || rec->ProScadual);
}

// Eleven pushes visit eleven robots and end on iRobo, and a later push from iRobo gives Shawo,
// which closes the ring. The opponent walks the same ring but steps over the robot the player
// holds, in both directions.
TEST_F(Navigation, TheExhibitionRingWrapsAndTheOpponentSkipsThePlayersRobot) {
  Build();
  OnlyScreen(&MainMenu::AtExhibitionPlayer);
  // Right round the whole ring, in its order.
  const char* ring[] = {"Shawo", "Rebel", "Sonic", "Rhyno", "Buster", "Piret",
                        "Pelog", "Soman", "Wreck", "Blue",  "iRobo"};
  for (const char* name : ring) {
    Right();
    EXPECT_EQ(A::ExPlayer(*mm), name);
    EXPECT_EQ(TextOf(mm->ExPlayerName), name);
  }
  EXPECT_TRUE(Shown(mm->iRobotPicL));
  EXPECT_FALSE(Shown(mm->BluePicL));
  // Left is ignored while the picture clip plays, so the clip of the last push right has to end
  // first.
  w->RunFor(1.0);
  Left();
  EXPECT_EQ(A::ExPlayer(*mm), "Blue") << "left from iRobo wraps to Blue";
  EXPECT_TRUE(Shown(mm->BluePicL));
  EXPECT_FALSE(Shown(mm->iRobotPicL));
  // While the picture clip plays, left is ignored and right steps and restarts it.
  Left();
  EXPECT_EQ(A::ExPlayer(*mm), "Blue");
  // Counted here because the walk round the ring has already played this clip. The two pushes go
  // from Blue to iRobo and on to Shawo, and each starts it again.
  const int restarts = ClipLines("PicL ExPicRight");
  Right();
  Right();
  EXPECT_EQ(A::ExPlayer(*mm), "Shawo");
  EXPECT_EQ(ClipLines("PicL ExPicRight"), restarts + 2);

  OnlyScreen(&MainMenu::AtExhibitionCPU);
  // Setting the name does not change the pictures, so the two lines below bring them into line
  // with it. The step can then be seen to hide the old picture and show the new one.
  A::ExCPU(*mm) = "iRobo";
  mm->PelogPicR->SetActive(false);
  mm->iRobotPicR->SetActive(true);
  Right();
  EXPECT_EQ(A::ExCPU(*mm), "Rebel") << "Shawo is the player's";
  EXPECT_TRUE(Shown(mm->RebelPicR));
  EXPECT_FALSE(Shown(mm->ShawoPicR));
  EXPECT_FALSE(Shown(mm->iRobotPicR));
  // Now the robot to skip lies to the left: from Shawo the ring goes back to iRobo, which is the
  // player's, and on to Blue.
  A::ExPlayer(*mm) = "iRobo";
  A::ExCPU(*mm) = "Shawo";
  // Lets the clip started by the push right run out before the push left.
  w->RunFor(1.0);
  Left();
  EXPECT_EQ(A::ExCPU(*mm), "Blue") << "iRobo is the player's";
  EXPECT_EQ(TextOf(mm->ExCPUName), "Blue");
}

TEST_F(Navigation, PickersAndTheQuestionPanelMoveTheirHighlights) {
  Build();
  OnlyScreen(&MainMenu::AtGraphics);
  SetFocus(A::kGraphics, 2);
  UpKey();
  EXPECT_EQ(FocusOf(A::kGraphics), 1);
  EXPECT_FLOAT_EQ(mm->GraphicsBlueBG->localPosition.y, 0.0f);
  EXPECT_FLOAT_EQ(mm->GraphicsBlueBG->localPosition.x, 0.3f) << "x and z stay";
  // The first of these reaches the top row, the second finds the end and stays.
  UpKey();
  UpKey();
  EXPECT_EQ(FocusOf(A::kGraphics), 0);
  EXPECT_FLOAT_EQ(mm->GraphicsBlueBG->localPosition.y, 1.0f);

  OnlyScreen(&MainMenu::AtControls);
  SetFocus(A::kControls, 0);
  mm->CM->waitingForKey = true;
  DownKey();
  EXPECT_EQ(FocusOf(A::kControls), 0) << "a key is awaited";
  mm->CM->waitingForKey = false;
  // Four of the five pushes step, and the last one is held at the bottom row.
  for (int i = 0; i < 5; ++i) DownKey();
  EXPECT_EQ(FocusOf(A::kControls), 4);
  EXPECT_FLOAT_EQ(mm->ControlsBlueBG->localPosition.y, -2.0f);

  // A question over the career: up and down move its highlight, left and right the career.
  OnlyScreen(&MainMenu::AtMyCareer);
  // The question list holds two pairs and a single: 0 and 1 are Yes and No, 2 and 3 Accept and
  // Cancel, 4 the notice. A push moves within the open pair, and left and right pass through to
  // the career underneath.
  SetFocus(A::kCareer, 0);
  mm->AtQuestion = true;
  SetFocus(A::kQuestion, 3);  // Cancel
  UpKey();
  EXPECT_EQ(FocusOf(A::kQuestion), 2);
  EXPECT_TRUE(Shown(mm->BlueBGAccept));
  EXPECT_FALSE(Shown(mm->BlueBGCancel));
  Right();
  EXPECT_EQ(FocusOf(A::kCareer), 1);
  SetFocus(A::kQuestion, 0);  // Yes
  DownKey();
  EXPECT_EQ(FocusOf(A::kQuestion), 1);
  EXPECT_TRUE(Shown(mm->BlueBGNo));
  SetFocus(A::kQuestion, 4);  // a notice does not move
  UpKey();
  DownKey();
  EXPECT_EQ(FocusOf(A::kQuestion), 4);
}

// The push that ends the first hint is not used up by it: the main menu comes back and the focus
// steps from 0 to 1 in the same move.
TEST_F(Navigation, TheFirstSwipeHintEndsWithTheMoveThatStepsTheMenu) {
  Build();
  mm->AtMainMenu = false;
  mm->AtSwipeTutorial = true;
  Right();
  EXPECT_FALSE(mm->AtSwipeTutorial);
  EXPECT_TRUE(mm->AtMainMenu);
  EXPECT_EQ(FocusOf(A::kMainMenu), 1);
  EXPECT_EQ(ClipLines("SwipeTutorialAnim SwipeLeftRightOut"), 1);
  // The desk's hints end with their own moves.
  mm->AtSwipeTutorial1 = true;
  mm->AtSwipeTutorial2 = true;
  // Both of the desk's hints are up, and each waits for its own axis: the vertical push ends the
  // first and leaves the second for the horizontal one.
  UpKey();
  EXPECT_FALSE(mm->AtSwipeTutorial1);
  EXPECT_TRUE(mm->AtSwipeTutorial2);
  Left();
  EXPECT_FALSE(mm->AtSwipeTutorial2);
}

TEST_F(Navigation, TilesScaleAndRowsSlideTowardTheirTargets) {
  Build();
  w->RunFor(2.0);
  EXPECT_NEAR(mm->MyCareerIndex->localScale.x, 1.2f, 1e-3);
  EXPECT_NEAR(mm->ExhibitionIndex->localScale.x, 1.0f, 1e-3);
  EXPECT_NEAR(mm->MainMenuHolder->localPosition.z, kLeftBound.z, 1e-3) << "all three coordinates";
  // One step: the scale moves by 8 x 0.02 of the way.
  mm->ExhibitionIndex->localScale = {1.0f, 1.0f, 1.0f};
  SetFocus(A::kMainMenu, 1);
  // A frame can hold more than one physics step, so the steps are counted and the expected scale
  // is worked out for that number.
  const long steps = w->time.fixedStepCount;
  w->Frame();
  const int n = static_cast<int>(w->time.fixedStepCount - steps);
  ASSERT_GE(n, 1);
  float want = 1.0f;
  // Each step covers 0.16 of what is left to 1.2: from 1.0 to 1.032, then to 1.05888. It nears the
  // target without passing it.
  for (int i = 0; i < n; ++i) want += (1.2f - want) * 0.16f;
  EXPECT_NEAR(mm->ExhibitionIndex->localScale.x, want, 1e-5);
  // A target outside its bounds holds the row still.
  mm->MainMenuHolder->localPosition = {-1.0f, 0.0f, 0.0f};
  mm->MainMenuDesiredPos = {-5.0f, 0.0f, 0.0f};
  // Called by hand, outside a physics step, so the clamps have not yet run and the target of -5 is
  // still out of bounds when the slide looks at it.
  mm->MenuSlider();
  EXPECT_FLOAT_EQ(mm->MainMenuHolder->localPosition.x, -1.0f);
  // The step's clamps bring the target back, and the row moves again.
  w->Frame();
  EXPECT_FLOAT_EQ(mm->MainMenuDesiredPos.x, kMainMenuRight);
  EXPECT_LT(mm->MainMenuHolder->localPosition.x, -1.0f);
}

}  // namespace
}  // namespace krl::menutest
