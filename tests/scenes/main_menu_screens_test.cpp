// What a player sees of the real menu: each question shows only its own text and buttons worded
// for it, one tile wears the focus, the pickers' touch rows lie where their rows are drawn, every
// text of a panel stays inside it, the hints and the name's example and rule have something to
// draw, the store's packs show their credits, and the credit flashes leave with their clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/InputManager.h"
#include "core/UserPref.h"
#include "frontend/ControlsMenu.h"
#include "frontend/MainMenu.h"
#include "frontend/MenuWorld.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/media/Camera.h"
#include "platform/media/GlyphCache.h"
#include "platform/media/RenderList.h"
#include "platform/media/Renderer.h"
#include "platform/media/TextLayout.h"
#include "platform/media/TextMesh.h"
#include "platform/media/Visual.h"
#include "platform/physics/Collider.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Preferences.h"
#include "scenes/SceneLook.h"
#include "scenes/Scenes.h"
#include "scenes/glue/ContractGoalText.h"
#include "scenes/glue/LookSwitch.h"
#include "support/CloudCopy.h"
#include "support/SceneTest.h"
#include "support/ScreenBoxes.h"

namespace krl::scenes {
namespace {

using Box = test::ScreenBox;

class MenuScreens : public test::SceneTest {
 protected:
  MenuScreens() : SceneTest("krl-menu-screens") {}

  MainMenu* Load(const char* name = "Bo", void (*prepare)(UserPref&) = nullptr) {
    w_.Build([&] { BuildKeptObjects(w_); });
    if (UserPref* rec = UserPref::control.get()) {
      rec->UserName = name;
      if (prepare) prepare(*rec);
    }
    if (!w_.LoadSceneNow("MainMenu")) return nullptr;
    w_.Frame();
    GameObject* go = w_.Find(MainMenu::kObjectName);
    m_ = go ? go->GetComponent<MainMenu>() : nullptr;
    return m_;
  }

 public:
  GameObject* Tile(const std::string& row, const char* tile) {
    return At("MenuRows/" + row + "/" + tile);
  }

 protected:
  GameObject* At(const std::string& path) {
    const size_t slash = path.find('/');
    // Shown or not: the scene's root of that name.
    GameObject* root = nullptr;
    for (const auto& o : w_.objects())
      if (!o->transform().parent() && o->name == path.substr(0, slash)) root = o.get();
    if (!root || slash == std::string::npos) return root;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
  }
  // Drawn: active with its parents, its looks switched on.
  static bool Drawn(const GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    for (const Visual* v : go->GetComponents<Visual>())
      if (v->enabled()) return true;
    for (const TextMesh* t : go->GetComponents<TextMesh>())
      if (t->enabled() && !t->text().empty()) return true;
    return false;
  }

  // The camera that draws an object: the HUD's for what stands high above the 3D view.
  const Camera& CameraOf(const GameObject& go) const {
    return go.transform().position().y > 50.0f ? *m_->Cam : *mainCamera_;
  }
  // A quad's box on the screen, through the camera that draws it.
  Box QuadBox(const GameObject& go) {
    EXPECT_TRUE(go.GetComponent<Visual>()) << go.name << " has no quad";
    return test::QuadBoxOn(CameraOf(go), go);
  }
  Box ColliderBox(const GameObject& go) {
    const BoxCollider* c = go.GetComponent<BoxCollider>();
    const CameraView::Projector p = CameraOf(go).View().MakeProjector();
    Box b;
    for (float sx : {-0.5f, 0.5f})
      for (float sy : {-0.5f, 0.5f})
        b.Add(p.ToScreen(p.ToView(
            go.transform().TransformPoint(c->center + Vec3{c->size.x * sx, c->size.y * sy, 0}))));
    return b;
  }
  // A text's box on the screen, measured with the font the renderer draws it in.
  Box TextBoxOf(const TextMesh& t) { return test::TextBoxOn(glyphs_, CameraOf(t.gameObject()), t); }
  // The texts drawn under an object.
  void DrawnTexts(const GameObject& go, std::vector<const TextMesh*>& out) {
    if (!go.activeSelf()) return;
    for (const TextMesh* t : go.GetComponents<TextMesh>())
      if (t->enabled() && !t->text().empty()) out.push_back(t);
    for (const Transform* c : go.transform().children()) DrawnTexts(c->gameObject(), out);
  }

  // Moves the focus by `steps` pushes of a stick's axis, each let go.
  void Step(const char* axis, float way, int steps) {
    InputSystem& in = InputSystem::Get();
    for (int step = 0; step < steps; ++step) {
      in.SetAxis(axis, way);
      w_.RunFor(0.1);
      in.SetAxis(axis, 0.0f);
      w_.RunFor(0.2);
    }
  }
  // A key down for one frame, which `firstFrame` looks at, then up, and the screen's clips run.
  void Press(
      KeyCode key, const std::function<void()>& firstFrame = [] {}) {
    InputSystem::Get().PressKey(key);
    w_.Frame();
    firstFrame();
    InputSystem::Get().ReleaseKey(key);
    w_.RunFor(0.6);
  }

  World w_;
  MainMenu* m_ = nullptr;
  const Camera* mainCamera_ = nullptr;
  GlyphCache glyphs_;

