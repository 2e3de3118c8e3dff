// What a player sees: in an arena in play and on the main menu, every object a player must see
// draws something (a box or quad, or a text with something in it), the two robots wear their
// sides' colours, and the panels and bars that are away draw nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/InputManager.h"
#include "core/LogoScreen.h"
#include "core/UserPref.h"
#include "fighter/iRobotController.h"
#include "frontend/MainMenu.h"
#include "match/Equalizer.h"
#include "match/GameManager.h"
#include "match/iRobotIdle.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/media/Camera.h"
#include "platform/media/RenderImage.h"
#include "platform/media/Renderer.h"
#include "platform/media/TextMesh.h"
#include "platform/media/Visual.h"
#include "platform/physics/Collider.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Preferences.h"
#include "scenes/ArenaScene.h"
#include "scenes/SceneLook.h"
#include "scenes/Scenes.h"
#include "scenes/TrainingCenterScene.h"
#include "scenes/glue/LookSwitch.h"
#include "support/ArenaInPlay.h"
#include "support/SceneTest.h"
#include "support/ScreenBoxes.h"
#include "training/TCGM.h"
#include "training/TrainingResultPannl.h"

namespace krl::scenes {
namespace {

using test::ArenaInPlay;
using test::At;

// Something on the object draws: an enabled visible quad or box, or an enabled text with letters.
bool Draws(const GameObject& go) {
  if (!go.activeInHierarchy()) return false;
  for (const Visual* v : go.GetComponents<Visual>())
    if (v->enabled() && v->color.a > 0.0f && v->size.x > 0.0f && v->size.y > 0.0f) return true;
  for (const TextMesh* t : go.GetComponents<TextMesh>())
    if (t->enabled() && t->color.a > 0.0f && !t->text().empty()) return true;
  return false;
}

Color BodyColor(World& w, const std::string& path) {
  GameObject* go = At(w, path);
  const Visual* v = go ? go->GetComponent<Visual>() : nullptr;
  return v ? v->color : Color::clear();
}

// The fight camera's lens: the camera a person sees the fight through.
constexpr const char* kLens = "CameraRig/Camera Switcher/ActionCamHolder/ActionCam/FightLens";

// Renders the world at half the screen's size and tells whether the pixels within a few of the
// point where `robot`'s body (1 unit above its feet) projects through the lens wear its side's
// colours: blue and cyan for the player, red and yellow for the opponent.
struct SideSeen {
  bool onScreen = false;
  bool player = false;
  bool oponent = false;
};
SideSeen SeenAtRobot(World& w, const std::string& robot) {
  SideSeen out;
  GameObject* lens = At(w, kLens);
  GameObject* body = At(w, robot);
  if (!lens || !body) return out;
  const Camera* cam = lens->GetComponent<Camera>();
  if (!cam || !cam->enabled()) return out;
  const Vec3 p =
      cam->View().WorldToScreenPoint(body->transform().position() + Vec3{0.0f, 1.0f, 0.0f});
  const int wide = Screen::width() / 2, high = Screen::height() / 2;
  const int x = static_cast<int>(p.x / 2), y = static_cast<int>(p.y / 2);
  out.onScreen = p.z > 0 && x >= 4 && y >= 4 && x < wide - 4 && y < high - 4;
  if (!out.onScreen) return out;
  RenderImage image(wide, high);
  RenderWorld(w, image);
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx) {
      const Color32 c = image.GetPixel(x + dx, y + dy);
      if (c.b > c.r + 60) out.player = true;
      if (c.r > c.b + 60) out.oponent = true;
    }
  return out;
}

// The colour a camera's picture shows where `world` projects, `dx` pixels to its right (at 1280 x
// 720 pixels' scale), in a picture of half the screen's size.
Color32 SeenThrough(World& w, const std::string& camera, Vec3 world, float dx = 0.0f) {
  GameObject* go = At(w, camera);
  const Camera* cam = go ? go->GetComponent<Camera>() : nullptr;
  if (!cam) return {};
  const Vec3 p = cam->View().WorldToScreenPoint(world);
  const float perPixel = static_cast<float>(Screen::height()) / 720.0f;
  RenderImage image(Screen::width() / 2, Screen::height() / 2);
  RenderWorld(w, image);
  return image.GetPixel(static_cast<int>((p.x + dx * perPixel) / 2), static_cast<int>(p.y / 2));
}

bool Near(Color32 c, int r, int g, int b) {
  auto close = [](int a, int e) { return a >= e - 30 && a <= e + 30; };
  return close(c.r, r) && close(c.g, g) && close(c.b, b);
}

class SceneLook : public test::SceneTest {
 protected:
  SceneLook() : SceneTest("krl-scene-look") {}
};

TEST_F(SceneLook, AnArenaInPlayShowsTheRobotsTheRingAndTheHud) {
  World w;
  GameManager* gm = ArenaInPlay(w);
  ASSERT_TRUE(gm && gm->PlayTime);
  w.Frame();

  const char* const seen[] = {
      "Robots/iRobot/Body/Pose",
      "Robots/iRobot/Body/Pose/Torso",
      "Robots/iRobot/Body/Pose/Torso/Head",
      "Robots/iRobot/Body/Pose/Torso/RightHand",
      "Robots/iRobot/Body/Pose/Torso/LeftHand",
      "Robots/Buster/Body/Pose",
      "Robots/Buster/Body/Pose/Torso",
      "Robots/Buster/Body/Pose/Torso/Head",
      "Robots/Buster/Body/Pose/Torso/RightHand",
      "Robots/Buster/Body/Pose/Torso/LeftHand",
      "BattleGround",
      "BattleGround/WallNorth",
      "BattleGround/WallSouth",
      "BattleGround/WallEast",
      "BattleGround/WallWest",
      "GamePlayMenu/LiveH/PlayerSide/PBH",
      "GamePlayMenu/LiveH/PlayerSide/PBH/PlayerHealth",
      "GamePlayMenu/LiveH/PlayerSide/PBH/PlayerSTA",
      "GamePlayMenu/LiveH/PlayerSide/PBH/PlayerName",
      "GamePlayMenu/LiveH/CPUSide/CPH",
      "GamePlayMenu/LiveH/CPUSide/CPH/CPUHealth",
      "GamePlayMenu/LiveH/CPUSide/CPH/CPUSTA",
      "GamePlayMenu/LiveH/CPUSide/CPH/OponentName",
      "GamePlayMenu/LiveH/TimerText",
      "GamePlayMenu/LiveH/RoundText",
      "GamePlayMenu/Buttons/PunchButton",
      "GamePlayMenu/Buttons/GrabButton",
      "GamePlayMenu/Buttons/ReverseButton",
      "GamePlayMenu/PauseButton",
      "GamePlayMenu/JYHolder/JYBG/JoystickButton",
  };
  for (const char* path : seen) {
    GameObject* go = At(w, path);
    ASSERT_TRUE(go) << path;
    EXPECT_TRUE(Draws(*go)) << path;
  }
  // Away while fighting: the pause and result panels, the reversal bar, the white flash, the
  // robots that are not in this match.
  for (const char* path :
       {"PauseMenu", "ResultPannelNew", "GamePlayMenu/GrabUI", "GamePlayMenu/GrabUI/GrabBarHandle",
        "GamePlayMenu/WhiteFlash", "GamePlayMenu/ActionUI/UiDDT", "Robots/Sonic/Body/Pose"}) {
    GameObject* go = At(w, path);
    ASSERT_TRUE(go) << path;
    EXPECT_FALSE(Draws(*go)) << path;
  }

  // Each side wears its own colours: the player's body, the opponent's body and both sides' fists
  // differ from one another.
  const Color player = BodyColor(w, "Robots/iRobot/Body/Pose/Torso");
  const Color oponent = BodyColor(w, "Robots/Buster/Body/Pose/Torso");
  const Color playerFist = BodyColor(w, "Robots/iRobot/Body/Pose/Torso/RightHand");
  const Color oponentFist = BodyColor(w, "Robots/Buster/Body/Pose/Torso/LeftHand");
  const std::vector<Color> colors = {player, oponent, playerFist, oponentFist};
  for (size_t i = 0; i < colors.size(); ++i)
    for (size_t j = i + 1; j < colors.size(); ++j) EXPECT_NE(colors[i], colors[j]) << i << j;
  EXPECT_GT(player.b, player.r);    // blue
  EXPECT_GT(oponent.r, oponent.b);  // red

  // On the screen each robot shows in its own colours where the fight camera puts it, and not in
  // the other's (a camera drawing the ring from elsewhere, or a lens looking past the robots,
  // breaks this).
  const SideSeen atPlayer = SeenAtRobot(w, "Robots/iRobot");
  const SideSeen atOponent = SeenAtRobot(w, "Robots/Buster");
  ASSERT_TRUE(atPlayer.onScreen);
  ASSERT_TRUE(atOponent.onScreen);
  EXPECT_TRUE(atPlayer.player);
  EXPECT_FALSE(atPlayer.oponent);
  EXPECT_TRUE(atOponent.oponent);
  EXPECT_FALSE(atOponent.player);
}

// The arena's equalizer bars are drawn behind the ring, at the bar's height and in its colour:
// through the lens as the entrance show films the gate, a flash request recolours the picture of
// every bar, and a bar that jumps is drawn higher.
TEST_F(SceneLook, TheEqualizerBarsAreDrawnAtTheirHeightsInTheirColoursBehindTheRing) {
  World w;
  w.Build([&] { BuildKeptObjects(w); });
  SetMatchRecord("iRobot", "Buster", "Normal");
  ASSERT_TRUE(w.LoadSceneNow("TorontoStage"));
  GameManager* gm = w.Find("GameManager")->GetComponent<GameManager>();
  // The first robot stands in the gate's doorway; no plate or studio picture is up yet.
  for (int frame = 0; frame < 30 * 3; ++frame) w.Frame();

  GameObject* lensObject = At(w, kLens);
  ASSERT_TRUE(lensObject);
  const CameraView view = lensObject->GetComponent<Camera>()->View();
  const float perPixel = static_cast<float>(Screen::height()) / 720.0f;
  // A bar's face towards the lens, shaded as the renderer shades a face looking along +z.
  auto shaded = [](float channel) { return static_cast<int>(channel * 0.72f * 255.0f); };
  struct Bar {
    Equalizer* eq;
    const Visual* look;
  };
  std::vector<Bar> bars;
  for (const char* name :
       {"EqualizerBar1", "EqualizerBar2", "EqualizerBar3", "EqualizerBar4", "EqualizerBar5"}) {
    GameObject* go = At(w, std::string("Equalizer/") + name);
    ASSERT_TRUE(go) << name;
    Equalizer* eq = go->GetComponent<Equalizer>();
    ASSERT_TRUE(eq) << name;
    const Visual* look = go->GetComponent<Visual>();
    ASSERT_TRUE(look) << name;
    EXPECT_TRUE(Draws(*go)) << name;
    EXPECT_EQ(look->color, eq->color) << name;
    bars.push_back({eq, look});
  }
  // Where the point `below` the top of a bar's look, on its face towards the lens, shows in a
  // picture of 640 x 360.
  auto onScreen = [&](const Bar& b, float below) {
    const Transform& t = b.eq->transform();
    const float top = t.position().y + b.look->center.y + b.look->size.y / 2.0f;
    const Vec3 p = view.WorldToScreenPoint(
        {t.position().x, top - below, t.position().z + b.look->size.z / 2.0f});
    return Vec3{p.x / perPixel / 2.0f, p.y / perPixel / 2.0f, p.z};
  };
  auto shows = [&](const RenderImage& image, Vec3 p, Color c) {
    if (p.z <= 0 || p.x < 1 || p.y < 1 || p.x > 639 || p.y > 359) return false;
    return Near(image.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)), shaded(c.r),
                shaded(c.g), shaded(c.b));
  };

  // A flash: every bar takes a new colour at once, its look with it, and the picture shows it (the
  // middle bar stands in the gate's doorway, behind the robot coming out of it).
  gm->ColorTime = true;
  w.Frame();
  RenderImage flashed(640, 360);
  RenderWorld(w, flashed);
  for (const Bar& b : bars) {
    EXPECT_TRUE(b.eq->ColorTime);
    EXPECT_EQ(b.eq->color, b.eq->newColor);
    EXPECT_EQ(b.look->color, b.eq->color);
    if (&b != &bars[2]) {
      EXPECT_TRUE(shows(flashed, onScreen(b, 0.1f), b.eq->color)) << b.eq->gameObject().name;
    }
  }

  // A jump: a bar at rest, then raised to its highest, is drawn up to its new top, where the
  // picture showed what stands behind it before.
  const Bar& outer = bars.front();
  Transform& t = outer.eq->transform();
  t.SetPosition({t.position().x, outer.eq->minH, t.position().z});
  const Vec3 above = onScreen(outer, -0.3f);
  RenderImage atRest(640, 360);
  RenderWorld(w, atRest);
  EXPECT_TRUE(shows(atRest, onScreen(outer, 0.1f), outer.eq->color));
  EXPECT_FALSE(shows(atRest, above, outer.eq->color));
  t.SetPosition({t.position().x, outer.eq->Max, t.position().z});
  RenderImage jumped(640, 360);
  RenderWorld(w, jumped);
  EXPECT_TRUE(shows(jumped, above, outer.eq->color));
}

