// What a player sees on a screen of another shape than 16:9: each camera draws the very picture it
// draws on a 16:9 screen, scaled into the screen's picture between black bars, so that no menu,
// panel or HUD element is cut at the sides or squeezed out of shape, and every text of one lies
// wholly on the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/UserPref.h"
#include "frontend/MainMenu.h"
#include "match/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Screen.h"
#include "platform/media/Camera.h"
#include "platform/media/GlyphCache.h"
#include "platform/media/RenderList.h"
#include "platform/media/Renderer.h"
#include "platform/media/TextLayout.h"
#include "platform/media/TextMesh.h"
#include "scenes/ArenaScene.h"
#include "scenes/Scenes.h"
#include "support/ArenaInPlay.h"
#include "support/SceneTest.h"
#include "support/ScreenBoxes.h"

namespace krl::scenes {
namespace {

struct Box {
  float left = 0, bottom = 0, right = 0, top = 0;
};

// Where each text of the built list is drawn on the screen, measured with the font the renderer
// draws it in, at the screen's own size.
struct DrawnText {
  std::string text;
  Box box;
};

class ScreenShapes : public test::SceneTest {
 protected:
  ScreenShapes() : SceneTest("krl-screen-shapes") {}

  std::vector<DrawnText> Texts(const RenderList& list) {
    std::vector<DrawnText> out;
    for (const RenderPass& pass : list.passes())
      for (const ScreenText& t : pass.texts) {
        const TextMesh& m = *t.mesh;
        const int px = std::clamp(static_cast<int>(std::lround(t.em)), 1, GlyphCache::kMaxPixels);
        const TextBox b = test::LaidOut(glyphs_, m, px, m.lineSpacing);
        out.push_back({m.text(),
                       {t.at.x + b.left, t.at.y + b.bottom, t.at.x + b.left + b.width,
                        t.at.y + b.bottom + b.height}});
      }
    return out;
  }

  // The text of these words that stands on the screen (a panel parked away has its own) lies
  // wholly on the screen's picture.
  void ExpectWhole(const std::vector<DrawnText>& texts, const std::string& words,
                   const Box& picture) {
    bool found = false;
    for (const DrawnText& t : texts) {
      const float x = (t.box.left + t.box.right) / 2, y = (t.box.bottom + t.box.top) / 2;
      if (t.text != words || x < 0 || y < 0 || x > static_cast<float>(Screen::width()) ||
          y > static_cast<float>(Screen::height()))
        continue;
      found = true;
      EXPECT_GE(t.box.left, picture.left) << words;
      EXPECT_GE(t.box.bottom, picture.bottom) << words;
      EXPECT_LE(t.box.right, picture.right) << words;
      EXPECT_LE(t.box.top, picture.top) << words;
      // And on the screen itself.
      EXPECT_GE(t.box.left, 0.0f) << words;
      EXPECT_LE(t.box.right, static_cast<float>(Screen::width())) << words;
    }
    EXPECT_TRUE(found) << words << " is not drawn";
  }

