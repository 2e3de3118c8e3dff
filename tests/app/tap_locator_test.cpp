// Where a script's `tap NAME` touches the screen: on the button a player sees, through the camera
// whose picture is on top; and, on the real scenes, every button of the pause menus and the
// training result panel does what it does for a finger when a script taps it by name.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/Runner.h"
#include "app/TapLocator.h"
#include "platform/engine/World.h"
#include "platform/input/Screen.h"
#include "platform/media/Camera.h"
#include "platform/media/Visual.h"
#include "platform/physics/Collider.h"
#include "support/TempFolder.h"

namespace krl::app {
namespace {

class Locator : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Screen::SetSize(1920, 1080)); }
  GameObject& Object(const std::string& name, Vec3 at, Transform* parent = nullptr) {
    GameObject* go = nullptr;
    w.Build([&] {
      go = &w.CreateObject(name, parent);
      go->transform().localPosition = at;
    });
    return *go;
  }
  // A unit button with its quad, drawn or hidden.
  GameObject& Button(const std::string& name, Vec3 at, bool drawn, Transform* parent = nullptr) {
    GameObject& go = Object(name, at, parent);
    go.AddComponent<BoxCollider>().size = {1, 1, 0.1f};
    Visual& v = go.AddComponent<Visual>();
    v.shape = VisualShape::Quad;
    v.SetEnabled(drawn);
    return go;
  }
  Camera& Cam(const std::string& name, Vec3 at, float depth) {
    Camera& c = Object(name, at).AddComponent<Camera>();
    c.orthographic = true;
    c.depth = depth;
    return c;
  }
  World w;
};

TEST_F(Locator, TheButtonAPlayerSeesBeforeAHiddenOneOfTheSameName) {
  // Two panels far apart, each with its own camera at the same depth; the first made is hidden.
  Cam("HiddenPanelCam", {0, 0, -10}, 2);
  Cam("ShownPanelCam", {100, 0, -10}, 2);
  Button("Row", {0, 1, 0}, false);
  Button("Row", {100, -1, 0}, true);
  auto at = LocateTap(w, "Row");
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->y, 540 - 108, 1) << "the shown row, one unit below its camera's middle";
  // A touch area draws nothing: it counts as seen with the panel that holds it.
  GameObject& hidden = Object("HiddenPanel", {0, 0, 0});
  hidden.AddComponent<Visual>().SetEnabled(false);
  GameObject& shown = Object("ShownPanel", {100, 0, 0});
  shown.AddComponent<Visual>();
  Object("Area", {0, 2, 0}, &hidden.transform()).AddComponent<BoxCollider>();
  Object("Area", {0, -2, 0}, &shown.transform()).AddComponent<BoxCollider>();
  at = LocateTap(w, "Area");
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->y, 540 - 216, 1);
  // With no shown one, a hidden one is still touched where it is.
  Button("Lone", {0, 3, 0}, false);
  at = LocateTap(w, "Lone");
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->y, 540 + 324, 1);
}

TEST_F(Locator, ThroughTheCameraDrawnOnTop) {
  // One button in two cameras' views at different screen points: the higher depth draws last,
  // on top, whatever the order the cameras were made in; at equal depths the later one.
  Button("Target", {0, 0, 0}, true);
  Cam("Over", {-2, 0, -10}, 3);  // sees it 2 units right of its middle
  Cam("Under", {2, 0, -10}, 1);  // 2 units left
  auto at = LocateTap(w, "Target");
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->x, 960 + 216, 1);
  Cam("Later", {1, 0, -10}, 3);
  at = LocateTap(w, "Target");
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->x, 960 - 108, 1);
  // A camera that draws into a texture is not on the screen: the others come first.
  Cam("Texture", {-3, 0, -10}, 9).targetTexture = std::make_shared<RenderTexture>(64, 64, 0);
  at = LocateTap(w, "Target");
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->x, 960 - 108, 1);
}