// The results panel after each of the first rounds names that round and shows its figures and the
// two robots' names from the first frame it is drawn: not the round before's, nor nothing.
TEST_F(SceneLook, TheResultsPanelShowsItsOwnRoundFromItsFirstDrawnFrame) {
  World w;
  GameManager* gm = ArenaInPlay(w);
  ASSERT_TRUE(gm && gm->PlayTime && gm->FinalPlayer && gm->FinalOponent);
  gm->PlayTime = false;  // the round is over: nothing scores while the panel is up
  GameObject* panel = At(w, "ResultPannelNew");
  ASSERT_TRUE(panel);
  auto text = [&](const char* name) {
    GameObject* go = At(w, std::string("ResultPannelNew/") + name);
    const TextMesh* t = go ? go->GetComponent<TextMesh>() : nullptr;
    return t ? t->text() : std::string("(none)");
  };
  struct Round {
    int counter;
    int player, oponent, landed;
    const char* heading;
  };
  for (const Round& r : {Round{1, 12, 9, 7, "1st Round"}, Round{2, 5, 20, 3, "2nd Round"},
                         Round{3, 14, 14, 11, "3rd Round"}}) {
    SCOPED_TRACE(r.heading);
    gm->RoundCounter = r.counter;
    gm->iROPoints = r.player;
    gm->iRTPoints = r.oponent;
    gm->FinalPlayer->Landed = r.landed;
    gm->ShowResults();
    int drawn = 0;
    for (int frame = 0; frame < 30 * 2; ++frame) {
      w.Frame();
      if (!Draws(*panel)) continue;
      ++drawn;
      EXPECT_EQ(text("Round"), r.heading) << frame;
      EXPECT_EQ(text("LTotal"), std::to_string(r.player)) << frame;
      EXPECT_EQ(text("RTotal"), std::to_string(r.oponent)) << frame;
      EXPECT_EQ(text("LLanded"), std::to_string(r.landed)) << frame;
      EXPECT_TRUE(Draws(*At(w, "ResultPannelNew/ResultiRobotName"))) << frame;
      EXPECT_TRUE(Draws(*At(w, "ResultPannelNew/ResultBusterName"))) << frame;
    }
    EXPECT_GT(drawn, 50);
    // The skip takes it away before the next round.
    gm->ResultPannel->Play("ResultPannelOut");
    for (int frame = 0; frame < 30; ++frame) w.Frame();
    EXPECT_FALSE(Draws(*panel));
  }
}

