#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/Animation.h"
#include "platform/engine/World.h"
#include "platform/media/Visual.h"
#include "scenes/glue/LookSwitch.h"

namespace krl::scenes {
namespace {

// A panel shown from its "In" clip until its "Out" clip, under a skip shown while the panel
// hides: the switches keep the objects they read across frames, so a state change must reach
// them and a destroyed neighbour must leave them, both without a frame's delay.
TEST(LookSwitch, FollowsStateChangesAndForgetsADestroyedNeighbour) {
  World w;
  LookSwitch* panel = nullptr;
  LookSwitch* skip = nullptr;
  Animation* anim = nullptr;
  GameObject* panelObject = nullptr;
  Visual* skipLook = nullptr;
  w.Build([&] {
    panelObject = &w.CreateObject("Panel");
    panelObject->AddComponent<Visual>();
    anim = &panelObject->AddComponent<Animation>();
    anim->AddClip(AnimationClip::Make("In", 1.0f, WrapMode::ClampForever));
    anim->AddClip(AnimationClip::Make("Out", 1.0f, WrapMode::ClampForever));
    panel = &panelObject->AddComponent<LookSwitch>();
    panel->ShownIn = {"In"};
    panel->HiddenIn = {"Out"};
    GameObject& s = w.CreateObject("Skip");
    skipLook = &s.AddComponent<Visual>();
    skip = &s.AddComponent<LookSwitch>();
    skip->HiddenWhile = panel;
  });
  w.RunFrames(1);
  EXPECT_FALSE(panel->shown());
  EXPECT_TRUE(skip->shown());
  anim->Play("In");
  w.RunFrames(1);
  EXPECT_TRUE(panel->shown());
  EXPECT_FALSE(skip->shown());
  EXPECT_FALSE(skipLook->enabled());
  w.Destroy(*panelObject);  // gone at the end of this frame
  w.RunFrames(2);
  EXPECT_TRUE(skip->shown());
  EXPECT_TRUE(skipLook->enabled());
}

}  // namespace
}  // namespace krl::scenes
