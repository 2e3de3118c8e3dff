// The arena's round panels: the replay, the results, the end of the match, the replay and
// end-of-round icons, and the pause panel. The panels run in real time (the replay and the pause
// freeze game time) and relay their clip events to the director through the overlay component
// and the HUD relay:
//
//   "ReplayPannel" (2 s): Replay 0.2, CTTimeScaleOne 1.0, ReplayIconIn 1.2
//   "ResultPannel" (2 s): CalculateScore and NameChanger 0, SkipResults 1.5 (the skip opens)
//   "ResultPannelSkip" (1.5 s): StartNewRound 0.3, GPFadeIn 0.5 (the cue of rounds 2 and 4)
//   "ResultPannelSkipAC" (2.5 s): ShowAd 0.3 (the fight transition toward round 3)
//   "EndofRoundPannel" (2 s): EndWinLose 1.5
//   "PauseMenuIn" (0.5 s): WaitMakeAvailable at its start, MakeAvailable at its end
//   "PauseMenuOut" (0.5 s): MakeUnavailable at its start (the resume has closed it already)
//   "PauseMenuQOut" (1.5 s): GPFadeIn 1.2, after the retry's 1 s wait has restarted the match
//   "EndRoundIcon" (2.5 s): shows the end-of-round caption the director has just written
#include <string>

#include "core/RobotNames.h"
#include "match/GPACS.h"
#include "match/GameManager.h"
#include "match/PuaseMenu.h"
#include "match/TransitionScreen.h"
#include "platform/anim/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"
#include "scenes/ArenaParts.h"
#include "scenes/SceneLook.h"

