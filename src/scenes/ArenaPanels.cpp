// The arena's round panels: the replay, the results, the end of the match, the replay and
// end-of-round icons, and the pause panel. The panels run in real time (the replay and the pause
// freeze game time) and relay their clip events to the director through the overlay component
// and the HUD relay:
//
//   "ReplayPannel" (2 s): Replay 0.2, CTTimeScaleOne 1.0, ReplayIconIn 1.2
//   "ResultPannel" (2 s): CalculateScore 0.5, SkipResults 1.5 (the skip opens)
//   "ResultPannelSkip" (1.5 s): StartNewRound 0.3, GPFadeIn 0.5 (the cue of rounds 2 and 4)
//   "ResultPannelSkipAC" (2.5 s): ShowAd 0.3 (the fight transition toward round 3)
//   "EndofRoundPannel" (2 s): EndWinLose 1.5
//   "PauseMenuIn" (0.5 s): MakeAvailable at its end
//   "PauseMenuQOut" (1.5 s): GPFadeIn 1.2, after the retry's 1 s wait has restarted the match
#include <string>

#include "match/GPACS.h"
#include "match/PuaseMenu.h"
#include "match/TransitionScreen.h"
#include "platform/anim/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"
#include "scenes/ArenaParts.h"

namespace krl::scenes::arena {

namespace {

Comp<Animator> RealTimePanel(std::string controller, std::vector<StateDef> states) {
  return std::move(StateMachine(std::move(controller), std::move(states)).Do([](Animator& a) {
    a.updateMode = AnimatorUpdateMode::RealTime;
  }));
}

Obj Text(std::string name, Vec3 at = {}) {
  return std::move(Obj(std::move(name)).At(at).With(Comp<TextMesh>(std::string())));
}

Obj Control(std::string name, Vec3 at, Vec3 size) {
  return std::move(
      Obj(std::move(name))
          .At(at)
          .With(Comp<BoxCollider>().Set(&BoxCollider::size, size).Set(&Collider::isTrigger, true)));
}

Obj ReplayPanel() {
  Obj o("ReplayPannel");
  o.With(RealTimePanel("ReplayPannel",
                       {{"ReplayPannel",
                         {"ReplayPannel",
                          2.0f,
                          WrapMode::Once,
                          {{0.2f, "Replay"}, {1.0f, "CTTimeScaleOne"}, {1.2f, "ReplayIconIn"}}}}}),
         Comp<TransitionScreen>());
  return o;
}

Obj ResultPanel() {
  std::vector<Obj> texts;
  float y = 1.0f;
  for (const char* side : {"L", "R"}) {
    const float x = side[0] == 'L' ? -1.0f : 1.0f;
    y = 1.0f;
    for (const char* what : {"Total", "Grappler", "Reverse", "Landed"}) {
      texts.push_back(Text(std::string(side) + what, {x, y, 0.0f}));
      y -= 0.4f;
    }
  }
  texts.push_back(Text("Round", {0.0f, 1.6f, 0.0f}));
  Obj o("ResultPannelNew");
  o.With(RealTimePanel("ResultPannel",
                       {{"ResultPannel",
                         {"ResultPannel",
                          2.0f,
                          WrapMode::Once,
                          {{0.5f, "CalculateScore"}, {1.5f, "SkipResults"}}}},
                        {"ResultPannelSkip",
                         {"ResultPannelSkip",
                          1.5f,
                          WrapMode::Once,
                          {{0.3f, "StartNewRound"}, {0.5f, "GPFadeIn"}}}},
                        {"ResultPannelSkipAC",
                         {"ResultPannelSkipAC", 2.5f, WrapMode::Once, {{0.3f, "ShowAd"}}}},
                        {"ResultPannelOut", {"ResultPannelOut", 0.5f}}}),
         Comp<TransitionScreen>().Ref("FightTransition", "FightTransition"), Comp<GPACS>())
      .Holds(std::move(texts));
  return o;
}

Obj EndOfRoundPanel() {
  Obj o("EndofRoundPannel");
  o.With(RealTimePanel("EndofRoundPannel",
                       {{"EndofRoundPannel",
                         {"EndofRoundPannel", 2.0f, WrapMode::Once, {{1.5f, "EndWinLose"}}}}}),
         Comp<TransitionScreen>());
  return o;
}

// The pause panel stands 2 units in front of the HUD, nearer its camera, so that its controls are
// met first; none of them covers a HUD control on the screen.
Obj PausePanel() {
  Obj o("PauseMenu");
  o.At({0.0f, 50.0f, -2.0f})
      .With(RealTimePanel(
                "PauseMenu",
                {{"PauseMenuIn", {"PauseMenuIn", 0.5f, WrapMode::Once, {{0.5f, "MakeAvailable"}}}},
                 {"PMQIn", {"PMQIn", 0.3f}},
                 {"PMQOut", {"PMQOut", 0.3f}},
                 {"PauseMenuOut", {"PauseMenuOut", 0.5f}},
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
            Comp<GPACS>())
      .Holds({std::move(Obj("ResumeIndex").At({0.0f, 1.6f, 0.0f})),
              std::move(Obj("TryAgainIndex").At({0.0f, 1.0f, 0.0f})),
              std::move(Obj("MainMenuIndex").At({0.0f, 0.4f, 0.0f})),
              std::move(Obj("BlueBG").At({0.0f, 1.6f, 0.1f})),
              Obj("BlueBGAccept"),
              Obj("BlueBGCancel"),
              Obj("SelectButtonShadow"),
              Text("QestioneText", {0, -0.2f, 0}),
              Text("PMPlayerName", {-1.5f, 2.2f, 0.0f}),
              Text("PMCPUName", {1.5f, 2.2f, 0.0f}),
              Text("PMRoundText", {0.0f, 2.2f, 0.0f}),
              std::move(Obj("IndexFx1").With(Sound("IndexFx1", 0.2f))),
              std::move(Obj("PMSelectFx").With(Sound("PMSelectFx", 0.3f))),
              Control("B1Button", {0.0f, 1.6f, 0.0f}, {1.2f, 0.4f, 0.1f}),
              Control("B2Button", {0.0f, 1.0f, 0.0f}, {1.2f, 0.4f, 0.1f}),
              Control("B3Button", {0.0f, 0.4f, 0.0f}, {1.2f, 0.4f, 0.1f}),
              Control("SelectButton", {2.4f, -0.6f, 0.0f}, {0.5f, 0.3f, 0.1f}),
              Control("AcceptButton", {-0.6f, -0.6f, 0.0f}, {0.5f, 0.3f, 0.1f}),
              Control("CancelButton", {0.6f, -0.6f, 0.0f}, {0.5f, 0.3f, 0.1f}),
              Control("SwipeBox", {-3.0f, 0.8f, 0.0f}, {1.5f, 2.0f, 0.1f})});
  return o;
}

}  // namespace

std::vector<Obj> Panels() {
  std::vector<Obj> out;
  out.push_back(ReplayPanel());
  out.push_back(ResultPanel());
  out.push_back(EndOfRoundPanel());
  out.push_back(std::move(
      Obj("ReplayIcon")
          .With(RealTimePanel("ReplayIcon", {{"ReplayIcon", {"ReplayIcon", 0.5f}},
                                             {"ReplayIconOut", {"ReplayIconOut", 0.5f}}}))));
  out.push_back(std::move(
      Obj("EndRoundIconHolder")
          .With(StateMachine("EndRoundIcon", {{"EndRoundIcon", {"EndRoundIcon", 1.0f}}}))));
  out.push_back(PausePanel());
  return out;
}

}  // namespace krl::scenes::arena