TEST_F(Locator, CamerasThatComeGoAndSwitchBetweenTwoTaps) {
  // Between two taps of a script a camera may be made, switched off, hidden with its object or
  // destroyed.
  Button("Target", {0, 0, 0}, true);
  Camera& under = Cam("Under", {2, 0, -10}, 1);  // sees it 2 units left of its middle
  auto x = [&]() -> float {
    auto at = LocateTap(w, "Target");
    return at ? at->x : -1;
  };
  EXPECT_NEAR(x(), 960 - 216, 1);
  Camera& over = Cam("Over", {-2, 0, -10}, 3);  // 2 units right, drawn on top
  EXPECT_NEAR(x(), 960 + 216, 1) << "a camera made since";
  over.SetEnabled(false);
  EXPECT_NEAR(x(), 960 - 216, 1) << "switched off";
  over.SetEnabled(true);
  over.gameObject().SetActive(false);
  EXPECT_NEAR(x(), 960 - 216, 1) << "its object hidden";
  over.gameObject().SetActive(true);
  EXPECT_NEAR(x(), 960 + 216, 1) << "shown again";
  w.Destroy(over.gameObject());
  w.Frame();
  EXPECT_NEAR(x(), 960 - 216, 1) << "destroyed";
  w.Destroy(under.gameObject());
  w.Frame();
  EXPECT_FALSE(LocateTap(w, "Target")) << "no camera left";
}

// On a screen of another shape the view is the one of 16:9 (37:18 at the widest) between bars: a
// button near the side of a 16:9 view is touched on a 4:3 and a 21:9 screen too, on the picture,
// and a touch in a bar reaches nothing.
TEST_F(Locator, OnScreensOfOtherShapesTheTapLandsOnThePicture) {
  Cam("Cam", {0, 0, -10}, 0);  // 10 units high
  Button("Side", {7, -4, 0}, true);
  struct Case {
    int width, height;
    float x, y;  // where the button is drawn
  } cases[] = {{1920, 1080, 960 + 7 * 108, 540 - 4 * 108},
               {1024, 768, 512 + 7 * 57.6f, 384 - 4 * 57.6f},
               {2560, 1080, 1280 + 7 * 108, 540 - 4 * 108}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    ASSERT_TRUE(Screen::SetSize(c.width, c.height));
    auto at = LocateTap(w, "Side");
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, c.x, 0.5);
    EXPECT_NEAR(at->y, c.y, 0.5);
  }
  // A button beyond the picture's side, where a 21:9 screen has its bar, is not there to touch.
  Button("Beyond", {10.5f, 0, 0}, true);
  EXPECT_FALSE(LocateTap(w, "Beyond"));
}

// --- on the real scenes

std::string Run(const RunOptions& base, const std::string& script, test::TempFolder& temp) {
  RunOptions o = base;
  o.script = temp.path() + "/taps.krs";
  o.dataDir = temp.path() + "/data";
  { std::ofstream(o.script) << script; }
  std::ostringstream out, err;
  EXPECT_EQ(app::Run(o, out, err), 0) << err.str();
  return out.str();
}

// The lines of the frame of the script's last action, from that action on.
std::string LastActionsFrame(const std::string& transcript) {
  const std::size_t at = transcript.rfind("] input: ");
  if (at == std::string::npos) return {};
  const std::size_t start = transcript.rfind('\n', at) + 1;
  const std::string frame = transcript.substr(start, transcript.find(' ', start) - start);
  std::string out;
  std::istringstream lines(transcript.substr(start));
  for (std::string line; std::getline(lines, line) && line.rfind(frame + " ", 0) == 0;)
    out += line + "\n";
  return out;
}

struct Case {
  const char* panel;
  const char* steps;   // after the panel takes choices; the last one is the button under test
  const char* effect;  // a transcript line that the last step gives in its own frame
  const char* never;   // nor anywhere: what an earlier step must not have done (or nullptr)
};

void RunCases(const RunOptions& base, const std::string& lead, const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE(std::string(c->panel) + ": " + c->steps);
    test::TempFolder temp;
    ASSERT_TRUE(temp.Create("krl-panel-taps"));
    const std::string text = Run(base, lead + c->steps, temp);
    EXPECT_EQ(text.find("problem:"), std::string::npos) << text;
    EXPECT_NE(LastActionsFrame(text).find(c->effect), std::string::npos) << LastActionsFrame(text);
    if (c->never) {
      EXPECT_EQ(text.find(c->never), std::string::npos);
    }
  }
}

