// The arena's extras on a real arena: the music director with its eleven themes, the gameplay
// tracks, the touch input beside the director, the timer clips' end events and the relays.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "match/GameManager.h"
#include "match/MatchTouchInput.h"
#include "match/ReplayTrigger.h"
#include "match/StudioManager.h"
#include "match/UITimerCall.h"
#include "platform/anim/Animation.h"
#include "platform/engine/World.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"
#include "scenes/ArenaExtras.h"
#include "scenes/ArenaScene.h"

namespace krl {
namespace {

// Builds a full arena plus its extras in one Build call and inspects the resulting wiring without
// stepping a frame, so it sees the scene exactly as the builders and creation hooks leave it. The
// main test starts from the director object, goes through the StudioManager's theme table, then
// the touch input, the two timer clips and the replay relays. This helper serves the timer part:
// it accepts a clip only if its last event is CallIt at exactly the clip's length, and returns
// false for an absent clip or one without events.
bool EndsWithCallIt(const Animation& a, std::string_view clip) {
  const AnimationClip* c = a.GetClip(clip);
  if (!c || c->events().empty()) return false;
  const AnimationEvent& last = c->events().back();
  return last.op == "CallIt" && last.time == c->length;
}

TEST(ArenaExtras, AnArenaGetsItsMusicTouchInputAndRelays) {
  World w;
  w.Build([&] {
    scenes::BuildArena(w, {"TorontoStage", false});
    scenes::BuildArenaExtras(w);
  });
  GameObject* director = w.Find("GameManager");
  ASSERT_TRUE(director);
  GameManager* gm = director->GetComponent<GameManager>();

  StudioManager* sm = w.Find("AudioListiner")->GetComponent<StudioManager>();
  ASSERT_TRUE(sm);
  std::set<std::string> holders;
  // Each table entry holds pointers to StudioManager fields, so sm->*t.source reads that theme's
  // own field. Every holder must start switched off, since a theme is started by switching its
  // holder on.
  for (const auto& t : StudioManager::Themes()) {
    ASSERT_TRUE(sm->*t.source) << t.key;
    ASSERT_TRUE(sm->*t.holder) << t.key;
    EXPECT_FALSE((sm->*t.holder)->activeSelf()) << t.key;
    holders.insert((sm->*t.holder)->name);
  }
  // The hand-over finds the first theme's holder by name, so the names are unique.
  EXPECT_EQ(holders.size(), 11u);
  // The set only shows that the eleven holders differ from each other. Counting over all world
  // objects also catches an unrelated object that shares a holder's name.
  for (const std::string& h : holders) {
    int same = 0;
    for (const auto& o : w.objects()) same += o->name == h ? 1 : 0;
    EXPECT_EQ(same, 1) << h;
  }
  EXPECT_TRUE(sm->IntroMusic && sm->IntroMusic->activeSelf());
  EXPECT_TRUE(sm->Cheer1 && sm->Cheer2 && sm->Cheer3 && sm->Cheer4);
  ASSERT_EQ(sm->GPMusics.size(), 3u);
  // The win theme switches this holder off to end the gameplay music, so the tracks have to sit
  // beneath it.
  for (const auto& track : sm->GPMusics)
    EXPECT_TRUE(track->transform().IsChildOf(gm->GPMusicHolder->transform()));
  EXPECT_EQ(sm->GamePlayMusic, gm->GPMusic);
  EXPECT_EQ(sm->MusicLoop, gm->MusicLoop);

  MatchTouchInput* touch = director->GetComponent<MatchTouchInput>();
  ASSERT_TRUE(touch);
  EXPECT_FLOAT_EQ(touch->JoystickDepth, gm->JoystickButton->transform().position().z);

  EXPECT_TRUE(EndsWithCallIt(*gm->ActionUITimerAnim, "ActionUITimer"));
  EXPECT_TRUE(EndsWithCallIt(*gm->GrabUITimerAnim, "GrabUITimer"));
  UITimerCall* action = gm->ActionUITimerAnim->gameObject().GetComponent<UITimerCall>();
  UITimerCall* grab = gm->GrabUITimerAnim->gameObject().GetComponent<UITimerCall>();
  ASSERT_TRUE(action && grab);
  // Exactly one of the three flags may be set on each timer's relay, and it must match the clip it
  // sits beside.
  EXPECT_TRUE(action->ActionUI && !action->GrabUI && !action->TC);
  EXPECT_TRUE(grab->GrabUI && !grab->ActionUI && !grab->TC);

  for (const char* key : {"Purple", "White", "iRobot", "Blue", "Buster", "Sonic", "Soman", "Shawo",
                          "Piret", "Rebel", "Rhyno"})
    EXPECT_TRUE((*gm->RobotObjectFor(key))->GetComponent<ReplayTrigger>()) << key;
  bool floor = false;
  // One relay with GroundTrigger set is enough; neither its object's name nor the number of such
  // relays matters here.
  for (const auto& o : w.objects())
    if (auto* r = o->GetComponent<ReplayTrigger>(); r && r->GroundTrigger) floor = true;
  EXPECT_TRUE(floor);
}

}  // namespace
}  // namespace krl