namespace krl::scenes::arena {

namespace {

// The round panels stand on the HUD's plane, a unit nearer its camera than the HUD, so that the
// HUD camera shows them over the bars; nothing on them is touched.
constexpr Vec3 kPanelPlace{0.0f, kHudY, -1.0f};

Comp<Animator> RealTimePanel(std::string controller, std::vector<StateDef> states) {
  return std::move(StateMachine(std::move(controller), std::move(states)).Do([](Animator& a) {
    a.updateMode = AnimatorUpdateMode::RealTime;
  }));
}

Obj Text(std::string name, Vec3 at = {}, float size = look::kTextSmall, Color color = look::kText) {
  return std::move(Obj(std::move(name)).At(at).With(look::Caption({}, size, color)));
}

// A button of a panel: a quad of its collider's size with its caption.
Obj Control(std::string name, Vec3 at, Vec3 size, std::string caption = {},
            Color color = look::kButton) {
  Obj o(std::move(name));
  o.At(at).With(Comp<BoxCollider>().Set(&BoxCollider::size, size).Set(&Collider::isTrigger, true),
                look::QuadVisual(size, color, look::kMid));
  if (!caption.empty()) o.With(look::Caption(std::move(caption), look::kTextSmall * 0.8f));
  return o;
}
// A highlight behind a button, a little larger: the focus.
Obj Highlight(std::string name, Vec3 at, Vec3 size) {
  return std::move(
      Obj(std::move(name))
          .At(at)
          .With(look::QuadVisual(size + Vec3{0.12f, 0.12f, 0.0f}, look::kFocus, look::kBack)));
}

Obj ReplayPanel() {
  Obj o("ReplayPannel");
  o.With(RealTimePanel("ReplayPannel",
                       {{"ReplayPannel",
                         {"ReplayPannel",
                          2.0f,
                          WrapMode::Once,
                          {{0.2f, "Replay"}, {1.0f, "CTTimeScaleOne"}, {1.2f, "ReplayIconIn"}}}}}),
         Comp<TransitionScreen>(),
         look::QuadVisual({20.0f, 2.0f, 1.0f}, look::kOverlay, look::kBack),
         look::Caption("REPLAY", look::kTextBig, look::kTextGold),
         look::ShownWhilePlaying({"ReplayPannel"}));
  // A band across the HUD while the replay's cut plays.
  o.At(kPanelPlace);
  return o;
}

// The results panel: the heading, the player's column on the left and the opponent's on the
// right, each under its robot's name plate (put in place by the panel's NameChanger), the rows'
// captions down the middle.
Obj ResultPanel() {
  constexpr float kTopRow = 0.8f, kRowStep = 0.4f, kColumn = 1.1f;
  std::vector<Obj> children;
  for (const char* side : {"L", "R"}) {
    const bool left = side[0] == 'L';
    float y = kTopRow;
    for (const char* what : {"Total", "Grappler", "Reverse", "Landed"}) {
      children.push_back(Text(std::string(side) + what, {left ? -kColumn : kColumn, y, 0.0f},
                              look::kTextSmall, left ? look::kPlayerFists : look::kOponentFists));
      y -= kRowStep;
    }
  }
  children.push_back(Text("Round", {0.0f, 1.75f, 0.0f}, look::kTextMedium, look::kTextGold));
  // The winner's mark of a match won on points, under the winner's column (the director moves it
  // to the winner's side).
  children.push_back(std::move(Text("WinnerMark", {-kColumn, kTopRow - 3.75f * kRowStep, 0.0f},
                                    look::kTextSmall * 0.8f, look::kTextGold)
                                   .Inactive()));
  float y = kTopRow;
  for (const char* what : {"TOTAL", "GRAPPLER", "REVERSE", "LANDED"}) {
    children.push_back(
        std::move(Obj(std::string("ResultCaption") + what)
                      .At({0.0f, y, 0.0f})
                      .With(look::Caption(what, look::kTextSmall * 0.85f, look::kTextDim))));
    y -= kRowStep;
  }
  // The name plates, hidden until the panel names the match's two robots, and their anchors over
  // the two columns.
  Comp<TransitionScreen> ts;
  ts.Ref("FightTransition", "FightTransition");
  for (const auto& [name, x] : {std::pair{"LeftPos", -kColumn}, std::pair{"RightPos", kColumn}}) {
    children.push_back(std::move(Obj(std::string("Result") + name).At({x, 1.25f, 0.0f})));
    ts.Ref(name, std::string("./Result") + name);
  }
  for (const RobotName& robot : RobotNames::kAll) {
    const std::string plate = std::string(robot.key) + "Name";
    children.push_back(std::move(
        Obj("Result" + plate)
            .With(look::Caption(std::string(robot.displayName), look::kTextSmall, look::kText))
            .Inactive()));
    ts.Ref(plate, "./Result" + plate);
  }
  Obj o("ResultPannelNew");
  o.With(
       RealTimePanel("ResultPannel",
                     {{"ResultPannel",
                       {"ResultPannel",
                        2.0f,
                        WrapMode::Once,
                        // The round's figures and names are written as the panel first shows,
                        // so it never shows the round before's, nor nothing.
                        {{0.0f, "CalculateScore"}, {0.0f, "NameChanger"}, {1.5f, "SkipResults"}}}},
                      {"ResultPannelSkip",
                       {"ResultPannelSkip",
                        1.5f,
                        WrapMode::Once,
                        {{0.3f, "StartNewRound"}, {0.5f, "GPFadeIn"}}}},
                      {"ResultPannelSkipAC",
                       {"ResultPannelSkipAC", 2.5f, WrapMode::Once, {{0.3f, "ShowAd"}}}},
                      {"ResultPannelOut", {"ResultPannelOut", 0.5f}}}),
       std::move(ts), Comp<GPACS>(),
       // Opaque: the robots behind it would show through its figures.
       look::QuadVisual({4.0f, 2.9f, 1.0f}, look::kPanelSolid, look::kBack, {0.0f, 0.6f, 0.0f}),
       look::ShownBetween({"ResultPannel"},
                          {"ResultPannelSkip", "ResultPannelSkipAC", "ResultPannelOut"}))
      .At(kPanelPlace)
      .Holds(std::move(children));
  return o;
}

Obj EndOfRoundPanel() {
  Obj o("EndofRoundPannel");
  o.With(RealTimePanel("EndofRoundPannel",
                       {{"EndofRoundPannel",
                         {"EndofRoundPannel", 2.0f, WrapMode::Once, {{1.5f, "EndWinLose"}}}}}),
         Comp<TransitionScreen>(),
         look::QuadVisual({20.0f, 1.4f, 1.0f}, look::kOverlay, look::kBack),
         look::Caption("END OF ROUND", look::kTextBig, look::kTextGold),
         look::ShownWhilePlaying({"EndofRoundPannel"}))
      .At(kPanelPlace);
  return o;
}

// The panel is usable as soon as it stands, with the select re-armed; the timed wait started as it
// begins to open is the fallback that brings an open pause to life even if its entry is cut short.
// A choice that closes the panel stops that wait.
const std::vector<EventDef> kPauseEntryEvents = {{0.0f, "WaitMakeAvailable"},
                                                 {0.5f, "MakeAvailable"}};

const std::vector<std::string> kPauseShown = {"PauseMenuIn", "PMQIn", "PMQOut"};
const std::vector<std::string> kPauseHidden = {"PauseMenuOut", "PauseMenuQOut"};

// A part of the pause panel shown only while its question is asked.
Comp<LookSwitch> AskedOnly() {
  return std::move(look::ShownBetween({"PMQIn"}, {"PMQOut", "PauseMenuOut", "PauseMenuQOut"})
                       .Ref("StatesOf", ".."));
}

// The select button is as wide as its caption and a margin at each side.
constexpr Vec3 kSelectSize{0.9f, 0.3f, 0.1f};

// The pause panel stands 2 units in front of the HUD, nearer its camera, so that its controls are
// met first; none of them covers a HUD control on the screen.
Obj PausePanel() {
  Obj o("PauseMenu");
  o.At({0.0f, 50.0f, -2.0f})
      .With(RealTimePanel(
                "PauseMenu",
                {{"PauseMenuIn", {"PauseMenuIn", 0.5f, WrapMode::Once, kPauseEntryEvents}},
                 {"PMQIn", {"PMQIn", 0.3f}},
                 {"PMQOut", {"PMQOut", 0.3f}},
                 {"PauseMenuOut",
                  {"PauseMenuOut", 0.5f, WrapMode::Once, {{0.0f, "MakeUnavailable"}}}},
                 {"PauseMenuQOut", {"PauseMenuQOut", 1.5f, WrapMode::Once, {{1.2f, "GPFadeIn"}}}}}),
            Comp<PuaseMenu>()
                .Ref("ResumeIndex", "./ResumeIndex")
                .Ref("TryAgainIndex", "./TryAgainIndex")
                .Ref("MainMenuIndex", "./MainMenuIndex")
                .Ref("BlueBG", "./BlueBG")
                .Ref("BlueBGAccept", "./BlueBGAccept")
                .Ref("BlueBGCancel", "./BlueBGCancel")
                .Ref("SelectButtonShadow", "./SelectButtonShadow")
                .Ref("QestioneText", "./QestioneText")
                .Ref("IndexFx1", "./IndexFx1")
                .Ref("SelectFx", "./PMSelectFx")
                .Ref("B1Button", "./B1Button")
                .Ref("B2Button", "./B2Button")
                .Ref("B3Button", "./B3Button")
                .Ref("SelectButton", "./SelectButton")
                .Ref("AcceptButton", "./AcceptButton")
                .Ref("CancelButton", "./CancelButton")
                .Ref("SwipeBox", "./SwipeBox")
                .Ref("Cam", "HUDCam"),
            Comp<GPACS>(),
            // The panel's card behind its rows, shown from its way in to its way out.
            look::QuadVisual({6.2f, 3.6f, 1.0f}, look::kPanel, look::kBack, {0.0f, 0.85f, 0.3f}),
            look::ShownBetween(kPauseShown, kPauseHidden))
      .Holds({std::move(Obj("ResumeIndex").At({0.0f, 1.6f, 0.0f})),
              std::move(Obj("TryAgainIndex").At({0.0f, 1.0f, 0.0f})),
              std::move(Obj("MainMenuIndex").At({0.0f, 0.4f, 0.0f})),
              // The focus: the game moves it to the chosen row; it stands behind the rows.
              Highlight("BlueBG", {0.0f, 1.6f, 0.1f}, {1.2f, 0.4f, 0.0f}),
              // The answers' focus, like the answers, only while the question is asked.
              std::move(Highlight("BlueBGAccept", {-0.6f, -0.6f, 0.1f}, {0.5f, 0.3f, 0.0f})
                            .With(AskedOnly())),
              std::move(Highlight("BlueBGCancel", {0.6f, -0.6f, 0.1f}, {0.5f, 0.3f, 0.0f})
                            .With(AskedOnly())),
              // The pressed look, only while a finger is on the button.
              std::move(Obj("SelectButtonShadow")
                            .At({2.4f, -0.6f, 0.05f})
                            .With(look::QuadVisual(kSelectSize + Vec3{0.1f, 0.1f, 0.0f},
                                                   look::kButtonHot, look::kBack))
                            .Inactive()),
              // The question, like its answers, only while it is asked.
              std::move(Text("QestioneText", {0, -0.2f, 0}).With(AskedOnly())),
              Text("PMPlayerName", {-1.5f, 2.2f, 0.0f}, look::kTextSmall, look::kPlayerFists),
              Text("PMCPUName", {1.5f, 2.2f, 0.0f}, look::kTextSmall, look::kOponentFists),
              Text("PMRoundText", {0.0f, 2.2f, 0.0f}, look::kTextSmall, look::kTextGold),
              std::move(Obj("IndexFx1").With(Sound("IndexFx1", 0.2f))),
              std::move(Obj("PMSelectFx").With(Sound("PMSelectFx", 0.3f))),
              Control("B1Button", {0.0f, 1.6f, 0.0f}, {1.2f, 0.4f, 0.1f}, "RESUME"),
              Control("B2Button", {0.0f, 1.0f, 0.0f}, {1.2f, 0.4f, 0.1f}, "TRY AGAIN"),
              Control("B3Button", {0.0f, 0.4f, 0.0f}, {1.2f, 0.4f, 0.1f}, "MAIN MENU"),
              Control("SelectButton", {2.4f, -0.6f, 0.0f}, kSelectSize, "SELECT"),
              // The question's answers show only while it is asked.
              std::move(Control("AcceptButton", {-0.6f, -0.6f, 0.0f}, {0.5f, 0.3f, 0.1f}, "YES")
                            .With(AskedOnly())),
              std::move(Control("CancelButton", {0.6f, -0.6f, 0.0f}, {0.5f, 0.3f, 0.1f}, "NO")
                            .With(AskedOnly())),
              // A touch area only: it draws nothing.
              Control("SwipeBox", {-3.0f, 0.8f, 0.0f}, {1.5f, 2.0f, 0.1f}, {}, Color::clear())});
  return o;
}

}  // namespace

std::vector<Obj> Panels() {
  std::vector<Obj> out;
  out.push_back(ReplayPanel());
  out.push_back(ResultPanel());
  out.push_back(EndOfRoundPanel());
  // The replay's mark in the HUD's corner while a replay runs, and the end-of-round mark.
  out.push_back(
      std::move(Obj("ReplayIcon")
                    .At(kPanelPlace + Vec3{-3.0f, 3.0f, 0.0f})
                    .With(RealTimePanel("ReplayIcon", {{"ReplayIcon", {"ReplayIcon", 0.5f}},
                                                       {"ReplayIconOut", {"ReplayIconOut", 0.5f}}}),
                          look::QuadVisual({1.4f, 0.5f, 1.0f}, look::kFocus, look::kMid),
                          look::Caption("REPLAY", look::kTextSmall, look::kText),
                          look::ShownBetween({"ReplayIcon"}, {"ReplayIconOut"}))));
  out.push_back(
      std::move(Obj("EndRoundIconHolder")
                    .At(kPanelPlace + Vec3{0.0f, 1.0f, 0.0f})
                    .With(StateMachine("EndRoundIcon", {{"EndRoundIcon", {"EndRoundIcon", 2.5f}}}),
                          look::QuadVisual({4.2f, 0.7f, 1.0f}, look::kPanel, look::kMid),
                          look::ShownWhilePlaying({"EndRoundIcon"}))
                    // The director's text: the round's end, or the knock-down that ended the
                    // match.
                    .Holds({std::move(Obj("EORIcon").With(
                        look::Caption({}, look::kTextMedium, look::kTextGold)))})));
  out.push_back(PausePanel());
  return out;
}

}  // namespace krl::scenes::arena