// A knock-down count is filmed with the equalizer row behind the robots, wherever the two stand
// and whichever way the slammer faces: the picture shows the robot on the floor and the one
// standing over it in their sides' colours, and bars of the row (under the HUD's top rows and
// clear of the ropes and the gate), each recoloured there by a tick's flash.
TEST_F(SceneLook, TheKnockDownShotShowsBothRobotsAndTheEqualizersFlash) {
  struct Case {
    Vec3 at;       // where the slammer stands
    float facing;  // its compass heading, degrees
  } cases[] = {{{0.0f, 0.0f, 0.0f}, 90.0f},   {{0.0f, 0.0f, 0.0f}, 270.0f},
               {{0.0f, 0.0f, 1.0f}, 0.0f},    {{0.0f, 0.0f, 0.0f}, 180.0f},
               {{2.5f, 0.0f, -2.5f}, 225.0f}, {{-2.5f, 0.0f, 2.5f}, 45.0f},
               {{3.0f, 0.0f, 1.0f}, 300.0f},  {{-3.0f, 0.0f, -2.0f}, 120.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.facing) + " at " + std::to_string(c.at.x) + "," +
                 std::to_string(c.at.z));
    World w;
    GameManager* gm = ArenaInPlay(w);
    ASSERT_TRUE(gm);
    for (int frame = 0; frame < 45; ++frame) w.Frame();  // the camera has its robots
    ASSERT_TRUE(gm->PlayTime && gm->FinalPlayer && gm->FinalOponent);
    // The player's slam has laid the exhausted computer down in front of it.
    Transform& slammer = gm->FinalPlayer->transform();
    const float r = c.facing * 3.14159265f / 180.0f;
    slammer.SetPosition(c.at);
    slammer.SetRotation(Quat::Euler(0.0f, c.facing, 0.0f));
    gm->FinalOponent->transform().SetPosition(c.at + Vec3{std::sin(r), 0.0f, std::cos(r)} * 1.2f);
    gm->FinalOponent->gameObject().GetComponent<Animation>()->Play("KDStage1");
    gm->FinalPlayer->CamKdPosSet = true;
    gm->CPUKDMethod();
    for (int frame = 0; frame < 45; ++frame) w.Frame();
    GameObject* action = At(w, "CameraRig/Camera Switcher/ActionCamHolder/ActionCam");
    ASSERT_TRUE(action && action->GetComponent<Animation>()->IsPlaying("CamKD2"));
    ASSERT_TRUE(gm->CPUKD);

    const Camera* cam = At(w, kLens)->GetComponent<Camera>();
    const CameraView view = cam->View();
    const int wide = Screen::width() / 2, high = Screen::height() / 2;
    // Whether the picture near a point shows a side's colours.
    auto side = [&](const RenderImage& image, Vec3 at, bool player) {
      const Vec3 p = view.WorldToScreenPoint(at);
      if (p.z <= 0) return false;
      const int x = static_cast<int>(p.x / 2), y = static_cast<int>(p.y / 2);
      for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx) {
          if (x + dx < 0 || y + dy < 0 || x + dx >= wide || y + dy >= high) continue;
          const Color32 px = image.GetPixel(x + dx, y + dy);
          if (player ? px.b > px.r + 60 : px.r > px.b + 60) return true;
        }
      return false;
    };
    // Whether the pixel where a bar's face shows, a little under its top, is that colour shaded.
    struct Bar {
      Equalizer* eq;
      const Visual* look;
    };
    std::vector<Bar> bars;
    for (int i = 1; i <= 5; ++i) {
      GameObject* go = At(w, "Equalizer/EqualizerBar" + std::to_string(i));
      ASSERT_TRUE(go);
      bars.push_back({go->GetComponent<Equalizer>(), go->GetComponent<Visual>()});
    }
    // Where a bar's face toward the lens shows in the picture, from a little under its top to
    // half way down what stands over the floor.
    auto facePixels = [&](const Bar& b) {
      const Transform& t = b.eq->transform();
      const float top = t.position().y + b.look->center.y + b.look->size.y / 2.0f;
      const Vec3 toLens = cam->transform().position() - t.position();
      Vec3 face = t.position();
      if (std::fabs(toLens.x) > std::fabs(toLens.z))
        face.x += (toLens.x > 0 ? 0.5f : -0.5f) * b.look->size.x;
      else
        face.z += (toLens.z > 0 ? 0.5f : -0.5f) * b.look->size.z;
      std::vector<std::pair<int, int>> out;
      for (float below : {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}) {
        const Vec3 p = view.WorldToScreenPoint({face.x, top - below, face.z});
        const int x = static_cast<int>(p.x / 2), y = static_cast<int>(p.y / 2);
        if (p.z > 0 && x >= 1 && y >= 1 && x < wide - 1 && y < high - 1) out.push_back({x, y});
      }
      return out;
    };
    // Whether a pixel shows the colour, shaded as a face of any side is.
    auto wears = [](Color32 px, Color color) {
      const float shade =
          std::max({px.r, px.g, px.b}) / (255.0f * std::max({color.r, color.g, color.b, 0.05f}));
      if (shade < 0.4f || shade > 1.1f) return false;
      auto close = [&](uint8_t seen, float channel) {
        return std::fabs(seen - shade * channel * 255.0f) < 25.0f;
      };
      return close(px.r, color.r) && close(px.g, color.g) && close(px.b, color.b);
    };

    // Every bar in one colour no other thing wears, for a moment.
    const Color marked{1.0f, 0.0f, 1.0f};
    for (Bar& b : bars) b.eq->color = b.eq->newColor = marked;
    w.Frame();
    RenderImage before(wide, high);
    RenderWorld(w, before);
    // Each bar's pixels that show it.
    std::vector<std::pair<const Bar*, std::vector<std::pair<int, int>>>> seen;
    for (const Bar& b : bars) {
      std::vector<std::pair<int, int>> shown;
      for (auto [x, y] : facePixels(b))
        if (wears(before.GetPixel(x, y), b.look->color)) shown.push_back({x, y});
      if (!shown.empty()) seen.push_back({&b, shown});
    }
    EXPECT_GE(seen.size(), 2u);
    EXPECT_TRUE(
        side(before, At(w, "Robots/Buster/Body/Pose/Torso")->transform().position(), false));
    EXPECT_TRUE(side(before, At(w, "Robots/iRobot/Body/Pose/Torso")->transform().position(), true));

    // A tick's flash: the bars seen wear their new colours there at once.
    gm->ColorTime = true;
    w.Frame();
    RenderImage flashed(wide, high);
    RenderWorld(w, flashed);
    for (const auto& [b, shown] : seen) {
      EXPECT_NE(b->eq->newColor, marked);
      for (auto [x, y] : shown)
        EXPECT_TRUE(wears(flashed.GetPixel(x, y), b->look->color)) << b->eq->gameObject().name;
    }
  }
}

// The intro's shot, the first two seconds of an arena, films the ring from in front of it over a
// backdrop: nothing stands close before its lens (the gate's lintel would cover the picture's
// bottom in light grey), and the ring's floor shows where its middle projects.
TEST_F(SceneLook, TheIntroShotShowsTheEmptyRingAndNothingBeforeItsLens) {
  World w;
  w.Build([&] { BuildKeptObjects(w); });
  SetMatchRecord("iRobot", "Buster", "Normal");
  ASSERT_TRUE(w.LoadSceneNow("TorontoStage"));
  for (int frame = 0; frame < 30; ++frame) w.Frame();
  GameObject* intro = At(w, "DemoCamIntro");
  ASSERT_TRUE(intro);
  ASSERT_TRUE(intro->activeInHierarchy());

  RenderImage image(640, 360);
  RenderWorld(w, image);
  // The picture's bottom 40 %: the apron and the backdrop, all dark.
  for (int y = 6; y < 144; y += 12)
    for (int x = 10; x < 640; x += 40) {
      const Color32 c = image.GetPixel(x, y);
      EXPECT_LT(std::max({c.r, c.g, c.b}), 100) << x << "," << y;
    }
  const Vec3 middle = intro->GetComponent<Camera>()->View().WorldToScreenPoint({0, 0, 0});
  const float toImage = 360.0f / static_cast<float>(Screen::height());
  const Color32 floor =
      image.GetPixel(static_cast<int>(middle.x * toImage), static_cast<int>(middle.y * toImage));
  EXPECT_TRUE(Near(floor, 0.22f * 255 * 0.96f, 0.24f * 255 * 0.96f, 0.30f * 255 * 0.96f))
      << int{floor.r} << "," << int{floor.g} << "," << int{floor.b};
}

TEST_F(SceneLook, TheEntranceShowHidesTheRoundsHudButShowsItsSkip) {
  World w;
  w.Build([&] { BuildKeptObjects(w); });
  SetMatchRecord("iRobot", "Buster", "Normal");
  ASSERT_TRUE(w.LoadSceneNow("TorontoStage"));
  // The show's skip opens 5 s in; fighting is 30 s away.
  for (int frame = 0; frame < 30 * 7; ++frame) w.Frame();
  for (const char* path : {"GamePlayMenu/LiveH/PlayerSide/PBH/PlayerHealth",
                           "GamePlayMenu/LiveH/TimerText", "GamePlayMenu/Buttons/PunchButton",
                           "GamePlayMenu/SRButton", "GamePlayMenu/SkipCreditsButton"}) {
    GameObject* go = At(w, path);
    ASSERT_TRUE(go) << path;
    EXPECT_FALSE(Draws(*go)) << path;
  }
  GameObject* skip = At(w, "GamePlayMenu/SkipDemoButton");
  ASSERT_TRUE(skip);
  EXPECT_TRUE(Draws(*skip));

  // Used, the skip does nothing more: it is not drawn from the press through the cut and the
  // fight transition, though its object and its collider stay until the round's HUD comes in.
  const KeyCode select = InputManager::GM->select();
  InputSystem::Get().PressKey(select);
  w.Frame();
  InputSystem::Get().ReleaseKey(select);
  w.Frame();
  GameObject* director = At(w, "GameManager");
  GameManager* gm = director ? director->GetComponent<GameManager>() : nullptr;
  ASSERT_TRUE(gm);
  ASSERT_TRUE(gm->SkipDemoButtonTouched);
  for (int frame = 0; frame < 30 * 6; ++frame) {
    w.Frame();
    if (gm->PlayTime) break;
    ASSERT_TRUE(skip->activeInHierarchy()) << frame;
    EXPECT_FALSE(Draws(*skip)) << frame;
    std::vector<TextMesh*> texts;
    skip->GetComponentsInChildren<TextMesh>(texts);
    for (const TextMesh* t : texts) EXPECT_FALSE(t->enabled()) << frame;
  }
}

