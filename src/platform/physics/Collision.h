#pragma once
// What a collision callback learns about the other side of a contact.
namespace krl {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
  Collider* collider = nullptr;  // the other collider
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  Rigidbody* rigidbody = nullptr;  // the other collider's attached body, if any
};

}  // namespace krl
