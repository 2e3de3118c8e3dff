// The scene "MainMenu" as the game loads it: its data holds everything the menu reads, its panels
// keep their buttons out of reach while they are away, and a whole run from the start-up reaches
// it and walks it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "core/LoadingManager.h"
#include "core/UserPref.h"
#include "frontend/FightOfferSync.h"
#include "frontend/MainMenu.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Preferences.h"
#include "scenes/Scenes.h"
#include "support/SceneTest.h"
#include "support/TouchGrid.h"

namespace krl::scenes {
namespace {

class MainMenuScene : public test::SceneTest {
 protected:
  MainMenuScene() : SceneTest("krl-menu-scene") {}

  // The kept objects of a run (a player with a name), then the menu through the scene registry,
  // then its first frame.
  MainMenu* Load(World& w) {
    w.Build([&] { BuildKeptObjects(w); });
    if (UserPref* rec = UserPref::control.get()) rec->UserName = "Bo";
    if (!w.LoadSceneNow("MainMenu")) return nullptr;
    w.Frame();
    GameObject* go = w.Find(MainMenu::kObjectName);
    return go ? go->GetComponent<MainMenu>() : nullptr;
  }

  static std::vector<std::string> Problems() {
    std::vector<std::string> out;
    for (const auto& e : Transcript::Get().Entries())
      if (e.kind == "log" && e.text.find("scene \"MainMenu\"") != std::string::npos)
        out.push_back(e.text);
    return out;
  }

