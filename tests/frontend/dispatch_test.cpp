// Select and back as tables: each state, the first row that matches, and what it opens; nothing
// more in the same call.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MenuWorld.h"
#include "platform/store/Files.h"

namespace krl::menutest {
namespace {

using Dispatch = MenuTest;
using Names = std::vector<std::string>;

// Each row gets a fresh world and one select, so no row leans on another. The cases after the
// table go back over the openings to check the record flags, focus and texts that the shared
// columns have no place for.
TEST_F(Dispatch, TheMainMenuTileDecides) {
  // An empty screens list is an expectation too: the first letter must leave none of the listed
  // screens up. The stay cases name AtMainMenu instead, and blocked is kept apart from staying
  // because achievements stays on the menu without the refusal sound.
  struct Case {
    const char* name;
    int tile;
    std::function<void(UserPref&)> record;
    Names screens;
    const char* title;  // "" when it stays
    const char* clip;   // a clip the select plays, or ""
    bool blocked;       // the refusal sound
  };
  const Case cases[] = {
      {"career",
       0,
       [](UserPref& r) { r.Loaned = true; },
       {"AtMyCareer"},
       "Career Mode",
       "UpcomingFightIndex RedEffectIn",
       false},
      {"first letter", 0, nullptr, {}, "", "AtLoanPannel1 ContractOffer", false},
      {"exhibition",
       1,
       [](UserPref& r) { r.ExhibitionUnlocked = true; },
       {"AtExhibitionPlayer"},
       "Exhibition",
       "",
       false},
      {"exhibition locked", 1, nullptr, {"AtMainMenu"}, "", "", true},
      {"training",
       2,
       [](UserPref& r) { r.UserLevel = 1.0f; },
       {"AtMMTrainingCenter"},
       "Training Center",
       "",
       false},
      {"training locked", 2, nullptr, {"AtMainMenu"}, "", "", true},
      {"tournament", 3, nullptr, {"AtMainMenu"}, "", "", true},
      {"extras", 4, nullptr, {"AtExtras"}, "Extras", "MoreGamesIndex RedEffectIn", false},
      {"settings", 5, nullptr, {"AtSettings"}, "Settings", "GraphicsIndex RedEffectIn", false},
      {"achievements", 6, nullptr, {"AtMainMenu"}, "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build({c.record});
    w->Frame();  // the lock icons follow the record
    SetFocus(A::kMainMenu, c.tile);
    // Build and the frame above may leave lines of their own. The counts below are exact, so the
    // transcript must hold only what this one select caused.
    Transcript::Get().Clear();
    Press(kSelect);
    EXPECT_EQ(Screens(), c.screens);
    if (*c.title) {
      EXPECT_EQ(TextOf(mm->MenuTitle), c.title);
    }
    if (*c.clip) {
      EXPECT_EQ(ClipLines(c.clip), 1);
    }
    // Checked in both directions for each row: the two locked tiles and the tournament must sound
    // exactly once, and a tile that opens something must not sound at all.
    EXPECT_EQ(Sounds("BlockFx"), c.blocked ? 1 : 0);
    // The holder must follow the screen flag. It stays shown for a refused tile and for
    // achievements, and has to be hidden even for the first letter, which expects no listed
    // screen.
    EXPECT_EQ(Shown(mm->MainMenuHolder), c.screens == Names{"AtMainMenu"});
  }
  // What each opening sets beside its screen.
  Build({[](UserPref& r) { r.Loaned = true; }});
  // No focus is set here, so this select relies on Build leaving the main menu on tile 0, the
  // career.
  Press(kSelect);
  EXPECT_TRUE(rec->AtMyCareer);
  EXPECT_EQ(FocusOf(A::kCareer), 0);
  EXPECT_TRUE(Shown(mm->MyCareer));
  EXPECT_EQ(ClipLines("UpcomingFightIndex Synchronizing"), 1);
  EXPECT_FLOAT_EQ(mm->MyCareer->localPosition.z, kLeftBound.z);

  Build({[](UserPref& r) { r.UserName = "Kat"; }});
  Press(kSelect);
  EXPECT_TRUE(A::AtLoan1(*mm));
  EXPECT_EQ(TextOf(mm->LoanText), "Dear Kat,");

  Build({[](UserPref& r) { r.UserLevel = 1.0f; }});
  w->Frame();
  SetFocus(A::kMainMenu, 2);
  Press(kSelect);
  EXPECT_TRUE(rec->AtTCMainMenu);
  EXPECT_TRUE(Shown(mm->TrainingCeneterHolder));
  EXPECT_TRUE(rec->BasicScadual);

  Build({[](UserPref& r) { r.ExhibitionUnlocked = true; }});
  SetFocus(A::kMainMenu, 1);
  Press(kSelect);
  EXPECT_TRUE(mm->ExhibitionMenu->gameObject().activeSelf());
  EXPECT_TRUE(Shown(mm->VSIndex));
  EXPECT_EQ(TextOf(mm->SelectButtonText), "Select your fighter");

  Build();
  SetFocus(A::kMainMenu, 6);
  Press(kSelect);
  EXPECT_EQ(Lines("service", "show achievements"), 1);
}

TEST_F(Dispatch, OnlyTheFirstMatchingRowActs) {
  // Three selects follow with no change of focus or world between them. If a select went on to
  // test the later states after changing the screen, the first press would run from the menu
  // through settings into the graphics picker.
  Build();
  SetFocus(A::kMainMenu, 5);
  Press(kSelect);  // settings
  Press(kSelect);  // the graphics picker, and nothing applied yet
  EXPECT_EQ(Screens(), Names{"AtGraphics"});
  // The missing file shows that the second press only opened the picker. Applying is what writes
  // it, so its presence after the third press marks the first real apply.
  EXPECT_FALSE(Files::Exists(root_ + "/KRLLocalData.dat"));
  Press(kSelect);  // now applied
  EXPECT_EQ(Screens(), Names{"AtSettings"});
  EXPECT_TRUE(Files::Exists(root_ + "/KRLLocalData.dat"));
}

TEST_F(Dispatch, TheScreensRows) {
  // One world serves the whole test, so the refusal sounds add up across its sections: two after
  // the shops, three after the cities.
  Build({[](UserPref& r) { r.CalgaryUnlocked = true; }});
  // Extras: the store, then the links.
  OnlyScreen(&MainMenu::AtExtras);
  SetFocus(A::kExtras, 2);
  Press(kSelect);
  EXPECT_EQ(Screens(), Names{"AtExShop"});
  EXPECT_EQ(FocusOf(A::kShop), 0);
  EXPECT_EQ(TextOf(mm->MenuTitle), "Store");
  EXPECT_TRUE(Shown(mm->ShopMenuHolder));
  // Indexed by tile number. Slot 2 is a blank that keeps the positions aligned, since tile 2 opens
  // the store and was handled above; the loop leaves it out.
  const char* links[] = {"/more-games", "/community", "", "/support"};
  for (int tile : {0, 1, 3}) {
    OnlyScreen(&MainMenu::AtExtras);
    SetFocus(A::kExtras, tile);
    Press(kSelect);
    EXPECT_EQ(Lines("service", std::string("browser open ") +
                                   "https://www.krl-robotfighting.example" + links[tile]),
              1)
        << tile;
    EXPECT_EQ(Screens(), Names{"AtExtras"});
  }
  // The shop: the credit store from either side; the other tiles are refused.
  for (bool MainMenu::*shop : {&MainMenu::AtMCShop, &MainMenu::AtExShop}) {
    OnlyScreen(shop);
    SetFocus(A::kShop, 0);
    // The store's focus is moved off 0 first, so the 0 expected after the select has to come from
    // the opening.
    SetFocus(A::kStore, 2);
    Press(kSelect);
    EXPECT_EQ(Screens(), Names{shop == &MainMenu::AtMCShop ? "AtMCStore" : "AtExStore"});
    EXPECT_EQ(FocusOf(A::kStore), 0);
    EXPECT_TRUE(Shown(mm->StoreHolder));
    OnlyScreen(shop);
    SetFocus(A::kShop, 1);
    Press(kSelect);
    EXPECT_EQ(Screens().size(), 1u);
  }
  // One refusal of tile 1 for each of the two sides; opening the credit store adds none.
  EXPECT_EQ(Sounds("BlockFx"), 2);

  // The exhibition cities: a locked one is refused, an open one sets its arena.
  struct City {
    int tile;
    Names screens;
    const char* arena;
  };
  // Only Calgary was unlocked, so tile 1 is the locked city. The Toronto row has to stay last: the
  // checks after the loop and the final select use the match card and arena it leaves behind.
  for (const City& c : {City{1, {"AtExhibitionCity"}, "TorontoStage"},
                        City{2, {"AtExhibitionPlay"}, "CalgaryStage"},
                        City{0, {"AtExhibitionPlay"}, "TorontoStage"}}) {
    OnlyScreen(&MainMenu::AtExhibitionCity);
    SetFocus(A::kCities, c.tile);
    // Preset before each select, so the refused row shows the arena untouched and the Calgary row
    // shows it replaced.
    A::ExCity(*mm) = "TorontoStage";
    Press(kSelect);
    EXPECT_EQ(Screens(), c.screens) << c.tile;
    EXPECT_EQ(A::ExCity(*mm), c.arena);
  }
  EXPECT_EQ(Sounds("BlockFx"), 3);
  EXPECT_EQ(TextOf(mm->SelectButtonText), "Start your match");
  EXPECT_TRUE(Shown(mm->VSFIndex));
  EXPECT_GE(ClipLines("ExhibitionMenu ExhibitionMenuInPlay"), 1);
  // The match card starts the match through the loading screen.
  Press(kSelect);
  EXPECT_EQ(Screens(), Names{});
  EXPECT_TRUE(loading->LoadIn);
  EXPECT_EQ(loading->SceneName, "TorontoStage");
}

TEST_F(Dispatch, TheFightOffers) {
  // One card is taken through its conditions in order: empty, synchronizing, ready, then ready
  // with another fight already held. The focus stays on it throughout, so only the state decides
  // the outcome.
  Build();
  OnlyScreen(&MainMenu::AtFightOffers);
  SetFocus(A::kOffers, 1);
  // An empty slot asks nothing; a synchronizing card only writes the question.
  Press(kSelect);
  EXPECT_FALSE(mm->AtQuestion);
  EXPECT_EQ(TextOf(mm->FOQuestionText), MainMenu::kFightOfferQuestion);
  rec->FOIIOpponent = "Pelog";
  mm->FightOffers->gameObject().SetActive(true);
  A::FOIISync(*mm)->SyncAnim->Play("Synchronizing");
  Press(kSelect);
  EXPECT_FALSE(mm->AtQuestion);
  // Runs the synchronizing clip to its end. The same select that was held back a moment ago now
  // opens the question.
  w->RunFor(kSyncLength);
  Press(kSelect);
  EXPECT_TRUE(mm->AtQuestion);
  EXPECT_EQ(A::LastFo(*mm), "II");
  EXPECT_EQ(FocusOf(A::kQuestion), 3);
  // With an upcoming fight held, a taken card says so.
  mm->AtQuestion = false;
  // The fight held is against Soman while the card offers Pelog, so any fight held blocks the
  // offer, not just one with the same opponent.
  rec->UpcomingFighter = "Soman";
  Press(kSelect);
  EXPECT_TRUE(mm->AtQuestion);
  EXPECT_EQ(FocusOf(A::kQuestion), 4);
  EXPECT_EQ(TextOf(mm->NotificationText), MainMenu::kAlreadyAccepted);
}

TEST_F(Dispatch, TheCareerTiles) {
  struct Case {
    float level;
    int required;
    float condition;
    Names screens;
    bool levelNotice;
    // Defaulted so that rows without a report can leave it out.
    bool report = false;  // the condition report asks its question
  };
  // A record level of 2.0 passes a required level of 3 while 1.5 does not, so the two numbers are
  // not compared as they stand. Condition has to be above 90: exactly 90.0 is stopped with the
  // report, and 90.01 goes through to the match card.
  const Case cases[] = {
      {2.0f, 3, 100.0f, {"AtVS"}, false},
      {1.5f, 3, 100.0f, {"AtMyCareer"}, true},
      {2.0f, 3, 90.0f, {"AtMyCareer"}, false, true},
      {2.0f, 3, 90.01f, {"AtVS"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " / " + std::to_string(c.condition));
    // Captures the row by reference, so the setup must run before this pass of the loop ends.
    Build({[&](UserPref& r) {
      r.AtMyCareer = true;
      r.UpcomingFighter = "Rebel";
      r.UCFCityName = "Calgary";
      r.UserLevel = c.level;
      r.UCFRequiredLevel = c.required;
      r.UserCurrentPH = c.condition;
    }});
    w->RunFor(kSyncLength + 0.1);  // the upcoming card synchronizes first
    Press(kSelect);
    EXPECT_EQ(Screens(), c.screens);
    // Both refusals open a question, so this check alone cannot tell them apart; the text below
    // does so for the level.
    EXPECT_EQ(mm->AtQuestion, c.levelNotice || c.report);
    if (c.levelNotice) {
      EXPECT_EQ(TextOf(mm->NotificationText), MainMenu::kLevelTooLow);
    }
    if (c.screens == Names{"AtVS"}) {
      EXPECT_EQ(TextOf(mm->UCFCityText), "Forge Center, Calgary");
      EXPECT_EQ(TextOf(mm->SelectButtonText), "Start the Match");
      EXPECT_TRUE(Shown(mm->VSPannel));
      EXPECT_FALSE(Shown(mm->MyCareer));
    }
  }
  // While the upcoming card synchronizes, the career takes no select.
  Build({[](UserPref& r) {
    r.AtMyCareer = true;
    r.UpcomingFighter = "Rebel";
    r.UserCurrentPH = 100.0f;
  }});
  // Pressed straight after Build, without the wait used above, so the clip is still running.
  // Condition is full, which rules out the condition report as the reason the career stays up.
  Press(kSelect);
  EXPECT_EQ(Screens(), Names{"AtMyCareer"});

  // The other tiles.
  struct Tile {
    int tile;
    Names screens;
  };
  // Tile 0 is the upcoming fight, covered above. Tiles 3 and 4 both stay on the career, but tile 3
  // also asks the service for the leaderboard.
  for (const Tile& t : {Tile{1, {"AtMCTrainingCenter"}}, Tile{2, {"AtFightOffers"}},
                        Tile{3, {"AtMyCareer"}}, Tile{4, {"AtMyCareer"}}, Tile{5, {"AtMCShop"}}}) {
    Build({[](UserPref& r) { r.AtMyCareer = true; }});
    w->RunFor(kSyncLength + 0.1);
    SetFocus(A::kCareer, t.tile);
    Press(kSelect);
    EXPECT_EQ(Screens(), t.screens) << t.tile;
    if (t.tile == 1) {
      // The record's mark moves from the career to the training center entered from it. Back
      // undoes this move, as the next test checks.
      EXPECT_FALSE(rec->AtMyCareer);
      EXPECT_TRUE(rec->AtTCMyCareer);
    }
    if (t.tile == 2) {
      EXPECT_EQ(FocusOf(A::kOffers), 0);
      EXPECT_EQ(ClipLines("FOIIndex Synchronizing"), 1);
      EXPECT_FLOAT_EQ(mm->FightOffersDesiredPos.z, kLeftBound.z);
      EXPECT_EQ(TextOf(mm->MenuTitle), "Fight Offers");
    }
    if (t.tile == 3) {
      EXPECT_EQ(Lines("service", "show leaderboard"), 1);
    }
    if (t.tile == 5) {
      EXPECT_EQ(FocusOf(A::kShop), 0);
    }
  }
}

TEST_F(Dispatch, BackReturnsOneScreenAndKeepsTheFocus) {
  struct Case {
    bool MainMenu::*from;
    Names to;
    const char* clip;  // the effect played on the way back, or ""
  };
  // The clips follow two patterns. Returning to the main menu plays the effect of the focused
  // tile: focus 4 gives ExtrasIndex whichever screen was left. Returning to the career plays the
  // effect of the tile that led to the screen left, so MCTraningIndex and MCStoreIndex appear
  // although the career focus is 2.
  const Case cases[] = {
      {&MainMenu::AtVS, {"AtMyCareer"}, "UpcomingFightIndex RedEffectIn"},
      {&MainMenu::AtSettings, {"AtMainMenu"}, "ExtrasIndex RedEffectIn"},
      {&MainMenu::AtGraphics, {"AtSettings"}, ""},
      {&MainMenu::AtGamePlay, {"AtSettings"}, ""},
      {&MainMenu::AtControls, {"AtSettings"}, ""},
      {&MainMenu::AtMyCareer, {"AtMainMenu"}, "ExtrasIndex RedEffectIn"},
      {&MainMenu::AtExtras, {"AtMainMenu"}, "ExtrasIndex RedEffectIn"},
      {&MainMenu::AtFightOffers, {"AtMyCareer"}, "FightOffersIndex RedEffectIn"},
      {&MainMenu::AtMMTrainingCenter, {"AtMainMenu"}, "ExtrasIndex RedEffectIn"},
      {&MainMenu::AtMCTrainingCenter, {"AtMyCareer"}, "MCTraningIndex RedEffectIn"},
      {&MainMenu::AtMCStore, {"AtMCShop"}, "CreditIndex RedEffectIn"},
      {&MainMenu::AtExStore, {"AtExShop"}, "CreditIndex RedEffectIn"},
      {&MainMenu::AtMCShop, {"AtMyCareer"}, "MCStoreIndex RedEffectIn"},
      {&MainMenu::AtExShop, {"AtExtras"}, "ExStoreIndex RedEffectIn"},
      {&MainMenu::AtExhibitionCPU, {"AtExhibitionPlayer"}, "LineR ExLineLoopOut"},
      {&MainMenu::AtExhibitionPlayer, {"AtMainMenu"}, "ExtrasIndex RedEffectIn"},
      {&MainMenu::AtExhibitionCity, {"AtExhibitionCPU"}, "LineL ExLineLoopOut"},
      {&MainMenu::AtExhibitionPlay, {"AtExhibitionCity"}, ""},
      {&MainMenu::AtMainMenu, {"AtMainMenu"}, ""},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    // The three marks start out set, so the checks for cleared marks below have something to see
    // change.
    Build({[](UserPref& r) {
      r.AtMyCareer = true;
      r.AtTCMyCareer = true;
      r.AtTCMainMenu = true;
    }});
    // The wait comes before the screen is switched, because a card still synchronizing would hold
    // back the career and offers rows.
    w->RunFor(kSyncLength + 0.1);
    OnlyScreen(c.from);
    // Neither focus is 0, so a back that reset them would show.
    SetFocus(A::kMainMenu, 4);
    SetFocus(A::kCareer, 2);
    Transcript::Get().Clear();
    Press(kBack);
    EXPECT_EQ(Screens(), c.to);
    if (*c.clip) {
      EXPECT_EQ(ClipLines(c.clip), 1);
    }
    EXPECT_EQ(FocusOf(A::kMainMenu), 4) << "back keeps the focus";
    EXPECT_EQ(FocusOf(A::kCareer), 2);
    // Holds for the main menu row too: back has nowhere to go from there, yet still sounds.
    EXPECT_EQ(Sounds("BackFx"), 1);
    if (c.from == &MainMenu::AtMyCareer) {
      EXPECT_FALSE(rec->AtMyCareer);
    }
    if (c.from == &MainMenu::AtMMTrainingCenter) {
      EXPECT_FALSE(rec->AtTCMainMenu);
    }
    if (c.from == &MainMenu::AtMCTrainingCenter) {
      EXPECT_TRUE(rec->AtMyCareer);
      EXPECT_FALSE(rec->AtTCMyCareer);
    }
  }
  // A synchronizing card holds the career and the offers.
  Build({[](UserPref& r) { r.AtMyCareer = true; }});
  // No wait after Build, so the career's own card is still synchronizing when back is pressed.
  Press(kBack);
  EXPECT_EQ(Screens(), Names{"AtMyCareer"});
  OnlyScreen(&MainMenu::AtFightOffers);
  mm->FightOffers->gameObject().SetActive(true);
  A::FOISync(*mm)->SyncAnim->Play("Synchronizing");
  Press(kBack);
  EXPECT_EQ(Screens(), Names{"AtFightOffers"});
}

TEST_F(Dispatch, NoSelectActsWhileAChangeOfSceneIsOnItsWay) {
  Build();
  SetFocus(A::kMainMenu, 5);
  loading->StartAnim("TrainingCenter");
  ASSERT_TRUE(loading->LoadIn);
  Press(kSelect);
  // The touch route is tried beside the key, since both must meet the same guard.
  Tap(kSelectAt);
  EXPECT_EQ(Screens(), Names{"AtMainMenu"});
  // Nor while a wait that ends in one runs.
  Build();
  SetFocus(A::kMainMenu, 5);
  A::sceneWaitPending(*mm) = true;
  Press(kSelect);
  EXPECT_EQ(Screens(), Names{"AtMainMenu"});
  // Clearing the flag and pressing again is the control: the same select now opens settings, so
  // the flag alone was holding it.
  A::sceneWaitPending(*mm) = false;
  Press(kSelect);
  EXPECT_EQ(Screens(), Names{"AtSettings"});
  // The answer to a question waits as well.
  A::OpenNotice(*mm, "!");
  // The load starts after the notice is open, so the select would otherwise count as its answer
  // and close it.
  loading->StartAnim("TrainingCenter");
  Press(kSelect);
  EXPECT_TRUE(mm->AtQuestion);
}

TEST_F(Dispatch, NoBackLeavesAScreenWhileAChangeOfSceneIsOnItsWay) {
  // Two separate conditions have to stop back: a load already running and a wait that will end in
  // one. The pending wait must stay the last pass, because the check after the loop frees that
  // same world by clearing one flag.
  for (bool loadUnderWay : {true, false}) {
    SCOPED_TRACE(loadUnderWay ? "the loading screen runs" : "a wait that ends in a load runs");
    Build();
    OnlyScreen(&MainMenu::AtSettings);
    if (loadUnderWay) {
      loading->StartAnim("TrainingCenter");
      ASSERT_TRUE(loading->changing());
    } else {
      A::sceneWaitPending(*mm) = true;
    }
    Press(kBack);
    Press(KeyCode::Tab);
    Tap(kBackAt);
    EXPECT_EQ(Screens(), Names{"AtSettings"});
  }
  // With nothing on its way, the same back leaves.
  A::sceneWaitPending(*mm) = false;
  Press(kBack);
  EXPECT_EQ(Screens(), Names{"AtMainMenu"});
}

TEST_F(Dispatch, AMatchCardTheLoadingScreenRefusesStaysUp) {
  Build();
  OnlyScreen(&MainMenu::AtExhibitionPlay);
  A::ExCity(*mm) = "NoSuchStage";  // a scene the registry does not hold
  Press(kSelect);
  EXPECT_EQ(Screens(), Names{"AtExhibitionPlay"});
  // A refused load must leave no change under way, otherwise the guard on select would swallow the
  // second attempt below.
  EXPECT_FALSE(loading->changing());
  // Chosen again with a city the game has, the match loads.
  A::ExCity(*mm) = "MontrealStage";
  // Works from the same card without a rebuild; only the city has changed.
  Press(kSelect);
  EXPECT_EQ(Screens(), Names{});
  EXPECT_EQ(loading->SceneName, "MontrealStage");
}

}  // namespace
}  // namespace krl::menutest
