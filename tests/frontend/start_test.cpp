// The scene start: the loading and logo screens, the resume of the last screen from the record's
// run-only flags, the header, the contract bar; and the physics step's badges, locks and clamps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuWorld.h"

namespace krl::menutest {
namespace {

using Start = MenuTest;
using Names = std::vector<std::string>;

// Builds the menu scene from a prepared player record and reads back the screen flags, shown
// objects, labels and logged clips that result. Most tests hand Build a callback that edits the
// record before the scene starts, so the starting state is what they check; the badge and clamp
// tests instead change live fields and step a frame. The delayed screens are checked just before
// and just after their due time. ExpectVec compares component by component and carries a label, as
// several vectors are checked in one test.
void ExpectVec(Vec3 got, Vec3 want, const std::string& what) {
  EXPECT_FLOAT_EQ(got.x, want.x) << what;
  EXPECT_FLOAT_EQ(got.y, want.y) << what;
  EXPECT_FLOAT_EQ(got.z, want.z) << what;
}

TEST_F(Start, ResumesTheScreenOfTheRecordsFirstFlag) {
  struct Case {
    const char* name;
    // Just one row sets two screen flags, contract with career. It expects no screen at all and
    // the contract name filled in, so the contract flag wins over the career flag.
    bool contract, tcMyCareer, tcMainMenu, myCareer, matchDone;
    Names screens;
    const char* holder;  // the holder shown, or "" for none
    // An index into the focus list, with -1 where no tile is expected to have the focus. The desk
    // rows keep a focus in the list they were opened from: 1 in the career, 2 in the main menu.
    int mainFocus, careerFocus;
    bool afterMatch;    // the after-match panel holds the career
    bool upcomingSync;  // the upcoming card synchronizes
    const char* title;
  };
  // The last two rows differ only in matchDone. Screen, focus and title stay the same, but the
  // MyCareer holder is hidden and the after-match panel is up in its place.
  const Case cases[] = {
      {"no flag",
       false,
       false,
       false,
       false,
       false,
       {"AtMainMenu"},
       "MainMenuHolder",
       0,
       -1,
       false,
       false,
       ""},
      {"contract over career", true, false, false, true, false, {}, "", -1, -1, false, false, ""},
      {"desk from the career",
       false,
       true,
       false,
       false,
       false,
       {"AtMCTrainingCenter"},
       "TrainingCeneterHolder",
       0,
       1,
       false,
       false,
       "Training Center"},
      {"desk from the main menu",
       false,
       false,
       true,
       false,
       false,
       {"AtMMTrainingCenter"},
       "TrainingCeneterHolder",
       2,
       -1,
       false,
       false,
       "Training Center"},
      {"career",
       false,
       false,
       false,
       true,
       false,
       {"AtMyCareer"},
       "MyCareer",
       0,
       0,
       false,
       true,
       "Career Mode"},
      {"career after a match",
       false,
       false,
       false,
       true,
       true,
       {"AtMyCareer"},
       "",
       0,
       0,
       true,
       true,
       "Career Mode"},
  };
  const char* holders[] = {"MainMenuHolder", "MyCareer", "TrainingCeneterHolder"};
  // Each row runs twice, with a name and without one, to show that an empty name changes what is
  // visible but not what was resumed.
  for (const Case& c : cases) {
    for (bool named : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (named ? "" : ", no nickname"));
      NewDevice(root_ + "/" + c.name + (named ? "" : "-unnamed"));
      Build({[&](UserPref& r) {
        r.AtContract = c.contract;
        r.AtTCMyCareer = c.tcMyCareer;
        r.AtTCMainMenu = c.tcMainMenu;
        r.AtMyCareer = c.myCareer;
        r.MatchIsDone = c.matchDone;
        r.ContractName = "Rookie Contract";
        if (!named) r.UserName = "";
      }});
      // These checks stand before the split on the name because they hold for both passes: focus,
      // panel and clips are set up even when the nickname entry hides the screen.
      EXPECT_EQ(A::AtAM(*mm), c.afterMatch);
      EXPECT_EQ(FocusOf(A::kMainMenu), c.mainFocus);
      EXPECT_EQ(FocusOf(A::kCareer), c.careerFocus);
      EXPECT_EQ(ClipLines("UpcomingFightIndex Synchronizing"), c.upcomingSync ? 1 : 0);
      // An empty title means the row makes no claim about it, so nothing is compared for the main
      // menu and contract rows.
      if (*c.title) {
        EXPECT_EQ(TextOf(mm->MenuTitle), c.title);
      }
      // The record has a contract name in all rows, so an empty label shows that the flag, not the
      // name, fills it.
      EXPECT_EQ(TextOf(mm->CNContractName), c.contract ? "Rookie Contract" : "");
      EXPECT_EQ(TextOf(mm->SelectButtonText), "Select to proceed");
      if (named) {
        EXPECT_EQ(Screens(), c.screens);
        for (const char* h : holders) EXPECT_EQ(Shown(Obj(h)), std::string(h) == c.holder) << h;
        EXPECT_TRUE(Shown(mm->MeunHeader));
        // Longer than the entry's delay of 1 s, so its absence afterwards means it was never
        // started, not that it is still due.
        w->RunFor(1.5);
        EXPECT_FALSE(A::AtNickName(*mm));
        EXPECT_EQ(ClipLines("NickNameEntry NickName"), 0);
      } else {
        // The nickname entry holds the screen alone, whatever screen was resumed under it.
        EXPECT_EQ(Screens(), Names{});
        for (const char* h : holders) EXPECT_FALSE(Shown(Obj(h))) << h;
        EXPECT_FALSE(Shown(mm->MeunHeader));
        EXPECT_FALSE(Shown(mm->InputButtons));
        // The entry comes in 1 s of real time later, and takes input from then on.
        EXPECT_FALSE(A::AtNickName(*mm));
        // 0.9 s and then 0.2 s more bracket the 1 s delay: nothing at 0.9, exactly one clip by
        // 1.1.
        w->RunFor(0.9);
        EXPECT_EQ(ClipLines("NickNameEntry NickName"), 0);
        w->RunFor(0.2);
        EXPECT_EQ(ClipLines("NickNameEntry NickName"), 1);
        EXPECT_TRUE(A::AtNickName(*mm));
      }
    }
  }
}

TEST_F(Start, TheMainMenuAndTheCareerStartAtTheLeftBound) {
  Build();
  ExpectVec(mm->MainMenuDesiredPos, kLeftBound, "main menu");
  ExpectVec(mm->OtherDesiredPos, kLeftBound, "other rows");
  EXPECT_EQ(ClipLines("MyCareerIndex RedEffectIn"), 1);

  Build({[](UserPref& r) { r.AtMyCareer = true; }});
  ExpectVec(mm->OtherDesiredPos, kLeftBound, "career target");
  ExpectVec(mm->MyCareer->localPosition, kLeftBound, "career holder");
  // Resuming the career must not set the main menu's target, which stays at zero.
  ExpectVec(mm->MainMenuDesiredPos, {}, "main menu untouched");
  EXPECT_EQ(ClipLines("UpcomingFightIndex RedEffectIn"), 1);
}

TEST_F(Start, TheDeskOpensOnTheScheduleOfTheTrainingDone) {
  // The two inputs pick exactly one schedule: neither done gives basic, basic done gives advanced,
  // both done give pro.
  struct Case {
    bool basicDone, advancedDone;
    bool basic, advanced, pro;
  };
  for (const Case& c :
       {Case{false, false, true, false, false}, Case{true, false, false, true, false},
        Case{true, true, false, false, true}}) {
    Build({[&](UserPref& r) {
      r.AtTCMainMenu = true;
      r.BasicTrainingDone = c.basicDone;
      r.advancedTrainingDone = c.advancedDone;
      // A member of every level: without a membership the desk shows the basic offer.
      r.BasicMembership = r.SilverMembership = r.PremiumMembership = true;
    }});
    EXPECT_EQ(rec->BasicScadual, c.basic);
    EXPECT_EQ(rec->AdvancedScadual, c.advanced);
    EXPECT_EQ(rec->ProScadual, c.pro);
    EXPECT_FLOAT_EQ(mm->TCSilder->localPosition.y, 0.0f);
  }
}

TEST_F(Start, TheFirstVisitEndsTheLogoScreenAndRemovesIt3sOfRealTimeLater) {
  // No record edits, and the second member set to true makes this the first visit; the plain Build
  // of the next test is a later one.
  Build({nullptr, true});
  EXPECT_FALSE(logo->LoadIn);
  EXPECT_EQ(ClipLines("LogoScreen LogoScreenOut"), 1);
  // Real time: the removal goes on while the game stands still.
  w->SetTimeScale(0.0f);
  // 2.9 s and 0.2 s more bracket the 3 s wait. The static flag and the object must go together, so
  // both are checked on either side.
  w->RunFor(2.9);
  EXPECT_TRUE(LogoScreen::LogoLoad);
  EXPECT_NE(w->Find(LogoScreen::kObjectName), nullptr);
  w->RunFor(0.2);
  EXPECT_FALSE(LogoScreen::LogoLoad);
  EXPECT_EQ(w->Find(LogoScreen::kObjectName), nullptr);
}

TEST_F(Start, ALaterVisitEndsOnlyTheLoadingScreen) {
  Build();
  EXPECT_FALSE(loading->LoadIn);
  EXPECT_FALSE(LogoScreen::LogoLoad);
  // The removal routine must not even be started, as there is no logo screen to remove.
  EXPECT_EQ(mm->RunningRoutines("DestroyLS"), 0);
}

TEST_F(Start, ContractLabelAndBar) {
  Build({[](UserPref& r) {
    r.ContractName = "KRL tournament";
    r.ContractGoal = 10;
    r.ContractGoalDone = 4;
  }});
  EXPECT_EQ(TextOf(mm->ContractName), "KRL tournament");
  EXPECT_EQ(TextOf(mm->ContractGoal), "4 / 10");
  // The full bar is 2.0 wide, so 4 of 10 gives 2.0 * 0.4 = 0.8.
  EXPECT_FLOAT_EQ(mm->ContractBarFill->localScale.x, 2.0f * 0.4f);
  EXPECT_FLOAT_EQ(mm->ContractBarFill->localScale.y, 0.4f) << "y and z stay";

  // A goal of zero must not be divided by: the label still reads 3 / 0, while the bar is empty
  // rather than infinite or NaN.
  Build({[](UserPref& r) { r.ContractGoalDone = 3; }});  // no contract: no goal
  EXPECT_EQ(TextOf(mm->ContractGoal), "3 / 0");
  EXPECT_FLOAT_EQ(mm->ContractBarFill->localScale.x, 0.0f);
}

TEST_F(Start, HeaderLabels) {
  struct Case {
    float level;
    int wealth;
    const char* levelText;
    const char* wealthText;
  };
  // Whole levels drop their decimals, zero wealth gives an empty label, and a debt of 1,250 is put
  // in brackets instead of taking a minus sign.
  for (const Case& c : {Case{3.0f, 12500, "3", "@12,500"}, Case{2.5f, 0, "2.5", ""},
                        Case{0.0f, -1250, "0", "(@1,250)"}}) {
    Build({[&](UserPref& r) {
      r.UserLevel = c.level;
      r.UserWealth = c.wealth;
      r.UserName = "Robo";
    }});
    EXPECT_EQ(TextOf(mm->UserName), "Robo");
    EXPECT_EQ(TextOf(mm->LvLNum), c.levelText);
    EXPECT_EQ(TextOf(mm->UserWealth), c.wealthText);
  }
}

TEST_F(Start, BadgesAndLocksFollowTheRecordAtEveryStep) {
  struct Case {
    const char* contract;
    const char* upcoming;
    int required;
    float level;
    bool offersBadge, trainBadge;
  };
  // The training badge shows when the level is below the one the upcoming fight requires (2
  // against 3, but not 3 against 3) or when there is no contract, even at level 5. The offers
  // badge needs a contract without an upcoming fight.
  const Case cases[] = {
      {"Rookie Contract", "Soman", 3, 2.0f, false, true},
      {"Rookie Contract", "Soman", 3, 3.0f, false, false},
      {"Rookie Contract", "", 3, 2.0f, true, false},
      {"No signed Contract", "", 0, 5.0f, false, true},
      {"No signed Contract", "Soman", 3, 5.0f, false, true},
  };
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.contract) + " / " + c.upcoming + " / " + std::to_string(c.level));
    rec->ContractName = c.contract;
    rec->UpcomingFighter = c.upcoming;
    rec->UCFRequiredLevel = c.required;
    rec->UserLevel = c.level;
    // Cleared before the frame because one combination leaves the badge alone: without this the
    // fourth row would inherit the badge that the third row turned on.
    mm->FightOfferNotification->SetActive(false);
    w->Frame();
    EXPECT_EQ(Shown(mm->FightOfferNotification), c.offersBadge);
    EXPECT_EQ(Shown(mm->TCNotification), c.trainBadge);
  }
  // With no contract and no upcoming fight the offers badge keeps its state.
  rec->ContractName = "No signed Contract";
  rec->UpcomingFighter = "";
  // The fourth row above saw this state with the badge off; starting from on shows that the step
  // does not clear it either.
  mm->FightOfferNotification->SetActive(true);
  w->Frame();
  EXPECT_TRUE(Shown(mm->FightOfferNotification));

  rec->UserLevel = 0.0f;
  w->Frame();
  EXPECT_TRUE(Shown(mm->TCMMLock));
  EXPECT_TRUE(Shown(mm->ExLockIcon));
  EXPECT_TRUE(Shown(mm->ExVanLockIcon));
  rec->UserLevel = 1.0f;
  rec->ExhibitionUnlocked = true;
  rec->VancouverUnlocked = true;
  // CalgaryUnlocked is left unset, so ExCalLockIcon must stay while the other icons go: one city's
  // flag does not open another.
  rec->MontrealUnlocked = true;
  w->Frame();
  EXPECT_FALSE(Shown(mm->TCMMLock));
  EXPECT_FALSE(Shown(mm->ExLockIcon));
  EXPECT_FALSE(Shown(mm->ExVanLockIcon));
  EXPECT_TRUE(Shown(mm->ExCalLockIcon));
  EXPECT_FALSE(Shown(mm->ExMontLockIcon));
}

