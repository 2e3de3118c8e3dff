/*
 * Turns each request of the director into a clip on `anim` and a switch of the studio camera, and
 * each clip event into a message, an audio call, a flag or a further clip. Varying clips go
 * through `PlayRandom`, fixed ones straight to `Play`. `Bind` finds only `SM`, and the audio
 * events call it themselves in case they arrive before `Start`; `anim` and `gameManager` are not
 * looked up here.
 */
#include "match/iRobotIdle.h"

#include <algorithm>
#include <string>

#include "match/GameManager.h"
#include "match/StudioManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"

namespace krl {

KRL_REFS_DEFINE(iRobotIdle)

void iRobotIdle::Start() { Bind(); }

void iRobotIdle::Bind() {
  if (bound_) return;
  bound_ = true;
  if (GameObject* go = world().Find("AudioListiner")) SM = go->GetComponent<StudioManager>();
}

// Without a director the round reads 0, so the round 4 bows are not chosen and the lists are used.
int iRobotIdle::Round() const { return gameManager ? gameManager->RoundCounter : 0; }

void iRobotIdle::Director(std::string_view op) {
  if (gameManager) gameManager->gameObject().SendMessage(op);
}

void iRobotIdle::Play(std::string_view clip) {
  if (anim) anim->Play(clip);
}

void iRobotIdle::PlayRandom(const std::vector<std::string>& list, std::string_view listName) {
  // An empty list must leave here: with n = 0 the clamp below would get the bounds 0 and -1, which
  // is undefined.
  if (list.empty()) {
    Debug::Log("iRobotIdle: \"" + gameObject().name + "\" has no clip in " + std::string(listName) +
               "; nothing plays");
    return;
  }
  const int n = static_cast<int>(list.size());
  // For three clips the index is 0 to 2; the clamp holds it inside the list whatever the draw
  // returns.
  const int i = std::clamp(Random::Range(0, n), 0, n - 1);
  Play(list[static_cast<size_t>(i)]);
}

void iRobotIdle::Camera(bool on) {
  // Calls `SetActive` only on a change, so repeated requests leave a camera that is already right
  // alone.
  if (DemoCam && DemoCam->activeSelf() != on) DemoCam->SetActive(on);
}

// --- Asked by the director ----------------------------------------------------------------------

void iRobotIdle::PlayIdle() {
  PlayRandom(IdleAnims, "IdleAnims");
  Camera(true);
}

void iRobotIdle::PlayLower() {
  PlayRandom(ROLowerPoints, "ROLowerPoints");
  Camera(true);
}

void iRobotIdle::PlayHigher() {
  // The last round's winner always takes the same bow.
  if (Round() == 4)
    Play("ERRobotOneHigher");
  else
    PlayRandom(ROHigherPoints, "ROHigherPoints");
  Camera(true);
}

void iRobotIdle::PlayLower1() {
  PlayRandom(RTLowerPoints, "RTLowerPoints");
  Camera(true);
}

void iRobotIdle::PlayHigher1() {
  if (Round() == 4)
    Play("ERRobotTwoHigher");
  else
    PlayRandom(RTHigherPoints, "RTHigherPoints");
  Camera(true);
}

void iRobotIdle::Won() {
  Camera(true);
  PlayRandom(WinClip, "WinClip");
}

void iRobotIdle::Lost() {
  // Either flag selects the knock-down clip; without a director the loss counts as an ordinary
  // one.
  const bool knockedOut = gameManager && (gameManager->WonByKD || gameManager->WonByKO);
  Play(knockedOut ? "LoseAnimKD" : "LoseAnim");
  Camera(false);
}

// --- Clip events --------------------------------------------------------------------------------

void iRobotIdle::MusicChange() {
  Bind();
  // `Done` is set only past this test, so an event dropped here does not use up the one change.
  if (Done || !gameManager || gameManager->SkipDemoButtonTouched) return;
  if (SM) {
    if (gameManager->RnadomEntrance)
      SM->MusicChange1B();
    else
      SM->MusicChange1();
  }
  Done = true;
}

void iRobotIdle::ShowResults() {
  if (gameManager && !gameManager->FinalCutScene) Director("ShowFinlaResults");
}

void iRobotIdle::FinalCutScene() {
  // The same flag, tested the opposite way in `ShowResults`, decides between the results and the
  // champion scene.
  if (!gameManager || !gameManager->FinalCutScene) return;
  Director("FinalCSDeactivation");
  Play("iRobotWinChamp");
}

void iRobotIdle::StartCredits() {
  if (CreditsAC) CreditsAC->SetEnabled(true);
}

void iRobotIdle::CutTheMusic() {
  if (gameManager) gameManager->CutTheMusic = true;
}

void iRobotIdle::PlayCheerAudio2() {
  Bind();
  if (SM) SM->PlayCheerAudio2();
}

void iRobotIdle::PlayCheerAudio3() {
  Bind();
  if (SM) SM->PlayCheerAudio3();
}

void iRobotIdle::EndOfRoundP2() { Director("EndRoundP2"); }

}  // namespace krl