// At a match's end the winner and the loser stand in the studio together, filmed by the
// winner's camera (the loser's is off): the loser beside the winner, each whole in the picture in
// its side's colours, whether the loser was knocked out or lost on points.
TEST_F(SceneLook, TheWinShotShowsTheWinnerAndTheLoserSideBySide) {
  struct Case {
    const char* winner;
    const char* loser;
    bool byKnockDown;
    bool playerWon;
  } cases[] = {{"Buster", "iRobot", true, false}, {"iRobot", "Buster", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.winner);
    World w;
    w.Build([&] { BuildKeptObjects(w); });
    SetMatchRecord("iRobot", "Buster", "Normal");
    ASSERT_TRUE(w.LoadSceneNow("TorontoStage"));
    w.Frame();
    GameObject* director = At(w, "GameManager");
    GameManager* gm = director ? director->GetComponent<GameManager>() : nullptr;
    ASSERT_TRUE(gm);
    gm->WonByKD = c.byKnockDown;
    const std::string winner = std::string("StudioRobots/") + c.winner + "Idle";
    const std::string loser = std::string("StudioRobots/") + c.loser + "Idle";
    GameObject* winnerGo = At(w, winner);
    GameObject* loserGo = At(w, loser);
    ASSERT_TRUE(winnerGo && loserGo);
    winnerGo->SetActive(true);
    loserGo->SetActive(true);
    winnerGo->GetComponent<iRobotIdle>()->Won();
    loserGo->GetComponent<iRobotIdle>()->Lost();
    w.RunFor(2.5);  // the lose clip has laid the loser down, or slumped it, by now
    GameObject* camGo = At(w, winner + "/" + c.winner + "DemoCam");
    ASSERT_TRUE(camGo && camGo->activeInHierarchy());
    EXPECT_FALSE(At(w, loser + "/" + c.loser + "DemoCam")->activeInHierarchy());
    const Camera* cam = camGo->GetComponent<Camera>();
    const int wide = Screen::width() / 2, high = Screen::height() / 2;
    RenderImage image(wide, high);
    RenderWorld(w, image);
    // Where each robot's body stands, and whether the picture shows its side's colour near there.
    auto seen = [&](const std::string& robot, bool player) {
      const Vec3 at = At(w, robot + "/Body")->transform().position() + Vec3{0.0f, 0.3f, 0.0f};
      const Vec3 p = cam->View().WorldToScreenPoint(at);
      EXPECT_GT(p.z, 0.0f) << robot;
      const int x = static_cast<int>(p.x / 2), y = static_cast<int>(p.y / 2);
      EXPECT_TRUE(x >= 20 && y >= 20 && x < wide - 20 && y < high - 20)
          << robot << " " << x << "," << y;
      bool side = false;
      for (int dy = -10; dy <= 10; ++dy)
        for (int dx = -10; dx <= 10; ++dx) {
          const Color32 px =
              image.GetPixel(std::clamp(x + dx, 0, wide - 1), std::clamp(y + dy, 0, high - 1));
          side |= player ? px.b > px.r + 60 : px.r > px.b + 60;
        }
      EXPECT_TRUE(side) << robot;
      return p.x;
    };
    const float winnerX = seen(winner, c.playerWon);
    const float loserX = seen(loser, !c.playerWon);
    // Apart, the loser on the left (the results panel comes over the middle later).
    EXPECT_LT(loserX, winnerX - 0.2f * static_cast<float>(Screen::width()));
  }
}

// The logo screen covers the view through its own camera while the next scene loads; on its way
// out that camera is off, and the new scene's cameras would film its shrinking panel among their
// own objects: it is not drawn from then on.
TEST_F(SceneLook, TheLogoScreenIsNotDrawnOnItsWayOut) {
  World w;
  ASSERT_TRUE(w.LoadSceneNow("StartUp"));
  w.Frame();
  LogoScreen* logo = LogoScreen::LogoLoad.get();
  ASSERT_TRUE(logo);
  Animation* clips = logo->gameObject().GetComponent<Animation>();
  GameObject* panel = At(w, "LogoScreen/LogoPanel");
  ASSERT_TRUE(clips && panel);
  logo->StartAnim("MainMenu");
  bool covering = false, leaving = false;
  for (int frame = 0; frame < 30 * 10 && !(leaving && !panel->activeInHierarchy()); ++frame) {
    w.Frame();
    if (clips->IsPlaying("LogoScreen") && Draws(*panel)) covering = true;
    if (clips->IsPlaying("LogoScreenOut") && panel->activeInHierarchy()) {
      leaving = true;
      EXPECT_FALSE(Draws(*panel)) << frame;
    }
  }
  EXPECT_TRUE(covering);
  EXPECT_TRUE(leaving);
}

TEST_F(SceneLook, ThePortalShowsItsBackdropLogoAndTheConsentPanel) {
  World w;
  ASSERT_TRUE(w.LoadSceneNow("StartUp"));
  // The consent panel is in 3.5 s after the start.
  for (int frame = 0; frame < 30 * 4; ++frame) w.Frame();
  const char* const seen[] = {
      "Portal/PortalBackground",
      "Portal/StudioLogo",
      "Portal/AgreementPanel",
      "Portal/AgreementPanel/AgreementText",
      "Portal/AgreementPanel/IAgreeButton",
      "Portal/AgreementPanel/TermsButton",
      "Portal/AgreementPanel/PrivacyButton",
  };
  for (const char* path : seen) {
    GameObject* go = At(w, path);
    ASSERT_TRUE(go) << path;
    EXPECT_TRUE(Draws(*go)) << path;
  }
  // A button's quad is its collider's size, so a person sees where a tap lands.
  GameObject* agree = At(w, "Portal/AgreementPanel/IAgreeButton");
  const Visual* quad = agree->GetComponent<Visual>();
  ASSERT_TRUE(quad);
  EXPECT_EQ(quad->size.x, 3.5f);
  EXPECT_EQ(quad->size.y, 1.2f);
  for (const char* path : {"Portal/SignInPanel", "Portal/PermissionPanel", "Portal/ForgeLogo"}) {
    GameObject* go = At(w, path);
    ASSERT_TRUE(go) << path;
    EXPECT_FALSE(Draws(*go)) << path;
  }
}

TEST_F(SceneLook, TheTrainingCenterShowsItsRobotsHudAndPanelsOnlyWhenAsked) {
  World w;
  w.Build([&] { BuildKeptObjects(w); });
  SetTrainingRecord(1);
  ASSERT_TRUE(w.LoadSceneNow("TrainingCenter"));
  // Past the robots' intros, before any input.
  for (int frame = 0; frame < 90; ++frame) w.Frame();

  const char* const seen[] = {
      "Player/Body/Pose",
      "Player/Body/Pose/Torso",
      "Player/Body/Pose/Torso/Head",
      "Player/Body/Pose/Torso/RightHand",
      "Player/Body/Pose/Torso/LeftHand",
      "Oponent/Body/Pose",
      "Oponent/Body/Pose/Torso",
      "Oponent/Body/Pose/Torso/Head",
      "Oponent/Body/Pose/Torso/RightHand",
      "Oponent/Body/Pose/Torso/LeftHand",
      "TrainingFloor",
      "WallN",
      "WallS",
      "WallE",
      "WallW",
      "GamePlayMenu/LiveH/PlayerSide/PBH",
      "GamePlayMenu/LiveH/PlayerSide/PBH/PlayerHealth",
      "GamePlayMenu/LiveH/PlayerSide/PBH/PlayerSTA",
      "GamePlayMenu/LiveH/CPH/CPUHealth",
      "GamePlayMenu/LiveH/CPH/CPUSTA",
      "GamePlayMenu/LiveH/TimerText",
      "GamePlayMenu/Buttons/PunchButton",
      "GamePlayMenu/Buttons/GrabButton",
      "GamePlayMenu/Buttons/ReverseButton",
      "GamePlayMenu/PauseButton",
      "GamePlayMenu/JYHolder/JYBG/JoystickButton",
  };
  for (const char* path : seen) {
    GameObject* go = At(w, path);
    ASSERT_TRUE(go) << path;
    EXPECT_TRUE(Draws(*go)) << path;
  }
  // Away until the bout ends or the player pauses: the result panel, its entries and notices,
  // the pause menu; the result panel's swipe area never draws.
  for (const char* path :
       {"ResultPannelNew", "ResultPannelNew/ContinueIndex", "ResultPannelNew/TrainingTitleLevel",
        "ResultPannelNew/BlueBG", "ResultPannelNew/MembershipQuestion",
        "ResultPannelNew/LevelUpPannle", "ResultPannelNew/SwipeBox", "PauseMenu",
        "PauseMenu/ResumeIndex", "PauseMenu/BlueBG"}) {
    GameObject* go = At(w, path);
    ASSERT_TRUE(go) << path;
    EXPECT_FALSE(Draws(*go)) << path;
  }

  const SideSeen atPlayer = SeenAtRobot(w, "Player");
  const SideSeen atOponent = SeenAtRobot(w, "Oponent");
  ASSERT_TRUE(atPlayer.onScreen);
  ASSERT_TRUE(atOponent.onScreen);
  EXPECT_TRUE(atPlayer.player);
  EXPECT_FALSE(atPlayer.oponent);
  EXPECT_TRUE(atOponent.oponent);
  EXPECT_FALSE(atOponent.player);
}

TEST_F(SceneLook, TheMainMenuShowsItsTilesHeaderAndButtonsAndItsFocus) {
  World w;
  w.Build([&] { BuildKeptObjects(w); });
  if (UserPref* rec = UserPref::control.get()) rec->UserName = "Bo";
  ASSERT_TRUE(w.LoadSceneNow("MainMenu"));
  for (int frame = 0; frame < 60; ++frame) w.Frame();

  const char* const seen[] = {
      "MenuRows/MainMenuHolder/MyCareerIndex",
      "MenuRows/MainMenuHolder/ExhibitionIndex",
      "MenuRows/MainMenuHolder/MMTrainingIndex",
      "MenuRows/MainMenuHolder/TournomentIndex",
      "MenuRows/MainMenuHolder/ExtrasIndex",
      "MenuRows/MainMenuHolder/SettingsIndex",
      "MenuRows/MainMenuHolder/AchievementsIndex",
      "MeunHeader",
      "InputButtons/SelectButton",
      "InputButtons/BackButton",
      "TCamHolder/MenuBackdrop",
  };
  for (const char* path : seen) {
    GameObject* go = At(w, path);
    ASSERT_TRUE(go) << path;
    EXPECT_TRUE(Draws(*go)) << path;
  }
  // The panels that are away draw nothing.
  for (const char* path : {"MembershipQuestion/QuestionBody", "AfterMatchPannel/AMBody",
                           "NickNameEntry/NickNameBody", "ContractNotification/CNBody"}) {
    GameObject* go = At(w, path);
    ASSERT_TRUE(go) << path;
    EXPECT_FALSE(Draws(*go)) << path;
  }

  // Exactly the tile the menu scaled up wears the focus colour.
  int focused = 0;
  for (const char* tile : {"MyCareerIndex", "ExhibitionIndex", "MMTrainingIndex", "TournomentIndex",
                           "ExtrasIndex", "SettingsIndex", "AchievementsIndex"}) {
    GameObject* go = At(w, std::string("MenuRows/MainMenuHolder/") + tile);
    const Visual* v = go->GetComponent<Visual>();
    ASSERT_TRUE(v) << tile;
    const bool scaled = go->transform().localScale.x > 1.001f;
    EXPECT_EQ(v->color == Color(0.85f, 0.12f, 0.15f), scaled) << tile;
    focused += scaled ? 1 : 0;
  }
  EXPECT_EQ(focused, 1);
}

