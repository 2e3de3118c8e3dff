// The training center's director on "GameManager" with every reference it is given, its HUD (bars,
// goal counters, clock, player displays, on-screen controls, the get-up panel, the tutorial panel
// and the first-visit intro), the result panel on "ResultPannelNew", the cameras their touches are
// cast from, and the sounds. The HUD and the panel stand far from the ring, each in front of its
// own camera, so that their controls never meet the robots or each other.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/LoadingManager.h"
#include "core/OrthoCam.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/World.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"
#include "scenes/GetUpBar.h"
#include "scenes/SceneLook.h"
#include "scenes/TrainingCenterScene.h"
#include "scenes/glue/LookSwitch.h"
#include "scenes/glue/TrainingRoundEnd.h"
#include "training/GPACSTC.h"
#include "training/ReplayTriggerTC.h"
#include "training/TCGM.h"
#include "training/TCPannerlInside.h"
#include "training/TrainingResultPannl.h"

namespace krl::scenes::training {

namespace {

using P = CurveProperty;

constexpr float kFullBar = 1.2f;  // `MaxHealth` of the training bars
constexpr Vec3 kPanelAt{0.0f, 80.0f, -20.0f};

struct Binding {
  const char* field;
  const char* path;
};

// The director's references: field, then the object it is given.
constexpr Binding kDirectorRefs[] = {
    // The goal display and the clock
    {"ObjectiveText", "GamePlayMenu/LiveH/ObjectiveText"},
    {"DoHolder", "GamePlayMenu/LiveH/DoHolder"},
    {"DoText", "GamePlayMenu/LiveH/DoHolder/DoText"},
    {"DoNum", "GamePlayMenu/LiveH/DoHolder/DoNum"},
    {"DontHolder", "GamePlayMenu/LiveH/DontHolder"},
    {"DontText", "GamePlayMenu/LiveH/DontHolder/DontText"},
    {"DontNum", "GamePlayMenu/LiveH/DontHolder/DontNum"},
    {"TimerText", "GamePlayMenu/LiveH/TimerText"},
    {"ActionUITimerAnim", "FighterHud/ActionUI/ActionUITimer"},
    {"GrabUITimerAnim", "FighterHud/GrabUI/GrabUITimer"},
    // The bars
    {"PBH", "GamePlayMenu/LiveH/PlayerSide/PBH"},
    {"CPH", "GamePlayMenu/LiveH/CPH"},
    {"PlayerHealth", "GamePlayMenu/LiveH/PlayerSide/PBH/PlayerHealth"},
    {"PlayerSTA", "GamePlayMenu/LiveH/PlayerSide/PBH/PlayerSTA"},
    {"CPUHealth", "GamePlayMenu/LiveH/CPH/CPUHealth"},
    {"CPUSTA", "GamePlayMenu/LiveH/CPH/CPUSTA"},
    // The knock-down count and the get-up panel
    {"KDTimerText", "GamePlayMenu/LiveH/KDTimerText"},
    {"FillUpBox", "GamePlayMenu/FillUpBox"},
    {"FillUpBar", "GamePlayMenu/FillUpBox/FillUpBar"},
    {"Stage2", "GamePlayMenu/FillUpBox/Stage2"},
    {"Stage3", "GamePlayMenu/FillUpBox/Stage3"},
    // The player displays
    {"UserName1", "GamePlayMenu/LiveH/UserName1"},
    {"LvLNum1", "GamePlayMenu/LiveH/LvLNum1"},
    {"UserWealth1", "GamePlayMenu/LiveH/UserWealth1"},
    {"UserName2", "ResultPannelNew/UserName2"},
    {"LvLNum2", "ResultPannelNew/LvLNum2"},
    {"UserWealth2", "ResultPannelNew/UserWealth2"},
    // The result panel's texts and marks, and the payment flash
    {"TrainingTitleLevel", "ResultPannelNew/TrainingTitleLevel"},
    {"WeekText", "ResultPannelNew/WeekText"},
    {"TrainingDetailCurrent", "ResultPannelNew/TrainingDetailCurrent"},
    {"TrainingDetail", "ResultPannelNew/TrainingDetail"},
    {"CurrentCom", "ResultPannelNew/CurrentCom"},
    {"NextCom", "ResultPannelNew/NextCom"},
    {"Flash", "ResultPannelNew/Flash"},
    {"PayMoney", "ResultPannelNew/PayMoney"},
    {"PayMoneyText", "ResultPannelNew/PayMoney/PayMoneyText"},
    // The tutorials
    {"TutorialPannel", "GamePlayMenu/TutorialPannel"},
    {"TutorialTitle", "GamePlayMenu/TutorialPannel/TutorialTitle"},
    {"Instruction", "GamePlayMenu/TutorialPannel/Instruction"},
    {"TutorialInsidePannel", "GamePlayMenu/TutorialPannel/TutorialInsidePannel"},
    {"Flasher", "GamePlayMenu/Flasher"},
    {"PunchButtonFlash", "GamePlayMenu/Buttons/PunchButtonFlash"},
    {"GrabButtonFlash", "GamePlayMenu/Buttons/GrabButtonFlash"},
    {"GrabButtonFlash1", "GamePlayMenu/Buttons/GrabButtonFlash1"},
    {"DeffenceButtonFlash", "GamePlayMenu/Buttons/DeffenceButtonFlash"},
    {"JoysticButtonFlash", "GamePlayMenu/JYHolder/JoysticButtonFlash"},
    {"NextButtonFlash", "GamePlayMenu/NextButtonFlash"},
    {"PunchLogo", "GamePlayMenu/Logos/PunchLogo"},
    {"GrabLogo", "GamePlayMenu/Logos/GrabLogo"},
    {"DeffenceLogo", "GamePlayMenu/Logos/DeffenceLogo"},
    {"ActionUILogo", "GamePlayMenu/Logos/ActionUILogo"},
    {"GrabUILogo", "GamePlayMenu/Logos/GrabUILogo"},
    {"StaminaLogo", "GamePlayMenu/Logos/StaminaLogo"},
    {"KDBarLogo", "GamePlayMenu/Logos/KDBarLogo"},
    // The first-visit intro
    {"TCIntroAnim", "GamePlayMenu/TCIntro"},
    {"IntroME", "GamePlayMenu/TCIntro/IntroME"},
    {"IntroJY", "GamePlayMenu/TCIntro/IntroJY"},
    {"IntroNextButton", "GamePlayMenu/TCIntro/IntroNextButton"},
    // The on-screen controls and the camera their touches are cast from
    {"Buttons", "GamePlayMenu/Buttons"},
    {"PunchButton", "GamePlayMenu/Buttons/PunchButton"},
    {"GrabButton", "GamePlayMenu/Buttons/GrabButton"},
    {"ReverseButton", "GamePlayMenu/Buttons/ReverseButton"},
    {"PauseButton", "GamePlayMenu/PauseButton"},
    {"NextButton", "GamePlayMenu/NextButton"},
    {"JYHolder", "GamePlayMenu/JYHolder"},
    {"JYBG", "GamePlayMenu/JYHolder/JYBG"},
    {"JoystickButton", "GamePlayMenu/JYHolder/JYBG/JoystickButton"},
    {"Cam", "HUDCam"},
    // The scene's other parts: the training robots, the pause menu with its goal texts, and the
    // fight camera's object
    {"FinalPlayer", "Player"},
    {"FinalOponent", "Oponent"},
    {"PauseMenu", "PauseMenu"},
    {"PMCurrentText", "PauseMenu/PMCurrentText"},
    {"PMObjectiveText", "PauseMenu/PMObjectiveText"},
    {"GPCam", "CameraRig/Camera Switcher"},
    // The start places of the two robots
    {"PlayerPos", "PlayerPos"},
    {"OponentPos", "OponentPos"},
    // Sound
    {"SingleHorn", "TCSounds/SingleHorn"},
    {"SecFx", "TCSounds/SecFx"},
    {"KDGetUpFx", "TCSounds/KDGetUpFx"},
    {"SelectFx", "TCSounds/SelectFx"},
    {"GPMusicHolder", "TCSounds/GPMusicHolder"},
};

// The result panel's references.
constexpr Binding kPanelRefs[] = {
    {"ContinueIndex", "./ContinueIndex"},
    {"TryAgainIndex", "./TryAgainIndex"},
    {"MainMenuIndex", "./MainMenuIndex"},
    {"BlueBG", "./BlueBG"},
    {"B1Button", "./ContinueIndex"},
    {"B2Button", "./TryAgainIndex"},
    {"B3Button", "./MainMenuIndex"},
    {"SelectButton", "./SelectButton"},
    {"SelectButtonShadow", "./SelectButton/SelectButtonShadow"},
    {"SwipeBox", "./SwipeBox"},
    {"MembershipQuestion", "./MembershipQuestion"},
    {"QestioneText", "./MembershipQuestion/QestioneText"},
    {"NotText", "./MembershipQuestion/NotText"},
    {"BlueBGAccept", "./MembershipQuestion/AcceptButton/BlueBGAccept"},
    {"BlueBGCancel", "./MembershipQuestion/CancelButton/BlueBGCancel"},
    {"AcceptButton", "./MembershipQuestion/AcceptButton"},
    {"CancelButton", "./MembershipQuestion/CancelButton"},
    {"LevelUpPannle", "./LevelUpPannle"},
    {"LevelText", "./LevelUpPannle/LevelText"},
    {"DoneObejctive", "./LevelUpPannle/DoneObejctive"},
    {"ReachedLevel", "./LevelUpPannle/ReachedLevel"},
    {"RankButton", "./LevelUpPannle/RankButton"},
    {"NotificationPannel", "./NotificationPannel"},
    {"NotificationText", "./NotificationPannel/NotificationText"},
    {"NotifButton", "./NotificationPannel/NotifButton"},
    {"IndexFx1", "TCSounds/IndexFx1"},
    {"SelectFx", "TCSounds/PanelSelectFx"},
    {"Cam", "PanelCam"},
};

Obj Text(std::string name, std::string initial = {}, Vec3 at = {}, float size = look::kTextSmall,
         Color color = look::kText) {
  Obj o(std::move(name));
  o.At(at).With(look::Caption(std::move(initial), size, color));
  return o;
}
Obj TextAt(std::string name, Vec3 at, std::string initial = {}) {
  return Text(std::move(name), std::move(initial), at);
}
Obj Off(std::string name) {
  Obj o(std::move(name));
  o.Inactive();
  return o;
}

// A bar: the x of its local scale is its length; the health bars start full and the stamina bars
// 0.08 shorter, as a restart of the bout leaves them.
Obj Bar(std::string name, float y, float length, Color color = look::kHealth) {
  Obj o(std::move(name));
  o.At({0.0f, y, 0.0f})
      .Scaled({length, 0.1f, 1.0f})
      .With(look::QuadVisual(Vec3::one(), color, look::kMid, {0.5f, 0.0f, 0.0f}));
  return o;
}
// The dark tracks behind a holder's two bars.
Comp<Visual> BarTrack(float y) {
  return look::QuadVisual({kFullBar + 0.04f, 0.14f, 1.0f}, look::kBarBack, look::kBack,
                          {kFullBar / 2.0f, y, 0.0f});
}
Obj StaminaBar(std::string name) {
  Obj o = Bar(std::move(name), -0.15f, kFullBar - 0.08f, look::kStamina);
  o.With(Clips({{"StaminaFlash", 0.5f, WrapMode::Loop}, {"StaminaNormal", 0.2f}}));
  return o;
}

// The on-screen controls are triggers: rays find them, and no body is ever pushed by them.
// Each shows a quad of its collider's size, with its caption when it has one.
// Captions are at least the small size, 14 pixels to the em at 720 lines.
Obj Button(std::string name, Vec3 at, Vec3 size = {0.3f, 0.3f, 0.1f}, std::string caption = {},
           float captionSize = look::kTextSmall) {
  Obj o(std::move(name));
  o.At(at).With(Comp<BoxCollider>().Set(&BoxCollider::size, size).Set(&Collider::isTrigger, true),
                look::QuadVisual(size, look::kButton));
  if (!caption.empty()) o.With(look::Caption(std::move(caption), captionSize));
  return o;
}

// The result panel's entries (top to bottom), its answers and notices' buttons, their captions,
// and the opaque cards of its question, notices and letter.
constexpr Vec3 kEntry{2.4f, 0.48f, 0.1f};
constexpr float kEntryY[] = {0.2f, -0.4f, -1.0f};
constexpr Vec3 kAnswer{1.3f, 0.48f, 0.1f};
constexpr Vec3 kNoticeCard{5.6f, 3.0f, 1.0f};
constexpr float kPanelCaption = 0.6f;  // 17 pixels to the em at 720 lines
constexpr Color kCard{look::kPanel.r + 0.04f, look::kPanel.g + 0.05f, look::kPanel.b + 0.08f, 1.0f};

// A state animator whose first state plays when its object becomes active.
Comp<Animator> States(std::string controller, std::vector<StateDef> states,
                      std::string entry = {}) {
  auto ctrl = std::make_shared<AnimatorController>(std::move(controller));
  for (const StateDef& s : states) ctrl->AddState(s.state, MakeClip(s.clip));
  ctrl->defaultState = std::move(entry);
  Comp<Animator> a;
  a.Do([ctrl](Animator& anim) { anim.SetController(ctrl); });
  return a;
}

// The HUD animator, entered at "GPEntry" (kept apart from "GPFadeIn", which the entry's relay
// plays). The entry lasts until both robots have shown their intros; the fade-in's end lets
// fighting begin or resume; the knock-down panel's coming in opens session 9's get-up lesson. The
// panels animate while time is frozen (pause, tutorials).
constexpr float kEntryLength = 3.0f;  // the robots' intros (2 s) start about 0.6 s in
Comp<Animator> HudStates() {
  return std::move(
      States("GamePlayMenu",
             {{"GPEntry", {"GPEntry", kEntryLength, WrapMode::Once, {{kEntryLength, "GPFadeIn"}}}},
              {"GPFadeIn", {"GPFadeIn", 1.0f, WrapMode::Once, {{1.0f, "PlayTime"}}}},
              {"GPFadeOut", {"GPFadeOut", 1.0f}},
              {"GPKDIn", {"GPKDIn", 0.5f, WrapMode::Once, {{0.5f, "TC9Call"}}}},
              {"GPKDOut", {"GPKDOut", 0.5f}}},
             "GPEntry")
          .Do([](Animator& a) { a.updateMode = AnimatorUpdateMode::RealTime; }));
}

// The bars, goal counters, clock and the player's name, level and credits.
Obj LiveH() {
  // The narrow screen gives both bar holders the same x: the player's stands in a mirrored side,
  // so the two bars grow outward from the clock, the player's to the left.
  Obj player("PBH");
  player.At({0.5f, 0.0f, 0.0f})
      .With(BarTrack(0.0f), BarTrack(-0.15f))
      .Holds({Bar("PlayerHealth", 0.0f, kFullBar), StaminaBar("PlayerSTA")});
  Obj playerSide("PlayerSide");
  playerSide.Scaled({-1.0f, 1.0f, 1.0f}).Holds({std::move(player)});
  Obj cpu("CPH");
  cpu.At({0.5f, 0.0f, 0.0f})
      .With(BarTrack(0.0f), BarTrack(-0.15f))
      .Holds({Bar("CPUHealth", 0.0f, kFullBar), StaminaBar("CPUSTA")});
  // The goal counters beside the bars' outer ends, the session's progress between the bars: the
  // top rows stay above the robots as the fight camera frames them.
  Obj doHolder("DoHolder");
  doHolder.At({-2.5f, 0.05f, 0.0f})
      .Holds({Text("DoText", {}, {0.0f, 0.0f, 0.0f}, look::kTextSmall, look::kTextDim),
              Text("DoNum", {}, {0.0f, -0.3f, 0.0f}, look::kTextMedium, look::kTextGold)});
  Obj dontHolder("DontHolder");
  dontHolder.At({2.5f, 0.05f, 0.0f})
      .Holds({Text("DontText", {}, {0.0f, 0.0f, 0.0f}, look::kTextSmall, look::kTextDim),
              Text("DontNum", {}, {0.0f, -0.3f, 0.0f}, look::kTextMedium, look::kTextGold)});
  // As in the arena: the bars, the clock and the goals at the top of the screen, above the
  // robots' heads as the fight camera frames them, the player's row at the screen's top edge.
  constexpr float kLiveY = 3.5f;
  constexpr float kUserRowY = 4.4f - kLiveY;
  // The top rows stand on a band of their own, from the screen's top edge down to 2.8, so the
  // ropes behind never run through them.
  constexpr float kTopBandY = 3.9f;
  Obj band("TopBand");
  band.At({0.0f, kTopBandY - kLiveY, 0.0f})
      .With(look::QuadVisual({30.0f, 2 * (5.0f - kTopBandY), 1.0f}, look::kHudBand,
                             look::kBack - 10));
  Obj live("LiveH");
  live.At({0.0f, kLiveY, 0.0f})
      .Holds(
          {std::move(band), std::move(playerSide), std::move(cpu),
           Text("TimerText", "3:00", {0.0f, 0.45f, 0.0f}, look::kTextMedium),
           Text("ObjectiveText", "0/9", {0.0f, -0.35f, 0.0f}, look::kTextSmall, look::kTextGold),
           std::move(doHolder), std::move(dontHolder),
           // The count at the bottom under the get-up bar, clear of both robots.
           Text("KDTimerText", {}, {0.0f, -4.5f - kLiveY, 0.0f}, look::kTextBig, look::kTextGold),
           Text("UserName1", {}, {-6.6f, kUserRowY, 0.0f}),
           Text("LevelLabel", "LEVEL", {-5.4f, kUserRowY, 0.0f}, look::kTextSmall, look::kTextDim),
           Text("LvLNum1", {}, {-4.8f, kUserRowY, 0.0f}),
           Text("UserWealth1", {}, {5.6f, kUserRowY, 0.0f})});
  return live;
}

// A lesson's highlight of a control: a frame around it, shown while the lesson switches it on.
Obj Flash(std::string name, Vec3 at, Vec2 size) {
  Obj o(std::move(name));
  o.At(at)
      .With(look::QuadVisual({size.x + 0.12f, size.y + 0.12f, 1.0f}, look::kNotice, look::kBack))
      .Inactive();
  return o;
}

// Punch, grab and reverse with their highlights, pause, the tutorial's next button and the stick.
// The fight buttons stand in a row at the bottom right, the stick at the bottom left (on the
// screen's left half, where the stick takes a finger), each button about 94 x 65 pixels at
// 1280 x 720 as in the arena. The two groups stand at x = 0 with their controls inside them, so
// that a narrow screen's nudge of the groups (`UnBound`) keeps them in their halves.
constexpr Vec3 kFightButton{1.3f, 0.9f, 0.1f};
constexpr float kControlsY = -3.6f;
std::vector<Obj> Controls() {
  const Vec2 frame{kFightButton.x, kFightButton.y};
  const Vec3 punch{7.2f, 0.0f, 0.0f};
  const Vec3 grab{5.7f, 0.0f, 0.0f};
  const Vec3 reverse{4.2f, 0.0f, 0.0f};
  Obj buttons("Buttons");
  buttons.At({0.0f, kControlsY, 0.0f})
      .Holds({Button("PunchButton", punch, kFightButton, "PUNCH"),
              Button("GrabButton", grab, kFightButton, "GRAB"),
              Button("ReverseButton", reverse, kFightButton, "REV"),
              Flash("PunchButtonFlash", punch, frame), Flash("GrabButtonFlash", grab, frame),
              Flash("GrabButtonFlash1", grab, frame),
              Flash("DeffenceButtonFlash", reverse, frame)});
  const Vec3 stickAt{-6.4f, 0.3f, 0.0f};
  Obj base("JYBG");
  base.At(stickAt)
      .With(look::QuadVisual({1.9f, 1.9f, 1.0f}, look::kBarBack, look::kBack))
      .Holds({Button("JoystickButton", {}, {0.9f, 0.9f, 0.1f})});
  Obj stick("JYHolder");
  stick.At({0.0f, kControlsY, 0.0f})
      .Holds({std::move(base), Flash("JoysticButtonFlash", stickAt, {1.9f, 1.9f})});
  std::vector<Obj> out;
  out.push_back(std::move(buttons));
  out.push_back(std::move(stick));
  // In the top-right corner beside the credits, as in the arena.
  out.push_back(Button("PauseButton", {7.9f, 4.3f, 0.0f}, {1.0f, 0.7f, 0.1f}, "II"));
  // In the lesson panel's lower right corner.
  Obj next = Button("NextButton", {2.55f, -1.05f, -0.1f}, {0.8f, 0.36f, 0.1f}, "NEXT");
  // Shown with the lesson it turns the pages of.
  next.With(std::move(look::ShownBetween({"PunchTutorial"}, {"TutorialOut"})
                          .Ref("StatesOf", "GamePlayMenu/TutorialPannel")));
  out.push_back(std::move(next));
  out.push_back(Flash("NextButtonFlash", {2.55f, -1.05f, -0.1f}, {0.8f, 0.36f}));
  return out;
}

// The get-up panel: the bar the reverse key fills grows from the left end; its trigger meets the
// marks "Stage2" and "Stage3" on the way, and its relay tells the director.
Obj FillUpBox() {
  Obj bar("FillUpBar");
  bar.Scaled({0.02f, 1.0f, 1.0f})
      .With(Comp<BoxCollider>()
                .Set(&Collider::isTrigger, true)
                .Set(&Collider::center, {0.5f, 0.0f, 0.0f})
                .Set(&BoxCollider::size, {1.0f, 0.1f, 0.1f}),
            Comp<ReplayTriggerTC>(),
            look::QuadVisual({1.0f, 0.1f, 1.0f}, look::kStamina, look::kMid, {0.5f, 0.0f, 0.0f}));
  Obj box("FillUpBox");
  // Drawn 2.5 times as long as its own units, so that the marks stand clear of each other; low in
  // the middle, where the hold bars stand, under the robots as the knock-down shot frames them.
  box.At({-1.25f, -3.9f, 0.0f})
      .Scaled({2.5f, 1.5f, 1.0f})
      .With(look::QuadVisual({1.0f, 0.14f, 1.0f}, look::kBarBack, look::kBack, {0.5f, 0.0f, 0.0f}))
      .Holds(
          {std::move(bar), GetUpMark("Stage2", look::kHealth), GetUpMark("Stage3", look::kHealth)})
      .Inactive();
  return box;
}

// The tutorial panel with its title, instruction and inner page, the stick's prompt and the HUD
// logos that the lessons show.
std::vector<Obj> TutorialPanel() {
  Obj panel("TutorialPannel");
  panel
      // The panel shows its inner page as it opens; once open, sessions 5 and 6 turn the
      // body-lock and grappling pages into their own lessons.
      .With(States("TutorialPannel",
                   {{"PunchTutorial",
                     {"PunchTutorial",
                      1.0f,
                      WrapMode::Once,
                      {{0.5f, "ActivateInsidePannel"}, {1.0f, "TC5Call"}, {1.0f, "TC6Call"}}}},
                    {"TutorialOut", {"TutorialOut", 0.5f}}})
                .Do([](Animator& a) { a.updateMode = AnimatorUpdateMode::RealTime; }),
            Comp<TCPannerlInside>(),
            // Between the goal counters above and the get-up bar below, so that the lessons
            // about them leave both in sight.
            look::QuadVisual({6.4f, 1.6f, 1.0f}, look::kPanel, look::kBack, {0.0f, -0.5f, 0.0f}),
            look::ShownBetween({"PunchTutorial"}, {"TutorialOut"}))
      .Holds({Text("TutorialTitle", {}, {0.0f, 0.05f, 0.0f}, look::kTextMedium, look::kTextGold),
              Text("Instruction", {}, {0.0f, -0.6f, 0.0f}), Off("TutorialInsidePannel")});
  Obj flasher("Flasher");
  flasher
      .With(States("Flasher", {{"Up", {"Up", 1.0f, WrapMode::Loop}}}).Do([](Animator& a) {
        a.updateMode = AnimatorUpdateMode::RealTime;
      }))
      .Inactive();
  Obj logos("Logos");
  logos.Holds({Off("PunchLogo"), Off("GrabLogo"), Off("DeffenceLogo"), Off("ActionUILogo"),
               Off("GrabUILogo"), Off("StaminaLogo"), Off("KDBarLogo")});
  std::vector<Obj> out;
  out.push_back(std::move(panel));
  out.push_back(std::move(flasher));
  out.push_back(std::move(logos));
  return out;
}

// The first-visit intro: two pages that its clips switch on and off, and the next button.
Obj Intro() {
  const std::vector<ClipDef> clips = {
      {"TC-IntroIn",
       0.5f,
       WrapMode::Once,
       {},
       {{"IntroME", P::Active, {{0.0f, 1.0f}, {0.5f, 1.0f}}},
        {"IntroJY", P::Active, {{0.0f, 0.0f}, {0.5f, 0.0f}}}}},
      {"TC-IntroJY",
       0.5f,
       WrapMode::Once,
       {},
       {{"IntroME", P::Active, {{0.0f, 0.0f}, {0.5f, 0.0f}}},
        {"IntroJY", P::Active, {{0.0f, 1.0f}, {0.5f, 1.0f}}}}},
      {"TC-IntroOut",
       0.5f,
       WrapMode::Once,
       {},
       {{"IntroME", P::Active, {{0.0f, 0.0f}, {0.5f, 0.0f}}},
        {"IntroJY", P::Active, {{0.0f, 0.0f}, {0.5f, 0.0f}}}}},
  };
  // A page: a panel with its title and text, shown while its clip switches it on.
  auto page = [](const char* name, const char* title, const char* text) {
    Obj o(name);
    // Below the goal counters, above the controls.
    o.With(look::QuadVisual({6.4f, 2.2f, 1.0f}, look::kPanel, look::kBack, {0.0f, -0.4f, 0.0f}))
        .Holds({Text("Title", title, {0.0f, 0.3f, 0.0f}, look::kTextMedium, look::kTextGold),
                Text("Text", text, {0.0f, -0.4f, 0.0f})})
        .Inactive();
    return o;
  };
  Obj next = Button("IntroNextButton", {2.55f, -1.2f, -0.1f}, {0.8f, 0.36f, 0.1f}, "NEXT");
  // The intro's own next button: shown with the pages only.
  next.With(std::move(
      look::ShownBetween({"TC-IntroIn"}, {"TC-IntroOut"}).Ref("StatesOf", "GamePlayMenu/TCIntro")));
  Obj intro("TCIntro");
  intro.At({0.0f, 0.0f, -0.5f})
      .With(Clips(clips))
      .Holds({page("IntroME", "Welcome to the Training Center!",
                   "Every session gives you one goal.\nReach it to pass and open the next one."),
              page("IntroJY", "Controls:",
                   "Move with the stick, PUNCH to attack, GRAB to\nbody lock, REV to block "
                   "and reverse."),
              std::move(next)});
  return intro;
}

Obj Hud() {
  std::vector<Obj> children;
  children.push_back(LiveH());
  for (Obj& c : Controls()) children.push_back(std::move(c));
  children.push_back(FillUpBox());
  children.push_back(Intro());
  for (Obj& c : TutorialPanel()) children.push_back(std::move(c));
  Obj hud("GamePlayMenu");
  // The HUD leaves the screen with its fade-out (the pause menu, the result panel) and comes
  // back with its fade-in.
  hud.At(kHudAt)
      .With(HudStates(), Comp<GPACSTC>(),
            look::ShownBetween({"GPEntry", "GPFadeIn", "GPKDIn", "GPKDOut"}, {"GPFadeOut"}))
      .Holds(std::move(children));
  return hud;
}

// The result panel: three entries (each also its touch button), the focus bar, the on-screen
// select button and the swipe area; the question and OK notice, the level-up notice and the
// contract letter; the texts of the session's result; the payment flash. Its clips make it take
// input once it has come in and none once it goes out.
Obj ResultPanel() {
  Comp<TrainingResultPannl> panel;
  for (const Binding& b : kPanelRefs) panel.Ref(b.field, b.path);

  // The question's text and answers show with the question, the notice's text and OK with the
  // notice.
  auto question_only = [] {
    return std::move(look::ShownBetween({"FOPannelIn"}, {"FOPannelOut", "NotificationPannelIn"})
                         .Ref("StatesOf", "ResultPannelNew/MembershipQuestion"));
  };
  auto notice_only = [] {
    return std::move(
        look::ShownBetween({"NotificationPannelIn"}, {"NotificationPannelOut", "FOPannelIn"})
            .Ref("StatesOf", "ResultPannelNew/MembershipQuestion"));
  };
  // The focus of the answers: a frame behind the chosen one, over the question's card.
  auto answer_focus = [](const char* name, bool shown = false) {
    Obj o(name);
    o.With(look::QuadVisual({kAnswer.x + 0.16f, kAnswer.y + 0.16f, 1.0f}, look::kFocus,
                            look::kBack + 5));
    if (!shown) o.Inactive();
    return o;
  };
  // A word on a button whose caption changes with the layer shown.
  auto word = [](const char* name, const char* text) {
    return Text(name, text, {0.0f, 0.0f, -0.01f}, kPanelCaption);
  };
  // The question's or the notice's words, broken into lines that stand inside the card with a
  // margin (it is 33 of their ems wide).
  auto line = [] {
    return std::move(look::Caption({}, look::kTextSmall).Set(&TextMesh::wrapEms, 28.0f));
  };
  // The question and the OK notice share one card below the entries: Cancel is also the OK.
  // The question's answers stand side by side; the notice's OK, alone, in the card's middle.
  constexpr float kAnswerX = 1.2f;
  auto cancel_at = [](float x) {
    return std::vector<CurveDef>{{"CancelButton", P::LocalPositionX, {{0.0f, x}}}};
  };
  Obj question("MembershipQuestion");
  question.At({0.0f, -2.5f, -0.2f})
      .With(Clips({{"FOPannelIn", 0.3f, WrapMode::Once, {}, cancel_at(kAnswerX)},
                   {"FOPannelOut", 0.3f},
                   {"NotificationPannelIn", 0.3f, WrapMode::Once, {}, cancel_at(0.0f)},
                   {"NotificationPannelOut", 0.3f}}))
      .With(look::QuadVisual({6.6f, 1.8f, 1.0f}, kCard, look::kBack, {0.0f, -0.05f, 0.0f}),
            look::ShownBetween({"FOPannelIn", "NotificationPannelIn"},
                               {"FOPannelOut", "NotificationPannelOut"}))
      .Holds({std::move(Obj("QestioneText").At({0.0f, 0.35f, 0.0f}).With(line(), question_only())),
              std::move(Obj("NotText").At({0.0f, 0.35f, 0.0f}).With(line(), notice_only())),
              std::move(
                  Button("AcceptButton", {-kAnswerX, -0.45f, 0.0f}, kAnswer, "YES", kPanelCaption)
                      .With(question_only())
                      .Holds({answer_focus("BlueBGAccept")})),
              std::move(Button("CancelButton", {kAnswerX, -0.45f, 0.0f}, kAnswer)
                            .Holds({answer_focus("BlueBGCancel"),
                                    std::move(word("NoWord", "NO").With(question_only())),
                                    std::move(word("OkWord", "OK").With(notice_only())),
                                    // The notice's one answer is always the focused one.
                                    std::move(answer_focus("OkFocus", true).With(notice_only()))})
                            .With(std::move(
                                look::ShownBetween({"FOPannelIn", "NotificationPannelIn"},
                                                   {"FOPannelOut", "NotificationPannelOut"})
                                    .Ref("StatesOf", "ResultPannelNew/MembershipQuestion"))))});
  // The level-up notice and the contract letter: cards over the entries, each with its button.
  Obj levelUp("LevelUpPannle");
  levelUp.At({0.0f, -0.55f, -0.3f})
      .With(Clips({{"LevelUpIN", 0.5f}, {"LevelUpOUT", 0.5f}}))
      .With(look::QuadVisual(kNoticeCard, kCard, look::kBack),
            look::ShownBetween({"LevelUpIN"}, {"LevelUpOUT"}))
      .Holds({Text("LevelUpTitle", "LEVEL UP!", {0.0f, 1.1f, 0.0f}, look::kTextMedium,
                   look::kTextGold),
              Text("LevelText", {}, {0.0f, 0.55f, 0.0f}, look::kTextBig, look::kTextGold),
              Text("ReachedLevel", {}, {0.0f, 0.05f, 0.0f}),
              Text("SessionsLabel", "SESSIONS DONE", {-0.7f, -0.4f, 0.0f}, look::kTextSmall,
                   look::kTextDim),
              Text("DoneObejctive", {}, {1.1f, -0.4f, 0.0f}),
              Button("RankButton", {0.0f, -1.0f, 0.0f}, kAnswer, "OK", kPanelCaption)});
  // The letter's button stands clear of the notice's: a hidden card keeps its button's collider.
  Obj letter("NotificationPannel");
  letter.At({0.0f, -0.55f, -0.3f})
      .With(Clips({{"ContractOffer", 1.0f}}), look::QuadVisual(kNoticeCard, kCard, look::kBack),
            look::ShownBetween({"ContractOffer"}, {}))
      .Holds({Text("NotificationText", {}, {0.0f, 1.0f, 0.0f}, look::kTextMedium, look::kTextGold),
              Text("LetterText",
                   "The league offers you your first contract:\nthe Rookie Contract, six fights.",
                   {0.0f, 0.2f, 0.0f}),
              Button("NotifButton", {1.6f, -1.0f, 0.0f}, kAnswer, "SIGN", kPanelCaption)});
  Obj pay("PayMoney");
  // Beside the entries, clear of the question's card.
  pay.At({2.45f, -0.4f, 0.0f})
      .With(Clips({{"PayAnim", 1.0f}}), look::ShownWhilePlaying({"PayAnim"}))
      .Holds({Text("PayMoneyText", {}, {}, look::kTextMedium, look::kTextGold)});

  Obj o("ResultPannelNew");
  o.At(kPanelAt)
      // Half-way in, the panel stands over the ring: the bout's round ends there, and a hold
      // the bout's end wound down gives the robots their own bodies back.
      .With(Clips({{"TCResultPannel",
                    1.0f,
                    WrapMode::Once,
                    {{0.5f, "EndRoundP1"}, {1.0f, "MakeAvailable"}}},
                   {"TCResultPannelOut", 0.5f, WrapMode::Once, {{0.5f, "MakeUnavailable"}}}}),
            std::move(panel), std::move(Comp<TrainingRoundEnd>().Ref("Director", "GameManager")),
            // Solid: it stands over the ring, whose ropes and robots would show through its texts.
            look::QuadVisual({7.0f, 8.5f, 1.0f}, look::kPanelSolid, look::kBack,
                             {0.0f, -0.05f, 0.0f}),
            look::ShownBetween({"TCResultPannel"}, {"TCResultPannelOut"}))
      .Holds(
          {// The player, the level and the credits along the top.
           Text("UserName2", {}, {-2.7f, 3.6f, 0.0f}),
           Text("LevelLabel", "LEVEL", {-1.3f, 3.6f, 0.0f}, look::kTextSmall, look::kTextDim),
           Text("LvLNum2", {}, {-0.7f, 3.6f, 0.0f}), Text("UserWealth2", {}, {2.7f, 3.6f, 0.0f}),
           // The session's level and week, the session played and the next; a goal may take
           // two lines.
           TextAt("TrainingTitleLevel", {0.0f, 3.0f, 0.0f}), TextAt("WeekText", {0.0f, 2.6f, 0.0f}),
           TextAt("TrainingDetailCurrent", {0.0f, 2.1f, 0.0f}),
           TextAt("TrainingDetail", {0.0f, 1.45f, 0.0f}),
           // The completion marks beside the two sessions' goals, and the first pass's flash
           // under them, clear of the question's card.
           std::move(Text("CurrentCom", "DONE", {3.0f, 2.1f, 0.0f}, look::kTextSmall, look::kHealth)
                         .Inactive()),
           std::move(Text("NextCom", "DONE", {3.0f, 1.45f, 0.0f}, look::kTextSmall, look::kHealth)
                         .Inactive()),
           std::move(
               Text("Flash", "PASSED!", {0.0f, 0.85f, 0.0f}, look::kTextMedium, look::kTextGold)
                   .Inactive()),
           Button("ContinueIndex", {0.0f, kEntryY[0], 0.0f}, kEntry, "CONTINUE", kPanelCaption),
           Button("TryAgainIndex", {0.0f, kEntryY[1], 0.0f}, kEntry, "TRY AGAIN", kPanelCaption),
           Button("MainMenuIndex", {0.0f, kEntryY[2], 0.0f}, kEntry, "MAIN MENU", kPanelCaption),
           // The focus: the panel moves it to the chosen entry, behind it.
           // Hidden while the question stands over the rows: the focus is then on its answers.
           std::move(
               Obj("BlueBG")
                   .At({0.0f, kEntryY[0], 0.1f})
                   .With(look::QuadVisual({kEntry.x + 0.16f, kEntry.y + 0.16f, 1.0f}, look::kFocus,
                                          look::kBack, {0.0f, 0.0f, -0.1f}),
                         std::move(Comp<LookSwitch>()
                                       .Ref("HiddenWhile", "ResultPannelNew/MembershipQuestion")
                                       .Ref("OnlyWith", "ResultPannelNew")))),
           // In the panel's foot, under the question's card.
           std::move(Button("SelectButton", {2.6f, -3.85f, 0.0f}, {1.4f, 0.55f, 0.1f}, "SELECT",
                            kPanelCaption)
                         .Holds({Off("SelectButtonShadow")})),
           // A touch area only: it draws nothing.
           std::move(Obj("SwipeBox")
                         .At({-6.0f, 0.0f, 0.0f})
                         .With(Comp<BoxCollider>()
                                   .Set(&BoxCollider::size, {2.0f, 6.0f, 0.1f})
                                   .Set(&Collider::isTrigger, true))),
           std::move(question), std::move(levelUp), std::move(letter), std::move(pay)});
  return o;
}

Obj Sounds() {
  Obj music("GPMusicHolder");
  music
      .With(Sound("GPMusic", 120.0f, 0.8f)
                .Set(&AudioSource::playOnAwake, true)
                .Set(&AudioSource::loop, true))
      .Inactive();
  Obj o("TCSounds");
  o.Holds({SoundObj("SingleHorn", 2.0f), SoundObj("SecFx", 0.3f), SoundObj("KDGetUpFx", 1.0f),
           SoundObj("SelectFx", 0.2f), SoundObj("IndexFx1", 0.1f), SoundObj("PanelSelectFx", 0.2f),
           std::move(music)});
  return o;
}

}  // namespace

std::vector<Obj> DirectorAndHud() {
  Comp<TCGM> gm;
  gm.Set(&TCGM::MaxHealth, kFullBar)
      .Set(&TCGM::UpBound, 0.3f)
      // A narrow screen puts the stick group at `UnBound` and the buttons at -`UnBound`: both
      // come 0.1 toward the middle, as in the arena.
      .Set(&TCGM::UnBound, 0.1f)
      .Set(&TCGM::FV, 0.03f)
      // The knob follows the finger, and comes back, at the depth of the HUD's stick.
      .Derive([](TCGM& director, const SceneView& scene) {
        if (GameObject* stick =
                scene.One(RefOf("GameManager", "JoystickButton"), director.gameObject()))
          director.JoystickDepth = stick->transform().position().z;
      });
  for (const Binding& b : kDirectorRefs) gm.Ref(b.field, b.path);

  std::vector<Obj> out;
  // The director first, so that its hooks run before the fighters'.
  out.push_back(std::move(Obj("GameManager").With(std::move(gm))));
  out.push_back(Hud());
  out.push_back(ResultPanel());
  // The HUD's camera fits itself to the screen and tells a wide one; the panel has its own.
  Obj hudCam("HUDCam");
  hudCam.At({kHudAt.x, kHudAt.y, kHudAt.z - 10.0f})
      .With(Comp<Camera>().Set(&Camera::orthographic, true).Set(&Camera::depth, 1.0f),
            Comp<OrthoCam>());
  out.push_back(std::move(hudCam));
  Obj panelCam("PanelCam");
  panelCam.At({kPanelAt.x, kPanelAt.y, kPanelAt.z - 10.0f})
      .With(Comp<Camera>().Set(&Camera::orthographic, true).Set(&Camera::depth, 2.0f));
  out.push_back(std::move(panelCam));
  // The loading screen's camera takes this one's place while the scene is left.
  Obj holder(LoadingManager::kSceneCameraHolder);
  // Off: it would draw the ring from its centre under the fight camera's picture.
  holder.With(Comp<Camera>().Set(&Camera::depth, -1.0f).Off());
  out.push_back(std::move(holder));
  out.push_back(std::move(Obj("PlayerPos").At({0.0f, 0.0f, -1.5f})));
  out.push_back(std::move(Obj("OponentPos").At({0.0f, 0.0f, 1.5f}).Turned({0.0f, 180.0f, 0.0f})));
  out.push_back(Sounds());
  return out;
}

}  // namespace krl::scenes::training
