// The director's side of the pause menu: opening it (time and the arena's audio stop, the HUD
// fades out, the panel opens on its resume row with the names and the round filled in) and ending
// it (the HUD fades back in and its round-start cue resumes the fight at once).
#include <string>

#include "fighter/CameraTarget.h"
#include "fighter/iRobotController.h"
#include "match/GameManager.h"
#include "match/GameManagerFlow.h"
#include "match/PuaseMenu.h"
#include "match/kernel/Rounds.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/media/AudioListener.h"

namespace krl {

using namespace flow;

void GameManager::PauseMenuIn() {
  // Without its panel nothing could end a pause: time and the fight are not stopped.
  if (!PM) {
    Debug::Log("GameManager: no pause panel in this scene; the fight is not paused");
    return;
  }
  PlayState(GPAC, "GPFadeOut");
  if (FinalPlayer) FinalPlayer->Playable = false;
  if (FinalOponent) FinalOponent->Playable = false;
  PlayTime = false;
  AudioListener::SetPause(true);
  if (CT) CT->DoTimeScale = false;
  if (PM) PM->Reset();
  Time::SetTimeScale(0.0f);
  PlayState(PauseMenu, "PauseMenuIn");
  FetchPMInfo();
}

void GameManager::FetchPMInfo() {
  if (PMPlayerName && PlayerName && TextOf(PMPlayerName) != TextOf(PlayerName))
    SetText(PMPlayerName, TextOf(PlayerName));
  if (PMCPUName && OponentName && TextOf(PMCPUName) != TextOf(OponentName))
    SetText(PMCPUName, TextOf(OponentName));
  if (PMRoundText && RoundText && TextOf(PMRoundText) != TextOf(RoundText)) {
    std::string round(TextOf(RoundText));
    round += matchkernel::kPauseRoundSuffix;
    SetText(PMRoundText, round);
  }
}

void GameManager::PauseMenuOut() {
  PlayState(GPAC, "GPFadeIn");
  AudioListener::SetPause(false);
  if (CT) CT->DoTimeScale = true;
  Paused = false;
  ResumeTime = true;
}

}  // namespace krl
