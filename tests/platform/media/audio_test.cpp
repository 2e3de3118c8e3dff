/*
 * Checks audio sources, the listener's pause and volume, and text objects by running a World frame
 * by frame. A frame lasts 1/30 second, so RunFrames(30) plays one second of sound and expected
 * play head times follow from frame counts. Objects are made inside Build, then started, stepped
 * and compared by play head, playing flag and the lines they leave in the Transcript. The
 * listener's static calls act on the current world, so which world is alive matters to the tests
 * that use them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/TextMesh.h"

namespace krl {
namespace {

// The length of one frame in seconds, for expected times that are not round numbers.
constexpr float kFrame = 1.0f / 30.0f;

// The world is a member, so each test starts with a new one and with the listener's default pause
// and volume.
class Audio : public ::testing::Test {
 protected:
  void SetUp() override {}

  // A source on its own object, built inside the world's build so its hooks run as a scene's do.
  AudioSource& Source(const std::string& object, float clipLength, bool loop = false) {
    // The component is created inside the callback, so a pointer carries it out. The world owns
    // it, and the returned reference is good only while its object lives.
    AudioSource* s = nullptr;
    w.Build([&] {
      s = &w.CreateObject(object).AddComponent<AudioSource>(AudioClip::Create("Clip", clipLength));
      s->loop = loop;
    });
    return *s;
  }

  World w;
};

TEST_F(Audio, TimeAdvancesInRealTimeWhileGameTimeStandsStill) {
  AudioSource& s = Source("Music", 10.0f);
  w.SetTimeScale(0.0f);
  s.Play();
  w.RunFrames(30);
  EXPECT_TRUE(s.isPlaying());
  // 30 frames of 1/30 second make 1.0; the tolerance allows for rounding as the steps add up.
  EXPECT_NEAR(s.time(), 1.0f, 1e-4);
  EXPECT_EQ(w.time.time, 0.0);
}

TEST_F(Audio, OnceClipStopsAtItsEndAndLoopWraps) {
  struct Case {
    bool loop;
    int frames;
    bool playing;
    // Where the play head must stand. For the one-second clip, 45 looped frames are 1.5 seconds,
    // which wraps to 0.5.
    float time;
  } cases[] = {
      {false, 29, true, 29 * kFrame},
      {false, 30, false, 0.0f},  // ends on the frame its length is
                                 // reached, rewound
      {false, 90, false, 0.0f},
      {true, 30, true, 0.0f},
      {true, 45, true, 0.5f},
  };
  for (const auto& c : cases) {
    // A new world for each case starts the play head at zero, so no case depends on the one
    // before.
    World world;
    AudioSource* s = nullptr;
    world.Build([&] {
      s = &world.CreateObject("S").AddComponent<AudioSource>(AudioClip::Create("One", 1.0f));
      s->loop = c.loop;
    });
    s->Play();
    world.RunFrames(c.frames);
    EXPECT_EQ(s->isPlaying(), c.playing) << "loop " << c.loop << " frames " << c.frames;
    EXPECT_NEAR(s->time(), c.time, 1e-4) << "loop " << c.loop << " frames " << c.frames;
  }
}

TEST_F(Audio, ListenerPauseHaltsSourcesUnlessTheyIgnoreIt) {
  AudioSource& game = Source("Game", 10.0f);
  AudioSource& menu = Source("Menu", 10.0f);
  menu.ignoreListenerPause = true;
  game.Play();
  menu.Play();
  w.RunFrames(15);
  AudioListener::SetPause(true);
  w.RunFrames(30);
  EXPECT_NEAR(game.time(), 0.5f, 1e-4);
  EXPECT_TRUE(game.isPlaying());  // halted by the listener, not stopped
  // The menu source ran through the pause: 15 + 30 frames are 1.5 seconds, while the game source
  // kept its first 15.
  EXPECT_NEAR(menu.time(), 1.5f, 1e-4);
  AudioListener::SetPause(false);
  w.RunFrames(15);
  // It goes on from 0.5 for another 15 frames without a new Play.
  EXPECT_NEAR(game.time(), 1.0f, 1e-4);
}

TEST_F(Audio, ListenerStateBelongsToItsWorld) {
  AudioListener::SetPause(true);
  AudioListener::SetVolume(0.2f);
  {
    World other;  // the current world while it lives
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(AudioListener::volume(), 1.0f);
  }
  // With the inner world gone the fixture's world is current again, and its settings are as they
  // were left.
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_EQ(AudioListener::volume(), 0.2f);
}

TEST_F(Audio, PlayOnAwakeFollowsActivation) {
  GameObject* holder = nullptr;
  AudioSource* s = nullptr;
  w.Build([&] {
    holder = &w.CreateObject("ThemeHolder");
    // Switched off before the source is added, so playOnAwake has no active object to start on
    // during the build.
    holder->SetActive(false);
    s = &holder->AddComponent<AudioSource>(AudioClip::Create("Theme", 5.0f));
    s->playOnAwake = true;
  });
  w.RunFrames(3);
  EXPECT_FALSE(s->isPlaying());
  s->Play();  // an inactive source does not play
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(Transcript::Get().Count("sound", ""), 0);

  holder->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(Transcript::Get().Count("sound", "ThemeHolder Theme"), 1);
  w.RunFrames(30);
  holder->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  // Deactivation rewinds the play head, unlike Pause, which keeps it.
  EXPECT_EQ(s->time(), 0.0f);
  holder->SetActive(true);  // starts again from the beginning
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_EQ(Transcript::Get().Count("sound", "ThemeHolder Theme"), 2);

  s->SetEnabled(false);  // disabling the component stops it too
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, EffectiveVolume) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float volume, listener;
    bool ignore, mute;
    // Volume and listener volume are each clamped to 0..1 and multiplied: 0.8 x 0.5 = 0.4.
    // Ignoring the listener leaves 0.8, and mute gives 0. A volume that is not a number counts as
    // 0.
    float expected;
  } cases[] = {
      {0.8f, 0.5f, false, false, 0.4f}, {0.8f, 0.5f, true, false, 0.8f},
      {0.8f, 0.5f, false, true, 0.0f},  {1.5f, 1.0f, false, false, 1.0f},  // volume clamped
      {nan, 1.0f, false, false, 0.0f},  {0.5f, 3.0f, false, false, 0.5f},  // listener clamped
      {0.5f, -1.0f, true, false, 0.5f},
  };
  AudioSource& s = Source("S", 1.0f);
  for (const auto& c : cases) {
    // One source serves all cases, so each case must set all four inputs, or values of the case
    // before would leak in.
    s.SetVolume(c.volume);
    AudioListener::SetVolume(c.listener);
    s.ignoreListenerVolume = c.ignore;
    s.mute = c.mute;
    EXPECT_FLOAT_EQ(s.effectiveVolume(), c.expected)
        << c.volume << " " << c.listener << " " << c.ignore << " " << c.mute;
  }
}

TEST_F(Audio, SoundLinesForStartsAndOneShotsOnly) {
  AudioSource& s = Source("Crowd", 1.0f, true);
  s.Play();
  w.RunFrames(90);  // three wraps, no more lines
  EXPECT_EQ(Transcript::Get().Count("sound", ""), 1);
  EXPECT_TRUE(Transcript::Get().Has("sound", "Crowd Clip"));

  s.Stop();
  // The source's own clip is stopped, so from here isPlaying is true on account of the one-shot
  // alone.
  s.PlayOneShot(AudioClip::Create("Cheer", 0.5f), 0.5f);
  EXPECT_TRUE(Transcript::Get().Has("sound", "Crowd Cheer"));
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.time(), 0.0f);  // a one-shot leaves the play head alone
  // 15 frames are 0.5 seconds, exactly the length of the cheer.
  w.RunFrames(15);
  EXPECT_FALSE(s.isPlaying());
  s.PlayOneShot(nullptr);
  EXPECT_EQ(s.playingOneShots(), 0);

  for (int i = 0; i < AudioSource::kMaxOneShots + 3; ++i)
    s.PlayOneShot(AudioClip::Create("Hit", 1.0f));
  // Starts past the limit do not raise the count; which of the shots are kept is not checked.
  EXPECT_EQ(s.playingOneShots(), AudioSource::kMaxOneShots);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.playingOneShots(), 0);
}

TEST_F(Audio, SeekPauseAndRestart) {
  AudioSource& s = Source("S", 10.0f);
  s.SetTime(4.0f);  // set while stopped: where the next Play starts
  s.Play();
  EXPECT_EQ(s.time(), 4.0f);
  w.RunFrames(30);
  EXPECT_NEAR(s.time(), 5.0f, 1e-4);
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  w.RunFrames(30);
  EXPECT_NEAR(s.time(), 5.0f, 1e-4);
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  s.Play();  // again while playing: from the start
  EXPECT_EQ(s.time(), 0.0f);
  // Without looping a seek is clamped to the clip: 42 becomes 10, and -1 becomes 0.
  s.SetTime(42.0f);
  EXPECT_EQ(s.time(), 10.0f);
  s.SetTime(-1.0f);
  EXPECT_EQ(s.time(), 0.0f);
  s.loop = true;
  // A looping source wraps instead: 13 - 10 = 3.
  s.SetTime(13.0f);
  EXPECT_NEAR(s.time(), 3.0f, 1e-5);

  AudioSource& empty = Source("Empty", 1.0f);
  empty.clip.reset();
  empty.Play();
  EXPECT_FALSE(empty.isPlaying());
}

// A source steps once a frame however often it was started, and steps again when it plays after
// falling silent (at its end, or stopped).
TEST_F(Audio, ASourceStepsOnceAFrameAndAgainAfterFallingSilent) {
  AudioSource& often = Source("Often", 10.0f);
  AudioSource& once = Source("Once", 1.0f);
  AudioSource& shots = Source("Shots", 10.0f);
  // Started three times before the first frame: a step for each start would put the play head well
  // past 1.0 after 30 frames.
  often.Play();
  often.PlayOneShot(AudioClip::Create("Shot", 10.0f));
  often.Play();
  once.Play();
  shots.PlayOneShot(AudioClip::Create("Short", 0.5f));
  w.RunFrames(30);
  EXPECT_NEAR(often.time(), 1.0f, 1e-4);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_EQ(shots.playingOneShots(), 0);

  once.Play();
  // Stopped and started again with no frame between: the source must still step, and only once a
  // frame.
  often.Stop();
  often.Play();
  shots.PlayOneShot(AudioClip::Create("Short", 0.5f));
  // 12 frames are 0.4 seconds, so the half-second shot still sounds; the three frames after these
  // bring it to its end.
  w.RunFrames(12);
  EXPECT_NEAR(once.time(), 12 * kFrame, 1e-4);
  EXPECT_NEAR(often.time(), 12 * kFrame, 1e-4);
  EXPECT_EQ(shots.playingOneShots(), 1);
  w.RunFrames(3);
  EXPECT_EQ(shots.playingOneShots(), 0);
}

TEST_F(Audio, DestroyedSourcesLeaveTheSystem) {
  AudioSource& a = Source("A", 10.0f);
  AudioSource& b = Source("B", 10.0f);
  a.Play();
  b.Play();
  auto* media = w.GetSystem<MediaSystem>();
  // An assertion that ends the test, since the pointer is used right after.
  ASSERT_NE(media, nullptr);
  EXPECT_EQ(media->registeredSources(), 2u);
  // The reference a must not be used once its object is destroyed.
  w.Destroy(a.gameObject());
  w.RunFrames(2);
  EXPECT_EQ(media->registeredSources(), 1u);
  // Two frames give exactly two steps, so removing a neighbour neither skips b nor steps it twice.
  EXPECT_NEAR(b.time(), 2 * kFrame, 1e-4);
}

TEST(TextMeshTest, TranscriptLineOnlyWhenTheTextChanges) {
  // The transcript is shared by the whole process, so lines of earlier tests would upset the
  // counts below.
  Transcript::Get().Clear();
  World w;
  TextMesh* t = nullptr;
  w.Build([&] { t = &w.CreateObject("TipText").AddComponent<TextMesh>("start"); });
  EXPECT_EQ(t->text(), "start");
  struct Step {
    const char* text;
    // The running total of lines. Setting the text it already has adds none, clearing it adds one,
    // and a return to "Hello" counts again because only the current text is compared.
    int lines;
  } steps[] = {{"start", 0}, {"Hello", 1}, {"Hello", 1}, {"", 2}, {"Hello", 3}};
  for (const auto& s : steps) {
    t->SetText(s.text);
    EXPECT_EQ(t->text(), s.text);
    EXPECT_EQ(Transcript::Get().Count("text", ""), s.lines) << s.text;
  }
  EXPECT_EQ(Transcript::Get().Entries().back().text, "TipText: Hello");
}

}  // namespace
}  // namespace krl