  void FindMainCamera() {
    for (const auto& o : w_.objects())
      if (o->tag == "MainCamera" && o->activeInHierarchy()) mainCamera_ = o->GetComponent<Camera>();
  }
};

// The tiles of a row, under "MenuRows/", that wear the focus colour.
std::vector<std::string> Tinted(MenuScreens& t, const std::string& row,
                                std::initializer_list<const char*> tiles) {
  std::vector<std::string> out;
  for (const char* tile : tiles) {
    const GameObject* go = t.Tile(row, tile);
    const Visual* v = go ? go->GetComponent<Visual>() : nullptr;
    if (v && v->color.r > 0.8f && v->color.g < 0.2f) out.push_back(tile);
  }
  return out;
}

TEST_F(MenuScreens, EachQuestionKindShowsOnlyItsTextAndItsButtonsWords) {
  ASSERT_TRUE(Load());
  UserPref* rec = UserPref::control.get();
  rec->BasicScadual = true;
  const std::string body = "MembershipQuestion/QuestionBody/";
  struct Kind {
    const char* name;
    void (*open)(MainMenu&);
    const char* text;
    std::vector<const char*> words;
  } kinds[] = {
      {"yes/no",
       [](MainMenu& m) { m.PurchaseMembership(); },
       "MembershipQuestionText",
       {"AcceptButton/YesWord", "CancelButton/NoWord"}},
      {"accept/cancel",
       [](MainMenu& m) {
         m.FOQuestionText->SetText("Pay?");
         m.PayQuestion();
       },
       "FOQuestionText",
       {"AcceptButton/AcceptWord", "CancelButton/CancelWord"}},
      {"notice", [](MainMenu& m) { m.IAPFailed(); }, "NotificationText", {"CancelButton/OkWord"}},
      // Again, after the others have written their texts: nothing of theirs stays.
      {"yes/no again",
       [](MainMenu& m) { m.PurchaseMembership(); },
       "MembershipQuestionText",
       {"AcceptButton/YesWord", "CancelButton/NoWord"}},
  };
  const char* texts[] = {"MembershipQuestionText", "FOQuestionText", "NotificationText"};
  const char* words[] = {"AcceptButton/YesWord", "AcceptButton/AcceptWord", "CancelButton/NoWord",
                         "CancelButton/CancelWord", "CancelButton/OkWord"};
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    k.open(*m_);
    w_.RunFor(0.6);
    for (const char* t : texts) EXPECT_EQ(Drawn(At(body + t)), std::string(t) == k.text) << t;
    for (const char* wd : words)
      EXPECT_EQ(Drawn(At(body + wd)),
                std::find_if(k.words.begin(), k.words.end(),
                             [&](const char* x) { return std::string(x) == wd; }) != k.words.end())
          << wd;
    // A notice has one button, its OK; a question's highlight sits on its default choice only.
    EXPECT_EQ(Drawn(At(body + "AcceptButton")), std::string(k.name) != "notice");
    int highlights = 0;
    for (const char* h : {"BlueBGYes", "BlueBGNo", "BlueBGAccept", "BlueBGCancel"})
      highlights += Drawn(At(body + h)) ? 1 : 0;
    EXPECT_EQ(highlights, std::string(k.name) == "notice" ? 0 : 1);
    m_->SelectQ();  // No, Cancel, OK
    m_->AtQuestion = false;
    w_.RunFor(0.6);
  }
}

// The focus moves along the main menu faster than the tiles shrink back: one tile is tinted at
// every frame, the one that has the focus once the growth has begun.
TEST_F(MenuScreens, OneTileWearsTheFocusWhileItMovesQuickly) {
  ASSERT_TRUE(Load());
  InputSystem& in = InputSystem::Get();
  const char* tiles[] = {"MyCareerIndex", "ExhibitionIndex", "MMTrainingIndex",  "TournomentIndex",
                         "ExtrasIndex",   "SettingsIndex",   "AchievementsIndex"};
  auto tinted = [&] {
    std::vector<std::string> out;
    for (const char* t : tiles) {
      const GameObject* go = At(std::string("MenuRows/MainMenuHolder/") + t);
      const Visual* v = go->GetComponent<Visual>();
      if (v->color.r > 0.8f && v->color.g < 0.2f) out.push_back(t);
    }
    return out;
  };
  w_.RunFor(0.5);
  EXPECT_EQ(tinted(), std::vector<std::string>{"MyCareerIndex"});
  for (int step = 0; step < 4; ++step) {
    in.SetAxis("Horizontal", 1.0f);
    w_.RunFor(0.1);
    in.SetAxis("Horizontal", 0.0f);
    w_.RunFor(0.1);
    EXPECT_EQ(tinted().size(), 1u) << "after step " << step;
  }
  w_.RunFor(0.5);
  EXPECT_EQ(tinted(), std::vector<std::string>{"ExtrasIndex"});
}

// A picker's highlight frames its row evenly, and each touch row covers the row it chooses as
// the player sees it.
TEST_F(MenuScreens, ThePickersTouchRowsAndHighlightsLieOnTheirRows) {
  ASSERT_TRUE(Load());
  FindMainCamera();
  ASSERT_TRUE(mainCamera_);
  using A = MainMenuTestAccess;
  struct Picker {
    const char* holder;
    int tile;
    const char* rows[3];
    const char* highlight;
  } pickers[] = {
      {"GraphicsMenu", 0, {"LowIndex", "MediumIndex", "HighIndex"}, "GraphicsBlueBG"},
      {"GamePlayMenu", 1, {"EasyIndex", "NormalIndex", "HardIndex"}, "GameplayBlueBG"},
  };
  const char* touch[] = {"ST1Button", "ST2Button", "ST3Button"};
  for (const Picker& p : pickers) {
    SCOPED_TRACE(p.holder);
    m_->AtMainMenu = false;
    m_->AtSettings = true;
    for (int t = 0; t < 3; ++t) (*m_).*A::kSettings[t] = t == p.tile;
    m_->Select();
    w_.Frame();
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(p.rows[k]);
      const Box row = QuadBox(*At(std::string(p.holder) + "/" + p.rows[k]));
      const Box hit = ColliderBox(*w_.Find(touch[k]));
      EXPECT_TRUE(hit.Overlaps(row, 0.8f)) << "the touch row covers the drawn row";
      for (int j = 0; j < 3; ++j) {
        if (j != k) {
          EXPECT_FALSE(ColliderBox(*w_.Find(touch[j])).Overlaps(row, 0.2f));
        }
      }
      // A touch on the row focuses it, and its frame stands evenly around it.
      const Vec3 c{(hit.left + hit.right) / 2, (hit.bottom + hit.top) / 2, 0};
      InputSystem::Get().TouchEvent(0, TouchPhase::Began, {c.x, c.y});
      w_.Frame();
      InputSystem::Get().TouchEvent(0, TouchPhase::Ended, {c.x, c.y});
      w_.Frame();
      const Box frame = QuadBox(*At(std::string(p.holder) + "/" + p.highlight));
      EXPECT_TRUE(frame.Holds(row));
      EXPECT_NEAR(frame.left - row.left, row.right - frame.right, 2.0f);
      EXPECT_NEAR(frame.top - row.top, row.bottom - frame.bottom, 3.0f);
    }
    m_->Back();
    w_.Frame();
  }
}

// Every text a panel draws stays within the panel's card, for the longest texts each shows.
TEST_F(MenuScreens, EveryTextOfAPanelStaysInsideIt) {
  ASSERT_TRUE(Load());
  FindMainCamera();
  UserPref* rec = UserPref::control.get();
  struct Panel {
    const char* card;   // the object whose quad is the panel
    const char* shown;  // what to show (the panel, or its clip player's object)
    const char* clip;   // its in-clip, if it comes by one
    void (*fill)(MainMenu&, UserPref&);
  } panels[] = {
      {"MembershipQuestion/QuestionBody", "MembershipQuestion", "FOPannelIn",
       [](MainMenu& m, UserPref&) {
         m.FOQuestionText->SetText(
             "Are you sure you want to continue to your next training Session?\nWeekly payment: "
             "@1,200");
       }},
      {"MembershipQuestion/QuestionBody", "MembershipQuestion", "NotificationPannelIn",
       [](MainMenu& m, UserPref&) {
         m.NotificationText->SetText(
             "In order to become a Premium Mermber, you need to\ncomplete your advanced training.");
       }},
      {"AfterMatchPannel/AMBody", "AfterMatchPannel", "AMResults",
       [](MainMenu& m, UserPref&) {
         m.Message->SetText("KRL tournament");
         m.XP->SetText("1500");
         m.Money->SetText("@27,500");
         m.Damage->SetText("%100");
       }},
      {"NickNameEntry/NickNameBody", "NickNameEntry", "NickName",
       [](MainMenu& m, UserPref&) { m.NickNameText->SetText("WWWWWWW"); }},
      {"GraphicsMenu", "GraphicsMenu", nullptr, nullptr},
      {"ControlsMenu", "ControlsMenu", nullptr,
       [](MainMenu& m, UserPref&) {
         m.TipText->SetText(
             "Tip: Now press the button you would like to replce with\nor tap the return button "
             "to cancel.");
         for (const char* k : {"SelectText", "BackText", "ReverseText", "PauseText"})
           m.CM->gameObject().transform().Find(k)->gameObject().GetComponent<TextMesh>()->SetText(
               "Joystick8Button19");
       }},
      {"StoreHolder/StoreSlot2", "StoreHolder", nullptr, nullptr},
      {"ContractNotification/CNBody", "ContractNotification", "ContractOffer",
       [](MainMenu& m, UserPref& r) {
         m.CNContractName->SetText("KRL tournament");
         r.ContractName = "KRL Playoffs";
         r.ContractGoal = 13;
       }},
  };
  for (const Panel& p : panels) {
    SCOPED_TRACE(std::string(p.card) + (p.clip ? std::string(" ") + p.clip : ""));
    GameObject* shown = At(p.shown);
    ASSERT_TRUE(shown);
    shown->SetActive(true);
    if (p.fill) p.fill(*m_, *rec);
    if (p.clip) shown->GetComponent<Animation>()->Play(p.clip);
    w_.RunFor(0.6);
    GameObject* card = At(p.card);
    ASSERT_TRUE(card);
    const Box box = QuadBox(*card);
    std::vector<const TextMesh*> texts;
    DrawnTexts(*card, texts);
    EXPECT_FALSE(texts.empty());
    for (const TextMesh* t : texts) EXPECT_TRUE(box.Holds(TextBoxOf(*t))) << t->text();
  }
}

// The hints that hold the menu, the example name and the name rule each draw while they hold.
TEST_F(MenuScreens, TheHintsTheExampleNameAndTheNameRuleAreDrawn) {
  ASSERT_TRUE(Load());
  struct Hint {
    const char* player;  // the clip player
    const char* in;
    const char* drawn;  // what then draws
  } hints[] = {
      {"SwipeTutorialAnim", "SwipeLeftRightIn", "SwipeTutorialAnim"},
      {"TrainingCeneterHolder/SwipeTutorial1", "SwipeLeftRightIn",
       "TrainingCeneterHolder/SwipeTutorial1"},
      {"TrainingCeneterHolder/SwipeTutorial2", "SwipeLeftRightIn",
       "TrainingCeneterHolder/SwipeTutorial2"},
      {"NickNameEntry/NickNameBody/NickNameText", "TextError",
       "NickNameEntry/NickNameBody/NameRule"},
  };
  At("TrainingCeneterHolder")->SetActive(true);
  At("NickNameEntry")->GetComponent<Animation>()->Play("NickName");
  for (const Hint& h : hints) {
    SCOPED_TRACE(h.drawn);
    EXPECT_FALSE(Drawn(At(h.drawn)));
    At(h.player)->GetComponent<Animation>()->Play(h.in);
    w_.Frame();
    EXPECT_TRUE(Drawn(At(h.drawn)));
  }
  // The hints stay until their out-clip, the rule leaves with its clip.
  w_.RunFor(2.0);
  EXPECT_TRUE(Drawn(At("SwipeTutorialAnim")));
  EXPECT_FALSE(Drawn(At("NickNameEntry/NickNameBody/NameRule")));
  At("SwipeTutorialAnim")->GetComponent<Animation>()->Play("SwipeLeftRightOut");
  w_.RunFor(0.6);
  EXPECT_FALSE(Drawn(At("SwipeTutorialAnim")));

  GameObject* eg = At("NickNameEntry/NickNameBody/EGText");
  ASSERT_TRUE(eg);
  EXPECT_EQ(eg->GetComponent<TextMesh>()->text(), "e.g. Robo");
  m_->EGText->SetActive(true);
  EXPECT_TRUE(Drawn(eg));
}

