/*
 * Runs the robots' entrances before a fight as a chain of clip events and named timed waits, both
 * orders sharing one body that takes a reversed flag. The first entrance starts part 1, each part
 * starts the next, and part 3 brings in the second robot. Two flags on the director steer it:
 * FirstEntrance lets the chain start and is then cleared, and SkipDemoButtonTouched, while true,
 * keeps later steps from going on. Clip events bind the scene references before using them, and
 * waits test the director again after their delay.
 */
#include "match/EntranceShow.h"

#include <array>

#include "core/LoadingManager.h"
#include "core/RobotNames.h"
#include "match/GameManager.h"
#include "match/StudioManager.h"
#include "match/TransitionScreen.h"
#include "match/iRobotIdle.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/media/Camera.h"

namespace krl {

namespace {

// Built once from the KRL_ROBOTS list. A row holds pointers to members, not references, so the
// director's current robot is read at the moment of use. The size must match the list: more rows
// do not compile, and fewer would leave null member pointers that the loops below go through.
const std::array<EntranceShow::Robot, 11>& Robots() {
#define KRL_SHOW_ROW(key, name, picture) \
  EntranceShow::Robot{#key, &GameManager::key##Demo, &GameManager::key##Idle},
  static const std::array<EntranceShow::Robot, 11> kRobots{{KRL_ROBOTS(KRL_SHOW_ROW)}};
#undef KRL_SHOW_ROW
  return kRobots;
}

void SetCamera(const Ref<Camera>& cam, bool on) {
  if (cam) cam->gameObject().SetActive(on);
}

}  // namespace

const EntranceShow::Robot* EntranceShow::RobotOf(std::string_view key) {
  for (const Robot& r : Robots())
    if (r.key == key) return &r;
  return nullptr;
}

void EntranceShow::Start() { Bind(); }

// Runs once, at Start or at the first event if that comes sooner. The flag is set before the
// lookups, so an object absent at that moment is not looked for again and its reference stays
// empty; hence the tests before each use.
void EntranceShow::Bind() {
  if (bound_) return;
  bound_ = true;
  World& w = world();
  gameManager = gameObject().GetComponent<GameManager>();
  if (!gameManager)
    if (GameObject* go = w.Find("GameManager")) gameManager = go->GetComponent<GameManager>();
  if (GameObject* go = w.Find("Transition")) {
    transitionScreen = go->GetComponent<TransitionScreen>();
    TransitionScreenAnim = go->GetComponent<Animation>();
  }
  if (GameObject* go = w.Find("AudioListiner")) SM = go->GetComponent<StudioManager>();
}

// Needs a bound director. The two keys are references into it, not copies, so an Order must not
// outlive it; the waits build a new one after their delay instead of holding one across it.
EntranceShow::Order EntranceShow::OrderOf(bool reversed) const {
  const GameManager& gm = *gameManager;
  if (reversed)
    return {gm.iRobotTwo,
            gm.iRobotOne,
            "WaitFirstEnterancePart1B",
            "WaitFirstEnterancePart2B",
            "WaitFirstEnterancePart3B",
            true};
  return {gm.iRobotOne,
          gm.iRobotTwo,
          "WaitFirstEnterancePart1",
          "WaitFirstEnterancePart2",
          "WaitFirstEnterancePart3",
          false};
}

bool EntranceShow::SkipClosed() const { return gameManager->SkipDemoButtonTouched; }

void EntranceShow::EntranceRobot(const std::string& key, bool on) {
  const Robot* r = RobotOf(key);
  if (!r) return;
  if (const Ref<Animation>& demo = (*gameManager).*(r->demo)) demo->gameObject().SetActive(on);
}

krl::iRobotIdle* EntranceShow::StudioRobot(const std::string& key) {
  const Robot* r = RobotOf(key);
  return r ? ((*gameManager).*(r->idle)).get() : nullptr;
}

void EntranceShow::Plates(const std::string& key) {
  if (transitionScreen) transitionScreen->ShowOnlyPlateOf(key);
}

// --- The show -----------------------------------------------------------------------------------

void EntranceShow::ChangeView() {
  Bind();
  if (gameManager) SetCamera(gameManager->DemoCamIntro, true);
}

void EntranceShow::StartTheShow() { ShowStart(false); }
void EntranceShow::StartTheShowB() { ShowStart(true); }

void EntranceShow::ShowStart(bool reversed) {
  Bind();
  if (!gameManager) return;
  SetCamera(gameManager->DemoCamIntro, false);
  EntranceRobot(OrderOf(reversed).first, true);
  StartRoutine(WaitSkipButton(), "WaitSkipButton");
}

Routine EntranceShow::WaitSkipButton() {
  co_await Seconds(kSkipOpens);
  if (!gameManager) co_return;
  // False means open: from here the skip can be used, and the steps that test SkipClosed may go
  // on.
  gameManager->SkipDemoButtonTouched = false;
  if (gameManager->SDBAnim) gameManager->SDBAnim->Play("SkipDemoButton");
}

void EntranceShow::TransitFirstEnterance() { FirstEntrance(false); }
void EntranceShow::TransitFirstEnteranceB() { FirstEntrance(true); }

void EntranceShow::FirstEntrance(bool reversed) {
  Bind();
  if (!gameManager) return;
  // A closed skip holds back only the logo here; the chain below still starts, and Part1 makes its
  // own test after its delay.
  if (!SkipClosed() && TransitionScreenAnim) TransitionScreenAnim->Play("LogoTransition");
  // Only the first robot's event starts the chain; the second robot's only replays the logo.
  if (!gameManager->FirstEntrance) return;
  const Order o = OrderOf(reversed);
  Plates(o.first);
  // Started by name, so the named wait is what runs (and what a skip stops).
  StartRoutine(o.part1);
  gameManager->FirstEntrance = false;
}

Routine EntranceShow::WaitFirstEnterancePart1() { return Part1(false); }
Routine EntranceShow::WaitFirstEnterancePart2() { return Part2(false); }
Routine EntranceShow::WaitFirstEnterancePart3() { return Part3(false); }
Routine EntranceShow::WaitFirstEnterancePart1B() { return Part1(true); }
Routine EntranceShow::WaitFirstEnterancePart2B() { return Part2(true); }
Routine EntranceShow::WaitFirstEnterancePart3B() { return Part3(true); }

// Counted from the first entrance event, the first robot leaves at 1.3 s, its studio robot idles
// from 4.3 s and the second robot enters at 11.8 s. The entrance robot goes off even with the skip
// closed; only the next part depends on the flag.
Routine EntranceShow::Part1(bool reversed) {
  co_await Seconds(kFirstRobotLeaves);
  if (!gameManager) co_return;
  const Order o = OrderOf(reversed);
  EntranceRobot(o.first, false);
  if (!SkipClosed()) StartRoutine(o.part2);
}

Routine EntranceShow::Part2(bool reversed) {
  co_await Seconds(kStudioIdleAfter);
  if (!gameManager || SkipClosed()) co_return;
  const Order o = OrderOf(reversed);
  if (krl::iRobotIdle* idle = StudioRobot(o.first)) {
    idle->gameObject().SetActive(true);
    idle->PlayIdle();
  }
  // Started even when the key has no studio robot, so the second robot still gets its entrance.
  StartRoutine(o.part3);
}

Routine EntranceShow::Part3(bool reversed) {
  co_await Seconds(kSecondRobotAfter);
  if (!gameManager) co_return;
  // Every robot's studio camera is checked, not just the first robot's. Only cameras go off here;
  // the studio robots themselves are hidden in Deactivation.
  for (const Robot& r : Robots()) {
    krl::iRobotIdle* idle = ((*gameManager).*(r.idle)).get();
    if (idle && idle->DemoCam && idle->DemoCam->activeInHierarchy())
      idle->DemoCam->SetActive(false);
  }
  if (reversed)
    NextB();
  else
    Next();
}

void EntranceShow::Next() { SecondEntrance(false); }
void EntranceShow::NextB() { SecondEntrance(true); }

void EntranceShow::SecondEntrance(bool reversed) {
  Bind();
  // Next and NextB are clip events as well as the end of Part3, so the skip test sits here, where
  // both ways in meet.
  if (!gameManager || SkipClosed()) return;
  const Order o = OrderOf(reversed);
  EntranceRobot(o.second, true);
  Plates(o.second);
}

void EntranceShow::VSTransition() {
  Bind();
  if (!gameManager) return;
  // Closes the skip before the versus clip plays, so a wait of the chain that wakes later brings
  // in no robot.
  gameManager->SkipDemoButtonTouched = true;
  if (gameManager->SDBAnim) gameManager->SDBAnim->gameObject().SetActive(false);
  if (gameManager->VsTransitionAnim) gameManager->VsTransitionAnim->Play("VSTransition");
}

// The music goes out even without a director. A robot hidden only through its parent is passed
// over and keeps its own active state.
void EntranceShow::Deactivation() {
  Bind();
  if (SM) SM->MusicOut();
  if (!gameManager) return;
  for (const Robot& r : Robots())
    if (const Ref<Animation>& demo = (*gameManager).*(r.demo))
      if (demo->gameObject().activeInHierarchy()) demo->gameObject().SetActive(false);
  for (const Robot& r : Robots())
    if (krl::iRobotIdle* idle = ((*gameManager).*(r.idle)).get())
      if (idle->gameObject().activeInHierarchy()) idle->gameObject().SetActive(false);
}

// --- The skip -----------------------------------------------------------------------------------

void EntranceShow::SkipTheDemo() {
  Bind();
  if (LoadingManager* loading = LoadingManager::GMLoad.get()) loading->AudioOut = true;
  if (gameManager && gameManager->SkipDemoAnim) gameManager->SkipDemoAnim->Play("SkipDemo");
}

void EntranceShow::StopPlainWaits() {
  // The plain names only, as the skip always has: in the opponent-first order the B waits run
  // on, and each finds the skip used before it brings anything in.
  StopRoutines("WaitFirstEnterancePart1");
  StopRoutines("WaitFirstEnterancePart2");
  StopRoutines("WaitFirstEnterancePart3");
}

void EntranceShow::SkipDemo() {
  Bind();
  if (transitionScreen) transitionScreen->gameObject().SetActive(false);
  if (gameManager && gameManager->VsTransitionAnim)
    gameManager->VsTransitionAnim->gameObject().SetActive(false);
  StopPlainWaits();
  StartRoutine(WaitSkipDemo(), "WaitSkipDemo");
}

Routine EntranceShow::WaitSkipDemo() {
  co_await Seconds(kSkipCut);
  Deactivation();
  // Stopped a second time because a clip event during the 0.5 s delay could have started a plain
  // wait again.
  StopPlainWaits();
  if (gameManager && gameManager->SkipDemoAnim) gameManager->SkipDemoAnim->Play("SkipDemoOut");
}

// --- Waits no operation starts ------------------------------------------------------------------

Routine EntranceShow::WaitDC() {
  co_await Seconds(0.5);
  if (gameManager) SetCamera(gameManager->DemoCamIntro, false);
}

Routine EntranceShow::WaitStartEndLoad() {
  co_await Seconds(1.0);
  LoadingManager* loading = LoadingManager::GMLoad.get();
  // Ends the loading screen only while it is still in; a run without a loading manager does
  // nothing.
  if (loading && loading->LoadIn) loading->EndLoading();
}

}  // namespace krl