  // The list as built on a 16:9 screen of 1920 x 1080 and again on `width` x `height`: every
  // pass draws the same polygons and texts, scaled and moved into the other screen's picture.
  void ExpectTheSixteenByNinePictureScaled(const World& w, int width, int height,
                                           const Box& picture) {
    ASSERT_TRUE(Screen::SetSize(1920, 1080));
    RenderList wide;
    wide.Build(w);
    ASSERT_TRUE(Screen::SetSize(width, height));
    RenderList other;
    other.Build(w);
    const float s = (picture.top - picture.bottom) / 1080.0f;
    EXPECT_NEAR((picture.right - picture.left) / 1920.0f, s, 0.002f);
    auto at = [&](Vec2 v) { return Vec2{picture.left + v.x * s, picture.bottom + v.y * s}; };
    ASSERT_EQ(wide.passes().size(), other.passes().size());
    for (size_t i = 0; i < wide.passes().size(); ++i) {
      const RenderPass& a = wide.passes()[i];
      const RenderPass& b = other.passes()[i];
      SCOPED_TRACE(a.camera->gameObject().name);
      ASSERT_EQ(a.texts.size(), b.texts.size());
      for (size_t k = 0; k < a.texts.size(); ++k) {
        const Vec2 want = at(a.texts[k].at);
        EXPECT_NEAR(b.texts[k].at.x, want.x, 0.5f) << a.texts[k].mesh->text();
        EXPECT_NEAR(b.texts[k].at.y, want.y, 0.5f) << a.texts[k].mesh->text();
        EXPECT_NEAR(b.texts[k].em, a.texts[k].em * s, 0.05f) << a.texts[k].mesh->text();
      }
      ASSERT_EQ(a.polygons.size(), b.polygons.size());
      for (size_t k = 0; k < a.polygons.size(); ++k) {
        ASSERT_EQ(a.polygons[k].count, b.polygons[k].count);
        for (int j = 0; j < a.polygons[k].count; ++j) {
          const Vec2 want = at(a.polygons[k].points[j]);
          EXPECT_NEAR(b.polygons[k].points[j].x, want.x, 0.5f);
          EXPECT_NEAR(b.polygons[k].points[j].y, want.y, 0.5f);
        }
      }
    }
  }

  GlyphCache glyphs_;
};

using test::At;

// On a 4:3 screen the main menu's on-screen buttons and the career view's condition report
// stand whole, where they stood cut at the sides ("ACK", "Select to p", "T CONDITION").
TEST_F(ScreenShapes, OnAFourByThreeScreenTheMenuAndTheCareerViewStandWhole) {
  ASSERT_TRUE(Screen::SetSize(1024, 768));
  World w;
  w.Build([&] { BuildKeptObjects(w); });
  if (UserPref* rec = UserPref::control.get()) rec->UserName = "Bo";
  ASSERT_TRUE(w.LoadSceneNow("MainMenu"));
  for (int frame = 0; frame < 60; ++frame) w.Frame();
  RenderList list;
  list.Build(w);
  // The picture of 16:9 between bars above and below.
  const Box picture{0, 96, 1024, 672};
  std::vector<DrawnText> texts = Texts(list);
  for (const char* words : {"BACK", "Select to proceed", "Main Menu"})
    ExpectWhole(texts, words, picture);

  // The career view with its condition report.
  MainMenu* m = w.Find(MainMenu::kObjectName)->GetComponent<MainMenu>();
  At(w, "MenuRows/MainMenuHolder")->SetActive(false);
  At(w, "MenuRows/MyCareer")->SetActive(true);
  m->AtMyCareer = true;
  m->StatusReportSync();
  for (int frame = 0; frame < 20; ++frame) w.Frame();
  list.Build(w);
  texts = Texts(list);
  for (const char* words : {"ROBOT CONDITION", "DAMAGE", "HEALTH", "STAMINA", "BACK"})
    ExpectWhole(texts, words, picture);

  ExpectTheSixteenByNinePictureScaled(w, 1024, 768, picture);
}

// The arena's HUD in play: on 4:3 and 16:10 screens the picture of 16:9, its texts whole on it.
TEST_F(ScreenShapes, TheArenaInPlayOnNarrowerScreensIsTheSixteenByNinePictureScaled) {
  World w;
  GameManager* gm = test::ArenaInPlay(w);
  ASSERT_TRUE(gm && gm->PlayTime);
  w.Frame();
  struct Case {
    int width, height;
    Box picture;
  } cases[] = {{1024, 768, {0, 96, 1024, 672}}, {1280, 800, {0, 40, 1280, 760}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    ExpectTheSixteenByNinePictureScaled(w, c.width, c.height, c.picture);
    RenderList list;
    list.Build(w);
    const std::vector<DrawnText> texts = Texts(list);
    for (const char* words : {"REV", "GRAB", "PUNCH", "LEVEL", "1st"})
      ExpectWhole(texts, words, c.picture);
  }
}

}  // namespace
}  // namespace krl::scenes