// Both pause menus, opened in play: the question is drawn with its answers while it is asked, and
// neither once NO has taken the menu back to its rows, nor in the next pause; the rows stay.
TEST_F(SceneLook, BothPauseMenusDrawTheirQuestionOnlyWhileItIsAsked) {
  struct Case {
    const char* scene;
    int session;
    const char* camera;  // the camera the menu's touches are cast through
    const char* question;
    const char* resume;
    const char* tryAgain;
    const char* pressed;  // the select button's pressed look
  };
  for (const Case& c :
       {Case{"TorontoStage", 1, "HUDCam", "PauseMenu/QestioneText", "PauseMenu/B1Button",
             "PauseMenu/B2Button", "PauseMenu/SelectButtonShadow"},
        Case{"TrainingCenter", 10, "PauseMenu/PauseMenuCam", "PauseMenu/Question",
             "PauseMenu/ResumeIndex", "PauseMenu/TryAgainIndex",
             "PauseMenu/SelectButton/Shadow"}}) {
    SCOPED_TRACE(c.scene);
    World w;
    w.Build([&] { BuildKeptObjects(w); });
    SetMatchRecord("iRobot", "Buster", "Normal");
    SetTrainingRecord(c.session);
    ASSERT_TRUE(w.LoadSceneNow(c.scene));
    GameObject* director = w.Find("GameManager");
    ASSERT_TRUE(director);
    GameManager* arena = director->GetComponent<GameManager>();
    TCGM* training = director->GetComponent<TCGM>();
    auto live = [&] { return arena ? arena->PlayTime : training->PlayTime; };
    auto untilLive = [&] {
      for (int frame = 0; frame < 30 * 40 && !live(); ++frame) w.Frame();
      ASSERT_TRUE(live());
    };
    auto drawn = [&](const std::string& path) {
      GameObject* go = At(w, path);
      return go && Draws(*go);
    };
    // Opened, and usable once its entry stands; no finger on its select button on the way in.
    auto pause = [&] {
      InputSystem::Get().TapKey(InputManager::GM->pause());
      for (int frame = 0; frame < 30; ++frame) {
        w.Frame();
        EXPECT_FALSE(drawn(c.pressed)) << "frame " << frame << " of the pause";
      }
    };
    auto tap = [&](const std::string& path) {
      GameObject* cam = At(w, c.camera);
      GameObject* target = At(w, path);
      ASSERT_TRUE(cam && target) << path;
      const Vec3 p = cam->GetComponent<Camera>()->View().WorldToScreenPoint(
          target->GetComponent<BoxCollider>()->worldCenter());
      InputSystem::Get().TapTouch({p.x, p.y});
      w.RunFrames(15);
    };
    untilLive();
    pause();
    EXPECT_TRUE(drawn(c.resume));
    EXPECT_FALSE(drawn(c.question));
    tap(c.tryAgain);
    EXPECT_TRUE(drawn(c.question));
    EXPECT_TRUE(drawn("PauseMenu/CancelButton"));
    tap("PauseMenu/CancelButton");
    for (const char* part : {c.question, "PauseMenu/AcceptButton", "PauseMenu/CancelButton"})
      EXPECT_FALSE(drawn(part)) << "after NO: " << part;
    EXPECT_TRUE(drawn(c.resume));
    tap(c.resume);
    untilLive();
    pause();
    EXPECT_TRUE(drawn(c.resume));
    EXPECT_FALSE(drawn(c.question)) << "the next pause";
  }
}

// A scene that a load brings in is drawn as it stands from the frame it comes in: on that frame no
// look shows that its switch hides (the pause rows and the grab bar of the fight scenes, the main
// menu's logo boxes, hint and tiles), nor hides that its switch shows.
TEST_F(SceneLook, NoLookShowsAgainstItsSwitchOnTheFrameItsSceneLoads) {
  for (const char* scene : {"TrainingCenter", "TorontoStage", "MainMenu"}) {
    SCOPED_TRACE(scene);
    World w;
    w.Build([&] { BuildKeptObjects(w); });
    SetMatchRecord("iRobot", "Buster", "Normal");
    SetTrainingRecord(1);
    w.Frame();
    w.LoadSceneAsync(scene);
    w.Frame();
    ASSERT_EQ(w.sceneName(), scene);
    int hidden = 0;
    for (const LookSwitch* s : w.FindObjectsOfType<LookSwitch>()) {
      if (!s->shown()) ++hidden;
      for (const Visual* v : s->gameObject().GetComponents<Visual>())
        EXPECT_EQ(v->enabled(), s->shown()) << s->gameObject().name;
    }
    EXPECT_GT(hidden, 0) << "the case this guards";
  }
}

// The training center's reversal bar from a session's first frame, before any hold: the fighter's
// set-up switches the bar's handle off only after a while, and in the meantime nothing of the bar
// is drawn over the round's HUD.
TEST_F(SceneLook, TheTrainingBarIsNotDrawnBeforeAnyHold) {
  for (int session : {1, 10}) {
    SCOPED_TRACE(session);
    World w;
    w.Build([&] { BuildKeptObjects(w); });
    SetTrainingRecord(session);
    ASSERT_TRUE(w.LoadSceneNow("TrainingCenter"));
    ASSERT_TRUE(At(w, "FighterHud/GrabUI/GrabBarHandle")->activeInHierarchy());
    for (int frame = 0; frame < 60; ++frame) {
      w.Frame();
      for (const char* part : {"FighterHud/GrabUI", "FighterHud/GrabUI/GrabBarSafe",
                               "FighterHud/GrabUI/GrabBarHandle"})
        EXPECT_FALSE(Draws(*At(w, part))) << part << " frame " << frame;
    }
  }
}

// The frame the fight's set-up switches the grapple choice's HUD on (the ring's first after the
// entrance show) and every frame after it up to the round's fighting, with no hold: neither the
// choice's three cards, its lit frames, nor its timer draws, and no reversal bar either. As the
// round's cue brings the HUD in, each robot's name is drawn once, above its bars.
TEST_F(SceneLook, AsTheFightIsSetUpNoHoldHudDrawsAndEachNameShowsOnce) {
  World w;
  w.Build([&] { BuildKeptObjects(w); });
  SetMatchRecord("iRobot", "Buster", "Normal");
  ASSERT_TRUE(w.LoadSceneNow("TorontoStage"));
  GameManager* gm = w.Find("GameManager")->GetComponent<GameManager>();
  GameObject* choice = At(w, "GamePlayMenu/ActionUI");
  ASSERT_TRUE(gm && choice);
  int frame = 0;
  for (; frame < 60 * 30 && !choice->activeInHierarchy(); ++frame) w.Frame();
  ASSERT_TRUE(choice->activeInHierarchy()) << "the set-up never came";
  // The robots' names among the texts the HUD draws, in the order it holds them.
  std::function<void(const GameObject&, std::vector<std::string>&)> NamesDrawn =
      [&](const GameObject& go, std::vector<std::string>& out) {
        for (const TextMesh* t : go.GetComponents<TextMesh>())
          if (Draws(go) && t->enabled() && (t->text() == "iRobo" || t->text() == "Buster"))
            out.push_back(t->text());
        for (const Transform* c : go.transform().children()) NamesDrawn(c->gameObject(), out);
      };
  int looked = 0, named = 0;
  for (; frame < 60 * 30 && !gm->PlayTime; ++frame, ++looked) {
    for (const char* part :
         {"ActionUI/CardDDT", "ActionUI/CardPunch", "ActionUI/CardSlam", "ActionUI/UiDDT",
          "ActionUI/UiPunch", "ActionUI/UiSlam", "ActionUI/ActionUITimer",
          "ActionUI/ActionUITimer/Fill", "GrabUI", "GrabUI/GrabUITimer/Fill", "GrabUI/GrabBarSafe",
          "GrabUI/GrabBarHandle"}) {
      GameObject* go = At(w, std::string("GamePlayMenu/") + part);
      ASSERT_TRUE(go) << part;
      EXPECT_FALSE(Draws(*go)) << part << ", " << looked << " frames into the set-up";
    }
    std::vector<std::string> names;
    NamesDrawn(*At(w, "GamePlayMenu"), names);
    if (!names.empty()) {
      ++named;
      EXPECT_EQ(names, (std::vector<std::string>{"iRobo", "Buster"})) << looked;
    }
    w.Frame();
  }
  EXPECT_GT(looked, 10);
  EXPECT_GT(named, 5);
}