// The focus is drawn on the focused tile on every way into the menu's rows: the name confirmed
// (under the first swipe hint, where the tile is not grown), back from a screen, a cloud copy
// that closes the name entry.
TEST_F(MenuScreens, TheFocusIsDrawnOnEveryWayIntoTheRows) {
  ASSERT_TRUE(Load(""));
  const auto mainRow = {"MyCareerIndex", "ExhibitionIndex", "MMTrainingIndex",  "TournomentIndex",
                        "ExtrasIndex",   "SettingsIndex",   "AchievementsIndex"};
  w_.RunFor(1.5);
  ASSERT_TRUE(MainMenuTestAccess::AtNickName(*m_));
  m_->NickNameText->SetText("Robo");
  m_->ConfirmName();
  w_.RunFor(0.5);
  ASSERT_TRUE(m_->AtSwipeTutorial && !m_->AtMainMenu);
  EXPECT_EQ(Tinted(*this, "MainMenuHolder", mainRow), std::vector<std::string>{"MyCareerIndex"});

  // The hint ended, to the settings and back.
  InputSystem& in = InputSystem::Get();
  for (int step = 0; step < 5; ++step) {
    in.SetAxis("Horizontal", 1.0f);
    w_.RunFor(0.1);
    in.SetAxis("Horizontal", 0.0f);
    w_.RunFor(0.1);
  }
  m_->Select();
  w_.RunFor(0.5);
  ASSERT_TRUE(m_->AtSettings);
  EXPECT_EQ(Tinted(*this, "SettingsMenu", {"GraphicsIndex", "GameplayIndex", "ControlsIndex"}),
            std::vector<std::string>{"GraphicsIndex"});
  m_->Back();
  w_.RunFor(0.5);
  ASSERT_TRUE(m_->AtMainMenu);
  EXPECT_EQ(Tinted(*this, "MainMenuHolder", mainRow), std::vector<std::string>{"SettingsIndex"});
}

// A load draws the menu in the frame that builds it, a frame before the menu's start: that
// picture already shows the screen the start resumes, with its header, its caption and its focus,
// and none of the rows the start hides.
TEST_F(MenuScreens, TheFirstPictureOfALoadedMenuIsTheStartsScreen) {
  struct Case {
    const char* name;
    bool career, matchDone;
    bool mainRow, careerRow;
    const char* title;
    const char* wealth;  // "" while the after-match rewards still wait to be counted
  };
  const Case cases[] = {
      {"main menu", false, false, true, false, "Main Menu", "@5,000"},
      {"career", true, false, false, true, "Career Mode", "@5,000"},
      {"career after a match", true, true, false, false, "Career Mode", ""},
  };
  const auto mainRow = {"MyCareerIndex", "ExhibitionIndex", "MMTrainingIndex",  "TournomentIndex",
                        "ExtrasIndex",   "SettingsIndex",   "AchievementsIndex"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w_.Build([&] { BuildKeptObjects(w_); });
    UserPref* rec = UserPref::control.get();
    ASSERT_TRUE(rec);
    rec->UserName = "Bo";
    rec->UserWealth = 5000;
    rec->AtMyCareer = c.career;
    rec->MatchIsDone = c.matchDone;
    w_.LoadSceneAsync("MainMenu");
    w_.Frame();  // the scene is built at this frame's end; its start comes with the next
    ASSERT_EQ(w_.sceneName(), "MainMenu");
    GameObject* go = w_.Find(MainMenu::kObjectName);
    m_ = go ? go->GetComponent<MainMenu>() : nullptr;
    ASSERT_TRUE(m_);
    EXPECT_EQ(m_->SelectButtonText->text(), "Select to proceed");
    EXPECT_EQ(m_->MenuTitle->text(), c.title);
    EXPECT_EQ(m_->UserWealth->text(), c.wealth);
    if (!c.matchDone) {
      EXPECT_EQ(m_->UserName->text(), "Bo");
    }
    EXPECT_EQ(At("MenuRows/MainMenuHolder")->activeSelf(), c.mainRow);
    EXPECT_EQ(At("MenuRows/MyCareer")->activeSelf(), c.careerRow);
    if (c.mainRow) {
      EXPECT_EQ(Tinted(*this, "MainMenuHolder", mainRow),
                std::vector<std::string>{"MyCareerIndex"});
    }
    // The start, at the next frame, brings the same screen and counts the rewards.
    w_.Frame();
    EXPECT_EQ(At("MenuRows/MainMenuHolder")->activeSelf(), c.mainRow);
    EXPECT_EQ(At("MenuRows/MyCareer")->activeSelf(), c.careerRow);
    EXPECT_EQ(m_->UserName->text(), "Bo");
    EXPECT_NE(m_->UserWealth->text(), "");
  }
}

