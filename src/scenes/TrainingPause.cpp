// The training pause menu: its panel with the three rows and the question, the touch targets and
// their own camera, and the panel's states. The panel runs in real time: the game's time stands
// still while it is open. It sits far off the arena, so that only its own camera's rays meet its
// targets.
#include "platform/anim/Animator.h"
#include "platform/media/Camera.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"
#include "scenes/SceneLook.h"
#include "scenes/SceneWords.h"
#include "scenes/TrainingCenterScene.h"
#include "training/PuaseMenuTC.h"

namespace krl::scenes::training {

namespace {

constexpr Vec3 kAt{1000.0f, 0.0f, 0.0f};
// The widest line of the question, in its ems: the panel is 30 of them wide.
constexpr float kQuestionEms = 26.0f;

Obj Target(const char* name, Vec3 at, Vec3 size) {
  Obj o(name);
  o.At(at).With(Comp<BoxCollider>().Set(&BoxCollider::size, size).Set(&Collider::isTrigger, true));
  return o;
}
// The menu's choices: their captions at the medium size.
constexpr ButtonStyle kChoice{.caption = look::kTextMedium};
// A focus frame behind a choice, which the menu moves or switches on, drawn on the panel's plane
// whatever its own depth.
Obj Focus(const char* name, Vec3 at, Vec3 size) {
  return Highlight(name, at, size, 0.16f, look::kBack, {0.0f, 0.0f, -at.z});
}

}  // namespace

std::vector<Obj> PauseMenu() {
  // "PauseMenuIn" makes the menu available as soon as it stands, with the select re-armed; the
  // timed wait it starts as it begins to open is the fallback that brings an open pause to life
  // even if its entry is cut short. Choosing Resume or accepting a question makes the menu
  // unavailable at once and stops that wait, and "PauseMenuOut" keeps it so.
  Comp<Animator> panel = StateMachine(
      "PauseMenuTC",
      {{"PauseMenuIn",
        {"PauseMenuIn",
         0.5f,
         WrapMode::Once,
         {{0.0f, "WaitMakeAvailable"}, {0.5f, "MakeAvailable"}}}},
       {"PauseMenuOut", {"PauseMenuOut", 0.5f, WrapMode::Once, {{0.0f, "MakeUnavailable"}}}},
       {"PauseMenuQOut", {"PauseMenuQOut", 0.5f}},
       {"PMQIn", {"PMQIn", 0.3f}},
       {"PMQOut", {"PMQOut", 0.3f}}});
  panel.Set(&Animator::updateMode, AnimatorUpdateMode::RealTime);

  Obj menu("PauseMenu");
  menu.At(kAt)
      .With(
          std::move(panel),
          look::QuadVisual({9.0f, 9.0f, 1.0f}, look::kPanel, look::kBack, {0.0f, 0.2f, 0.0f}),
          look::ShownBetween({"PauseMenuIn", "PMQIn", "PMQOut"}, {"PauseMenuOut", "PauseMenuQOut"}),
          Comp<PuaseMenuTC>()
              .Ref("ResumeIndex", "./ResumeIndex")
              .Ref("TryAgainIndex", "./TryAgainIndex")
              .Ref("MainMenuIndex", "./MainMenuIndex")
              .Ref("BlueBG", "./BlueBG")
              .Ref("IndexFx1", "./IndexFx1")
              .Ref("SelectFx", "./SelectFx")
              .Ref("QestioneText", "./Question")
              .Ref("BlueBGAccept", "./BlueBGAccept")
              .Ref("BlueBGCancel", "./BlueBGCancel")
              .Ref("SelectButton", "./SelectButton")
              .Ref("B1Button", "./ResumeIndex")
              .Ref("B2Button", "./TryAgainIndex")
              .Ref("B3Button", "./MainMenuIndex")
              .Ref("AcceptButton", "./AcceptButton")
              .Ref("CancelButton", "./CancelButton")
              .Ref("SwipeBox", "./SwipeBox")
              .Ref("SelectButtonShadow", "./SelectButton/Shadow")
              .Ref("Cam", "./PauseMenuCam"))
      .Holds({
          Button("ResumeIndex", {0.0f, 1.0f, 0.0f}, {4.0f, 0.8f, 0.1f}, "RESUME", kChoice),
          Button("TryAgainIndex", {0.0f, 0.0f, 0.0f}, {4.0f, 0.8f, 0.1f}, "TRY AGAIN", kChoice),
          Button("MainMenuIndex", {0.0f, -1.0f, 0.0f}, {4.0f, 0.8f, 0.1f}, "MAIN MENU", kChoice),
          Focus("BlueBG", {0.0f, 1.0f, 0.05f}, {4.0f, 0.8f, 0.0f}),
          // The question, like its answers, only while it is asked.
          // Broken into lines that stand inside the panel with a margin, between the goal above
          // and the rows below.
          Obj("Question")
              .At({0.0f, 2.35f, 0.0f})
              .With(std::move(look::Caption({}).Set(&TextMesh::wrapEms, kQuestionEms)),
                    AskedOnly()),
          // The running session's goal and its place in its group, which the director writes.
          Obj("PMCurrentText")
              .At({0.0f, 3.5f, 0.0f})
              .With(look::Caption({}, look::kTextMedium, look::kTextGold)),
          Obj("PMObjectiveText").At({0.0f, 3.1f, 0.0f}).With(look::Caption({})),
          std::move(Button("AcceptButton", {-2.0f, -3.0f, 0.0f}, {2.0f, 0.8f, 0.1f}, "YES", kChoice)
                        .With(AskedOnly())),
          std::move(Button("CancelButton", {2.0f, -3.0f, 0.0f}, {2.0f, 0.8f, 0.1f}, "NO", kChoice)
                        .With(AskedOnly())),
          std::move(Focus("BlueBGAccept", {-2.0f, -3.0f, 0.05f}, {2.0f, 0.8f, 0.0f})
                        .Inactive()
                        .With(AskedOnly())),
          std::move(
              Focus("BlueBGCancel", {2.0f, -3.0f, 0.05f}, {2.0f, 0.8f, 0.0f}).With(AskedOnly())),
          Button("SelectButton", {6.5f, -3.5f, 0.0f}, {1.5f, 1.5f, 0.1f}, "SELECT", kChoice)
              .Holds({Obj("Shadow").Inactive()}),
          Target("SwipeBox", {6.5f, 1.0f, 0.0f}, {3.0f, 5.0f, 0.1f}),
          Obj("IndexFx1").With(Sound("PMIndex", 0.2f)),
          Obj("SelectFx").With(Sound("PMSelect", 0.3f)),
          Obj("PauseMenuCam")
              .At({0.0f, 0.0f, -10.0f})
              .With(Comp<Camera>()
                        .Set(&Camera::orthographic, true)
                        .Set(&Camera::orthographicSize, 5.0f)
                        .Set(&Camera::depth, 2.0f)),
      });
  std::vector<Obj> objs;
  objs.push_back(std::move(menu));
  return objs;
}

}  // namespace krl::scenes::training
