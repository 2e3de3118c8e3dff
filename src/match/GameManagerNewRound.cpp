// The director's new rounds and the re-match: the round counter and the round's name, the clock,
// the stamina bars, the fight camera, the fighters' places, clips and states, the touch controls
// and the DJ's round-start line; and the pause menu's retry, which resets the match and starts it
// again from round 1 in the same scene.
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/UserPref.h"
#include "fighter/Bars.h"
#include "fighter/CameraTarget.h"
#include "fighter/iRobotController.h"
#include "fighter/kernel/Chance.h"
#include "match/GameManager.h"
#include "match/GameManagerFlow.h"
#include "match/MatchTouchInput.h"
#include "match/kernel/Clock.h"
#include "match/kernel/Rounds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/media/AudioListener.h"
#include "platform/media/Camera.h"

namespace krl {

using namespace flow;

namespace {

// The transition music starts at a whole second drawn from 0 to 13.
constexpr int kMusicStartDraws = 14;
// The stick's knob rests at this world depth unless the touch input knows its own.
constexpr float kKnobDepth = -32.67574f;

void SetRoundName(const Ref<TextMesh>& text, int round) {
  if (auto name = matchkernel::RoundName(round)) SetText(text, *name);
}

// Plays a clip drawn from `list` on `player`; an empty list plays nothing and says so.
void PlayDrawn(const Ref<Animation>& player, const std::vector<std::string>& list,
               std::string_view what) {
  const int n = static_cast<int>(list.size());
  const auto index = fighterkernel::ListIndex(n > 0 ? Random::Range(0, n) : 0, list.size());
  if (!index) {
    Debug::Log("GameManager: " + std::string(what) + " is empty; no intro played");
    return;
  }
  if (player) player->Play(list[*index]);
}

void StopAndRelease(const Ref<Animation>& anim, iRobotController* r) {
  if (anim) anim->Stop();
  if (r && r->TransObject && r->Root) r->TransObject->SetParent(r->Root.get());
}

}  // namespace

// --- Round starts -----------------------------------------------------------------------------

void GameManager::StartAC() {
  if (MusicAC) MusicAC->SetVolume(MusicACVolume);
  if (DORC) {
    ++RoundCounter;
    DORC = false;
  }
  if (RoundCounter == 1) {
    SetRoundName(RoundText, 1);
    StartRoutine(WaitDjSNR(), "WaitDjSNR");
  } else if (RoundCounter == 3) {
    SetRoundName(RoundText, 3);
    StartNewRound();
  }
}

void GameManager::EndExhaustion() {
  StopRoutines("WaitPlayerSTAFlash");
  StopRoutines("WaitCPUSTAFlash");
  PlayerEnergyLow = false;
  CPUEnergyLow = false;
  PlayClip(PlayerSTAFlash, "StaminaNormal");
  PlayClip(CPUSTAFlash, "StaminaNormal");
}

void GameManager::PlayIntros() {
  // Each fighter's list is played on the other robot's clip player.
  if (FinalPlayer) PlayDrawn(FOAnim, FinalPlayer->PlayerIntro, "the player's intro list");
  if (FinalOponent) PlayDrawn(FPAnim, FinalOponent->OponentIntro, "the opponent's intro list");
}

void GameManager::StartNewRound() {
  iRobotController* P = FinalPlayer.get();
  iRobotController* O = FinalOponent.get();

  // 1. Sound and time back.
  if (LoadingManager* loading = LoadingManager::GMLoad.get(); loading && loading->AudioOut)
    loading->AudioOut = false;
  if (Time::timeScale() != 1.0f) Time::SetTimeScale(1.0f);

  // 2. No replay ran since the round ended: the studio goes, the fight comes back.
  if (!ObjectActive(GPCam)) {
    EndRoundDeActivation();
    SetObjectActive(GPCam, true);
    for (iRobotController* r : {P, O})
      if (r && r->Root) r->Root->gameObject().SetActive(true);
  }

  // 3. Round flags; no knock-down or exhaustion carries into the new round.
  ReplayTime = false;
  if (CT) CT->DoTimeScale = true;
  EndOfRound = false;
  StartOfRound = true;
  PlayerKD = false;
  CPUKD = false;
  if (P) P->CamKdPosSet = false;
  if (O) O->CamKdPosSet = false;
  EndExhaustion();

  // 4-5. Stamina just below health, which carries over; the clock.
  SetBarX(PlayerSTA, BarX(PlayerHealth) - matchkernel::kRoundStartStaminaGap);
  SetBarX(CPUSTA, BarX(CPUHealth) - matchkernel::kRoundStartStaminaGap);
  RoundTimer = matchkernel::kRoundLength;
  Sec = 0;
  SetText(TimerText, "1:45");

  // 6. The counter steps once per round.
  if (DORC) {
    ++RoundCounter;
    DORC = false;
  }
  if (RoundCounter == 2 || RoundCounter == 4) SetRoundName(RoundText, RoundCounter);

  // 7. The camera to its start.
  if (CT) {
    CT->Reset();
    CT->transform().SetPosition(CT->StartPos);
    CT->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    CT->PlaySNR();
  }

  // 8-9. The fighters' clips, bodies and the computer's approach; idles or, in round 3, intros.
  StopAndRelease(FOAnim, O);
  StopAndRelease(FPAnim, P);
  if (P) P->GrabMoveAction = false;
  if (O) O->GrabMoveAction = false;
  if (FOAnim) FOAnim->SetEnabled(true);
  if (FPAnim) FPAnim->SetEnabled(true);
  if (O) {
    O->Vander = false;
    O->GetClose = true;
  }
  if (RoundCounter != 3) {
    PlayClip(FOAnim, "ERIdleLoop1");
    PlayClip(FPAnim, "ERIdleLoop");
  } else {
    PlayIntros();
  }

  // 10. Places and the DJ.
  RoundPos();
  StartRoutine(WaitDjSNR(), "WaitDjSNR");

  // 11. The touch controls let go, the stick's knob back on its base.
  MatchTouchInput* touch = gameObject().GetComponent<MatchTouchInput>();
  if (touch) {
    touch->TouchEnded();
    touch->leftTouch = MatchTouchInput::kNoFinger;
  }
  JoystickButtonTouched = false;
  leftTouch = MatchTouchInput::kNoFinger;
  if (JoystickTrans && JYBG) {
    const Vec3 base = JYBG->position();
    JoystickTrans->SetPosition({base.x, base.y, touch ? touch->JoystickDepth : kKnobDepth});
  }
  direction = {0.0f, 0.0f};

  // 12-13. The fighters' states; the get-up panel away.
  if (P) P->InGameReset();
  if (O) O->InGameReset();
  if (P) P->Reset();
  if (O) O->Reset();
  if (FillUpBox && FillUpBox->activeSelf()) FillUpBox->SetActive(false);

  // 14. After the pause menu's retry: sound back from silence and the intros.
  if (Paused) {
    if (CT) CT->DoTimeScale = true;
    AudioListener::SetVolume(0.0f);
    AudioListener::SetPause(false);
    Paused = false;
    PlayIntros();
  }
}

void GameManager::RoundPos() {
  // A key outside the eleven leaves that robot where it stands.
  auto place = [](Ref<GameObject>* robot, const Ref<Transform>& marker) {
    if (!robot || !*robot || !marker) return;
    Transform& t = (*robot)->transform();
    t.localPosition = marker->localPosition;
    t.SetLocalEulerAngles(marker->localEulerAngles());
  };
  place(RobotObjectFor(iRobotOne), PlayerPos);
  place(RobotObjectFor(iRobotTwo), OponentPos);
  if (FinalPlayer) FinalPlayer->Reset();
  if (FinalOponent) FinalOponent->Reset();
}

void GameManager::EndRoundDeActivation() { HideStudioRobots(); }

Routine GameManager::WaitDjSNR() {
  co_await Seconds(2.0);
  PlaySource(DjSNR);
}

// --- The re-match -----------------------------------------------------------------------------

void GameManager::ReMatch() {
  iRobotController* P = FinalPlayer.get();
  iRobotController* O = FinalOponent.get();

  // 1. The HUD timers back to their start; the fighters' clips stopped, their bodies released.
  if (P) {
    PlayClip(P->ActionUI, "ActionUIReset");
    PlayClip(P->GrabUI, "GrabUIReset");
  }
  StopAndRelease(FOAnim, O);
  StopAndRelease(FPAnim, P);

  // 2. The between-rounds music.
  SetActive(GPMusicHolder, false);
  if (MusicLoop) MusicLoop->SetVolume(MusicLoopVolume);
  SetActive(MusicLoopHolder, true);
  if (SM) SM->JustInitialize();

  // 3. The match from the start: counter, points, counters, and the abandoned attempt's records,
  // so that the totals count only the rounds of this attempt.
  DORC = true;
  for (iRobotController* r : {P, O}) {
    if (!r) continue;
    r->Landed = 0;
    r->Reverse = 0;
    r->Grappler = 0;
  }
  iROPoints = 0;
  iRTPoints = 0;
  RoundCounter = 0;
  for (int i = 0; i < matchkernel::kRounds; ++i) SetRecord(i, {});
  storedRound_ = 0;

  // 4-5. Health as at the match's start, stamina just below it.
  SetBarX(CPUHealth, MaxHealth);
  UserPref* record = UserPref::control.get();
  if (record && record->AtMyCareer) {
    SetBarX(PlayerHealth, matchkernel::CareerStartHealth(record->UserCurrentPH));
  } else {
    SetBarX(PlayerHealth, MaxHealth);
  }
  SetBarX(PlayerSTA, BarX(PlayerHealth) - matchkernel::kRoundStartStaminaGap);
  SetBarX(CPUSTA, BarX(CPUHealth) - matchkernel::kRoundStartStaminaGap);

  // 6. The transition music from a random second.
  if (MusicAC) {
    MusicAC->SetTime(static_cast<float>(Random::Range(0, kMusicStartDraws)));
    MusicAC->SetVolume(MusicACVolume);
  }

  // 7. Round 1's name; the master volume from silence.
  SetRoundName(RoundText, 1);
  if (LoadingManager* loading = LoadingManager::GMLoad.get()) loading->AudioOut = true;
  AudioListener::SetVolume(0.0f);

  // 8. Round 1 prepared.
  StartNewRound();
}

}  // namespace krl
