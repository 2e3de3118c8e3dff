// New rounds and the re-match: the counter steps once per round, the round's name, the clock, the
// stamina bars, the camera, the fighters' places and clips, the touch stick and the DJ's line; no
// knock-down or exhaustion carries over; the retry starts the match again from round 1.
#include <gtest/gtest.h>

#include <string>

#include "FlowWorld.h"
#include "fighter/Bars.h"

namespace krl::flowtest {
namespace {

using Access = GameManagerTestAccess;

class NewRound : public FlowWorld {
 protected:
  // A round just over: fought, decided and presented, with the fighters off the stage.
  void RoundOver(int round) {
    InRound(round);
    player->transform().localPosition = {4.0f, 0.0f, 4.0f};
    cpu->transform().localPosition = {-4.0f, 0.0f, 4.0f};
    SetBarX(gm->PlayerHealth, 1.0f);
    SetBarX(gm->CPUHealth, 0.9f);
    SetBarX(gm->PlayerSTA, 0.4f);
    SetBarX(gm->CPUSTA, 0.3f);
    gm->RoundTimer = 0.4f;
    gm->TimerText->SetText("0:00");
    RingTheBell();
    w->RunFor(1.6);
    ASSERT_FALSE(gm->GPCam->gameObject().activeSelf());
  }
  void ExpectAtMarkers() {
    EXPECT_FLOAT_EQ(player->transform().localPosition.x, 1.5f);
    EXPECT_FLOAT_EQ(cpu->transform().localPosition.x, -1.5f);
    EXPECT_NEAR(player->transform().localEulerAngles().y, 270.0f, 1e-3f);
    EXPECT_NEAR(cpu->transform().localEulerAngles().y, 90.0f, 1e-3f);
  }
};

TEST_F(NewRound, RoundTwoStartsFromTheRoundOneBarsOnAFreshClock) {
  Build();
  RoundOver(1);
  EXPECT_EQ(gm->RoundCounter, 1);
  ct->transform().SetPosition({9.0f, 9.0f, 9.0f});
  cpu->Vander = true;
  cpu->GetClose = false;
  gm->ReplayTime = true;

  gm->StartNewRound();  // the results skip's panel raises it
  EXPECT_EQ(gm->RoundCounter, 2);
  EXPECT_FALSE(Access::DORC(*gm));
  EXPECT_EQ(gm->RoundText->text(), "2nd");
  EXPECT_FLOAT_EQ(gm->RoundTimer, 105.0f);
  EXPECT_EQ(gm->Sec, 0);
  EXPECT_EQ(gm->TimerText->text(), "1:45");
  EXPECT_FLOAT_EQ(BarX(gm->PlayerHealth), 1.0f);
  EXPECT_FLOAT_EQ(BarX(gm->CPUHealth), 0.9f);
  EXPECT_FLOAT_EQ(BarX(gm->PlayerSTA), 0.92f);
  EXPECT_FLOAT_EQ(BarX(gm->CPUSTA), 0.82f);
  EXPECT_FALSE(gm->EndOfRound);
  EXPECT_TRUE(gm->StartOfRound);
  EXPECT_FALSE(gm->ReplayTime);
  EXPECT_FALSE(gm->PlayTime);
  // The fight is back on the stage (no replay ran), the studio gone.
  EXPECT_TRUE(gm->GPCam->gameObject().activeSelf());
  EXPECT_TRUE(player->gameObject().activeSelf());
  EXPECT_TRUE(cpu->gameObject().activeSelf());
  EXPECT_FALSE(studioObject[0]->activeSelf());
  EXPECT_FALSE(studioObject[1]->activeSelf());
  ExpectAtMarkers();
  EXPECT_TRUE(playerAnim->IsPlaying("ERIdleLoop"));
  EXPECT_TRUE(cpuAnim->IsPlaying("ERIdleLoop1"));
  EXPECT_FALSE(cpu->Vander);
  EXPECT_TRUE(cpu->GetClose);
  EXPECT_FALSE(player->Playable);
  EXPECT_EQ(ct->transform().position().x, ct->StartPos.x);
  EXPECT_EQ(ct->transform().position().z, ct->StartPos.z);
  EXPECT_TRUE(ct->DoTimeScale);

  // A second round start without a round's end keeps the counter; the DJ 2 s after the start.
  gm->StartNewRound();
  EXPECT_EQ(gm->RoundCounter, 2);
  w->RunFor(1.9);
  EXPECT_EQ(Lines("sound", "DjSNR DjSNR"), 0);
  w->RunFor(0.2);
  EXPECT_EQ(Lines("sound", "DjSNR DjSNR"), 2);
}

TEST_F(NewRound, RoundThreeStartsThroughTheFightTransitionWithTheIntrosCrossPlayed) {
  Build();
  RoundOver(2);
  gm->StartAC();  // the overlay's fight transition ends
  EXPECT_EQ(gm->RoundCounter, 3);
  EXPECT_EQ(gm->RoundText->text(), "3rd");
  // The player's list plays on the computer's robot and the other way round.
  EXPECT_TRUE(cpuAnim->IsPlaying("Intro"));
  EXPECT_TRUE(playerAnim->IsPlaying("Intro1"));
  EXPECT_FALSE(playerAnim->IsPlaying("ERIdleLoop"));
  EXPECT_FLOAT_EQ(gm->MusicAC->volume(), 0.87f);  // its volume as the scene started
  w->RunFor(2.1);
  EXPECT_EQ(Lines("sound", "DjSNR DjSNR"), 1);
}

TEST_F(NewRound, TheFirstRoundsCounterStepAndTheFourthRound) {
  Build();
  InRound(0);
  gm->StartAC();
  EXPECT_EQ(gm->RoundCounter, 1);
  EXPECT_EQ(gm->RoundText->text(), "1st");
  gm->StartAC();  // no round ended since: no step
  EXPECT_EQ(gm->RoundCounter, 1);
  RoundOver(3);
  gm->StartNewRound();
  EXPECT_EQ(gm->RoundCounter, 4);
  EXPECT_EQ(gm->RoundText->text(), "4th");
}

TEST_F(NewRound, NoExhaustionCarriesIntoTheNextRound) {
  Build();
  InRound(1);
  // Both robots exhausted at the bell; the player held, so its recovery has not begun.
  player->BeenGrabed = true;
  SetBarX(gm->PlayerSTA, 0.15f);
  SetBarX(gm->CPUSTA, 0.15f);
  w->RunFrames(2);
  ASSERT_TRUE(gm->PlayerEnergyLow);
  ASSERT_TRUE(gm->CPUEnergyLow);
  RingTheBell();
  w->RunFor(1.6);

  gm->StartNewRound();
  EXPECT_FALSE(gm->PlayerEnergyLow);
  EXPECT_FALSE(gm->CPUEnergyLow);
  EXPECT_EQ(gm->RunningRoutines("WaitPlayerSTAFlash"), 0);
  EXPECT_EQ(gm->RunningRoutines("WaitCPUSTAFlash"), 0);
  EXPECT_TRUE(gm->PlayerSTAFlash->IsPlaying("StaminaNormal"));
  EXPECT_TRUE(gm->CPUSTAFlash->IsPlaying("StaminaNormal"));
  const float stamina = BarX(gm->PlayerSTA);
  EXPECT_FLOAT_EQ(stamina, 1.25f - 0.08f);
  // Nothing of the old exhaustion comes back later in the round.
  w->RunFor(6.0);
  EXPECT_FLOAT_EQ(BarX(gm->PlayerSTA), stamina);
  EXPECT_FLOAT_EQ(BarX(gm->CPUSTA), stamina);
  EXPECT_FALSE(gm->PlayerEnergyLow);
}

TEST_F(NewRound, ACareerRetryInRoundThreeStartsTheMatchAgainFromSilence) {
  Build({.career = true, .condition = 40.0f});
  RoundOver(2);
  gm->RoundScores();
  gm->StartAC();  // round 3
  gm->iROPoints = 12;
  gm->iRTPoints = 7;
  player->Landed = 4;
  cpu->Reverse = 2;
  gm->FstRoundTotalO = 33;  // the abandoned attempt's records
  gm->SndRoundTotalP = 21;
  gm->SndRoundLadO = 5;
  SetBarX(gm->CPUHealth, 0.5f);
  gm->PlayerKD = true;  // a retry taken while the player is counted
  GameObject& fillUp = w->CreateObject("FillUpBox");
  gm->FillUpBox = &fillUp;
  gm->Paused = true;
  AudioListener::SetPause(true);
  w->SetTimeScale(0.0f);

  gm->ReMatch();  // the pause menu's retry
  EXPECT_EQ(gm->RoundCounter, 1);
  EXPECT_EQ(gm->RoundText->text(), "1st");
  EXPECT_EQ(gm->iROPoints + gm->iRTPoints, 0);
  EXPECT_EQ(player->Landed + cpu->Reverse, 0);
  EXPECT_EQ(gm->FstRoundTotalO + gm->SndRoundTotalP + gm->SndRoundLadO, 0);
  EXPECT_FLOAT_EQ(BarX(gm->PlayerHealth), 0.625f);
  EXPECT_FLOAT_EQ(BarX(gm->CPUHealth), 1.25f);
  EXPECT_FLOAT_EQ(BarX(gm->PlayerSTA), 0.545f);
  EXPECT_FLOAT_EQ(BarX(gm->CPUSTA), 1.17f);
  EXPECT_FALSE(gm->PlayerKD);
  EXPECT_FALSE(fillUp.activeSelf());
  EXPECT_FALSE(gm->Paused);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(playerAnim->IsPlaying("Intro1"));
  EXPECT_TRUE(cpuAnim->IsPlaying("Intro"));
  EXPECT_TRUE(player->ActionUI->IsPlaying("ActionUIReset"));
  EXPECT_TRUE(player->GrabUI->IsPlaying("GrabUIReset"));
  EXPECT_TRUE(gm->MusicLoopHolder->activeSelf());
  EXPECT_FALSE(gm->GPMusicHolder->activeSelf());
  // The sound comes back from silence, unpaused, as the loading screen fades it in.
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_FALSE(loading->AudioOut);
  w->RunFor(0.5);
  EXPECT_GT(AudioListener::volume(), 0.0f);

  // The first round of the new attempt stores its own record, not over the old one's totals.
  gm->iROPoints = 9;
  gm->EndRoundP1();
  gm->RoundScores();
  EXPECT_EQ(gm->FstRoundTotalP, 9);
  EXPECT_EQ(gm->FstRoundTotalO, 0);
}

TEST_F(NewRound, ARetryAfterARoundWhoseRecordWasStoredStoresTheNewRoundsRecord) {
  Build();
  RoundOver(1);
  gm->iROPoints = 15;
  gm->RoundScores();
  ASSERT_EQ(gm->FstRoundTotalP, 15);
  gm->ReMatch();
  gm->iROPoints = 6;
  gm->RoundScores();
  EXPECT_EQ(gm->FstRoundTotalP, 6);
  EXPECT_EQ(gm->iROPoints, 0);
}

TEST_F(NewRound, AnExhibitionRetryRefillsBothHealthBarsAndAKnockDownAfterItCountsOnlyItsRounds) {
  Build();
  RoundOver(2);
  gm->FstRoundTotalP = 50;  // from the abandoned attempt
  SetBarX(gm->PlayerHealth, 0.3f);
  gm->ReMatch();
  EXPECT_FLOAT_EQ(BarX(gm->PlayerHealth), 1.25f);
  EXPECT_FLOAT_EQ(BarX(gm->CPUHealth), 1.25f);
  EXPECT_TRUE(playerAnim->IsPlaying("ERIdleLoop"));  // not paused: the idles, no intros
  gm->iROPoints = 4;
  gm->CPUKD = true;
  gm->EndRoundP1();
  EXPECT_EQ(gm->FthRoundTotalP, 4);
}

TEST_F(NewRound, EmptyIntroListsPlayNothingAndSaySo) {
  Build();
  RoundOver(2);
  player->PlayerIntro.clear();
  cpu->OponentIntro.clear();
  gm->StartAC();
  EXPECT_EQ(gm->RoundCounter, 3);
  EXPECT_FALSE(playerAnim->IsPlaying());
  EXPECT_FALSE(cpuAnim->IsPlaying());
  EXPECT_EQ(Lines("log", "intro list is empty; no intro played"), 2);
}

TEST_F(NewRound, TheStickLetsGoAndItsKnobReturnsToItsBase) {
  Build();
  RoundOver(1);
  Transform& knob = gm->JoystickButton->transform();
  knob.SetPosition({-3.8f, -1.9f, -31.0f});
  gm->direction = {0.2f, 0.1f};
  gm->JoystickButtonTouched = true;
  gm->StartNewRound();
  const Vec3 p = knob.position();
  EXPECT_FLOAT_EQ(p.x, -4.0f);
  EXPECT_FLOAT_EQ(p.y, -2.0f);
  EXPECT_FLOAT_EQ(p.z, -32.67574f);
  EXPECT_EQ(gm->direction.x, 0.0f);
  EXPECT_EQ(gm->direction.y, 0.0f);
  EXPECT_FALSE(gm->JoystickButtonTouched);
}

}  // namespace
}  // namespace krl::flowtest
