// The robot sound player and the reversal bar's safe zone.
#include <gtest/gtest.h>

#include "fighter/FXManager.h"
#include "fighter/GPUITriggers.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"

namespace krl {
namespace {

// Builds a small world for the sound tests: the player component shares its object with the source
// that plays hits, while the four crowd cues and the boo each have a source of their own on a
// second object. The raw pointers refer to components created in the world, so they are null until
// SetUp has run.
class Sounds : public ::testing::Test {
 protected:
  World w;
  FXManager* fx = nullptr;
  AudioSource* own = nullptr;
  AudioSource* cr[4] = {};
  AudioSource* boo = nullptr;

  void SetUp() override {
    w.Build([&] {
      GameObject& go = w.CreateObject("HitClips");
      own = &go.AddComponent<AudioSource>();
      fx = &go.AddComponent<FXManager>();
      // Hit clips last 1 s and crowd clips 2 s, so after the 0.5 s the tests let pass a source is
      // still in mid-clip when its cue is called again.
      fx->audioClip = {AudioClip::Create("Hit0", 1.0f), AudioClip::Create("Hit1", 1.0f)};
      GameObject& crowd = w.CreateObject("Crowd");
      for (int i = 0; i < 4; ++i)
        cr[i] = &crowd.AddComponent<AudioSource>(AudioClip::Create("CR", 2.0f));
      boo = &crowd.AddComponent<AudioSource>(AudioClip::Create("Boo", 2.0f));
      fx->CR1 = cr[0];
      fx->CR2 = cr[1];
      fx->CR3 = cr[2];
      fx->CR4 = cr[3];
      fx->Boo = boo;
    });
    w.Frame();
  }
};

TEST_F(Sounds, CrowdCuesOneAndThreeRunOnTheOthersRestart) {
  struct Case {
    const char* what;
    void (*play)(FXManager&);
    AudioSource* source;
    bool restarts;
  } cases[] = {
      {"CR1", [](FXManager& f) { f.PlayCR1(); }, cr[0], false},
      {"CR2", [](FXManager& f) { f.PlayCR2(); }, cr[1], true},
      {"CR3", [](FXManager& f) { f.PlayCR3(); }, cr[2], false},
      {"CR4", [](FXManager& f) { f.PlayCR4(); }, cr[3], true},
      {"Boo", [](FXManager& f) { f.PlayBoo(); }, boo, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioSource* s = c.source;
    c.play(*fx);
    EXPECT_TRUE(s->isPlaying());
    w.RunFor(0.5);
    const float t = s->time();
    EXPECT_GT(t, 0.3f);
    c.play(*fx);
    EXPECT_TRUE(s->isPlaying());
    // One comparison covers both kinds: a cue that runs on stays near 0.5 s, giving false, and a
    // restarted one is back near 0, giving true.
    EXPECT_EQ(s->time() < 0.1f, c.restarts);
    s->Stop();
  }
}

TEST_F(Sounds, HitDrawsFromTheListAndTwoHitsInAFramePlayTheSecond) {
  // The two draws are used in order, one per hit, so the first hit takes index 0 and the second
  // index 1.
  Random::ScriptInt(0);
  Random::ScriptInt(1);
  fx->PlayHit();
  EXPECT_EQ(fx->ThisClip->name(), "Hit0");
  fx->PlayHit();
  EXPECT_EQ(fx->ThisClip->name(), "Hit1");
  EXPECT_EQ(own->clip, fx->ThisClip);
  EXPECT_TRUE(own->isPlaying());
  EXPECT_EQ(own->time(), 0.0f);

  // Restarted while it plays.
  w.RunFor(0.5);
  // No scripted draw is left for this hit, so only the playback position is checked and not which
  // clip was chosen.
  fx->PlayHit();
  EXPECT_LT(own->time(), 0.1f);
}

TEST_F(Sounds, AnEmptyHitListPlaysNothing) {
  fx->audioClip.clear();
  fx->PlayHit();
  EXPECT_EQ(fx->ThisClip, nullptr);
  EXPECT_FALSE(own->isPlaying());
  EXPECT_TRUE(Transcript::Get().Has("log", "HitClips: no hit sounds"));
}

TEST(SafeZone, OnlyTheHandleCollider) {
  World w;
  GPUITriggers* zone = nullptr;
  GameObject* handle = nullptr;
  GameObject* other = nullptr;
  w.Build([&] {
    GameObject& z = w.CreateObject("GrabBarSafe");
    auto& col = z.AddComponent<BoxCollider>();
    col.isTrigger = true;
    zone = &z.AddComponent<GPUITriggers>();
    handle = &w.CreateObject("GrabBarHandle");
    // The handle starts 5 units away, clear of the zone, so the first check sees only the other
    // collider.
    handle->AddComponent<BoxCollider>().isTrigger = true;
    handle->transform().localPosition = {5.0f, 0.0f, 0.0f};
    other = &w.CreateObject("Other");
    other->AddComponent<BoxCollider>();
  });
  w.Frame();
  EXPECT_FALSE(zone->In);  // "Other" overlaps from the start but does not count

  handle->transform().localPosition = {0.2f, 0.0f, 0.0f};
  w.Frame();
  EXPECT_TRUE(zone->In);

  // The other collider leaving must not clear the flag while the handle is still inside.
  other->transform().localPosition = {9.0f, 0.0f, 0.0f};
  w.Frame();
  EXPECT_TRUE(zone->In);

  handle->transform().localPosition = {5.0f, 0.0f, 0.0f};
  w.Frame();
  EXPECT_FALSE(zone->In);
}

}  // namespace
}  // namespace krl