// A screen opened by a key is already set in the frame it opens, the first a player sees of it:
// the settings with their first tile in focus, the rebinding screen with the four bound keys'
// names, the exhibition's cities with Toronto in focus, and the desk's schedule, bought, with its
// first session in focus and only the sessions inside the column's window drawn.
TEST_F(MenuScreens, EachScreensFirstFrameIsAlreadySet) {
  ASSERT_TRUE(Load("Bo", [](UserPref& r) {
    r.ExhibitionUnlocked = true;
    r.PurpleUnlocked = true;
    r.UserLevel = 1.0f;
    r.UserWealth = 5000;
  }));
  w_.RunFor(0.5);
  const KeyCode select = InputManager::GM->select();
  const KeyCode back = InputManager::GM->back();
  auto move = [&](const char* axis, float way, int steps) { Step(axis, way, steps); };
  auto press = [&](KeyCode key, const std::function<void()>& firstFrame) {
    Press(key, firstFrame);
  };
  const auto none = [] {};

  move("Horizontal", 1.0f, 5);  // the settings' tile
  press(select, [&] {
    ASSERT_TRUE(m_->AtSettings);
    EXPECT_EQ(Tinted(*this, "SettingsMenu", {"GraphicsIndex", "GameplayIndex", "ControlsIndex"}),
              std::vector<std::string>{"GraphicsIndex"});
  });
  move("Horizontal", 1.0f, 2);  // controls
  press(select, [&] {
    ASSERT_TRUE(m_->AtControls);
    const std::pair<const char*, const char*> labels[] = {{"select", "JoystickButton0"},
                                                          {"back", "JoystickButton1"},
                                                          {"reverse", "JoystickButton2"},
                                                          {"pause", "JoystickButton7"}};
    const Ref<TextMesh> texts[] = {m_->CM->SelectText, m_->CM->BackText, m_->CM->ReverseText,
                                   m_->CM->PauseText};
    for (size_t k = 0; k < std::size(labels); ++k) {
      EXPECT_EQ(texts[k]->text(), labels[k].second) << labels[k].first;
      EXPECT_TRUE(Drawn(&texts[k]->gameObject())) << labels[k].first;
    }
    // The tip is there before any row is chosen.
    EXPECT_EQ(m_->CM->TipText->text(), "Tip: Select the input you would like to change.");
    EXPECT_TRUE(Drawn(&m_->CM->TipText->gameObject()));
  });
  press(back, none);
  press(back, none);
  ASSERT_TRUE(m_->AtMainMenu);
  move("Horizontal", -1.0f, 4);  // the exhibition's tile
  press(select, none);           // the player's robot
  press(select, none);           // the opponent's
  press(select, [&] {
    ASSERT_TRUE(m_->AtExhibitionCity);
    EXPECT_EQ(Tinted(*this, "CityIndex",
                     {"TorontoIndex", "VancouverIndex", "CalgaryIndex", "MontrealIndex"}),
              std::vector<std::string>{"TorontoIndex"});
  });
  for (int k = 0; k < 4; ++k) press(back, none);
  ASSERT_TRUE(m_->AtMainMenu);
  move("Horizontal", 1.0f, 1);  // the desk's tile
  press(select, none);          // the offer
  ASSERT_FALSE(m_->CanTrain);
  press(select, none);  // the membership question, on No
  ASSERT_TRUE(m_->AtQuestion);
  move("Vertical", 1.0f, 1);  // Yes
  press(select, [&] {
    ASSERT_TRUE(m_->CanTrain);
    std::vector<std::string> drawn, tinted;
    for (int k = 1; k <= 12; ++k) {
      const std::string slot =
          "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot" + std::to_string(k);
      if (Drawn(At(slot))) drawn.push_back(std::to_string(k));
      const Visual* v = At(slot)->GetComponent<Visual>();
      if (Drawn(At(slot)) && v->color.r > 0.8f && v->color.g < 0.2f)
        tinted.push_back(std::to_string(k));
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(tinted, std::vector<std::string>{"1"});
  });
}

// The membership question covers the desk it opens over at every screen shape: on the widest
// picture (37:18, here 2400 x 1080) the desk's camera spreads its buttons further out than the
// question's sides, so they are not drawn while it stands there; nothing of the desk shows beside
// it.
TEST_F(MenuScreens, TheQuestionOverTheDeskHidesItsButtonsAtEveryShape) {
  ASSERT_TRUE(Screen::SetSize(2400, 1080));
  ASSERT_TRUE(Load("Bo", [](UserPref& r) {
    r.UserLevel = 1.0f;
    r.UserWealth = 5000;
  }));
  FindMainCamera();
  w_.RunFor(0.5);
  const KeyCode select = InputManager::GM->select();
  Step("Horizontal", 1.0f, 2);  // the desk's tile
  Press(select);                // the offer
  ASSERT_FALSE(m_->CanTrain);
  GameObject* button = At("TrainingCeneterHolder/MembershipPannel/PurchaseButton");
  ASSERT_TRUE(Drawn(button));
  // The membership question, from its first frame.
  Press(select, [&] { EXPECT_FALSE(Drawn(button)) << "the question's first frame"; });
  ASSERT_TRUE(m_->AtQuestion);
  const Box question = QuadBox(*At("MembershipQuestion/QuestionBody"));
  EXPECT_GT(QuadBox(*button).right, question.right) << "the case this guards";
  EXPECT_FALSE(Drawn(button));
  // No, where the question opens: the offer again in the frame the question goes.
  Press(select, [&] { EXPECT_TRUE(Drawn(button)) << "the answer's frame"; });
  w_.RunFor(0.5);
  ASSERT_FALSE(m_->AtQuestion);
  EXPECT_TRUE(Drawn(button)) << "the offer again";
}

TEST_F(MenuScreens, ACloudCopyThatClosesTheNameEntryLeavesTheFocusDrawn) {
  ASSERT_TRUE(Load(""));
  w_.RunFor(1.5);
  ASSERT_TRUE(MainMenuTestAccess::AtNickName(*m_));
  UserPref donor;
  donor.UserName = "Kat";
  ASSERT_NO_FATAL_FAILURE(test::LandCloudCopy(w_, donor));
  w_.RunFor(0.5);
  ASSERT_TRUE(m_->AtMainMenu && !MainMenuTestAccess::AtNickName(*m_));
  EXPECT_EQ(Tinted(*this, "MainMenuHolder", {"MyCareerIndex", "ExhibitionIndex", "SettingsIndex"}),
            std::vector<std::string>{"MyCareerIndex"});
}

// A cloud copy without a name read while the menu shows (here the career view) brings the name
// entry back at once, alone on the screen, and a name confirmed there is kept.
TEST_F(MenuScreens, ACloudCopyWithoutANameBringsTheEntryBackAtOnce) {
  ASSERT_TRUE(Load("Bo"));
  UserPref::control->Loaned = true;  // the first letter read: the career opens at once
  UserPref::control->ContractName = "Rookie Contract";
  w_.RunFor(0.5);
  m_->Select();  // the career view
  w_.RunFor(0.5);
  ASSERT_TRUE(m_->AtMyCareer);
  UserPref donor;
  donor.UserName = "";
  ASSERT_NO_FATAL_FAILURE(test::LandCloudCopy(w_, donor));
  ASSERT_EQ(UserPref::control->UserName, "");
  w_.RunFor(1.5);
  EXPECT_TRUE(MainMenuTestAccess::AtNickName(*m_));
  for (bool MainMenu::*flag : {&MainMenu::AtMainMenu, &MainMenu::AtMyCareer})
    EXPECT_FALSE(m_->*flag);
  EXPECT_FALSE(Drawn(At("MenuRows/MyCareer/UpcomingFightIndex")));
  EXPECT_FALSE(At("MenuRows/MyCareer")->activeSelf());
  EXPECT_FALSE(m_->MeunHeader->activeSelf());
  EXPECT_TRUE(At("NickNameEntry/NickNameBody")->activeInHierarchy()) << "the entry came in";
  m_->NickNameText->SetText("Robo");
  m_->ConfirmName();
  w_.RunFor(0.5);
  EXPECT_EQ(UserPref::control->UserName, "Robo");
  EXPECT_FALSE(MainMenuTestAccess::AtNickName(*m_));
  EXPECT_TRUE(m_->MainMenuHolder->gameObject().activeSelf());
}

// The contract's name over its tile, for every contract the career holds: broken to the tile's
// width, it stands clear of the neighbouring tiles, also when they are grown by the focus.
TEST_F(MenuScreens, EveryContractNameStaysClearOfTheNeighbours) {
  ASSERT_TRUE(Screen::SetSize(1280, 720));
  ASSERT_TRUE(Load());
  FindMainCamera();
  At("MenuRows/MainMenuHolder")->SetActive(false);
  At("MenuRows/MyCareer")->SetActive(true);
  const std::string row = "MenuRows/MyCareer/";
  GameObject* contract = At(row + "ContractIndex");
  for (const char* name : {"No signed Contract", "Rookie Contract", "KRL tournament",
                           "KRL Playoffs", "KRL Finals", "KRL Series"}) {
    SCOPED_TRACE(name);
    m_->ContractName->SetText(name);
    for (const char* grown : {"MyRankIndex", "ContractIndex", "MCStoreIndex"}) {
      SCOPED_TRACE(grown);
      for (const char* t : {"MyRankIndex", "ContractIndex", "MCStoreIndex"})
        At(row + t)->transform().localScale = {1, 1, 1};
      At(row + grown)->transform().localScale = {1.2f, 1.2f, 1.2f};
      const Box text = TextBoxOf(*m_->ContractName);
      EXPECT_GE(text.bottom, QuadBox(*contract).top) << "over its own tile";
      for (const char* n : {"MyRankIndex", "MCStoreIndex"})
        EXPECT_FALSE(QuadBox(*At(row + n)).Overlaps(text, 0.0f)) << n;
      EXPECT_GE(text.left, QuadBox(*At(row + "MyRankIndex")).right);
      EXPECT_LE(text.right, QuadBox(*At(row + "MCStoreIndex")).left);
    }
  }
}

// Wherever the focus stands in a row, the row's slide keeps every tile of it on the screen: the
// first as well as the focused one, on the way right and back.
TEST_F(MenuScreens, EveryRowKeepsAllItsTilesOnTheScreenAsTheFocusWalksIt) {
  ASSERT_TRUE(Screen::SetSize(1280, 720));
  ASSERT_TRUE(Load());
  FindMainCamera();
  UserPref::control->Loaned = true;  // the first letter read: the career opens at once
  UserPref::control->ContractName = "Rookie Contract";
  w_.RunFor(0.5);
  auto walk = [&](const char* row, const std::vector<const char*>& tiles) {
    SCOPED_TRACE(row);
    const int steps = static_cast<int>(tiles.size()) - 1;
    for (int step = 0; step < 2 * steps; ++step) {
      if (step < steps)
        m_->MoveRight();
      else
        m_->MoveLeft();
      w_.RunFor(1.5);  // the slide settles, a card's "Synchronizing" ends
      for (const char* t : tiles) {
        GameObject* tile = Tile(row, t);
        ASSERT_TRUE(tile && tile->GetComponent<Visual>()) << t;
        const Box b = QuadBox(*tile);
        EXPECT_GE(b.left, 0.0f) << "step " << step << ", " << t;
        EXPECT_LE(b.right, 1280.0f) << "step " << step << ", " << t;
      }
    }
  };
  walk("MainMenuHolder", {"MyCareerIndex", "ExhibitionIndex", "MMTrainingIndex", "TournomentIndex",
                          "ExtrasIndex", "SettingsIndex", "AchievementsIndex"});
  m_->Select();  // the career view
  w_.RunFor(1.0);
  ASSERT_TRUE(m_->AtMyCareer);
  walk("MyCareer", {"UpcomingFightIndex", "MCTraningIndex", "FightOffersIndex", "MyRankIndex",
                    "ContractIndex", "MCStoreIndex"});
  m_->MoveRight();
  w_.RunFor(0.5);
  m_->MoveRight();
  w_.RunFor(0.5);
  m_->Select();  // the fight offers
  w_.RunFor(1.5);
  ASSERT_TRUE(m_->AtFightOffers);
  walk("FightOffers", {"FOIIndex", "FOIIIndex", "FOIIIIndex", "FOIVIndex"});
}

// The versus screen and the career's match card: the arena's name below the header, the robots'
// names clear of the on-screen buttons.
TEST_F(MenuScreens, TheVersusScreensTextsStayClearOfTheHeaderAndTheButtons) {
  ASSERT_TRUE(Screen::SetSize(1280, 720));
  ASSERT_TRUE(Load());
  FindMainCamera();
  At("VSFIndex")->SetActive(true);
  At("VSPannel")->SetActive(true);
  w_.Frame();
  const Box header = QuadBox(*At("MeunHeader"));
  const Box select = QuadBox(*At("InputButtons/SelectButton"));
  const Box back = QuadBox(*At("InputButtons/BackButton"));
  for (const char* path :
       {"VSFIndex/CityNameVSF", "VSPannel/UCFCityText", "VSFIndex/PlayerVSF", "VSFIndex/CPUVSF"}) {
    SCOPED_TRACE(path);
    TextMesh* t = At(path)->GetComponent<TextMesh>();
    t->SetText("Forge Center, Vancouver");
    const Box text = TextBoxOf(*t);
    for (const Box& b : {header, select, back}) EXPECT_FALSE(b.Overlaps(text, 0.0f));
  }
}

// At 1280x720 every text of the menu, its tiles at rest, is drawn at least 14 pixels to the em:
// the captions of the tiles and cards, the locks, the contract's name, the desk, the pickers, the
// panels and the header.
TEST_F(MenuScreens, EveryTextReadsAt1280x720) {
  ASSERT_TRUE(Screen::SetSize(1280, 720));
  ASSERT_TRUE(Load());
  FindMainCamera();
  std::string small;
  for (const auto& o : w_.objects()) {
    for (const TextMesh* t : o->GetComponents<TextMesh>()) {
      const Transform& tr = o->transform();
      // A panel's clip brings it in from a flat scale: its texts are measured as drawn, below.
      if (tr.lossyScale().y < 0.01f) continue;
      const CameraView view = CameraOf(*o).View();
      const Vec3 at = view.WorldToScreenPoint(tr.position());
      const Vec3 up =
          view.WorldToScreenPoint(tr.position() + Vec3{0.0f, TextEmHeight(*t), 0.0f} * 1.0f);
      // The em as the renderer sizes it: the text's height times its object's world y scale.
      const float px = (up.y - at.y) * tr.lossyScale().y;
      if (px < 14.0f) small += o->name + " (" + std::to_string(px) + " px)\n";
    }
  }
  EXPECT_EQ(small, "");
}

TEST_F(MenuScreens, TheStorePacksShowTheirCredits) {
  ASSERT_TRUE(Load());
  const char* credits[] = {"@6,500", "@12,500", "@27,500"};
  for (int k = 0; k < 3; ++k) {
    std::vector<const TextMesh*> texts;
    GameObject* slot = At("StoreHolder/StoreSlot" + std::to_string(k + 1));
    At("StoreHolder")->SetActive(true);
    DrawnTexts(*slot, texts);
    std::vector<std::string> words;
    for (const TextMesh* t : texts) words.push_back(t->text());
    EXPECT_NE(std::find(words.begin(), words.end(), credits[k]), words.end()) << credits[k];
  }
}

// A payment's and an earning's amount show in the header while their flash plays, then leave.
TEST_F(MenuScreens, TheCreditFlashesLeaveWithTheirClip) {
  ASSERT_TRUE(Load());
  UserPref* rec = UserPref::control.get();
  rec->UserWealth = 5000;
  MainMenuTestAccess::MembershipCost(*m_) = 250;
  m_->Pay();
  MainMenuTestAccess::PayReceived(*m_) = 900;
  m_->Earn();
  w_.RunFor(0.5);
  EXPECT_TRUE(Drawn(At("MeunHeader/PayMoney/PayMoneyText")));
  EXPECT_TRUE(Drawn(At("MeunHeader/EarnMoney/EarnMoneyText")));
  w_.RunFor(1.0);
  EXPECT_FALSE(Drawn(At("MeunHeader/PayMoney/PayMoneyText")));
  EXPECT_FALSE(Drawn(At("MeunHeader/EarnMoney/EarnMoneyText")));
  EXPECT_EQ(m_->PayMoneyText->text(), "-@250") << "the text itself is the game's";
}

// The condition report beside the repair question at 1280x720, and beside the not-enough notice
// that follows a repair the player cannot pay: the damage text and both bars (a full one, and a
// worn-out robot's stub) stay clear of the question's panel, each panel's texts inside it, both
// on the screen between the header and the on-screen buttons.
TEST_F(MenuScreens, TheConditionReportStandsBesideTheRepairQuestion) {
  ASSERT_TRUE(Screen::SetSize(1280, 720));
  ASSERT_TRUE(Load());
  FindMainCamera();
  UserPref* rec = UserPref::control.get();
  const Box screen{0.0f, 0.0f, 1280.0f, 720.0f};
  const Box header = QuadBox(*At("MeunHeader"));
  const Box select = QuadBox(*At("InputButtons/SelectButton"));
  const Box back = QuadBox(*At("InputButtons/BackButton"));
  struct Case {
    float ph;
    const char* text;  // the panel's text
    const char* notice;
  } cases[] = {{100.0f, "MembershipQuestion/QuestionBody/MembershipQuestionText", nullptr},
               {20.0f, "MembershipQuestion/QuestionBody/MembershipQuestionText", nullptr},
               {40.0f, "MembershipQuestion/QuestionBody/NotificationText",
                "Sorry, you do not have enough credits for\nthis action!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ph);
    rec->UserCurrentPH = c.ph;
    // The report is the career view's.
    At("MenuRows/MainMenuHolder")->SetActive(false);
    At("VSPannel")->SetActive(false);
    At("MenuRows/MyCareer")->SetActive(true);
    m_->AtMyCareer = true;
    m_->StatusReportSync();
    w_.RunFor(0.6);
    if (c.notice) {
      MainMenuTestAccess::OpenNotice(*m_, c.notice);
      w_.RunFor(0.6);
    }
    ASSERT_TRUE(Drawn(At("StatusReport")));
    const Box question = QuadBox(*At("MembershipQuestion/QuestionBody"));
    const Box report = QuadBox(*At("StatusReport"));
    EXPECT_FALSE(question.Overlaps(report, 0.0f));
    std::vector<Box> parts = {TextBoxOf(*m_->SRDamageText)};
    for (const char* bar : {"StatusReport/StatusHealth", "StatusReport/StatusSTA"})
      parts.push_back(QuadBox(*At(bar)));
    for (const Box& b : parts) {
      EXPECT_FALSE(question.Overlaps(b, 0.0f));
      EXPECT_TRUE(report.Holds(b));
    }
    std::vector<const TextMesh*> texts;
    DrawnTexts(*At("StatusReport"), texts);
    for (const TextMesh* t : texts) EXPECT_TRUE(report.Holds(TextBoxOf(*t))) << t->text();
    const TextMesh* asked = At(c.text)->GetComponent<TextMesh>();
    ASSERT_TRUE(asked->gameObject().activeInHierarchy());
    EXPECT_TRUE(question.Holds(TextBoxOf(*asked))) << asked->text();
    for (const Box& panel : {question, report}) {
      EXPECT_TRUE(screen.Holds(panel));
      for (const Box& b : {header, select, back}) EXPECT_FALSE(b.Overlaps(panel, 0.0f));
    }
    m_->QNo();
    w_.RunFor(0.8);  // the match card is up; the report's own wait has not ended
    ASSERT_TRUE(m_->AtVS);
    EXPECT_FALSE(Drawn(At("StatusReport"))) << "not over the match card";
    w_.RunFor(0.4);
    EXPECT_FALSE(Drawn(At("StatusReport")));
  }
  // Without the report the question panel is whole again, in the middle.
  MainMenuTestAccess::OpenYesNo(*m_, "Are sure you want to become a member of this gym?", 2000);
  w_.RunFor(0.6);
  const Box question = QuadBox(*At("MembershipQuestion/QuestionBody"));
  EXPECT_NEAR((question.left + question.right) / 2, 640.0f, 1.0f);
}

// The contract notice as the menu shows it at its start: the contract's name, its goal and the
// OK that accepts it all on the panel, the panel between the header and the on-screen buttons;
// those buttons, which do nothing while it is up, are not drawn until it has gone.
TEST_F(MenuScreens, TheContractNoticeHoldsItsOkAndHidesTheButtonsThatDoNothing) {
  ASSERT_TRUE(Screen::SetSize(1280, 720));
  ASSERT_TRUE(Load("Bo", [](UserPref& r) {
    r.AtContract = true;
    r.ContractName = "KRL tournament";
    r.ContractGoal = 10;
  }));
  FindMainCamera();
  const Box screen{0.0f, 0.0f, 1280.0f, 720.0f};
  const Box header = QuadBox(*At("MeunHeader"));
  const Box select = QuadBox(*At("InputButtons/SelectButton"));
  const Box back = QuadBox(*At("InputButtons/BackButton"));
  const char* buttons[] = {"InputButtons/SelectButton", "InputButtons/BackButton",
                           "InputButtons/SelectButtonText"};
  w_.RunFor(0.4);  // the notice's wait: the buttons do nothing already
  for (const char* b : buttons) EXPECT_FALSE(Drawn(At(b))) << "before the notice: " << b;
  w_.RunFor(1.0);  // then its clip
  GameObject* body = At("ContractNotification/CNBody");
  ASSERT_TRUE(Drawn(body));
  const Box panel = QuadBox(*body);
  EXPECT_TRUE(screen.Holds(panel));
  for (const Box& b : {header, select, back}) EXPECT_FALSE(b.Overlaps(panel, 0.0f));
  GameObject* ok = At("ContractNotification/CNBody/SkipCButton");
  EXPECT_TRUE(panel.Holds(QuadBox(*ok)));
  EXPECT_TRUE(panel.Holds(ColliderBox(*ok)));
  for (const char* b : buttons) EXPECT_FALSE(Drawn(At(b))) << b;
  EXPECT_EQ(m_->CNContractName->text(), "KRL tournament");
  const GameObject* goal = At("ContractNotification/CNBody/CNGoal");
  ASSERT_TRUE(goal && Drawn(goal));
  EXPECT_EQ(goal->GetComponent<TextMesh>()->text(), "Goal: 10 fights");
  m_->SelectOffer();
  w_.RunFor(0.6);
  ASSERT_TRUE(m_->AtMyCareer);
  EXPECT_FALSE(Drawn(body));
  for (const char* b : buttons) EXPECT_TRUE(Drawn(At(b))) << b;
}

// Back from a career match: from the menu's return until the after-match panel's OK only that
// OK and the select key go on, so the on-screen back and select buttons are not drawn, in the
// panel's wait as well; they are again as it goes.
TEST_F(MenuScreens, TheAfterMatchPanelHidesTheButtonsThatDoNothing) {
  ASSERT_TRUE(Load("Bo", [](UserPref& r) {
    r.AtMyCareer = true;
    r.MatchIsDone = true;
  }));
  const char* buttons[] = {"InputButtons/SelectButton", "InputButtons/BackButton",
                           "InputButtons/SelectButtonText"};
  w_.RunFor(0.4);  // the panel's wait: the buttons do nothing yet
  ASSERT_TRUE(MainMenuTestAccess::AtAM(*m_));
  for (const char* b : buttons) EXPECT_FALSE(Drawn(At(b))) << "before the panel: " << b;
  w_.RunFor(0.6);  // then its clip
  GameObject* body = At("AfterMatchPannel/AMBody");
  ASSERT_TRUE(Drawn(body));
  ASSERT_TRUE(Drawn(At("AfterMatchPannel/AMBody/AfterMatchButton")));
  for (const char* b : buttons) EXPECT_FALSE(Drawn(At(b))) << b;
  const KeyCode select = InputManager::GM->select();
  InputSystem::Get().PressKey(select);
  w_.Frame();
  InputSystem::Get().ReleaseKey(select);
  w_.Frame();
  // Its way out: the career view is up and its buttons act again.
  ASSERT_FALSE(MainMenuTestAccess::AtAM(*m_));
  ASSERT_TRUE(body->activeInHierarchy());
  EXPECT_FALSE(Drawn(body));
  for (const char* b : buttons) EXPECT_TRUE(Drawn(At(b))) << "its way out: " << b;
  w_.RunFor(1.5);
  ASSERT_FALSE(UserPref::control->MatchIsDone);  // settled: the career view is up
  EXPECT_FALSE(Drawn(body));
  for (const char* b : buttons) EXPECT_TRUE(Drawn(At(b))) << b;
}

// The goal the notice names: the fights a contract asks, and whether only wins count.
TEST(ContractGoalText, NamesTheFightsAndWhetherOnlyWinsCount) {
  struct Case {
    const char* contract;
    int goal;
    const char* line;
  } cases[] = {{"Rookie Contract", 6, "Goal: 6 fights"},
               {"KRL tournament", 10, "Goal: 10 fights"},
               {"KRL Playoffs", 13, "Goal: 13 fights won"},
               {"KRL Finals", 2, "Goal: 2 fights won"},
               {"KRL Finals", 1, "Goal: 1 fight won"},
               {"KRL Series", 10, "Goal: 10 fights"},
               {"No signed Contract", 0, ""},
               {"Some other name", 4, ""}};
  for (const Case& c : cases)
    EXPECT_EQ(ContractGoalText::For(c.contract, c.goal), c.line) << c.contract << " " << c.goal;
}

// A condition report kept over the career view after a repair the player cannot pay: from the
// moment the question goes, through the notice's wait and after its OK, every career tile (the
// focused one grown) and the contract's name stand whole on the screen, clear of the report,
// wherever the focus walks; leaving the view takes the report away and the rows stand where
// they stood before it came.
TEST_F(MenuScreens, TheCareerTilesStandClearOfAKeptConditionReport) {
  ASSERT_TRUE(Screen::SetSize(1280, 720));
  ASSERT_TRUE(Load());
  FindMainCamera();
  UserPref* rec = UserPref::control.get();
  rec->Loaned = true;
  rec->ContractName = "Rookie Contract";
  rec->ContractGoal = 6;
  rec->UpcomingFighter = "Soman";
  rec->UCFCityName = "Toronto";
  rec->UCFDifficaulty = "Easy";
  rec->UCFRequiredLevel = 1;
  rec->UserLevel = 3.0f;
  rec->UserCurrentPH = 40.0f;
  rec->UserWealth = 0;
  w_.RunFor(0.5);
  const Box screen{0.0f, 0.0f, 1280.0f, 720.0f};
  const std::string row = "MenuRows/MyCareer/";
  const char* tiles[] = {"UpcomingFightIndex", "MCTraningIndex", "FightOffersIndex",
                         "MyRankIndex",        "ContractIndex",  "MCStoreIndex"};
  const Box mainAtHome = QuadBox(*Tile("MainMenuHolder", "MyCareerIndex"));
  m_->Select();  // the career view, on the upcoming fight
  w_.RunFor(1.0);
  ASSERT_TRUE(m_->AtMyCareer);
  const Box upcomingAtHome = QuadBox(*At(row + "UpcomingFightIndex"));
  auto clear = [&](const std::string& when) {
    SCOPED_TRACE(when);
    ASSERT_TRUE(Drawn(At("StatusReport")));
    const Box report = QuadBox(*At("StatusReport"));
    for (const char* t : tiles) {
      const Box b = QuadBox(*At(row + t));
      EXPECT_TRUE(screen.Holds(b)) << t;
      EXPECT_FALSE(report.Overlaps(b, 0.0f)) << t;
    }
    EXPECT_FALSE(report.Overlaps(TextBoxOf(*m_->ContractName), 0.0f));
  };
  m_->Select();  // the report and the repair question
  w_.RunFor(0.6);
  ASSERT_TRUE(MainMenuTestAccess::AtStatusReport(*m_));
  m_->QYes();  // too few credits: the question goes, the notice comes 0.75 s later
  w_.RunFor(0.55);
  ASSERT_FALSE(Drawn(At("MembershipQuestion/QuestionBody")));
  clear("before the notice");
  w_.RunFor(0.5);
  ASSERT_TRUE(MainMenuTestAccess::OnOk(*m_));
  m_->SelectQ();  // OK: the report stays
  w_.RunFor(0.6);
  for (int step = 0; step < 10; ++step) {
    if (step < 5)
      m_->MoveRight();
    else
      m_->MoveLeft();
    w_.RunFor(0.5);  // the focus grown, the row's slide settled
    clear("step " + std::to_string(step));
  }
  m_->Back();  // the main menu: the kept report goes
  w_.RunFor(0.5);
  ASSERT_TRUE(m_->AtMainMenu);
  EXPECT_FALSE(Drawn(At("StatusReport")));
  const Box main = QuadBox(*Tile("MainMenuHolder", "MyCareerIndex"));
  EXPECT_NEAR(main.left, mainAtHome.left, 0.5f);
  m_->Select();
  w_.RunFor(1.0);
  ASSERT_TRUE(m_->AtMyCareer);
  EXPECT_NEAR(QuadBox(*At(row + "UpcomingFightIndex")).left, upcomingAtHome.left, 0.5f);
}

// A panel on its way out leaves at once: from the first frame of its out-clip nothing of it is
// drawn over the screen that comes up behind it (its buttons stay until the clip ends).
TEST_F(MenuScreens, EveryPanelIsGoneFromTheFirstFrameOfItsOutClip) {
  ASSERT_TRUE(Load());
  struct Panel {
    const char* player;  // the clip player
    const char* body;
    const char* in;
    const char* out;
  } panels[] = {
      {"NickNameEntry", "NickNameEntry/NickNameBody", "NickName", "NickNameOut"},
      {"AtLoanPannel1", "AtLoanPannel1/Loan1Body", "ContractOffer", "ContractOfferOut"},
      {"AtLoanPannel", "AtLoanPannel/LoanBody", "AMResults", "AMResultsOut"},
      {"MembershipQuestion", "MembershipQuestion/QuestionBody", "QuestionPannelIn",
       "QuestionPannelOut"},
      {"MembershipQuestion", "MembershipQuestion/QuestionBody", "FOPannelIn", "FOPannelOut"},
      {"MembershipQuestion", "MembershipQuestion/QuestionBody", "NotificationPannelIn",
       "NotificationPannelOut"},
      {"ContractNotification", "ContractNotification/CNBody", "ContractOffer", "ContractOfferOut"},
      {"AfterMatchPannel", "AfterMatchPannel/AMBody", "AMResults", "AMResultsOut"},
  };
  // Everything under an object that draws.
  std::vector<std::string> drawn;
  auto collect = [&](auto&& self, const GameObject& go) -> void {
    if (Drawn(&go)) drawn.push_back(go.name);
    for (const Transform* c : go.transform().children()) self(self, c->gameObject());
  };
  for (const Panel& p : panels) {
    SCOPED_TRACE(std::string(p.player) + " " + p.out);
    Animation* clips = At(p.player)->GetComponent<Animation>();
    ASSERT_TRUE(clips);
    clips->Play(p.in);
    w_.RunFor(0.6);
    drawn.clear();
    collect(collect, *At(p.body));
    EXPECT_FALSE(drawn.empty()) << "in";
    clips->Play(p.out);
    w_.Frame();
    ASSERT_TRUE(At(p.body)->activeInHierarchy()) << "still on its way out";
    drawn.clear();
    collect(collect, *At(p.body));
    EXPECT_EQ(drawn, std::vector<std::string>{});
    w_.RunFor(1.2);
  }
}

// A notice's one button, its OK, wears the main choice's colour (as the contract notice's OK
// does); a question's two choices keep theirs, its highlight showing the focus.
TEST_F(MenuScreens, ANoticesOkLooksLikeTheMainChoice) {
  ASSERT_TRUE(Load());
  FindMainCamera();
  const std::string body = "MembershipQuestion/QuestionBody/";
  // A face in the main choice's colour drawn over the whole of the lower button, and no more.
  auto hotOverOk = [&] {
    const Box ok = QuadBox(*At(body + "CancelButton"));
    const GameObject* face = At(body + "OkFace");
    if (!Drawn(face)) return false;
    const Box b = QuadBox(*face);
    auto near = [](float a, float e) { return std::abs(a - e) <= 2.0f; };
    return near(b.left, ok.left) && near(b.right, ok.right) && near(b.top, ok.top) &&
           near(b.bottom, ok.bottom) && face->GetComponent<Visual>()->color == look::kButtonHot;
  };
  m_->IAPFailed();
  w_.RunFor(0.6);
  EXPECT_TRUE(hotOverOk()) << "the store's notice";
  m_->SelectQ();
  w_.RunFor(0.6);
  MainMenuTestAccess::OpenYesNo(*m_, "Are sure you want to become a member of this gym?", 2000);
  w_.RunFor(0.6);
  EXPECT_FALSE(hotOverOk()) << "a question's No";
  EXPECT_TRUE(Drawn(At(body + "BlueBGNo")));
  m_->QNo();
  w_.RunFor(0.6);
  MainMenuTestAccess::OpenNotice(*m_, "Sorry, you do not have enough credits for\nthis action!");
  w_.RunFor(0.6);
  EXPECT_TRUE(hotOverOk()) << "a credit notice";
}

// The exhibition's name labels stand over the pickers' pictures only, each naming its picture
// from the first open on; the city stage and the match card name each robot by their own texts.
TEST_F(MenuScreens, TheExhibitionsLabelsNameTheirPicturesWithThePickersOnly) {
  ASSERT_TRUE(Load("Bo", [](UserPref& r) { r.ExhibitionUnlocked = r.PurpleUnlocked = true; }));
  FindMainCamera();
  auto count = [&](const std::string& name) {
    int n = 0;
    for (const auto& o : w_.objects())
      if (!o->transform().parent()) {
        std::vector<const TextMesh*> texts;
        DrawnTexts(*o, texts);
        for (const TextMesh* t : texts)
          if (t->text() == name && t->gameObject().activeInHierarchy()) ++n;
      }
    return n;
  };
  const char* labels[] = {"ExhibitionMenu/ExPlayerName", "ExhibitionMenu/ExCPUName"};
  m_->MoveRight();  // the exhibition tile
  w_.RunFor(0.5);
  m_->Select();
  w_.RunFor(0.5);
  ASSERT_TRUE(m_->AtExhibitionPlayer);
  EXPECT_EQ(At(labels[0])->GetComponent<TextMesh>()->text(), "iRobo");
  EXPECT_EQ(At(labels[1])->GetComponent<TextMesh>()->text(), "Pelog");
  for (const char* l : labels) EXPECT_TRUE(Drawn(At(l))) << l;
  // The label and the picture's own name.
  EXPECT_EQ(count("iRobo"), 2);
  EXPECT_EQ(count("Pelog"), 2);
  m_->Select();  // iRobo
  w_.RunFor(0.5);
  ASSERT_TRUE(m_->AtExhibitionCPU);
  m_->Select();  // Pelog
  w_.RunFor(0.5);
  ASSERT_TRUE(m_->AtExhibitionCity);
  for (const char* l : labels) EXPECT_FALSE(Drawn(At(l))) << "the city stage: " << l;
  EXPECT_EQ(count("iRobo"), 1);
  EXPECT_EQ(count("Pelog"), 1);
  m_->Select();  // Toronto: the match card
  w_.RunFor(0.5);
  ASSERT_TRUE(m_->AtExhibitionPlay);
  for (const char* l : labels) EXPECT_FALSE(Drawn(At(l))) << "the match card: " << l;
  EXPECT_EQ(count("iRobo"), 2);  // the picture's name and the card's
  EXPECT_EQ(count("Pelog"), 2);
  m_->Back();
  w_.RunFor(0.5);
  m_->Back();
  w_.RunFor(0.5);
  m_->Back();
  w_.RunFor(0.5);
  ASSERT_TRUE(m_->AtExhibitionPlayer);
  for (const char* l : labels) EXPECT_TRUE(Drawn(At(l))) << "back at the pickers: " << l;
}

// The career's match card: the opponent's card stands out from the screen behind it, its
// picture and name on it, in the middle of the screen across, and no taller than those two need
// (the card holds nothing else: no empty face under the name).
TEST_F(MenuScreens, TheCareerMatchCardShowsTheOpponentOnAVisibleCard) {
  ASSERT_TRUE(Screen::SetSize(1280, 720));
  ASSERT_TRUE(Load("Bo", [](UserPref& r) { r.UpcomingFighter = "Soman"; }));
  FindMainCamera();
  At("VSPannel")->SetActive(true);
  w_.RunFor(0.6);  // the card's "Synchronizing"
  GameObject* card = At("VSPannel/VSOponent");
  ASSERT_TRUE(Drawn(card));
  const Color face = card->GetComponent<Visual>()->color;
  const Color behind{0.05f, 0.07f, 0.13f};  // the menu's backdrop
  EXPECT_GT(std::abs(face.r - behind.r) + std::abs(face.g - behind.g) + std::abs(face.b - behind.b),
            0.25f);
  const Box box = QuadBox(*card);
  const TextMesh* name = At("VSPannel/VSOponent/Name")->GetComponent<TextMesh>();
  EXPECT_EQ(name->text(), "Soman");
  EXPECT_TRUE(box.Holds(TextBoxOf(*name)));
  GameObject* picture = At("VSPannel/VSOponent/SomanPic");
  ASSERT_TRUE(Drawn(picture));
  EXPECT_TRUE(box.Holds(QuadBox(*picture)));
  EXPECT_NEAR((box.left + box.right) / 2, 1280 / 2.0f, 1280 * 0.01f);
  // The margins over the picture and under the name, each narrower than the two together.
  const float top = QuadBox(*picture).top, bottom = TextBoxOf(*name).bottom;
  EXPECT_LT(box.top - top, top - bottom);
  EXPECT_LT(bottom - box.bottom, top - bottom);
}

// The career's cards say what they show on every frame they are drawn: the upcoming fight's card
// names its opponent under the picture; an offer card the focus has not reached yet says that it
// waits; every card says so while its "Synchronizing" clip refreshes it, then shows its offer.
TEST_F(MenuScreens, TheCareerCardsAreNeverABareBox) {
  ASSERT_TRUE(Screen::SetSize(1280, 720));
  ASSERT_TRUE(Load("Bo", [](UserPref& r) {
    r.Loaned = true;
    r.UserLevel = 3;
    r.UpcomingFighter = "Pelog";
    r.UCFCityName = "Toronto";
    r.FOIOpponent = "Soman";
    r.FOICityName = "Toronto";
    r.FOIDifficaulty = "Easy";
    r.FOIRequiredLevel = 1;
    r.FOIEntryFee = 250;
    r.FOIIOpponent = "Rebel";
    r.FOIICityName = "Calgary";
    r.FOIIDifficaulty = "Normal";
    r.FOIIRequiredLevel = 3;
    r.FOIIEntryFee = 380;
  }));
  FindMainCamera();
  w_.RunFor(0.5);
  const KeyCode select = InputManager::GM->select();
  auto text = [&](const std::string& path) {
    const GameObject* go = At(path);
    const TextMesh* t = go ? go->GetComponent<TextMesh>() : nullptr;
    return Drawn(go) && t ? t->text() : std::string("<not drawn>");
  };
  const std::string upcoming = "MenuRows/MyCareer/UpcomingFightIndex/";
  Press(select, [&] {
    ASSERT_TRUE(m_->AtMyCareer);
    EXPECT_EQ(text(upcoming + "Syncing"), "SYNCING");
  });
  EXPECT_EQ(text(upcoming + "Syncing"), "<not drawn>");
  EXPECT_EQ(text(upcoming + "SyncWaiting"), "<not drawn>");
  ASSERT_TRUE(Drawn(At(upcoming + "PelogPic")));
  EXPECT_EQ(text(upcoming + "PelogPic/PicName"), "Pelog");
  const Box card = QuadBox(*At("MenuRows/MyCareer/UpcomingFightIndex"));
  EXPECT_TRUE(card.Holds(TextBoxOf(*At(upcoming + "PelogPic/PicName")->GetComponent<TextMesh>())));

  Step("Horizontal", 1.0f, 2);  // the offers' tile
  const std::string offers = "MenuRows/FightOffers/";
  Press(select, [&] {
    ASSERT_TRUE(m_->AtFightOffers);
    EXPECT_EQ(text(offers + "FOIIndex/Syncing"), "SYNCING");
    for (const char* later : {"FOIIIndex", "FOIIIIndex", "FOIVIndex"}) {
      EXPECT_EQ(text(offers + later + "/SyncWaiting"), "WAITING\nTO SYNC") << later;
      EXPECT_EQ(text(offers + later + "/Syncing"), "<not drawn>") << later;
    }
  });
  EXPECT_EQ(text(offers + "FOIIndex/SyncWaiting"), "<not drawn>");
  EXPECT_EQ(text(offers + "FOIIndex/Name"), "Soman");
  EXPECT_EQ(text(offers + "FOIIIndex/SyncWaiting"), "WAITING\nTO SYNC") << "not reached yet";
  Step("Horizontal", 1.0f, 1);  // the second card refreshes as the focus reaches it
  EXPECT_EQ(text(offers + "FOIIIndex/Syncing"), "SYNCING");
  EXPECT_EQ(text(offers + "FOIIIndex/SyncWaiting"), "<not drawn>");
  w_.RunFor(0.4);
  EXPECT_EQ(text(offers + "FOIIIndex/Syncing"), "<not drawn>");
  EXPECT_EQ(text(offers + "FOIIIndex/Name"), "Rebel");
  EXPECT_EQ(text(offers + "FOIIIIndex/SyncWaiting"), "WAITING\nTO SYNC");
}

// The tiles that refuse every choice (the tournament, the shop's avatars and downloadable
// content) wear a lock, as a locked exhibition or desk does; the shop's credits do not. The
// cities' tiles name their city whole, on one line, inside the tile.
TEST_F(MenuScreens, TheRefusingTilesWearALockAndTheCitiesReadWhole) {
  ASSERT_TRUE(Screen::SetSize(1280, 720));
  ASSERT_TRUE(Load());
  FindMainCamera();
  auto lock = [&](const std::string& path) {
    const GameObject* go = At(path);
    const TextMesh* t = go ? go->GetComponent<TextMesh>() : nullptr;
    return Drawn(go) && t && t->text() == "LOCKED";
  };
  EXPECT_TRUE(lock("MenuRows/MainMenuHolder/TournomentIndex/TournomentLockIcon"));
  At("MenuRows/ShopMenuHolder")->SetActive(true);
  At("MenuRows/CityIndex")->SetActive(true);
  w_.Frame();
  EXPECT_TRUE(lock("MenuRows/ShopMenuHolder/AvatarIndex/AvatarLockIcon"));
  EXPECT_TRUE(lock("MenuRows/ShopMenuHolder/DLCIndex/DLCLockIcon"));
  EXPECT_EQ(Tile("ShopMenuHolder", "CreditIndex")->transform().children().size(), 0u);
  for (const char* city : {"TorontoIndex", "VancouverIndex", "CalgaryIndex", "MontrealIndex"}) {
    SCOPED_TRACE(city);
    const GameObject* tile = Tile("CityIndex", city);
    const TextMesh* caption = tile->GetComponent<TextMesh>();
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text().find('\n'), std::string::npos);
    EXPECT_EQ(caption->text().find('-'), std::string::npos);
    EXPECT_TRUE(QuadBox(*tile).Holds(TextBoxOf(*caption)));
  }
}

// The settings' three tiles at every screen shape, whichever has the focus: the row stands
// centred on the screen, and the focused tile, grown, keeps clear of its neighbours.
struct Shape {
  int width, height;
};
class SettingsRow : public MenuScreens, public ::testing::WithParamInterface<Shape> {};

TEST_P(SettingsRow, TheTilesStandCentredAndApartWhicheverHasTheFocus) {
  ASSERT_TRUE(Screen::SetSize(GetParam().width, GetParam().height));
  ASSERT_TRUE(Load());
  FindMainCamera();
  ASSERT_TRUE(mainCamera_);
  w_.RunFor(0.5);
  Step("Horizontal", 1.0f, 5);  // the settings' tile
  Press(InputManager::GM->select());
  ASSERT_TRUE(m_->AtSettings);
  const char* tiles[] = {"GraphicsIndex", "GameplayIndex", "ControlsIndex"};
  // Pixels of the picture's own 720 rows: on a 4:3 screen the 16:9 picture between its bars.
  const float perPixel = static_cast<float>(Screen::picture().height) / 720.0f;
  for (int focus = 0; focus < 3; ++focus) {
    SCOPED_TRACE(tiles[focus]);
    if (focus > 0) Step("Horizontal", 1.0f, 1);
    w_.RunFor(0.6);  // the growth settled
    ASSERT_EQ(Tinted(*this, "SettingsMenu", {tiles[0], tiles[1], tiles[2]}),
              std::vector<std::string>{tiles[focus]});
    Box box[3];
    float centre[3];
    for (int k = 0; k < 3; ++k) {
      box[k] = QuadBox(*Tile("SettingsMenu", tiles[k]));
      centre[k] = (box[k].left + box[k].right) / 2;
    }
    for (int k = 0; k < 2; ++k)
      EXPECT_GE(box[k + 1].left - box[k].right, 6.0f * perPixel)
          << tiles[k] << " and " << tiles[k + 1] << " keep a gap";
    const float middle = static_cast<float>(Screen::width()) / 2;
    EXPECT_NEAR(centre[1], middle, 2.0f) << "the middle tile at the screen's centre";
    EXPECT_NEAR((centre[0] + centre[2]) / 2, middle, 2.0f) << "the row evenly about it";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SettingsRow,
                         ::testing::Values(Shape{1920, 1080}, Shape{1280, 720}, Shape{1024, 768},
                                           Shape{2400, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& i) {
                           return std::to_string(i.param.width) + "x" +
                                  std::to_string(i.param.height);
                         });

}  // namespace
}  // namespace krl::scenes