  // Whether a touch at the collider's centre (or that far from it), cast through the menu's
  // camera, reaches it first.
  static bool Reachable(World& w, const MainMenu& m, const char* name, Vec3 offset = {}) {
    GameObject* go = w.Find(name);
    if (!go || !m.Cam) return false;
    const Collider* c = go->GetComponent<BoxCollider>();
    if (!c || !c->enabled()) return false;
    const CameraView view = m.Cam->View();
    const Vec3 p = view.WorldToScreenPoint(c->worldCenter() + offset);
    RaycastHit hit;
    return Physics::Raycast(view.ScreenPointToRay({p.x, p.y}), hit) && hit.collider == c;
  }
};

TEST_F(MainMenuScene, LoadsWithEveryReferenceTheMenuReadsSet) {
  World w;
  MainMenu* m = Load(w);
  ASSERT_TRUE(m);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
  // The table the validator checked is the menu's own: a sample of it, written out.
  const RefTable* refs = m->Refs();
  ASSERT_TRUE(refs);
  for (const char* field : {"MyCareerIndex", "EffectAchievementsIndex", "TCSlot12Done",
                            "AfterMatchButton", "SkipCButton", "PiretPicVSFR", "CM", "CenterIAP",
                            "MembershipQuestion", "NickNameTextAnim", "Cam"}) {
    SCOPED_TRACE(field);
    const RefEntry* e = refs->FindRef(field);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->need, Need::Required);
    EXPECT_TRUE(e->target(*m, 0));
  }
  // Every card refreshes through its own "Synchronizing", apart from the tile's focus effect.
  int cards = 0;
  for (const auto& o : w.objects())
    for (const FightOfferSync* card : o->GetComponents<FightOfferSync>()) {
      SCOPED_TRACE(o->name);
      ++cards;
      ASSERT_TRUE(card->SyncAnim);
      EXPECT_TRUE((*card->SyncAnim)["Synchronizing"]);
      EXPECT_TRUE(card->Name && card->Level && card->Available && card->PiretPic);
    }
  EXPECT_EQ(cards, 6);  // four offers, the upcoming fight, the match card's opponent
  // No slide target is left at the origin: a resumed screen that sets none slides nowhere.
  for (Vec3 target : {m->MainMenuDesiredPos, m->OtherDesiredPos, m->FightOffersDesiredPos})
    EXPECT_EQ(target, m->LeftBound->localPosition);
  // The holders start where their targets are.
  EXPECT_EQ(m->MainMenuHolder->localPosition, m->LeftBound->localPosition);
  EXPECT_EQ(m->MyCareer->localPosition, m->LeftBound->localPosition);
}

// Each card is redrawn from the record only by its own "Synchronizing": blanked early in the
// clip, redrawn near its end; the match card's opponent plays it by itself as the panel shows.
TEST_F(MainMenuScene, TheCardsRedrawThroughTheirSynchronizingClip) {
  World w;
  MainMenu* m = Load(w);
  ASSERT_TRUE(m);
  UserPref* rec = UserPref::control.get();
  ASSERT_TRUE(rec);
  rec->FOIIOpponent = "Rhyno";
  rec->FOIICityName = "Calgary";
  rec->UpcomingFighter = "Sonic";
  auto card = [&](bool FightOfferSync::*kind) -> FightOfferSync* {
    for (const auto& o : w.objects())
      for (FightOfferSync* c : o->GetComponents<FightOfferSync>())
        if (c->*kind) return c;
    return nullptr;
  };
  FightOfferSync* offer = card(&FightOfferSync::FOII);
  ASSERT_TRUE(offer && m->FightOffers && m->VSPannel);
  m->FightOffers->gameObject().SetActive(true);
  offer->Available->SetActive(true);
  ASSERT_TRUE(offer->SyncAnim->Play("Synchronizing"));
  w.RunFor(0.2);
  EXPECT_FALSE(offer->Available->activeSelf()) << "blanked while it synchronizes";
  EXPECT_NE(offer->Name->text(), "Rhyno");
  w.RunFor(0.4);
  EXPECT_TRUE(offer->Available->activeSelf());
  EXPECT_EQ(offer->Name->text(), "Rhyno");
  EXPECT_EQ(offer->City->text(), "Calgary");
  EXPECT_TRUE(offer->RhynoPic->activeSelf());

  m->VSPannel->SetActive(true);
  w.RunFor(0.6);
  FightOfferSync* vs = card(&FightOfferSync::VS);
  ASSERT_TRUE(vs);
  EXPECT_EQ(vs->Name->text(), "Sonic");
  EXPECT_TRUE(vs->SonicPic->activeSelf());
}

TEST_F(MainMenuScene, APanelsButtonsAreOutOfReachUntilItsInClipPlays) {
  World w;
  MainMenu* m = Load(w);
  ASSERT_TRUE(m);
  struct Case {
    const char* button;
    bool atStart;
  } cases[] = {
      {"SelectButton", true},   {"BackButton", true},        {"SwipeBox", true},
      {"ST1Button", true},      {"ST3Button", true},         {"AcceptButton", false},
      {"CancelButton", false},  {"AfterMatchButton", false}, {"AtLoanButton", false},
      {"AtLoanButton1", false}, {"SkipCButton", false},      {"ConfirmNameButton", false},
      {"TextBoxButton", false},
  };
  for (const Case& c : cases) {
    // The swipe area lies behind the pickers' touch rows; a touch above them reaches it.
    const Vec3 offset = std::string_view(c.button) == "SwipeBox" ? Vec3{0, 2.5f, 0} : Vec3{};
    EXPECT_EQ(Reachable(w, *m, c.button, offset), c.atStart) << c.button;
  }

  // Each panel's in-clip brings its buttons, its out-clip takes them away again.
  struct Panel {
    const char* panel;
    const char* in;
    const char* out;
    std::vector<const char*> buttons;
  } panels[] = {
      {"MembershipQuestion",
       "QuestionPannelIn",
       "QuestionPannelOut",
       {"AcceptButton", "CancelButton"}},
      {"MembershipQuestion", "FOPannelIn", "FOPannelOut", {"AcceptButton", "CancelButton"}},
      {"MembershipQuestion", "NotificationPannelIn", "NotificationPannelOut", {"CancelButton"}},
      {"AfterMatchPannel", "AMResults", "AMResultsOut", {"AfterMatchButton"}},
      {"AtLoanPannel", "AMResults", "AMResultsOut", {"AtLoanButton"}},
      {"AtLoanPannel1", "ContractOffer", "ContractOfferOut", {"AtLoanButton1"}},
      {"ContractNotification", "ContractOffer", "ContractOfferOut", {"SkipCButton"}},
      {"NickNameEntry", "NickName", "NickNameOut", {"ConfirmNameButton", "TextBoxButton"}},
  };
  for (const Panel& p : panels) {
    SCOPED_TRACE(std::string(p.panel) + " " + p.in);
    Animation* a = w.Find(p.panel)->GetComponent<Animation>();
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->Play(p.in));
    w.Frame();
    for (const char* b : p.buttons) EXPECT_TRUE(Reachable(w, *m, b)) << b;
    ASSERT_TRUE(a->Play(p.out));
    w.RunFor(1.5);
    for (const char* b : p.buttons) EXPECT_FALSE(Reachable(w, *m, b)) << b;
  }
}