// A hold's HUD in both fight scenes, a frame into its coming in: the reversal bar's white zone,
// blue handle and its draining timer, then the grapple choice's three cards and its timer, drawn on
// the HUD camera's picture (a look left unplaced or off the HUD camera draws nothing there).
TEST_F(SceneLook, BothHoldHudsShowTheirBarZoneHandleCardsAndTimers) {
  struct Case {
    const char* scene;
    const char* hud;  // the holder of "GrabUI" and "ActionUI"
    int session;
    bool timersRun;
  };
  for (const Case& c : {Case{"TorontoStage", "GamePlayMenu", 6, true},
                        Case{"TrainingCenter", "FighterHud", 10, true},
                        Case{"TrainingCenter", "FighterHud", 6, false}}) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.session));
    World w;
    w.Build([&] { BuildKeptObjects(w); });
    SetMatchRecord("iRobot", "Buster", "Normal");
    SetTrainingRecord(c.session);
    ASSERT_TRUE(w.LoadSceneNow(c.scene));
    if (GameObject* director = w.Find("GameManager"); director->GetComponent<GameManager>()) {
      GameManager* gm = director->GetComponent<GameManager>();
      for (int frame = 0; frame < 60 * 30 && !gm->PlayTime; ++frame) w.Frame();
      ASSERT_TRUE(gm->PlayTime);
    } else {
      for (int frame = 0; frame < 90; ++frame) w.Frame();
    }
    const std::string hud = c.hud;
    auto path = [&](const char* rest) { return hud + "/" + rest; };
    auto world = [&](const char* rest) {
      GameObject* go = At(w, path(rest));
      return go ? go->transform().position() : Vec3{};
    };

    // Before any hold nothing of either shows.
    for (const char* part : {"GrabUI", "GrabUI/GrabUITimer/Fill", "ActionUI/CardPunch",
                             "ActionUI/ActionUITimer/Fill"}) {
      GameObject* go = At(w, path(part));
      ASSERT_TRUE(go) << part;
      EXPECT_FALSE(Draws(*go)) << part;
    }

    // The computer's hold: what the fighter's `GrabCall` plays on the bar.
    At(w, path("GrabUI"))->GetComponent<Animation>()->Play("GrabUIIn");
    for (int frame = 0; frame < 3; ++frame) w.Frame();
    for (const char* part : {"GrabUI", "GrabUI/GrabBarSafe", "GrabUI/GrabBarHandle"}) {
      GameObject* go = At(w, path(part));
      ASSERT_TRUE(go) << part;
      EXPECT_TRUE(Draws(*go)) << part;
    }
    for (const char* part : {"GrabUI/GrabUITimer", "GrabUI/GrabUITimer/Fill"})
      EXPECT_EQ(Draws(*At(w, path(part))), c.timersRun) << part;
    // The round's HUD fading out and in again (a pause), once the bar's coming in has ended,
    // hides the bar and brings it back.
    for (int frame = 0; frame < 10; ++frame) w.Frame();
    Animator* roundHud = At(w, "GamePlayMenu")->GetComponent<Animator>();
    roundHud->Play("GPFadeOut");
    for (int frame = 0; frame < 3; ++frame) w.Frame();
    EXPECT_FALSE(Draws(*At(w, path("GrabUI"))));
    roundHud->Play("GPFadeIn");
    for (int frame = 0; frame < 3; ++frame) w.Frame();
    EXPECT_TRUE(Draws(*At(w, path("GrabUI"))));
    // The zone is wider than the handle: one side of it shows white whichever side the handle is.
    const Vec3 zone = world("GrabUI/GrabBarSafe");
    EXPECT_TRUE(Near(SeenThrough(w, "HUDCam", zone, -30.0f), 242, 242, 242) ||
                Near(SeenThrough(w, "HUDCam", zone, 30.0f), 242, 242, 242));
    EXPECT_TRUE(Near(SeenThrough(w, "HUDCam", world("GrabUI/GrabBarHandle")), 38, 115, 255));
    // The fill starts at the timer's left end.
    EXPECT_EQ(Near(SeenThrough(w, "HUDCam", world("GrabUI/GrabUITimer/Fill"), 20.0f), 255, 204, 25),
              c.timersRun);
    // 3 s on the bar's timer, drawn at least 300 pixels long and a zone at least 80 wide at 720.
    const float barScale = At(w, path("GrabUI"))->transform().lossyScale().x;
    EXPECT_GE(barScale * 1.1f * 72.0f, 300.0f);
    EXPECT_GE(barScale * 0.3f * 72.0f, 80.0f);
    At(w, path("GrabUI"))->GetComponent<Animation>()->Play("GrabUIOut");
    for (int frame = 0; frame < 3; ++frame) w.Frame();
    EXPECT_FALSE(Draws(*At(w, path("GrabUI"))));

    // The player's hold: what the hit box plays on the choice when it takes hold.
    At(w, path("ActionUI"))->GetComponent<Animation>()->Play("ActionUIIn");
    for (int frame = 0; frame < 3; ++frame) w.Frame();
    for (const char* part : {"ActionUI/CardDDT", "ActionUI/CardPunch", "ActionUI/CardSlam"}) {
      GameObject* go = At(w, path(part));
      ASSERT_TRUE(go) << part;
      EXPECT_TRUE(Draws(*go)) << part;
    }
    // Not lit before the stick chooses.
    EXPECT_FALSE(Draws(*At(w, path("ActionUI/UiPunch"))));
    for (const char* part : {"ActionUI/ActionUITimer", "ActionUI/ActionUITimer/Fill"})
      EXPECT_EQ(Draws(*At(w, path(part))), c.timersRun) << part;
    // Each card in its panel colour beside its caption; the timer in gold, running down.
    for (const char* card : {"ActionUI/CardDDT", "ActionUI/CardPunch", "ActionUI/CardSlam"})
      EXPECT_TRUE(Near(SeenThrough(w, "HUDCam", world(card), 60.0f), 15, 20, 41)) << card;
    if (!c.timersRun) continue;
    EXPECT_TRUE(
        Near(SeenThrough(w, "HUDCam", world("ActionUI/ActionUITimer/Fill"), 20.0f), 255, 204, 25));
    const float left = At(w, path("ActionUI/ActionUITimer/Fill"))->transform().localScale.x;
    EXPECT_GT(left, 0.9f);
    EXPECT_LT(left, 1.0f);
  }
}

