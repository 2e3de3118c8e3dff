// The training pause menu as the scene "TrainingCenter" holds it: its clips make it available in
// real time, and its own camera's rays meet its rows, answers and select button.
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/media/Camera.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"
#include "platform/services/ServiceOutcomes.h"
#include "scenes/Scenes.h"
#include "training/PuaseMenuTC.h"
#include "training/TCGM.h"

namespace krl {
namespace {

// Builds the kept objects before the scene is loaded, then drives the menu only through touches
// and whole frames. The frame counts stand for real time at 30 frames a second, since the game's
// clock is at scale 0 until the resume.
TEST(BoutScene, ThePauseMenuOfTheSceneAnswersTapsAtTimeScaleZero) {
  scenes::RegisterAll();
  InputSystem::Get().Reset();
  ServiceOutcomes::Reset();
  World w;
  w.Build([&] { scenes::BuildKeptObjects(w); });
  ASSERT_TRUE(w.LoadSceneNow("TrainingCenter"));
  GameObject* menu = w.Find("PauseMenu");
  ASSERT_NE(menu, nullptr);
  PuaseMenuTC* pm = menu->GetComponent<PuaseMenuTC>();
  ASSERT_NE(pm, nullptr);
  TCGM* gm = nullptr;
  // The lookup accepts a director already on "GameManager"; otherwise one is added, so the menu
  // has something to pause and resume.
  if (GameObject* g = w.Find("GameManager")) gm = g->GetComponent<TCGM>();
  if (!gm) w.Build([&] { gm = &w.CreateObject("GameManager").AddComponent<TCGM>(); });
  // Director and menu need each other: these two fields are set by hand, and the frame after them
  // must run before the menu's own gameManager link can be checked.
  gm->PM = pm;
  gm->PauseMenu = menu->GetComponent<Animator>();
  w.Frame();
  ASSERT_TRUE(pm->gameManager);

  gm->PlayTime = true;
  gm->Paused = true;
  gm->PauseMenuIn();
  EXPECT_FLOAT_EQ(w.time.timeScale, 0.0f);
  // 12 frames are 0.4 s, still short of the half second; 5 more make 17 frames, about 0.57 s, just
  // past it.
  w.RunFrames(12);
  EXPECT_FALSE(pm->Available);
  w.RunFrames(5);
  EXPECT_TRUE(pm->Available) << "half a second of real time after the menu opened";

  // Projects the collider's centre through the menu's own camera, so the touch lands where that
  // camera draws the target. Press and release fall in separate frames, with one more frame before
  // the checks. A failed assertion in here leaves only the lambda, and the test goes on.
  auto tap = [&](const Ref<BoxCollider>& target) {
    ASSERT_TRUE(target);
    const Vec3 p = pm->Cam->View().WorldToScreenPoint(target->transform().position());
    InputSystem::Get().TouchEvent(0, TouchPhase::Began, {p.x, p.y});
    w.Frame();
    InputSystem::Get().TouchEvent(0, TouchPhase::Ended, {p.x, p.y});
    w.Frame();
    w.Frame();
  };
  tap(pm->B3Button);  // Main Menu: the question, on Cancel
  EXPECT_TRUE(pm->OnMainMenuIndex && pm->AtQuestion && pm->OnCancel);
  EXPECT_EQ(pm->QestioneText->text(), "Are you sure you want to go Back to Main Menu?");
  tap(pm->SelectButton);
  EXPECT_TRUE(pm->AtQuestion) << "the select button does nothing at the question";
  tap(pm->CancelButton);
  EXPECT_TRUE(pm->AtMenu && pm->OnMainMenuIndex);
  tap(pm->B1Button);  // Resume
  EXPECT_FALSE(pm->Available);
  // 16 frames are about 0.53 s, enough for the half-second closing wait to end and hand control
  // back to the director.
  w.RunFrames(16);
  EXPECT_FALSE(gm->Paused);
  EXPECT_TRUE(gm->ResumeTime);
}

}  // namespace
}  // namespace krl
