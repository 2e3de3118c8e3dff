// A career fight on the real scenes: the contract notice on the main menu, an offer accepted,
// the condition report and its repair, the match card, the whole match in the arena, the return
// to the main menu, the after-match panel, and the fight counted in the cloud save.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/InputManager.h"
#include "core/LoadingManager.h"
#include "core/SaveText.h"
#include "core/UserPref.h"
#include "fighter/iRobotController.h"
#include "frontend/MainMenu.h"
#include "match/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/media/Camera.h"
#include "platform/media/Visual.h"
#include "platform/physics/Collider.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/services/SimulatedGameServices.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Preferences.h"
#include "platform/text/Utf8.h"
#include "scenes/Scenes.h"
#include "support/DataFolderTest.h"
#include "support/TempFolder.h"
#include "support/WalkUpAndPunch.h"

namespace krl::scenes {
namespace {

class MainMenuCareer : public test::DataFolderTest {
 protected:
  MainMenuCareer() : DataFolderTest("krl-menu-career") {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DataFolderTest::SetUp());
    auto sim = std::make_unique<SimulatedGameServices>();
    sim_ = sim.get();
    GameServices::Install(std::move(sim));
    Random::Seed(7);
    world_ = std::make_unique<World>();
  }
  void TearDown() override { world_.reset(); }

  // The saved record of the cloud slot, as a later run would read it.
  std::unique_ptr<UserPref> Saved() {
    auto v = sim_->Stored("KRL_Player1");
    if (!v) return nullptr;
    auto r = std::make_unique<UserPref>();
    SaveText::Apply(*r, text::DecodeUtf8(v->data));
    return r;
  }

  void Tap(KeyCode k) {
    InputSystem::Get().PressKey(k);
    w().Frame();
    InputSystem::Get().ReleaseKey(k);
    w().RunFor(0.3);
  }
  void Select() { Tap(InputManager::GM->select()); }
  void Back() { Tap(InputManager::GM->back()); }
  void Push(const char* axis, float v) {
    InputSystem::Get().SetAxis(axis, v);
    w().Frame();
    InputSystem::Get().SetAxis(axis, 0.0f);
    w().RunFor(0.2);
  }

  World& w() { return *world_; }

  static int Lines(const std::string& kind, const std::string& text) {
    return Transcript::Get().Count(kind, text);
  }