// The training result panel after a first pass: every text, the pass's flash and the on-screen
// SELECT stand inside the panel, and the flash stands clear of the goal above it and of CONTINUE
// and its focus below it; the question, the level-up notice and the payment's flash stay inside
// it too, and none of them covers SELECT.
TEST_F(SceneLook, TheTrainingResultPanelKeepsItsTextsAndButtonsInsideAndApart) {
  World w;
  w.Build([&] { BuildKeptObjects(w); });
  // Session 13's goal and the next one's each take two lines.
  SetTrainingRecord(13);
  ASSERT_TRUE(w.LoadSceneNow("TrainingCenter"));
  for (int frame = 0; frame < 90; ++frame) w.Frame();
  TCGM* gm = w.Find("GameManager")->GetComponent<TCGM>();
  ASSERT_TRUE(gm);
  gm->EndAtOnce();
  for (int frame = 0; frame < 45; ++frame) w.Frame();
  // As a first pass leaves it.
  for (const char* shown : {"Flash", "CurrentCom", "NextCom"})
    At(w, std::string("ResultPannelNew/") + shown)->SetActive(true);
  w.Frame();

  const Camera* cam = At(w, "PanelCam")->GetComponent<Camera>();
  ASSERT_TRUE(cam);
  GlyphCache glyphs;
  auto part = [&](const std::string& name) {
    GameObject* go = At(w, "ResultPannelNew/" + name);
    EXPECT_TRUE(go) << name;
    return go;
  };
  auto quad = [&](const std::string& name) { return test::QuadBoxOn(*cam, *part(name)); };
  auto text = [&](const std::string& name) {
    return test::TextBoxOn(glyphs, *cam, *part(name)->GetComponent<TextMesh>());
  };
  GameObject* panelGo = At(w, "ResultPannelNew");
  ASSERT_TRUE(Draws(*panelGo));
  const test::ScreenBox panel = test::QuadBoxOn(*cam, *panelGo);
  // Solid: the ring behind it never shows through its texts.
  EXPECT_EQ(panelGo->GetComponent<Visual>()->color.a, 1.0f);
  // Everything drawn stands inside the panel.
  auto allInside = [&](const char* when) {
    std::vector<TextMesh*> texts;
    panelGo->GetComponentsInChildren<TextMesh>(texts);
    int drawn = 0;
    for (const TextMesh* t : texts) {
      if (!Draws(t->gameObject())) continue;
      ++drawn;
      EXPECT_TRUE(panel.Holds(test::TextBoxOn(glyphs, *cam, *t))) << when << ": " << t->text();
    }
    EXPECT_GT(drawn, 10) << when;
    std::vector<Visual*> quads;
    panelGo->GetComponentsInChildren<Visual>(quads);
    for (const Visual* v : quads) {
      if (&v->gameObject() == panelGo || !Draws(v->gameObject())) continue;
      EXPECT_TRUE(panel.Holds(test::QuadBoxOn(*cam, v->gameObject())))
          << when << ": " << v->gameObject().name;
    }
  };
  ASSERT_TRUE(Draws(*part("Flash")));
  ASSERT_TRUE(Draws(*part("SelectButton")));
  allInside("the entries");
  // Apart by a clear gap: 6 pixels at 720 lines.
  const float gap = 6.0f * static_cast<float>(Screen::height()) / 720.0f;
  const test::ScreenBox flash = text("Flash").Grown(gap);
  for (const char* above : {"TrainingDetail", "TrainingDetailCurrent"})
    EXPECT_FALSE(flash.Meets(text(above))) << above;
  for (const char* below : {"ContinueIndex", "BlueBG"})
    EXPECT_FALSE(flash.Meets(quad(below))) << below;
  const test::ScreenBox select = quad("SelectButton");
  for (const char* entry : {"BlueBG", "ContinueIndex", "TryAgainIndex", "MainMenuIndex"})
    EXPECT_FALSE(select.Meets(quad(entry))) << entry;

  // The payment question over the entries' foot, and the payment's flash beside them.
  TrainingResultPannl* result = panelGo->GetComponent<TrainingResultPannl>();
  ASSERT_TRUE(result);
  result->QestioneText->SetText(
      "Are you sure you want to continue to your next training Session?\nWeekly payment: @1,200");
  part("MembershipQuestion")->GetComponent<Animation>()->Play("FOPannelIn");
  gm->PayMoneyText->SetText("-@1,200");
  part("PayMoney")->GetComponent<Animation>()->Play("PayAnim");
  for (int frame = 0; frame < 12; ++frame) w.Frame();
  ASSERT_TRUE(Draws(*part("MembershipQuestion")));
  ASSERT_TRUE(Draws(*part("PayMoney/PayMoneyText")));
  allInside("the question");
  const test::ScreenBox card = quad("MembershipQuestion");
  EXPECT_FALSE(card.Meets(select));
  EXPECT_FALSE(card.Meets(quad("MainMenuIndex")));
  EXPECT_FALSE(card.Meets(text("PayMoney/PayMoneyText")));
  for (const char* entry : {"ContinueIndex", "TryAgainIndex", "MainMenuIndex"})
    EXPECT_FALSE(text("PayMoney/PayMoneyText").Meets(quad(entry))) << entry;

  // The level-up notice.
  part("MembershipQuestion")->GetComponent<Animation>()->Play("FOPannelOut");
  part("LevelUpPannle/LevelText")->GetComponent<TextMesh>()->SetText("2");
  part("LevelUpPannle/ReachedLevel")->GetComponent<TextMesh>()->SetText("1 ------> 2");
  part("LevelUpPannle/DoneObejctive")->GetComponent<TextMesh>()->SetText("3/3");
  part("LevelUpPannle")->GetComponent<Animation>()->Play("LevelUpIN");
  for (int frame = 0; frame < 20; ++frame) w.Frame();
  ASSERT_TRUE(Draws(*part("LevelUpPannle")));
  allInside("the level-up notice");
  EXPECT_FALSE(quad("LevelUpPannle").Meets(select));
}

// The training result panel frames one choice on every frame it stands: a row, or the question's
// answer, or the notice's OK, never two places and never none, as the question opens and is
// answered NO and as the notice opens and closes; the notice's OK, alone, stands in the panel's
// middle.
TEST_F(SceneLook, TheResultPanelFramesOneChoiceAtATimeAndCentresItsNoticesOk) {
  World w;
  w.Build([&] { BuildKeptObjects(w); });
  SetTrainingRecord(1);
  ASSERT_TRUE(w.LoadSceneNow("TrainingCenter"));
  for (int frame = 0; frame < 90; ++frame) w.Frame();
  TCGM* gm = w.Find("GameManager")->GetComponent<TCGM>();
  ASSERT_TRUE(gm);
  gm->EndAtOnce();
  const Camera* cam = At(w, "PanelCam")->GetComponent<Camera>();
  GameObject* panel = At(w, "ResultPannelNew");
  ASSERT_TRUE(cam && panel);
  const char* const focuses[] = {"BlueBG", "MembershipQuestion/AcceptButton/BlueBGAccept",
                                 "MembershipQuestion/CancelButton/BlueBGCancel",
                                 "MembershipQuestion/CancelButton/OkFocus"};
  std::string fault;
  int standing = 0, notices = 0;
  auto frames = [&](int n) {
    for (int k = 0; k < n; ++k) {
      w.Frame();
      if (!Draws(*panel)) continue;
      ++standing;
      // Where the drawn focuses stand (two drawn on one place are one frame to see).
      std::vector<std::pair<long, long>> places;
      for (const char* f : focuses) {
        GameObject* go = At(w, std::string("ResultPannelNew/") + f);
        if (!go || !Draws(*go)) continue;
        const test::ScreenBox b = test::QuadBoxOn(*cam, *go);
        const std::pair<long, long> at{std::lround(b.left + b.right),
                                       std::lround(b.bottom + b.top)};
        if (std::find(places.begin(), places.end(), at) == places.end()) places.push_back(at);
      }
      if (places.size() != 1 && fault.empty())
        fault = std::to_string(places.size()) + " choices framed at " +
                std::to_string(w.time.realTime) + " s";
      GameObject* ok = At(w, "ResultPannelNew/MembershipQuestion/CancelButton/OkWord");
      if (ok && Draws(*ok)) {
        ++notices;
        const test::ScreenBox p = test::QuadBoxOn(*cam, *panel);
        const test::ScreenBox o =
            test::QuadBoxOn(*cam, *At(w, "ResultPannelNew/MembershipQuestion/CancelButton"));
        EXPECT_NEAR((o.left + o.right) / 2, (p.left + p.right) / 2, 1.0f) << "the notice's OK";
      }
    }
  };
  InputSystem& in = InputSystem::Get();
  const KeyCode select = InputManager::GM->select();
  auto press = [&](KeyCode key) {
    in.TapKey(key);
    frames(15);
  };
  auto push = [&](float way) {
    in.SetAxis("Vertical", way);
    frames(3);
    in.SetAxis("Vertical", 0.0f);
    frames(3);
  };
  frames(60);     // the panel comes in, and takes choices
  push(-1.0f);    // TRY AGAIN
  press(select);  // its question, on NO
  press(select);  // NO
  push(1.0f);     // CONTINUE
  UserPref::control->BasicTC1Done = false;
  press(select);  // the notice: the session not passed
  press(select);  // OK
  frames(15);
  EXPECT_GT(standing, 100);
  EXPECT_GT(notices, 5) << "the notice was shown";
  EXPECT_EQ(fault, "");
}

// Each robot wears one colour wherever a player meets it: its figure on the arena's overlays (the
// entrance show's and the versus screen's), its plate on the exhibition's pickers and match card,
// and its picture on the career's cards (every robot but the player's own).
TEST_F(SceneLook, EachRobotWearsOneColourOnTheArenasOverlaysAndTheMenusPicturesAndCards) {
  struct Robot {
    const char* key;
    const char* picture;  // the stem of the menu's pictures
    bool onCards;
    Color color;
  } robots[] = {
      {"Purple", "Pelog", true, {0.62f, 0.30f, 0.85f}},
      {"White", "Wreck", true, {0.92f, 0.92f, 0.95f}},
      {"iRobot", "iRobot", false, {0.25f, 0.60f, 1.00f}},
      {"Blue", "Blue", true, {0.15f, 0.30f, 0.90f}},
      {"Buster", "Buster", true, {0.90f, 0.25f, 0.15f}},
      {"Sonic", "Sonic", true, {0.20f, 0.85f, 0.85f}},
      {"Soman", "Soman", true, {0.95f, 0.60f, 0.15f}},
      {"Shawo", "Shawo", true, {0.35f, 0.35f, 0.40f}},
      {"Piret", "Piret", true, {0.85f, 0.75f, 0.20f}},
      {"Rebel", "Rebel", true, {0.85f, 0.15f, 0.50f}},
      {"Rhyno", "Rhyno", true, {0.45f, 0.70f, 0.25f}},
  };
  World w;
  w.Build([&] { BuildKeptObjects(w); });
  SetMatchRecord("iRobot", "Buster", "Normal");
  ASSERT_TRUE(w.LoadSceneNow("TorontoStage"));
  w.Frame();
  for (const Robot& r : robots) {
    SCOPED_TRACE(r.key);
    EXPECT_EQ(BodyColor(w, std::string("Transition/") + r.key + "Pic"), r.color);
    EXPECT_EQ(BodyColor(w, std::string("VSTransition/VS") + r.key + "Pic"), r.color);
  }
  if (UserPref* rec = UserPref::control.get()) rec->UserName = "Bo";
  ASSERT_TRUE(w.LoadSceneNow("MainMenu"));
  w.Frame();
  const std::string cards[] = {"MenuRows/FightOffers/FOIIndex/",
                               "MenuRows/MyCareer/UpcomingFightIndex/", "VSPannel/VSOponent/"};
  for (const Robot& r : robots) {
    SCOPED_TRACE(r.key);
    const std::string stem = r.picture;
    for (const std::string& picture :
         {"PicL/" + stem + "PicL", "PicR/" + stem + "PicR", "VSFIndex/" + stem + "PicVSFL",
          "VSFIndex/" + stem + "PicVSFR"}) {
      EXPECT_EQ(BodyColor(w, picture), r.color) << picture;
      // Its name on it reads, light on the darker plates and dark on the light ones.
      const TextMesh* name = At(w, picture)->GetComponent<TextMesh>();
      auto light = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
      EXPECT_GT(std::abs(light(name->color) - light(r.color)), 0.35f) << picture;
    }
    for (const std::string& card : cards) {
      if (r.onCards)
        EXPECT_EQ(BodyColor(w, card + stem + "Pic"), r.color) << card;
      else
        EXPECT_FALSE(At(w, card + stem + "Pic")) << card;
    }
  }
}

