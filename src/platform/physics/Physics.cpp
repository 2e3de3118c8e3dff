/*
 * Hands ray casts to the current world's PhysicsSystem and ignore calls to that of the first
 * collider's world; with no such system, queries answer false and ignoring does nothing.
 */
#include "platform/physics/Physics.h"

#include <limits>

#include "platform/engine/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace krl {

namespace {
PhysicsSystem* Current() {
  World* w = World::CurrentOrNull();
  return w ? w->GetSystem<PhysicsSystem>() : nullptr;
}
}  // namespace

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
  PhysicsSystem* s = Current();
  // On false, hit keeps whatever it held before.
  return s && s->Raycast(ray, maxDistance, hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit) {
  return Raycast(ray, std::numeric_limits<float>::infinity(), hit);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  // Only a's world is consulted, so b must belong to it too.
  if (auto* s = a.world().GetSystem<PhysicsSystem>()) s->IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
  auto* s = a.world().GetSystem<PhysicsSystem>();
  return s && s->GetIgnoreCollision(a, b);
}

}  // namespace krl
