#include "scenes/ArenaAi.h"

#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace krl::scenes {

void AddDefenceAndAiEvents(AnimationClip& c) {
  const std::string_view n = c.name;
  const float L = c.length;
  if (n == "Defence") {
    // Once a cycle the block asks whether to drop: a held block in range stays up.
    c.AddEvent(0.9f * L, "DefenceToIdle");
  } else if (n == "DefenceHit") {
    // A blocked punch rocks the robot back into its block.
    c.AddEvent(L, "Transition", "Defence");
  } else if (n == "GetUp" || n == "GetUp1") {
    // Back on its feet, the computer comes at the player again.
    c.AddEvent(L, "GetCloser");
  } else if (n == "RightPunchIII" || n == "RightPunchIII 1") {
    // Reeling from a finisher, the computer backs off and wanders before its next approach.
    c.AddEvent(L, "VanderTrue");
  }
}

std::vector<Ref<Transform>> BuildAiPoints(World& w, GameObject& parent) {
  std::vector<Ref<Transform>> points;
  // Inside the ring's walls (at 5) and clear of the start markers (at x = 2, z = 0).
  for (Vec3 p : {Vec3{2, 0, 2}, Vec3{-2, 0, 2}, Vec3{2, 0, -2}, Vec3{-2, 0, -2}}) {
    GameObject& go = w.CreateObject("AiPoint", &parent.transform());
    go.transform().localPosition = p;
    go.tag = "AiPos";
    SphereCollider& s = go.AddComponent<SphereCollider>();
    s.radius = 0.3f;
    s.center = {0.0f, 1.0f, 0.0f};  // at the height of a robot's body
    s.isTrigger = true;
    points.emplace_back(&go.transform());
  }
  return points;
}

}  // namespace krl::scenes