constexpr const char* kTrainingRetry =
    "Question: Are you sure you want to try your Current training Session Again?";
constexpr const char* kTrainingMainMenu =
    "Question: Are you sure you want to go Back to Main Menu?";

TEST(PanelTaps, TheTrainingPauseMenusButtons) {
  // Session 10's bout; the pause menu takes choices a second after its button is touched.
  static constexpr Case kCases[] = {
      {"pause", "6.5 tap ResumeIndex\n", "clip: PauseMenu PauseMenuOut", nullptr},
      {"pause", "6.5 tap SelectButton\n", "clip: PauseMenu PauseMenuOut", nullptr},
      {"pause", "6.5 tap TryAgainIndex\n", kTrainingRetry, nullptr},
      {"pause", "6.5 tap MainMenuIndex\n", kTrainingMainMenu, nullptr},
      {"pause", "6.5 tap TryAgainIndex\n7.5 tap CancelButton\n", "clip: PauseMenu PMQOut", nullptr},
      {"pause", "6.5 tap TryAgainIndex\n7.5 tap AcceptButton\n", "clip: PauseMenu PauseMenuQOut",
       nullptr},
      {"pause", "6.5 tap MainMenuIndex\n7.5 tap AcceptButton\n", "scene: loaded MainMenu", nullptr},
      // A finger resting on the swipe area holds the rows off until it lifts.
      {"pause",
       "6.5 touch 0 began SwipeBox\n6.7 tap TryAgainIndex\n7.0 touch 0 ended SwipeBox\n"
       "7.5 tap MainMenuIndex\n",
       kTrainingMainMenu, kTrainingRetry},
  };
  RunOptions o;
  o.scene = "TrainingCenter";
  o.session = 10;
  o.untilTime = 9;
  RunCases(o, "5.0 tap PauseButton\n", std::begin(kCases), std::end(kCases));
}

TEST(PanelTaps, TheArenaPauseMenusButtons) {
  // The entrance show skipped; fighting by 16 s; the panel takes choices a second after.
  constexpr const char* kRestart =
      "QestioneText: Are you sure you want to restart your current match?";
  constexpr const char* kMainMenu = "QestioneText: Are you sure you want to go Back to Main Menu?";
  static constexpr Case kCases[] = {
      {"arena", "17.5 tap B1Button\n", "clip: PauseMenu PauseMenuOut", nullptr},
      {"arena", "17.5 tap SelectButton\n", "clip: PauseMenu PauseMenuOut", nullptr},
      {"arena", "17.5 tap B2Button\n", kRestart, nullptr},
      {"arena", "17.5 tap B3Button\n", kMainMenu, nullptr},
      {"arena", "17.5 tap B2Button\n18.0 tap CancelButton\n", "clip: PauseMenu PMQOut", nullptr},
      {"arena", "17.5 tap B2Button\n18.0 tap AcceptButton\n", "clip: PauseMenu PauseMenuQOut",
       nullptr},
      {"arena",
       "17.5 touch 0 began SwipeBox\n17.7 tap B2Button\n18.0 touch 0 ended SwipeBox\n"
       "18.5 tap B3Button\n",
       kMainMenu, kRestart},
  };
  RunOptions o;
  o.scene = "TorontoStage";
  o.player = "iRobot";
  o.opponent = "Buster";
  o.difficulty = "Normal";
  o.untilTime = 20;
  RunCases(o, "5.5 tap select\n16.0 tap pause\n", std::begin(kCases), std::end(kCases));
}