TEST_F(MainMenuScene, ALaterVisitComesThroughTheLoadingScreenAndBuildsTheMenuAnew) {
  World w;
  MainMenu* first = Load(w);
  ASSERT_TRUE(first);
  LoadingManager* loading = LoadingManager::GMLoad.get();
  ASSERT_TRUE(loading);
  Ref<MainMenu> old(first);
  loading->StartAnim("MainMenu");
  ASSERT_TRUE(loading->changing());
  ASSERT_TRUE(w.RunUntil([&] { return !old && w.Find(MainMenu::kObjectName); }, 10));
  w.RunFor(1.0);
  EXPECT_EQ(w.sceneName(), "MainMenu");
  EXPECT_FALSE(loading->LoadIn) << "the new menu ends the loading screen";
  EXPECT_FALSE(loading->changing());
  EXPECT_EQ(Problems(), std::vector<std::string>{});
  // One loading screen, the kept one.
  int screens = 0;
  for (const auto& o : w.objects()) screens += o->name == "LoadingScreen" ? 1 : 0;
  EXPECT_EQ(screens, 1);
}

// A seeded random walk of a player's inputs over the real scene, from three starts: at every
// frame at most one of the screens that replace one another is shown, and nothing the menu
// reaches for is missing from the scene.
TEST_F(MainMenuScene, ARandomWalkKeepsOneScreenAndFindsEverythingItReachesFor) {
  struct Start {
    const char* name;
    void (*record)(UserPref&);
  } starts[] = {
      {"a first start", [](UserPref& r) { r.UserName = ""; }},
      {"a named player",
       [](UserPref& r) {
         r.UserName = "Bo";
         r.ExhibitionUnlocked = true;
         r.UserLevel = 2.0f;
       }},
      {"back from a career match",
       [](UserPref& r) {
         r.UserName = "Bo";
         r.AtMyCareer = true;
         r.MatchIsDone = true;
       }},
  };
  const KeyCode keys[] = {KeyCode::JoystickButton0,
                          KeyCode::JoystickButton1,
                          KeyCode::Return,
                          KeyCode::Tab,
                          KeyCode::K,
                          KeyCode::Space};
  for (const Start& start : starts)
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
      SCOPED_TRACE(std::string(start.name) + ", seed " + std::to_string(seed));
      SetUp();
      World w;
      w.Build([&] { BuildKeptObjects(w); });
      UserPref* rec = UserPref::control.get();
      ASSERT_TRUE(rec);
      start.record(*rec);
      ASSERT_TRUE(w.LoadSceneNow("MainMenu"));
      Ref<MainMenu> m(w.Find(MainMenu::kObjectName)->GetComponent<MainMenu>());
      std::mt19937 rng(seed);
      auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
      InputSystem& in = InputSystem::Get();
      const float width = static_cast<float>(Screen::width());
      const float height = static_cast<float>(Screen::height());
      // One action a step, each held for two frames and let go (a push of the stick, a press, a
      // tap, a swipe, typing), then a frame at rest; the check runs after every frame.
      int screensMost = 0;
      auto frame = [&] {
        w.Frame();
        if (!m) return;
        int screens = 0;
        for (bool MainMenu::*f :
             {&MainMenu::AtMainMenu, &MainMenu::AtMyCareer, &MainMenu::AtFightOffers,
              &MainMenu::AtExtras, &MainMenu::AtMMTrainingCenter, &MainMenu::AtMCTrainingCenter,
              &MainMenu::AtExShop, &MainMenu::AtMCShop, &MainMenu::AtExStore, &MainMenu::AtMCStore,
              &MainMenu::AtExhibitionPlayer, &MainMenu::AtExhibitionCPU,
              &MainMenu::AtExhibitionCity, &MainMenu::AtExhibitionPlay, &MainMenu::AtSettings,
              &MainMenu::AtGraphics, &MainMenu::AtGamePlay, &MainMenu::AtControls, &MainMenu::AtVS})
          screens += (*m).*f ? 1 : 0;
        screensMost = std::max(screensMost, screens);
      };
      auto point = [&] {
        return ScreenPoint{static_cast<float>(pick(static_cast<int>(width))),
                           static_cast<float>(pick(static_cast<int>(height)))};
      };
      for (int step = 0; step < 400 && m && screensMost <= 1; ++step) {
        const int action = pick(9);
        const char* axis = action == 0 ? "Horizontal" : "Vertical";
        const KeyCode key = keys[pick(std::size(keys))];
        const ScreenPoint from = point();
        ScreenPoint to = from;
        switch (action) {
          case 0:
          case 1:
            in.SetAxis(axis, pick(2) ? 1.0f : -1.0f);
            break;
          case 2:
          case 3:
            in.PressKey(key);
            break;
          case 4:
            in.TouchEvent(0, TouchPhase::Began, from);
            break;
          case 5:  // a swipe of 200 pixels one way or another
            in.TouchEvent(0, TouchPhase::Began, from);
            (pick(2) ? to.x : to.y) += pick(2) ? 200.0f : -200.0f;
            break;
          case 6:
            in.TypeText(pick(2) ? "Ro" : "\b|");
            break;
          case 7:
            in.FinishKeyboard();
            break;
          default:
            break;
        }
        frame();
        frame();
        if (action <= 1) in.SetAxis(axis, 0.0f);
        if (action == 2 || action == 3) in.ReleaseKey(key);
        if (action == 4 || action == 5) in.TouchEvent(0, TouchPhase::Ended, to);
        frame();
      }
      EXPECT_LE(screensMost, 1);
      for (const auto& e : Transcript::Get().Entries())
        if (e.kind == "log") {
          EXPECT_EQ(e.text.find("is not set"), std::string::npos) << e.text;
          EXPECT_EQ(e.text.find("no operation"), std::string::npos) << e.text;
          EXPECT_EQ(e.text.find("did not load"), std::string::npos) << e.text;
        }
      in.Reset();
    }
}