  std::unique_ptr<World> world_;
  SimulatedGameServices* sim_ = nullptr;
};

TEST_F(MainMenuCareer, AnOfferAcceptedRepairedFoughtInTheArenaAndCountedInTheCloudSave) {
  w().Build([&] { BuildKeptObjects(w()); });
  w().Frame();  // the record initialises the game services
  bool signedIn = false;
  sim_->Authenticate(SignInMode::Interactive, [&](bool ok) { signedIn = ok; });
  w().RunFrames(ServiceOutcomes::Get().latencyFrames + 1);
  ASSERT_TRUE(signedIn);
  UserPref* rec = UserPref::control.get();
  ASSERT_TRUE(rec);
  rec->OpenSave(false);  // the run's first cloud read: nothing there yet
  w().RunFor(0.5);
  ASSERT_TRUE(rec->cloudCopyRead());
  // As the training center leaves a record whose first contract has just been signed.
  rec->UserName = "Bo";
  rec->ContractName = "Rookie Contract";
  rec->ContractGoal = 6;
  rec->ContractGoalDone = 0;
  rec->AtContract = true;
  rec->Loaned = true;
  rec->UserLevel = 3;
  rec->UserCurrentPH = 70;
  rec->UserWealth = 12500;
  ASSERT_TRUE(w().LoadSceneNow("MainMenu"));
  w().RunFor(1.5);
  ASSERT_EQ(Lines("clip", "ContractNotification ContractOffer"), 1);
  Select();  // the notice accepted: the career view, the first batch saved
  w().RunFor(1.0);
  ASSERT_TRUE(Saved());
  EXPECT_EQ(Saved()->FOIOpponent, "Soman");

  // The offers, the first accepted for its fee, back to the upcoming fight.
  Push("Horizontal", 1);
  Push("Horizontal", 1);
  Select();
  w().RunFor(0.6);
  Select();
  Push("Vertical", 1);  // to Accept
  Select();
  w().RunFor(0.6);
  EXPECT_EQ(rec->UpcomingFighter, "Soman");
  EXPECT_EQ(Saved()->UserWealth, 12250);
  Back();
  Push("Horizontal", -1);
  Push("Horizontal", -1);
  w().RunFor(0.6);

  // The robot at 70: the condition report, then the repair question, answered yes.
  Select();
  w().RunFor(3.0);
  EXPECT_GE(Lines("text", "SRDamageText: %30"), 1);
  Push("Vertical", 1);  // to Yes
  Select();
  w().RunFor(1.0);
  EXPECT_EQ(rec->UserCurrentPH, 100.0f);
  EXPECT_LT(rec->UserWealth, 12250);
  const int afterRepair = rec->UserWealth;
  EXPECT_EQ(Saved()->UserWealth, afterRepair);

  // The match card opens by itself after the repair; its select loads the arena.
  Select();
  ASSERT_TRUE(w().RunUntil([&] { return w().sceneName() == "TorontoStage"; }, 10.0));
  EXPECT_EQ(rec->IRCPU, "Soman");

  // The whole match: the player walks up to the opponent and punches; each results panel is
  // skipped as soon as it allows.
  test::WalkUpAndPunch player;
  while (w().sceneName() != "MainMenu" && w().time.realTime < 1500.0) {
    GameObject* gmo = w().Find("GameManager");
    GameManager* g = gmo ? gmo->GetComponent<GameManager>() : nullptr;
    if (g && g->PlayTime && g->FinalPlayer && g->FinalOponent)
      player.Step(w(), *g->FinalPlayer, *g->FinalOponent);
    if (g && g->CanSkipResults && !g->PlayTime && g->SRButton && g->Cam) {
      const Vec3 at = g->Cam->View().WorldToScreenPoint(g->SRButton->worldCenter());
      InputSystem::Get().TapTouch({at.x, at.y});
    }
    w().Frame();
  }
  ASSERT_EQ(w().sceneName(), "MainMenu");
  ASSERT_TRUE(rec->MatchIsDone);
  EXPECT_EQ(Lines("scene", "loaded TorontoStage"), 1);
  // The rookie contract counts every fight, won or lost.

  // Back on the main menu: the after-match panel, then the career view; the fight is counted.
  w().RunFor(2.0);
  EXPECT_EQ(Lines("clip", "AfterMatchPannel AMResults"), 1);
  Select();
  w().RunFor(1.0);
  EXPECT_FALSE(rec->MatchIsDone);
  EXPECT_EQ(rec->ContractGoalDone, 1);
  // The career view after the match wears its focus on the upcoming fight, in the focus colour.
  GameObject* menu = w().Find(MainMenu::kObjectName);
  ASSERT_TRUE(menu);
  const MainMenu& m = *menu->GetComponent<MainMenu>();
  EXPECT_TRUE(m.AtMyCareer);
  const Visual* card = m.UpcomingFightIndex->gameObject().GetComponent<Visual>();
  EXPECT_TRUE(card->color.r > 0.8f && card->color.g < 0.2f) << "the focus is drawn";
  std::unique_ptr<UserPref> saved = Saved();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->ContractName, "Rookie Contract");
  EXPECT_EQ(saved->ContractGoalDone, 1);
  EXPECT_EQ(saved->UpcomingFighter, "");
  EXPECT_EQ(saved->FOIOpponent, "Pelog") << "the next batch";
  EXPECT_GE(saved->UserWealth, afterRepair);
}

}  // namespace
}  // namespace krl::scenes