// The pause menu's rows and its question's answers on a 4:3 tablet and a 20:9 phone, each tapped
// where it is drawn.
TEST(PanelTaps, TheArenaPauseMenusButtonsOnOtherScreenShapes) {
  constexpr const char* kRestart =
      "QestioneText: Are you sure you want to restart your current match?";
  constexpr const char* kMainMenu = "QestioneText: Are you sure you want to go Back to Main Menu?";
  static constexpr Case kCases[] = {
      {"arena", "17.5 tap B1Button\n", "clip: PauseMenu PauseMenuOut", nullptr},
      {"arena", "17.5 tap B2Button\n", kRestart, nullptr},
      {"arena", "17.5 tap B3Button\n", kMainMenu, nullptr},
      {"arena", "17.5 tap B2Button\n18.0 tap CancelButton\n", "clip: PauseMenu PMQOut", nullptr},
  };
  RunOptions o;
  o.scene = "TorontoStage";
  o.player = "iRobot";
  o.opponent = "Buster";
  o.difficulty = "Normal";
  o.untilTime = 20;
  for (auto [width, height] : {std::pair{1024, 768}, std::pair{2400, 1080}}) {
    SCOPED_TRACE(width);
    o.screenWidth = width;
    o.screenHeight = height;
    RunCases(o, "5.5 tap select\n16.0 tap pause\n", std::begin(kCases), std::end(kCases));
  }
}

TEST(PanelTaps, TheTrainingResultPanelsButtons) {
  // Session 1 ends at about 20 s on its result panel, which takes choices 3 s later.
  std::ifstream bout(std::string(KRL_SOURCE_DIR) + "/scripts/training-result.krs");
  std::string lead;
  for (std::string line; std::getline(bout, line);)
    if (!line.empty() && line[0] != '#' && std::stod(line) < 20) lead += line + "\n";
  ASSERT_FALSE(lead.empty());
  constexpr const char* kContinue =
      "QestioneText: Are you sure you want to continue to your next training Session?";
  constexpr const char* kRetry =
      "QestioneText: Are you sure you want to try your Current training Session Again?";
  constexpr const char* kMainMenu = "QestioneText: Are you sure you want to go Back to Main Menu?";
  static constexpr Case kCases[] = {
      {"result", "24.0 tap ContinueIndex\n", kContinue, nullptr},
      {"result", "24.0 tap SelectButton\n", kContinue, nullptr},
      {"result", "24.0 tap TryAgainIndex\n", kRetry, nullptr},
      {"result", "24.0 tap MainMenuIndex\n", kMainMenu, nullptr},
      {"result", "24.0 tap TryAgainIndex\n25.0 tap CancelButton\n",
       "clip: MembershipQuestion FOPannelOut", nullptr},
      {"result", "24.0 tap TryAgainIndex\n25.0 tap AcceptButton\n",
       "clip: ResultPannelNew TCResultPannelOut", nullptr},
      {"result",
       "24.0 touch 0 began SwipeBox\n24.2 tap MainMenuIndex\n24.5 touch 0 ended SwipeBox\n"
       "25.0 tap TryAgainIndex\n",
       kRetry, kMainMenu},
  };
  RunOptions o;
  o.scene = "TrainingCenter";
  o.session = 1;
  o.untilTime = 26;
  RunCases(o, lead, std::begin(kCases), std::end(kCases));
}

TEST(PanelTaps, TheResultPanelsLevelNoticeAndContractLetter) {
  // Session 9 passed on the rise: the level notice, then the first contract's letter.
  std::ifstream bout(std::string(KRL_SOURCE_DIR) + "/scripts/training-09-rise.krs");
  std::string lead;
  for (std::string line; std::getline(bout, line);)
    if (!line.empty() && line[0] != '#' && std::stod(line) < 17) lead += line + "\n";
  ASSERT_FALSE(lead.empty());
  static constexpr Case kCases[] = {
      {"result", "23.0 tap RankButton\n", "clip: LevelUpPannle LevelUpOUT", nullptr},
      {"result", "23.0 tap RankButton\n30.0 tap NotifButton\n", "scene: loaded MainMenu", nullptr},
  };
  RunOptions o;
  o.scene = "TrainingCenter";
  o.session = 9;
  o.untilTime = 31;
  RunCases(o, lead, std::begin(kCases), std::end(kCases));
}

}  // namespace
}  // namespace krl::app
