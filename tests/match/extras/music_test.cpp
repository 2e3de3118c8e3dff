// The music and crowd director: the caps at creation, the fades by the round's state, the entrance
// hand-over with its skip, the winner's theme, the gameplay track and the re-sync flag.
#include <gtest/gtest.h>

#include "ExtrasWorld.h"

namespace krl::extrastest {
namespace {

// Drives StudioManager on the small test arena and reads the outcome from holder states, source
// volumes and flags. An entrance call switches the first robot's theme holder on, a hand-over
// marks that theme as fading and swaps holders after a wait, and a win brings one theme back at
// its recorded start volume. The director is switched off, so the tests set its fields by hand to
// stand for the state of the round. Tests that follow a timed routine call Settle first, because
// the scene's start raises the same Initializer flag that many of them go on to read.
class Music : public ExtrasWorld {
 protected:
  bool On(std::string_view holder) {
    GameObject* h = Holder(holder);
    return h && h->activeSelf();
  }
  // Counts by activeSelf, the holder's own switch, so the state of a parent object does not affect
  // the number.
  int ThemesOn() {
    int n = 0;
    for (const auto& t : StudioManager::Themes()) n += (sm->*t.holder)->activeSelf() ? 1 : 0;
    return n;
  }
  // Past the scene start's own 2.5 s raise of the re-sync flag.
  void Settle() {
    w.Frame();
    w.RunFor(2.6);
    // A failed ASSERT in a helper returns from the helper only, so the calling test would still
    // carry on.
    ASSERT_FALSE(sm->Initializer);
  }
};

// Gives the sources their volumes after the extras are built but before the creation hooks run, so
// the caps act on these values. The sm field is still null at that point, which is why the manager
// is looked up by name.
class MusicCaps : public Music {
 protected:
  void BeforeAwake() override {
    StudioManager& s = *w.Find("AudioListiner")->GetComponent<StudioManager>();
    for (const auto& t : StudioManager::Themes()) (s.*t.source)->SetVolume(0.95f);
    s.Soman->SetVolume(0.9f);
    s.Buster->SetVolume(0.85f);
    s.Cheer1->SetVolume(0.5f);
  }
};

TEST_F(MusicCaps, FourLoudThemesAreCappedAtCreationAndTheCheersLowered) {
  w.Frame();
  struct Case {
    Ref<AudioSource> StudioManager::*source;
    float StudioManager::*start;
    float expected;
  };
  // Each row pairs a source with the field that records its start volume. Pelog and Rhyno stay at
  // 0.95, so loudness alone does not trigger a cap: only particular themes have one, each with its
  // own value.
  const Case cases[] = {
      {&StudioManager::iRobo, &StudioManager::iRoboVS, 0.87f},
      {&StudioManager::Pelog, &StudioManager::PelogVS, 0.95f},
      {&StudioManager::Soman, &StudioManager::SomanVS, 0.74f},  // exactly 0.9 is capped
      {&StudioManager::Sonic, &StudioManager::SonicVS, 0.75f},
      {&StudioManager::Buster, &StudioManager::BusterVS, 0.85f},  // under 0.9: kept
      {&StudioManager::Rhyno, &StudioManager::RhynoVS, 0.95f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ((sm->*c.source)->volume(), c.expected);
    EXPECT_FLOAT_EQ(sm->*c.start, c.expected);  // recorded after the caps
  }
  EXPECT_FLOAT_EQ(sm->Cheer1->volume(), 0.43f);
}

TEST_F(Music, AFadingThemeLosesSeventyPercentASecondUntilItReachesOneHundredth) {
  Application::SetTargetFrameRate(50);  // dt 0.02 s
  w.Frame();
  sm->PelogOut = true;
  sm->Pelog->SetVolume(0.5f);
  w.Frame();
  // The loss is a share of the current volume: 0.7 x 0.02 s = 0.014, and 0.5 x (1 - 0.014) =
  // 0.493.
  EXPECT_NEAR(sm->Pelog->volume(), 0.493f, 1e-6f);
  // Exactly 0.01 is already the floor, so three more frames must leave it unchanged.
  sm->Pelog->SetVolume(0.01f);
  w.RunFrames(3);
  EXPECT_FLOAT_EQ(sm->Pelog->volume(), 0.01f);
  // Raised above the floor again, so that only the zero time scale can be what holds it.
  sm->Pelog->SetVolume(0.5f);
  w.SetTimeScale(0.0f);  // paused: nothing fades
  w.RunFrames(10);
  EXPECT_FLOAT_EQ(sm->Pelog->volume(), 0.5f);
}

TEST_F(Music, TheRoundMusicFadesOnlyUnderItsCue) {
  Application::SetTargetFrameRate(50);
  w.Frame();
  struct Case {
    const char* what;
    AudioSource* source;
    std::function<void(bool)> cue;
  };
  AudioSource* ac = gm->MusicAC.get();
  const Case cases[] = {
      {"gameplay music at the round's end", gm->GPMusic.get(),
       [this](bool on) { gm->EndOfRound = on; }},
      {"between-rounds loop at the round's start", gm->MusicLoop.get(),
       [this](bool on) { gm->StartOfRound = on; }},
      {"transition music while it plays", ac,
       [ac](bool on) {
         if (on)
           ac->Play();
         else
           ac->Stop();
       }},
  };
  // Each case runs one frame without its cue, one with it, and one at the floor of 0.05. The step
  // here is 0.001 in a 0.02 s frame, against 0.007 for a fading theme at the same volume.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.source->SetVolume(0.5f);
    c.cue(false);
    w.Frame();
    EXPECT_FLOAT_EQ(c.source->volume(), 0.5f);
    c.cue(true);
    w.Frame();
    EXPECT_NEAR(c.source->volume(), 0.499f, 1e-6f);
    c.source->SetVolume(0.05f);
    w.Frame();
    EXPECT_FLOAT_EQ(c.source->volume(), 0.05f);
    c.cue(false);
  }
  // The transition music fades only while its group is on.
  ac->SetVolume(0.5f);
  // The last case's closing cue stopped this source, so it has to play again for the group to be
  // the only thing that prevents the fade.
  ac->Play();
  gm->MusicACGroup->SetActive(false);
  w.Frame();
  EXPECT_FLOAT_EQ(ac->volume(), 0.5f);
}

TEST_F(Music, TheEntranceHandsTheFirstThemeOverToTheSecondThreeSecondsLater) {
  Settle();
  gm->SkipDemoButtonTouched = false;  // the show runs
  ASSERT_TRUE(On("IntroMusic"));
  sm->MusicStart();
  EXPECT_FALSE(On("IntroMusic"));
  EXPECT_TRUE(On("iRoboMHolder"));
  EXPECT_TRUE(sm->iRobo->isPlaying());
  // Settle has already seen this flag down, so it is MusicStart that raised it.
  EXPECT_TRUE(sm->Initializer);

  // Raises the first theme's fade flag at once and keeps its holder's name in IR1 for the end of
  // the wait. The swap falls between 2.9 s and 3.1 s.
  sm->MusicChange1();
  EXPECT_TRUE(sm->iRoboOut);
  EXPECT_EQ(sm->IR1, "iRoboMHolder");
  w.RunFor(2.9);
  EXPECT_FALSE(On("PelogMHolder"));
  EXPECT_LT(sm->iRobo->volume(), 0.87f);  // fading meanwhile
  w.RunFor(0.2);
  EXPECT_TRUE(On("PelogMHolder"));
  EXPECT_FALSE(On("iRoboMHolder"));
  EXPECT_TRUE(sm->iRoboOut);  // stays set until the win theme

  // A second hand-over for the same theme finds its holder already gone and leaves the rest.
  sm->MusicChange1();
  w.RunFor(3.1);
  EXPECT_TRUE(On("PelogMHolder"));
  EXPECT_EQ(ThemesOn(), 1);

  sm->MusicOut();
  EXPECT_EQ(ThemesOn(), 0);
}

TEST_F(Music, TheOpponentFirstEntranceHandsOverTheOtherWay) {
  Settle();
  gm->SkipDemoButtonTouched = false;
  // The B calls start from iRobotTwo, whose key "Purple" stands for the Pelog theme, and hand over
  // to iRobotOne's.
  sm->MusicStartB();
  EXPECT_TRUE(On("PelogMHolder"));
  sm->MusicChange1B();
  EXPECT_TRUE(sm->PelogOut);
  w.RunFor(3.1);
  EXPECT_TRUE(On("iRoboMHolder"));
  EXPECT_FALSE(On("PelogMHolder"));
}

TEST_F(Music, ASkipDuringTheHandOverLeavesTheSecondThemeUnstarted) {
  Settle();
  gm->SkipDemoButtonTouched = false;
  sm->MusicStart();
  sm->MusicChange1();
  w.RunFor(1.0);
  // Raised 1.0 s into the wait. The run then reaches 3.5 s, past the 3 s swap, so an unskipped
  // hand-over would have switched Pelog on.
  gm->SkipDemoButtonTouched = true;
  w.RunFor(2.5);
  EXPECT_FALSE(On("PelogMHolder"));
  EXPECT_TRUE(On("iRoboMHolder"));
  // A skipped hand-over also leaves the first theme's holder on, so silence needs this separate
  // call.
  sm->MusicOut();
  EXPECT_EQ(ThemesOn(), 0);
}

TEST_F(Music, PausedTheHandOverWaitStandsStill) {
  Settle();
  gm->SkipDemoButtonTouched = false;
  sm->MusicStart();
  sm->MusicChange1();
  w.SetTimeScale(0.0f);
  w.RunFor(5.0);
  EXPECT_FALSE(On("PelogMHolder"));
  w.SetTimeScale(1.0f);
  // The pause came before any of the wait had run, so the full three seconds are still due after
  // it.
  w.RunFor(3.1);
  EXPECT_TRUE(On("PelogMHolder"));
}

TEST_F(Music, TwoRobotsWithOneKeyEndTheHandOverInSilence) {
  // Both robots now share one holder, so switching off the outgoing theme also takes away the
  // incoming one.
  gm->iRobotTwo = "iRobot";
  Settle();
  gm->SkipDemoButtonTouched = false;
  sm->MusicStart();
  sm->MusicChange1();
  w.RunFor(3.1);
  EXPECT_EQ(ThemesOn(), 0);
}

TEST_F(Music, AKeyWithoutAThemeOnlyEndsTheIntro) {
  gm->iRobotOne = "Nobody";
  Settle();
  sm->MusicStart();
  EXPECT_FALSE(On("IntroMusic"));
  EXPECT_EQ(ThemesOn(), 0);
  EXPECT_TRUE(sm->Initializer);
  sm->MusicChange1();
  EXPECT_EQ(sm->IR1, "");
  // Without a theme no wait is started at all, so nothing is left to fire three seconds later.
  EXPECT_EQ(sm->RunningRoutines("WaitOut"), 0);
}

TEST_F(Music, TheWinnersThemeStartsAfterTheDelayAtItsStartVolume) {
  Settle();
  gm->GPMusicHolder->SetActive(true);
  // Recreates what an entrance leaves behind: the fade flag up and the volume low. The win must
  // clear the flag as well as restore the volume, or the theme would begin fading again at once.
  sm->iRoboOut = true;
  sm->iRobo->SetVolume(0.2f);  // faded out in the entrance
  sm->iRobotWin();
  w.RunFor(0.7);
  EXPECT_FALSE(On("iRoboMHolder"));
  EXPECT_TRUE(gm->GPMusicHolder->activeSelf());
  w.RunFor(0.1);
  EXPECT_TRUE(On("iRoboMHolder"));
  EXPECT_FLOAT_EQ(sm->iRobo->volume(), 0.87f);
  EXPECT_FALSE(sm->iRoboOut);
  EXPECT_FALSE(gm->GPMusicHolder->activeSelf());
  EXPECT_TRUE(sm->Initializer);
}

TEST_F(Music, TheGameplayMusicSwitchesOnTheDrawnTrack) {
  Settle();
  ASSERT_EQ(sm->GPMusics.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    // GPMusic leaves tracks that are already on alone, so each round has to clear them for the
    // drawn one to stand out. The last round leaves track 2 on for the step after the loop.
    for (auto& t : sm->GPMusics) t->SetActive(false);
    Random::ScriptInt(k);
    sm->GPMusic();
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(sm->GPMusics[static_cast<size_t>(i)]->activeSelf(), i == k);
  }
  EXPECT_EQ(gpac->currentStateName(), "GPFadeIn");
  EXPECT_TRUE(sm->Initializer);

  // A second call may switch on a second track beside the first.
  Random::ScriptInt(0);
  sm->GPMusic();
  EXPECT_TRUE(sm->GPMusics[0]->activeSelf());
  EXPECT_TRUE(sm->GPMusics[2]->activeSelf());
}

TEST_F(Music, AnEmptyTrackListSwitchesNothingOnAndSaysSo) {
  Settle();
  sm->GPMusics.clear();
  sm->GPMusic();
  EXPECT_TRUE(Transcript::Get().Has("log", "no gameplay track"));
  // The HUD's fade-in still plays without a track, so an empty list costs the music but not the
  // menu.
  EXPECT_EQ(gpac->currentStateName(), "GPFadeIn");
}

TEST_F(Music, TheResyncFlagFallsHalfASecondAfterTheEarliestRaise) {
  Application::SetTargetFrameRate(50);
  Settle();
  sm->JustInitialize();
  w.RunFrames(15);  // 0.3 s
  // This raise comes at 0.3 s but does not extend the first one: the flag still falls at 0.5 s. A
  // caller cannot count on a full half second if another raise is already running.
  sm->JustInitialize();
  w.RunFrames(9);  // 0.48 s
  EXPECT_TRUE(sm->Initializer);
  w.RunFrames(2);  // 0.52 s
  EXPECT_FALSE(sm->Initializer);
  w.RunFrames(10);  // past the second raise's own 0.5 s
  EXPECT_FALSE(sm->Initializer);
}

TEST_F(Music, TheCheersPlayTheirSources) {
  w.Frame();
  // The numbers in the method names do not follow the field names: after these two calls Cheer1
  // and Cheer4 are playing, while Cheer3 is silent.
  sm->PlayCheerAudio();
  sm->PlayCheerAudio3();
  EXPECT_TRUE(sm->Cheer1->isPlaying());
  EXPECT_FALSE(sm->Cheer2->isPlaying());
  EXPECT_FALSE(sm->Cheer3->isPlaying());
  EXPECT_TRUE(sm->Cheer4->isPlaying());
}

}  // namespace
}  // namespace krl::extrastest
