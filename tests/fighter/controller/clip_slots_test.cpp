// The robot clips' slots on an animation: which clips play, and a clip's state, found through a
// map made once per animation and its clip count.
#include <gtest/gtest.h>

#include <memory>

#include "fighter/ClipSlots.h"
#include "platform/anim/Animation.h"
#include "platform/engine/World.h"

namespace krl::fighter {
namespace {

class ClipSlotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = std::make_unique<World>();
    w->Build([&] {
      a = &w->CreateObject("A").AddComponent<Animation>();
      b = &w->CreateObject("B").AddComponent<Animation>();
    });
    for (Animation* anim : {a, b}) Add(*anim, "Extra");  // not a robot clip
    Add(*a, "Walk");
    Add(*a, "Idle");
    Add(*b, "Idle");
  }
  static void Add(Animation& anim, const char* name) {
    anim.AddClip(AnimationClip::Make(name, 1.0f, WrapMode::Loop));
  }
  std::unique_ptr<World> w;
  Animation* a = nullptr;
  Animation* b = nullptr;
};

TEST_F(ClipSlotsTest, AStateIsTheOneItsNameFindsOnTheAnimationAskedAbout) {
  ClipSlots slots;
  EXPECT_EQ(RobotState(*a, slots, "Walk"), a->GetState("Walk"));
  EXPECT_EQ(RobotState(*a, slots, "WalkSide"), nullptr);  // a has none
  // A clip added later is found, and so is the clip of another animation with the same slots.
  Add(*a, "WalkSide");
  EXPECT_EQ(RobotState(*a, slots, "WalkSide"), a->GetState("WalkSide"));
  EXPECT_EQ(RobotState(*b, slots, "Idle"), b->GetState("Idle"));
  EXPECT_EQ(RobotState(*b, slots, "Walk"), nullptr);
  // Added again, a clip keeps its state.
  Add(*b, "Idle");
  EXPECT_EQ(RobotState(*b, slots, "Idle"), b->GetState("Idle"));
}

TEST_F(ClipSlotsTest, WhatPlaysIsFoundAgainAfterAStateLookUpMapsAnotherAnimation) {
  ClipSlots slots;
  a->Play("Walk");
  b->Play("Idle");
  EXPECT_EQ(PlayingClips(a, slots), RobotClipBit("Walk"));
  // A look-up on b remaps the slots; what plays is then b's, not a's kept answer.
  ASSERT_NE(RobotState(*b, slots, "Idle"), nullptr);
  EXPECT_EQ(PlayingClips(b, slots), RobotClipBit("Idle"));
  EXPECT_EQ(PlayingClips(a, slots), RobotClipBit("Walk"));
  EXPECT_EQ(PlayingClips(nullptr, slots), 0u);
}

}  // namespace
}  // namespace krl::fighter