// The portal's backdrop is never an empty panel: it carries its own line while it comes and goes
// with no panel on it (all a returning player's start shows), not under a panel. The line keeps
// its shape as the band grows and shrinks, and stands on it only while the band is at least two
// units high (about six times the line's height); never over the bare screen beside a sliver.
TEST_F(SceneLook, ThePortalsBackdropCarriesItsLineWhileNoPanelStandsOnIt) {
  World w;
  ASSERT_TRUE(w.LoadSceneNow("StartUp"));
  Animation* clips = At(w, "Portal")->GetComponent<Animation>();
  GameObject* welcome = At(w, "Portal/PortalWelcome");
  GameObject* backdrop = At(w, "Portal/PortalBackground");
  ASSERT_TRUE(clips && welcome && backdrop);
  const float fullBand = backdrop->GetComponent<Visual>()->size.y;
  auto band = [&] { return fullBand * backdrop->transform().lossyScale().y; };
  auto keepsItsShape = [&] {
    const Vec3 s = welcome->transform().lossyScale();
    return std::fabs(s.x - s.y) < 1e-4f;
  };
  int drawn = 0, thin = 0;
  auto look = [&](const char* when, int frame) {
    if (!backdrop->activeInHierarchy()) return;
    const bool tall = band() >= 2.0f - 1e-3f;
    EXPECT_EQ(Draws(*welcome), tall) << when << " frame " << frame << ", band " << band();
    if (Draws(*welcome)) {
      EXPECT_TRUE(keepsItsShape()) << when << " frame " << frame;
    }
    drawn += Draws(*welcome);
    thin += !tall;
  };
  for (int frame = 0; frame < 30 * 4; ++frame) {
    w.Frame();
    if (clips->IsPlaying("PortalIn")) look("coming in", frame);
  }
  EXPECT_GT(drawn, 20);
  EXPECT_GT(thin, 2);
  ASSERT_TRUE(Draws(*At(w, "Portal/AgreementPanel")));
  EXPECT_FALSE(Draws(*welcome)) << "under the consent panel";
  clips->Play("PortalOut");
  drawn = thin = 0;
  for (int frame = 0; frame < 30 && clips->IsPlaying("PortalOut"); ++frame) {
    w.Frame();
    if (clips->IsPlaying("PortalOut")) look("going", frame);
  }
  EXPECT_GT(drawn, 20);
  EXPECT_GT(thin, 2);
}

// A portal panel leaves the way it came, down and away from the logo over it: its texts never
// cross the logo on their way out.
TEST_F(SceneLook, APortalPanelLeavesWithoutCrossingTheLogo) {
  World w;
  ASSERT_TRUE(w.LoadSceneNow("StartUp"));
  for (int frame = 0; frame < 30 * 4; ++frame) w.Frame();
  GameObject* panel = At(w, "Portal/AgreementPanel");
  GameObject* text = At(w, "Portal/AgreementPanel/AgreementText");
  ASSERT_TRUE(Draws(*panel));
  const float restY = text->transform().position().y;
  Animation* clips = At(w, "Portal")->GetComponent<Animation>();
  clips->Play("PortalAgreementOut");
  int frames = 0;
  for (; frames < 30 && clips->IsPlaying("PortalAgreementOut"); ++frames) {
    w.Frame();
    EXPECT_LE(text->transform().position().y, restY + 1e-4f) << frames;
  }
  EXPECT_GT(frames, 10);
}

// The credits roll on a backdrop of their own over the whole picture, from the roll's first frame
// on: nothing of the champion's scene shows behind them, and nothing cuts when the studio is put
// away under it. They name the game, then what the programs are made with, each with its
// copyright and licence, and end with a thank-you.
TEST_F(SceneLook, TheCreditsRollOnTheirOwnBackdropAndNameWhatTheGameIsMadeWith) {
  ASSERT_TRUE(Screen::SetSize(1280, 720));
  World w;
  w.Build([&] { BuildKeptObjects(w); });
  SetMatchRecord("iRobot", "Buster", "Normal");
  ASSERT_TRUE(w.LoadSceneNow("VancouverStage"));
  w.Frame();
  GameObject* column = At(w, "Credits/CreditsText");
  ASSERT_TRUE(column);
  std::vector<std::string> names;
  std::string all;
  for (const Transform* c : column->transform().children()) {
    const TextMesh* t = c->gameObject().GetComponent<TextMesh>();
    ASSERT_TRUE(t);
    all += t->text() + "\n";
    if (t->color == look::kTextGold) names.push_back(t->text());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"KRL", "MADE WITH", "SDL2", "FreeType", "DejaVu Sans",
                                             "libpng", "zlib", "CLI11", "JSON for Modern C++",
                                             "Thank you for playing"}));
  for (const char* notice :
       {"Copyright \u00a9 1997-2023 Sam Lantinga", "zlib License",
        "Portions of this software are copyright \u00a9 2022 The FreeType Project",
        "Bitstream Vera is a trademark of Bitstream, Inc.", "Bitstream Vera Fonts License",
        "Copyright \u00a9 1995-2022 The PNG Reference Library Authors",
        "PNG Reference Library License version 2",
        "Copyright \u00a9 1995-2022 Jean-loup Gailly and Mark Adler",
        "University of Cincinnati, developed by Henry Schreiner", "BSD 3-Clause License",
        "Redistributions in binary form must reproduce the above copyright notice",
        "Copyright \u00a9 2013-2022 Niels Lohmann", "MIT License",
        "The above copyright notice and this permission notice shall be included"})
    EXPECT_NE(all.find(notice), std::string::npos) << notice;
  for (const char* absent : {"GoogleTest", "Benchmark", "headless", "platform layer"})
    EXPECT_EQ(all.find(absent), std::string::npos) << absent;

  // The champion's clip event starts the roll.
  GameObject* roll = At(w, "Credits");
  ASSERT_TRUE(roll);
  roll->GetComponent<Animator>()->SetEnabled(true);
  const Color32 backdrop{static_cast<uint8_t>(look::kHudBand.r * 255 + 0.5f),
                         static_cast<uint8_t>(look::kHudBand.g * 255 + 0.5f),
                         static_cast<uint8_t>(look::kHudBand.b * 255 + 0.5f), 255};
  auto flat = [&](const char* when) {
    RenderImage image(640, 360);
    RenderWorld(w, image);
    // The picture's left and right fifths, where no credit stands: the backdrop only.
    for (int y = 4; y < 360; y += 16)
      for (int x : {4, 40, 90, 600, 636}) {
        const Color32 c = image.GetPixel(x, y);
        auto close = [](int a, int e) { return a >= e - 4 && a <= e + 4; };
        EXPECT_TRUE(close(c.r, backdrop.r) && close(c.g, backdrop.g) && close(c.b, backdrop.b))
            << when << " at " << x << "," << y << ": " << int{c.r} << "," << int{c.g} << ","
            << int{c.b};
      }
  };
  w.Frame();
  flat("the roll's first frame");
  w.RunFor(3.5);  // the studio put away under it
  flat("after the studio went");
}

// A robot let go because a new round places it anew stands at once in the round's first pose,
// before the round's HUD comes in, where one let go in play eases out of the hold's pose.
TEST_F(SceneLook, ARobotLetGoForANewRoundStandsAtOnceAndOneLetGoInPlayEasesOut) {
  for (bool newRound : {false, true}) {
    SCOPED_TRACE(newRound ? "a new round" : "in play");
    World w;
    GameManager* gm = ArenaInPlay(w);
    ASSERT_TRUE(gm);
    Transform& robot = At(w, "Robots/Buster")->transform();
    Transform* body = robot.Find("Body");
    Transform* pose = robot.Find("Body/Pose");
    ASSERT_TRUE(body && pose);
    // Held: the body hangs under the holder, laid on its back.
    body->SetParent(&At(w, "Robots/iRobot")->transform());
    for (int frame = 0; frame < 3; ++frame) {
      pose->SetLocalEulerAngles({270.0f, 0.0f, 0.0f});
      w.Frame();
    }
    if (newRound) {
      gm->PlayTime = false;  // the round's results are over
      gm->StartNewRound();
    } else {
      body->SetParent(&robot);
    }
    w.Frame();
    w.Frame();
    const float lean = pose->localEulerAngles().x;  // 0 standing, 270 on its back
    EXPECT_EQ(lean < 10.0f || lean > 350.0f, newRound) << lean;
  }
}

}  // namespace
}  // namespace krl::scenes
