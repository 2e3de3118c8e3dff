/*
 * Relays an entrance robot's clip events to the director as messages by name and to the crowd
 * audio as direct calls. Both show steps pass through `ShowClosed`, which binds before it reads
 * the skip flag; the gate and cheer events bind for themselves. The two delayed cheers run as
 * separate routines, so neither waits for the other.
 */
#include "match/iRobotDemoController.h"

#include "match/GameManager.h"
#include "match/StudioManager.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace krl {

void iRobotDemoController::Start() { Bind(); }

void iRobotDemoController::Bind() {
  // The finds run once per instance; one that fails leaves its reference unset, so users test for
  // null.
  if (bound_) return;
  bound_ = true;
  World& w = world();
  if (GameObject* go = w.Find("GameManager")) gameManager = go->GetComponent<GameManager>();
  if (GameObject* go = w.Find("GateHolder")) GateHolder = go->GetComponent<Animation>();
  if (GameObject* go = w.Find("AudioListiner")) SM = go->GetComponent<StudioManager>();
}

bool iRobotDemoController::ShowClosed() {
  Bind();
  // A missing director counts as closed, which lets both callers dereference `gameManager` after a
  // false result.
  return !gameManager || gameManager->SkipDemoButtonTouched;
}

void iRobotDemoController::Transition() {
  if (ShowClosed()) return;
  gameManager->gameObject().SendMessage(gameManager->RnadomEntrance ? "TransitFirstEnteranceB"
                                                                    : "TransitFirstEnterance");
}

void iRobotDemoController::VSTransition() {
  if (ShowClosed()) return;
  gameManager->gameObject().SendMessage("VSTransition");
}

void iRobotDemoController::OpenTheGate() {
  Bind();
  if (GateHolder) GateHolder->Play("Gate");
  StartRoutine(WaitPlay(), "WaitPlay");
  StartRoutine(WaitPlay1(), "WaitPlay1");
}

Routine iRobotDemoController::WaitPlay() {
  co_await Seconds(6.0);
  if (SM) SM->PlayCheerAudio();
}

Routine iRobotDemoController::WaitPlay1() {
  co_await Seconds(1.0);
  if (SM) SM->PlayCheerAudio3();
}

void iRobotDemoController::PlayCheer1() {
  Bind();
  if (SM) SM->PlayCheerAudio1();
}

void iRobotDemoController::PlayCheer2() {
  Bind();
  if (SM) SM->PlayCheerAudio2();
}

}  // namespace krl
