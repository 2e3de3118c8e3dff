// Select and back as tables: on the main menu the focused tile decides; elsewhere the first row
// whose screen (and condition) holds acts, and no later row, so a select that opens a screen never
// also acts on the screen it opened.
#include <string>

#include "core/LoadingManager.h"
#include "core/UserPref.h"
#include "frontend/ControlsMenu.h"
#include "frontend/FightOfferSync.h"
#include "frontend/IAPCenter.h"
#include "frontend/MainMenu.h"
#include "frontend/MainMenuLists.h"
#include "frontend/MenuParts.h"
#include "platform/services/Browser.h"
#include "platform/services/GameServices.h"

namespace krl {

using namespace menu;
using L = MainMenuLists;
using M = MainMenu;

namespace {

// A missing card counts as not playing, so a menu without that card is not held up. While the
// animation runs, the career's select, an offer's select and the back rows of both screens do
// nothing.
bool SyncPlaying(const Ref<FightOfferSync>& card) { return card && Playing(card->SyncAnim); }
// The flag is the menu's own member, taken by reference and cleared here, so one change of fighter
// plays the animation once. It is cleared even when the card is missing; otherwise it would stay
// pending.
void SyncIfChanged(const Ref<FightOfferSync>& card, bool& changed) {
  if (!changed) return;
  if (card) Play(card->SyncAnim, "Synchronizing");
  changed = false;
}

// The contract tile's select: the tile only shows the contract, so it does nothing. A named
// function rather than an empty lambda, whose converted call leaves the reach map nothing to count.
void Nothing(M&) {}

// Both views point at string literals, which live as long as the program, so the table owns
// nothing.
struct CityCard {
  std::string_view city;
  std::string_view text;
};
// Looked up by exact city name when the upcoming fight goes straight to the match card. A name
// with no row leaves the card's text as it was.
constexpr CityCard kArenaNames[] = {
    {"Toronto", "Forge Center, Toronto"},
    {"Calgary", "Forge Center, Calgary"},
    {"Montreal", "Forge Center, Montreal"},
    {"Vancouver", "Forge Center, Vancouver"},
};

}  // namespace

// The record is tested here once because the rules below dereference Record() without a test of
// their own. A new caller of these tables has to make the same test first.
void MainMenu::Select() {
  // One request loads one scene: nothing more is chosen while a change is on its way.
  if (!Record() || SceneChangeUnderWay()) return;
  // The branch is chosen before any rule runs, and the return keeps it to one table. The career
  // tile, for example, clears AtMainMenu and sets AtMyCareer; falling through to the screens'
  // table would let the same press also act on a career tile.
  if (AtMainMenu) {
    L::RunFirst(*this, L::kSelectMainMenu);
    return;
  }
  L::RunFirst(*this, L::kSelectScreens);
}

// No row of the back table tests AtMainMenu, AtLoan or AtLoan1, so back does nothing on the main
// menu and cannot leave the first career letter, which is closed by select alone.
void MainMenu::Back() {
  // A screen left while the scene changes would leave the record's screen flags behind the
  // load, and the menu with no screen if the load does not happen.
  if (Record() && !SceneChangeUnderWay()) L::RunFirst(*this, L::kBack);
}

// ------------------------------------------------------------------------------ main menu

const L::Rule L::kSelectMainMenu[10] = {
    {[](const M& m) { return m.OnMyCareerIndex && m.Record()->Loaned; },
     [](M& m) {
       // The record has its own AtMyCareer beside the menu's flag of the same name. Both are set
       // on entry, and leaving for the main menu clears both.
       m.Record()->AtMyCareer = true;
       // OtherDesiredPos is shared with the extras screen. Setting the wanted position and the
       // panel's own position to the same point drops whatever target the other screen left there.
       m.OtherDesiredPos = LocalPos(m.LeftBound);
       SetLocalPos(m.MyCareer, LocalPos(m.LeftBound));
       Text(m.MenuTitle, "Career Mode");
       // If the upcoming fighter changed, the card starts synchronizing now, and select and back
       // on the career wait until that animation ends.
       SyncIfChanged(m.UpSync, m.UpcomingFighterChanged);
       Show(m.MainMenuHolder, false);
       Show(m.MyCareer, true);
       m.AtMainMenu = false;
       m.AtMyCareer = true;
       FocusTo(m, kCareer, 0);
     }},
    {[](const M& m) { return m.OnMyCareerIndex; },
     [](M& m) {
       // Reached only with Loaned still false, because the row above takes the other case; the two
       // rows must keep this order. The letter runs from AtLoan1 through LoanContinue1 to
       // LoanContinue, which sets Loaned, so from then on the tile opens the career directly.
       Show(m.MainMenuHolder, false);
       Text(m.LoanText, "Dear " + m.Record()->UserName + ",");
       Play(m.AtLoanPannel1, "ContractOffer");
       m.AtMainMenu = false;
       m.AtLoan1 = true;
     }},
    {[](const M& m) { return m.OnExhibitionIndex && m.Record()->ExhibitionUnlocked; },
     [](M& m) {
       // The exhibition goes through four flags: player, opponent, city, match card. One of them
       // is current at a time, and the last four back rows undo them step by step.
       Text(m.MenuTitle, "Exhibition");
       ShowObjectOf(m.ExhibitionMenu, true);
       Show(m.VSIndex, true);
       Show(m.MainMenuHolder, false);
       m.AtMainMenu = false;
       m.AtExhibitionPlayer = true;
       Text(m.SelectButtonText, "Select your fighter");
     }},
    {[](const M& m) { return m.OnExhibitionIndex; }, [](M& m) { Sound(m.BlockFx); }},
    {[](const M& m) { return m.OnMMTrainingIndex && !Shown(m.TCMMLock); },
     [](M& m) {
       // The gate for this row is whether the lock object is shown, not a field of the record. The
       // record then notes that the desk was opened from the main menu; the career's tile sets
       // AtTCMyCareer instead, and each way in has its own back row.
       m.Record()->AtTCMainMenu = true;
       m.OpenDesk();
       Show(m.MainMenuHolder, false);
       m.AtMainMenu = false;
       m.AtMMTrainingCenter = true;
     }},
    {[](const M& m) { return m.OnMMTrainingIndex; }, [](M& m) { Sound(m.BlockFx); }},
    {[](const M& m) { return m.OnTournomentIndex; }, [](M& m) { Sound(m.BlockFx); }},
    {[](const M& m) { return m.OnExtrasIndex; },
     [](M& m) {
       // Extras reuses the career's OtherDesiredPos, so target and panel are both placed anew here
       // as well.
       m.OtherDesiredPos = LocalPos(m.LeftBound);
       SetLocalPos(m.Extras, LocalPos(m.LeftBound));
       Text(m.MenuTitle, "Extras");
       Show(m.MainMenuHolder, false);
       Show(m.Extras, true);
       m.AtMainMenu = false;
       m.AtExtras = true;
       FocusTo(m, kExtras, 0);
     }},
    {[](const M& m) { return m.OnSettingsIndex; },
     [](M& m) {
       Text(m.MenuTitle, "Settings");
       Show(m.SettingsMenu, true);
       Show(m.MainMenuHolder, false);
       m.AtMainMenu = false;
       m.AtSettings = true;
       FocusTo(m, kSettings, 0);
     }},
    {[](const M& m) { return m.OnAchievementsIndex; },
     [](M&) { GameServices::Get().ShowAchievementsUI(); }},
};

// ------------------------------------------------------------------------------ the other screens

const L::Rule L::kSelectScreens[19] = {
    // 1: the desk books the focused session, or offers the membership.
    {[](const M& m) { return m.AtMMTrainingCenter || m.AtMCTrainingCenter; },
     [](M& m) {
       // CanTrain was set by GymDesk from the membership of the level on show. A member's select
       // goes to the booking, and without the membership the same press asks about buying it.
       if (m.CanTrain) {
         m.CheckScadual();
         if (!m.CanTrain) m.PurchaseMembership();
       } else {
         m.PurchaseMembership();
       }
     }},
    // 2, 3: the first career letter.
    {[](const M& m) { return m.AtLoan; }, [](M& m) { m.LoanContinue(); }},
    {[](const M& m) { return m.AtLoan1; }, [](M& m) { m.LoanContinue1(); }},
    // 4: the career, once its upcoming card has synchronized.
    {[](const M& m) { return m.AtMyCareer && !SyncPlaying(m.UpSync) && !m.AtQuestion; },
     [](M& m) { RunFirst(m, kSelectCareer); }},
    // 5: extras.
    {[](const M& m) { return m.AtExtras; },
     [](M& m) {
       // Only the store tile changes screen. The other three open a page in the browser and leave
       // AtExtras set, so the player comes back to the same place.
       if (m.OnExStoreIndex) {
         Text(m.MenuTitle, "Store");
         Show(m.Extras, false);
         Show(m.ShopMenuHolder, true);
         m.AtExtras = false;
         m.AtExShop = true;
         FocusTo(m, kShop, 0);
       } else if (m.OnCommunityIndex) {
         Browser::Get().OpenURL(m.ComunityURL);
       } else if (m.OnMoreGamesIndex) {
         Browser::Get().OpenURL(m.MoreGamesURL);
       } else if (m.OnSupportIndex) {
         Browser::Get().OpenURL(m.SupportURL);
       }
     }},
    // 6, 7: the shop, from the career and from extras.
    {[](const M& m) { return m.AtMCShop; },
     [](M& m) {
       // This row and the next do the same work with different flags. AtMCShop leads to AtMCStore
       // and AtExShop to AtExStore, and that pair is how back finds its way to the career or to
       // extras. A change to one row usually belongs in the other too.
       if (m.OnCreditIndex) {
         Show(m.ShopMenuHolder, false);
         m.AtMCShop = false;
         Show(m.StoreHolder, true);
         m.AtMCStore = true;
         FocusOnly(m, kStore, 0);
       } else if (m.OnAvatarIndex || m.OnDLCIndex) {
         Sound(m.BlockFx);
       }
     }},
    {[](const M& m) { return m.AtExShop; },
     [](M& m) {
       if (m.OnCreditIndex) {
         Show(m.ShopMenuHolder, false);
         m.AtExShop = false;
         Show(m.StoreHolder, true);
         m.AtExStore = true;
         FocusOnly(m, kStore, 0);
       } else if (m.OnAvatarIndex || m.OnDLCIndex) {
         Sound(m.BlockFx);
       }
     }},
    // 8: the credit store.
    {[](const M& m) { return m.AtExStore || m.AtMCStore; },
     [](M& m) {
       // The store object is optional: without it a select on a pack does nothing and the screen
       // stays.
       IAPCenter* store = m.CenterIAP.get();
       if (!store) return;
       // The three tests are independent, not a chain, so each slot whose flag is set makes its
       // own purchase. The row relies on the focus marking one slot at a time.
       if (m.OnStoreSlot1) store->Buy_6500_PACK();
       if (m.OnStoreSlot2) store->Buy_12500_PACK();
       if (m.OnStoreSlot3) store->Buy_27500_PACK();
     }},
    // 9, 10: the fight offers, with no upcoming fight and with one.
    {[](const M& m) { return m.AtFightOffers && m.Record()->UpcomingFighter.empty(); },
     [](M& m) { m.OfferQuestion(); }},
    {[](const M& m) { return m.AtFightOffers; }, [](M& m) { m.OfferTaken(); }},
    // 11, 12: the exhibition pickers.
    {[](const M& m) { return m.AtExhibitionPlayer; }, [](M& m) { m.ExSelectPlayer(); }},
    {[](const M& m) { return m.AtExhibitionCPU; }, [](M& m) { m.ExSelectCPU(); }},
    // 13: the exhibition city.
    {[](const M& m) { return m.AtExhibitionCity; }, [](M& m) { m.ExhibitionCity(); }},
    // 14: the exhibition's match card starts the match.
    {[](const M& m) { return m.AtExhibitionPlay; },
     [](M& m) {
       // A load the loading screen refuses leaves the match card up, to be chosen again.
       LoadingManager* loading = LoadingManager::GMLoad.get();
       if (!loading) return;
       // ExCity holds a scene name built by ExhibitionCity, "TorontoStage" for Toronto.
       loading->StartAnim(m.ExCity);
       // Asked after StartAnim, changing() tells whether the load was taken up. Clearing the flag
       // then closes the card to further selects and to back.
       if (loading->changing()) m.AtExhibitionPlay = false;
     }},
    // 15 - 18: settings, the pickers and the rebinding.
    {[](const M& m) { return m.AtSettings; }, [](M& m) { m.SelectSettings(); }},
    {[](const M& m) { return m.AtGraphics; }, [](M& m) { m.SelectGraphics(); }},
    {[](const M& m) { return m.AtGamePlay; }, [](M& m) { m.SelectGamePlay(); }},
    {[](const M& m) { return m.AtControls; }, [](M& m) { m.SelectControls(); }},
    // 19: the career's match card.
    {[](const M& m) { return m.AtVS && !m.AtQuestion; },
     [](M& m) {
       // StartVS leaves EntryFeeVoided as it is, so one of these two lines acts per press.
       // AfterMatch sets the flag when a fight did not count towards the contract, and the fee is
       // then asked again. Accepting with enough credits clears it and starts the match a second
       // later, without another select.
       if (!m.Record()->EntryFeeVoided) m.StartVS();
       if (m.Record()->EntryFeeVoided) m.PayEntryQuestion();
     }},
};

// Reached while no fight is upcoming. The question text is shared with the weekly payment and the
// entry fee, so it is written again before each use.
void MainMenu::OfferQuestion() {
  Text(FOQuestionText, kFightOfferQuestion);
  const UserPref& rec = *Record();
  const int k = L::Focused(*this, L::kOffers);
  // Cards, opponents and tags are parallel arrays in the order of the offers' focus list. A new
  // offer needs an entry at the same place in each of them.
  const Ref<FightOfferSync>* cards[] = {&FOISync, &FOIISync, &FOIIISync, &FOIVSync};
  const std::string* opponents[] = {&rec.FOIOpponent, &rec.FOIIOpponent, &rec.FOIIIOpponent,
                                    &rec.FOIVOpponent};
  // The tag tells the accept/cancel question what it is about, as "Payee" does for the weekly
  // payment. Focus 2, the third card, opens it with "III".
  static constexpr const char* kTags[] = {"I", "II", "III", "IV"};
  // The test for k below zero must come first: with nothing focused, cards[k] would read before
  // the array. An offer still synchronizing or without an opponent is passed over silently.
  if (k < 0 || SyncPlaying(*cards[k]) || opponents[k]->empty()) return;
  OpenAcceptCancel(kTags[k]);
}

// The row above this one's takes the case of an empty UpcomingFighter, so a fight is already
// agreed here and the press can only bring a notice.
void MainMenu::OfferTaken() {
  const UserPref& rec = *Record();
  const int k = L::Focused(*this, L::kOffers);
  const Ref<FightOfferSync>* cards[] = {&FOISync, &FOIISync, &FOIIISync, &FOIVSync};
  const std::string* opponents[] = {&rec.FOIOpponent, &rec.FOIIOpponent, &rec.FOIIIOpponent,
                                    &rec.FOIVOpponent};
  // The same guards as for the question, so an empty or still synchronizing card brings no notice
  // either.
  if (k < 0 || SyncPlaying(*cards[k]) || opponents[k]->empty()) return;
  OpenNotice(kAlreadyAccepted);
}

// Decides between a locked city, which sounds the block and stays on the picker, and an open one,
// which sets the scene and moves on to the match card.
void MainMenu::ExhibitionCity() {
  const UserPref& rec = *Record();
  struct City {
    // Pointers to members let one constant table describe the cities, while the focus is read from
    // this menu and the lock from the current record.
    bool M::*on;
    std::string_view name;
    bool UserPref::*unlocked;  // null: always open
  };
  static constexpr City kCities[] = {
      {&M::OnTorontoIndex, "Toronto", nullptr},
      {&M::OnVancouverIndex, "Vancouver", &UserPref::VancouverUnlocked},
      {&M::OnCalgaryIndex, "Calgary", &UserPref::CalgaryUnlocked},
      {&M::OnMontrealIndex, "Montreal", &UserPref::MontrealUnlocked},
  };
  // Were two flags set, the later row would win. With none set it stays null, and ExCity keeps its
  // earlier value.
  const City* focused = nullptr;
  for (const City& c : kCities)
    if (this->*c.on) focused = &c;
  // The null test on unlocked comes before it is used as a member pointer, because Toronto has
  // none.
  if (focused && focused->unlocked && !(rec.*focused->unlocked)) {
    Sound(BlockFx);
  } else {
    // A city's arena is the city's name followed by "Stage".
    if (focused) ExCity = std::string(focused->name) + "Stage";
    Show(CityIndex, false);
    Show(VSFIndex, true);
    Play(ExhibitionMenu, "ExhibitionMenuInPlay");
    AtExhibitionCity = false;
    AtExhibitionPlay = true;
    Text(SelectButtonText, "Start your match");
  }
  // Runs on both paths, a locked city included. On the open path it comes after ExCity and the
  // screen flags have been set.
  GetMatchInfoEX();
}

// ------------------------------------------------------------------------------ career tiles

const L::Rule L::kSelectCareer[6] = {
    {[](const M& m) { return m.OnUpcomingFightIndex && !m.Record()->UpcomingFighter.empty(); },
     [](M& m) { m.UpcomingFight(); }},
    {[](const M& m) { return m.OnFightOffersIndex; },
     [](M& m) {
       // The offers have a position target of their own, apart from the one that career and extras
       // share.
       m.FightOffersDesiredPos = LocalPos(m.LeftBound);
       SetLocalPos(m.FightOffers, LocalPos(m.LeftBound));
       Text(m.MenuTitle, "Fight Offers");
       Show(m.MyCareer, false);
       Show(m.FightOffers, true);
       m.AtMyCareer = false;
       m.AtFightOffers = true;
       // Only the first card, the one about to get the focus, is synchronized here. Back waits for
       // all four cards nonetheless.
       SyncIfChanged(m.FOISync, m.FOIOponentChanged);
       FocusTo(m, kOffers, 0);
     }},
    {[](const M& m) { return m.OnMCTraningIndex; },
     [](M& m) {
       // The record swaps AtMyCareer for AtTCMyCareer while the desk is open from the career, and
       // back row 11 swaps them again. Changing one side alone would leave the record naming the
       // wrong screen.
       m.Record()->AtMyCareer = false;
       m.Record()->AtTCMyCareer = true;
       m.OpenDesk();
       Show(m.MyCareer, false);
       m.AtMyCareer = false;
       m.AtMCTrainingCenter = true;
     }},
    {[](const M& m) { return m.OnMCStoreIndex; },
     [](M& m) {
       Text(m.MenuTitle, "Store");
       Show(m.MyCareer, false);
       Show(m.ShopMenuHolder, true);
       m.AtMyCareer = false;
       // The MC flag, not the Ex one, makes back return to the career.
       m.AtMCShop = true;
       FocusTo(m, kShop, 0);
     }},
    {[](const M& m) { return m.OnMyRankIndex; },
     [](M&) { GameServices::Get().ShowLeaderboardUI(); }},
    {[](const M& m) { return m.OnContractIndex; }, Nothing},
};

// Three outcomes: a level too low gives a notice, a worn robot gets the condition report, and a
// fit one goes to the match card.
void MainMenu::UpcomingFight() {
  const UserPref& rec = *Record();
  // The match may start one level below the level it asks for.
  if (rec.UserLevel >= static_cast<float>(rec.UCFRequiredLevel - 1)) {
    // At exactly 90 the report still comes; 90.5 goes straight to the card. The report only reads
    // the condition, so the two tests exclude each other. After the report's answer the card is
    // opened by ContinueStatusReport through OpenVS, not from here.
    if (rec.UserCurrentPH <= 90.0f) StatusReportSync();
    if (rec.UserCurrentPH > 90.0f) {
      // These steps mirror OpenVS, which takes the card's text from the career tables instead of
      // kArenaNames. Keep the two in step, or the card will differ depending on whether a report
      // came first.
      Show(MyCareer, false);
      Show(VSPannel, true);
      AtMyCareer = false;
      AtVS = true;
      for (const CityCard& c : kArenaNames)
        if (c.city == rec.UCFCityName) Text(UCFCityText, c.text);
      Text(SelectButtonText, "Start the Match");
    }
  } else {
    OpenNotice(kLevelTooLow);
  }
}

// ------------------------------------------------------------------------------ back

const L::Rule L::kBack[19] = {
    // 1
    {[](const M& m) { return m.AtVS; },
     [](M& m) {
       // Opening the match card did not clear the record's AtMyCareer, so only the menu's own
       // flags need turning back.
       Show(m.VSPannel, false);
       Show(m.MyCareer, true);
       m.AtVS = false;
       m.AtMyCareer = true;
       // The focus is not moved on the way back; the tile that led to the card gets its effect
       // played again.
       Play(m.EffectUpcomingFightIndex, "RedEffectIn");
       Text(m.SelectButtonText, "Select to proceed");
     }},
    // 2
    {[](const M& m) { return m.AtSettings; },
     [](M& m) {
       Text(m.MenuTitle, "Main Menu");
       Show(m.SettingsMenu, false);
       Show(m.MainMenuHolder, true);
       m.AtSettings = false;
       m.AtMainMenu = true;
       m.MainMenuPlayEffect();
     }},
    // 3, 4
    {[](const M& m) { return m.AtGraphics; },
     [](M& m) {
       // This row neither shows the settings menu nor sets the title, so it relies on both having
       // stayed in place under the picker. The next row does the same.
       Show(m.GraphicsMenu, false);
       m.AtGraphics = false;
       m.AtSettings = true;
     }},
    {[](const M& m) { return m.AtGamePlay; },
     [](M& m) {
       Show(m.GamePlayMenu, false);
       m.AtGamePlay = false;
       m.AtSettings = true;
     }},
    // 5, 6: the rebinding screen closes only when no key is awaited; otherwise back cancels the
    // wait.
    {[](const M& m) { return m.AtControls && !(m.CM && m.CM->waitingForKey); },
     [](M& m) {
       Show(m.ControlsMenu, false);
       m.AtControls = false;
       m.AtSettings = true;
     }},
    {[](const M& m) { return m.AtControls; },
     [](M& m) {
       // CM needs no test here: with AtControls set, the row above fails only when CM exists and
       // is waiting for a key. AtControls stays set, so a second back closes the screen.
       m.CM->waitingForKey = false;
       m.CMCanDo = false;
       m.CM->CancelAssgin();
     }},
    // 7
    {[](const M& m) { return m.AtMyCareer && !SyncPlaying(m.UpSync); },
     [](M& m) {
       // Clears the record's flag along with the menu's. While the upcoming card synchronizes this
       // row does not hold, and back leaves the career open.
       m.Record()->AtMyCareer = false;
       Text(m.MenuTitle, "Main Menu");
       Show(m.MyCareer, false);
       Show(m.MainMenuHolder, true);
       m.AtMyCareer = false;
       m.AtMainMenu = true;
       m.MainMenuPlayEffect();
     }},
    // 8
    {[](const M& m) { return m.AtExtras; },
     [](M& m) {
       Text(m.MenuTitle, "Main Menu");
       Show(m.Extras, false);
       Show(m.MainMenuHolder, true);
       m.AtExtras = false;
       m.AtMainMenu = true;
       m.MainMenuPlayEffect();
     }},
    // 9
    {[](const M& m) {
       return m.AtFightOffers && !SyncPlaying(m.FOISync) && !SyncPlaying(m.FOIISync) &&
              !SyncPlaying(m.FOIIISync) && !SyncPlaying(m.FOIVSync);
     },
     [](M& m) {
       Text(m.MenuTitle, "Career Mode");
       Show(m.FightOffers, false);
       Show(m.MyCareer, true);
       m.AtFightOffers = false;
       m.AtMyCareer = true;
       Play(m.EffectFightOffersIndex, "RedEffectIn");
       // An offer accepted on this screen can have changed the upcoming fighter, so the career's
       // card catches up on return. Until it has finished, the career takes neither select nor
       // back.
       SyncIfChanged(m.UpSync, m.UpcomingFighterChanged);
     }},
    // 10
    {[](const M& m) { return m.AtMMTrainingCenter; },
     [](M& m) {
       m.Record()->AtTCMainMenu = false;
       Text(m.MenuTitle, "Main Menu");
       Show(m.TrainingCeneterHolder, false);
       Show(m.MainMenuHolder, true);
       m.AtMMTrainingCenter = false;
       m.AtMainMenu = true;
       m.MainMenuPlayEffect();
       // GymDesk put its own wording on the select button, so it has to be set back here.
       Text(m.SelectButtonText, "Select to proceed");
     }},
    // 11
    {[](const M& m) { return m.AtMCTrainingCenter; },
     [](M& m) {
       // Undoes the swap made when the career's training tile opened the desk.
       m.Record()->AtMyCareer = true;
       m.Record()->AtTCMyCareer = false;
       Text(m.MenuTitle, "Career Mode");
       Show(m.TrainingCeneterHolder, false);
       Show(m.MyCareer, true);
       m.AtMCTrainingCenter = false;
       m.AtMyCareer = true;
       SyncIfChanged(m.UpSync, m.UpcomingFighterChanged);
       Play(m.EffectMCTraningIndex, "RedEffectIn");
       Text(m.SelectButtonText, "Select to proceed");
     }},
    // 12, 13
    {[](const M& m) { return m.AtMCStore; },
     [](M& m) {
       // Back from the credit store goes to the shop, not past it. The MC and Ex rows stay apart
       // so that the next back still knows whether career or extras lies behind.
       Text(m.MenuTitle, "Store");
       Show(m.StoreHolder, false);
       Show(m.ShopMenuHolder, true);
       m.AtMCStore = false;
       m.AtMCShop = true;
       Play(m.EffectCreditIndex, "RedEffectIn");
     }},
    {[](const M& m) { return m.AtExStore; },
     [](M& m) {
       Text(m.MenuTitle, "Store");
       Show(m.StoreHolder, false);
       Show(m.ShopMenuHolder, true);
       m.AtExStore = false;
       m.AtExShop = true;
       Play(m.EffectCreditIndex, "RedEffectIn");
     }},
    // 14, 15
    {[](const M& m) { return m.AtMCShop; },
     [](M& m) {
       Text(m.MenuTitle, "Career Mode");
       Show(m.MyCareer, true);
       Show(m.ShopMenuHolder, false);
       m.AtMCShop = false;
       m.AtMyCareer = true;
       Play(m.EffectMCStoreIndex, "RedEffectIn");
     }},
    {[](const M& m) { return m.AtExShop; },
     [](M& m) {
       Text(m.MenuTitle, "Extras");
       Show(m.Extras, true);
       Show(m.ShopMenuHolder, false);
       m.AtExShop = false;
       m.AtExtras = true;
       Play(m.EffectExStoreIndex, "RedEffectIn");
     }},
    // 16 - 19: the exhibition, one step back each.
    {[](const M& m) { return m.AtExhibitionCPU; },
     [](M& m) {
       // Setting AtExhibitionPlayer here does not set off the next row in the same press, because
       // one back runs a single row.
       m.AtExhibitionCPU = false;
       m.AtExhibitionPlayer = true;
       Play(m.LineR, "ExLineLoopOut");
       Text(m.SelectButtonText, "Select your fighter");
     }},
    {[](const M& m) { return m.AtExhibitionPlayer; },
     [](M& m) {
       m.AtExhibitionPlayer = false;
       m.AtMainMenu = true;
       ShowObjectOf(m.ExhibitionMenu, false);
       Show(m.VSIndex, false);
       Show(m.MainMenuHolder, true);
       Text(m.MenuTitle, "Main Menu");
       Text(m.SelectButtonText, "Select to proceed");
       m.MainMenuPlayEffect();
     }},
    {[](const M& m) { return m.AtExhibitionCity; },
     [](M& m) {
       m.AtExhibitionCity = false;
       m.AtExhibitionCPU = true;
       Show(m.CityIndex, false);
       Show(m.VSIndex, true);
       Play(m.LineR, "ExLineLoopOut");
       Play(m.LineL, "ExLineLoopOut");
       Text(m.SelectButtonText, "Select your Opponent");
     }},
    {[](const M& m) { return m.AtExhibitionPlay; },
     [](M& m) {
       // ExCity keeps the scene chosen before, and selecting an open city overwrites it. Once a
       // load has been taken up this flag is already clear, so the row no longer applies.
       m.AtExhibitionPlay = false;
       m.AtExhibitionCity = true;
       Show(m.CityIndex, true);
       Show(m.VSFIndex, false);
       Text(m.SelectButtonText, "Select a city");
     }},
};

}  // namespace krl