TEST_F(Start, ClampsTakeTheWholeBoundAndTheDeskReadsItsColumn) {
  Build();
  // The left bound is the larger x. The 9s in y and z show that the whole vector is replaced, not
  // x alone.
  mm->MainMenuDesiredPos = {0.7f, 9.0f, 9.0f};
  w->Frame();
  ExpectVec(mm->MainMenuDesiredPos, kLeftBound, "beyond the left bound");
  mm->MainMenuDesiredPos = {-4.0f, 9.0f, 9.0f};
  w->Frame();
  ExpectVec(mm->MainMenuDesiredPos, {kMainMenuRight, 0.0f, 0.0f}, "beyond the right bound");

  // A target out of range holds the column still; the column's own place then decides.
  OnlyScreen(&MainMenu::AtMMTrainingCenter);
  // Both the column (2.3) and its target (3) are beyond 2.25. The column's place triggers the
  // clamp, which then overwrites the target.
  mm->TCSilder->localPosition.SetY(2.3f);
  mm->TCSliderDesiredPos = {0.0f, 3.0f, 0.0f};
  w->RunFrames(1);
  ExpectVec(mm->TCSliderDesiredPos, {0.0f, 2.25f, 0.0f}, "column below its lowest stop");
  mm->TCSilder->localPosition = {0.0f, -0.1f, 0.0f};
  mm->TCSliderDesiredPos = {5.0f, -1.0f, 5.0f};
  w->RunFrames(1);
  ExpectVec(mm->TCSliderDesiredPos, {}, "column above its top");
  // The column in range, the target out of it: the target stays, and so does the column.
  mm->TCSilder->localPosition = {0.0f, 1.0f, 0.0f};
  mm->TCSliderDesiredPos = {0.0f, 3.0f, 0.0f};
  w->Frame();
  EXPECT_FLOAT_EQ(mm->TCSliderDesiredPos.y, 3.0f);
  EXPECT_FLOAT_EQ(mm->TCSilder->localPosition.y, 1.0f);
}

TEST_F(Start, NoPlayerRecordLeavesTheMenuIdle) {
  // A bare world replaces the fixture's scene and holds only the menu, so the test keeps its own
  // pointer rather than using mm or rec.
  w = std::make_unique<World>();
  MainMenu* menu = nullptr;
  w->Build([&] { menu = &w->CreateObject("MainMenu").AddComponent<MainMenu>(); });
  w->RunFrames(3);
  InputSystem::Get().SetAxis("Horizontal", 1.0f);
  w->RunFrames(3);
  // Six frames have run by now, so a count of one also proves that the message is not repeated at
  // each step.
  EXPECT_EQ(Lines("log", "MainMenu: there is no player record"), 1);
  EXPECT_TRUE(menu->AtMainMenu);
}

}  // namespace
}  // namespace krl::menutest