// A first start from the portal: consent, sign-in, the nickname, then the settings and back, and
// then a grid of taps over the whole screen.
TEST(MainMenuRun, FromTheStartUpThroughTheSettingsAndBackWithTapsAnywhere) {
  test::TempFolder temp;
  ASSERT_TRUE(temp.Create("krl-menu-run"));
  std::ostringstream script;
  script << "4.0 tap IAgreeButton\n"
            "6.0 tap SignInButton\n"
            "11.8 type Robo\n"
            "12.0 keyboard done\n"
            "12.2 tap ConfirmNameButton\n";
  double t = 14.2;
  auto step = [&](const char* down, const char* up) {
    script << t << " " << down << "\n" << t + 0.1 << " " << up << "\n";
    t += 0.2;
  };
  for (int i = 0; i < 5; ++i) step("axis Horizontal 1", "axis Horizontal 0");  // to settings
  step("press select", "release select");
  step("press back", "release back");
  // A 9 x 5 grid from corner to corner, one finger held for a few frames at each point, and a
  // second finger held across the first.
  const int taps = test::WriteTouchGrid(script, t, 0.3);
  app::RunOptions o;
  o.script = temp.path() + "/menu.krs";
  o.untilTime = t + 2;
  o.dataDir = temp.path() + "/data";
  { std::ofstream(o.script) << script.str(); }
  std::ostringstream out, err;
  ASSERT_EQ(app::Run(o, out, err), 0) << err.str();
  const std::string text = out.str();

  auto at = [&](const std::string& line, std::size_t from = 0) { return text.find(line, from); };
  const std::size_t menu = at("scene: loaded MainMenu");
  ASSERT_NE(menu, std::string::npos) << text;
  EXPECT_EQ(at("did not load"), std::string::npos) << text;
  const std::size_t named = at("text: UserName: Robo", menu);
  ASSERT_NE(named, std::string::npos) << text;
  const std::size_t settings = at("text: MenuTitle: Settings", named);
  ASSERT_NE(settings, std::string::npos) << text;
  EXPECT_NE(at("text: MenuTitle: Main Menu", settings), std::string::npos) << text;
  int began = 0;
  for (std::size_t p = at("input: touch 0 began"); p != std::string::npos;
       p = at("input: touch 0 began", p + 1))
    ++began;
  EXPECT_EQ(began, taps);
  EXPECT_EQ(at("problem:"), std::string::npos) << text;
  EXPECT_NE(at("stop: reached time"), std::string::npos) << text;
}

}  // namespace
}  // namespace krl::scenes
