#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "scenes/glue/HoldCarry.h"

namespace krl::scenes {
namespace {

// A holder, its own body and another robot's body that a hold hangs under the holder and a release
// gives back: only a foreign body under the holder follows the carry point, from the frame it
// hangs there until the frame it leaves.
TEST(HoldCarry, PosesOnlyAForeignBodyWhileItHangsUnderTheHolder) {
  World w;
  Transform* carry = nullptr;
  Transform* ownPose = nullptr;
  Transform* heldBody = nullptr;
  Transform* heldPose = nullptr;
  Transform* otherRobot = nullptr;
  Transform* fistPose = nullptr;
  Transform* holder = nullptr;
  w.Build([&] {
    GameObject& h = w.CreateObject("Holder");
    holder = &h.transform();
    HoldCarry& hc = h.AddComponent<HoldCarry>();
    auto child = [&w](Transform& parent, const char* name) {
      GameObject& go = w.CreateObject(name);
      go.transform().SetParent(&parent, false);
      return &go.transform();
    };
    carry = child(*holder, "CarryPoint");
    Transform* ownBody = child(*holder, "Body");
    ownPose = child(*ownBody, "Pose");
    // Named otherwise: not a body, though it has a pose.
    fistPose = child(*child(*holder, "Fist"), "Pose");
    otherRobot = &w.CreateObject("Other").transform();
    heldBody = child(*otherRobot, "Body");
    heldPose = child(*heldBody, "Pose");
    heldPose->localPosition = {0.5f, 0.0f, 0.25f};
    hc.Carry = carry;
    hc.OwnBody = ownBody;
  });
  const Quat lifted = Quat::Euler(-90, 0, 0);
  carry->localPosition = {0, 1.5f, 0};
  carry->localRotation = lifted;
  w.RunFrames(1);
  for (const Transform* t : {ownPose, heldPose, fistPose}) {
    EXPECT_EQ(t->localPosition.y, 0.0f);
    EXPECT_EQ(t->localRotation.value(), Quat{});
  }

  heldBody->SetParent(holder, false);  // the hold takes the body
  w.RunFrames(1);
  EXPECT_EQ(heldPose->localPosition.value(), (Vec3{0.5f, 1.5f, 0.25f}));  // only the height
  EXPECT_EQ(heldPose->localRotation.value(), lifted);
  EXPECT_EQ(ownPose->localPosition.y, 0.0f);
  EXPECT_EQ(fistPose->localPosition.y, 0.0f);
  carry->localPosition = {0, 0.75f, 0};
  w.RunFrames(1);
  EXPECT_EQ(heldPose->localPosition.y, 0.75f);

  heldBody->SetParent(otherRobot, false);  // released
  carry->localPosition = {0, 2.0f, 0};
  carry->localRotation = Quat{};
  w.RunFrames(1);
  EXPECT_EQ(heldPose->localPosition.y, 0.75f);
  EXPECT_EQ(heldPose->localRotation.value(), lifted);
}

}  // namespace
}  // namespace krl::scenes
