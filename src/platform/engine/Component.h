#pragma once
// A behaviour attached to an object. Hooks run only while the component is enabled and its object
// is active in the hierarchy.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/Object.h"
#include "platform/engine/Ops.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneRefs.h"

namespace krl {

class GameObject;
class Transform;
class Collider;
class World;
struct Collision;

// The per-frame and contact hooks, as bits. The frame loop and the contact system call a hook
// only on components whose class has its own code for it.
namespace Hooks {
constexpr uint16_t FixedUpdate = 1 << 0;
constexpr uint16_t Update = 1 << 1;
constexpr uint16_t LateUpdate = 1 << 2;
constexpr uint16_t TriggerEnter = 1 << 3;
constexpr uint16_t TriggerStay = 1 << 4;
constexpr uint16_t TriggerExit = 1 << 5;
constexpr uint16_t CollisionEnter = 1 << 6;
constexpr uint16_t CollisionExit = 1 << 7;
constexpr uint16_t All = 0xff;
}  // namespace Hooks

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *go_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}
  virtual void OnCollisionExit(Collision&) {}

  // Whether its class has its own code for any of `hooks`.
  bool HasHook(uint16_t hooks) const { return (hooks_ & hooks) != 0; }

  // The operations clip events, invokes and messages may call by name.
  virtual const OpTable* Ops() const { return nullptr; }
  // The scene references, looked-up objects and played clips the class declares (KRL_REFS).
  virtual const RefTable* Refs() const { return nullptr; }
  static const RefTable* DeclaredRefs() { return nullptr; }
  // Calls the named operation on this component; false when it has none of that name.
  bool CallOp(std::string_view op, const OpArg& arg = {});

  // Routines: run at once up to their first wait. Started again, a name runs beside the first.
  void StartRoutine(Routine r, std::string_view name = {});
  // Starts the routine operation of that name; false when there is none.
  bool StartRoutine(std::string_view name, const OpArg& arg = {});
  void StopRoutines(std::string_view name);
  void StopAllRoutines();
  int RunningRoutines(std::string_view name = {}) const;

  // Game time; cancelled when the component is destroyed.
  void Invoke(std::string_view op, float delay);
  void InvokeRepeating(std::string_view op, float delay, float rate);
  void CancelInvoke(std::string_view op);
  void CancelInvoke();
  bool IsInvoking(std::string_view op) const;
  bool IsInvoking() const;

 protected:
  // For a component that sets what its object looks like (a look's switch, a screen's texts):
  // switched on during a frame, its Start runs before that frame is drawn, not at the next frame's
  // start, so that the first picture of it is already set. Call from the constructor.
  void StartBeforeDrawn() { startsBeforeDrawn_ = true; }

 private:
  friend class World;
  friend class GameObject;
  GameObject* go_ = nullptr;
  uint16_t hooks_ = Hooks::All;  // set from the class when it is added to an object
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool startsBeforeDrawn_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
};

namespace detail {
template <class F>
using ComponentMember = F Component::*;

// The hooks class T overrides. One it declares out of reach (private) counts as overridden.
template <class T>
constexpr uint16_t HooksOf() {
  uint16_t h = 0;
#define KRL_HOOK_BIT(fn, type, bit)                                                              \
  if constexpr (!requires { requires std::is_same_v<decltype(&T::fn), ComponentMember<type>>; }) \
    h |= bit;
  KRL_HOOK_BIT(FixedUpdate, void(), Hooks::FixedUpdate)
  KRL_HOOK_BIT(Update, void(), Hooks::Update)
  KRL_HOOK_BIT(LateUpdate, void(), Hooks::LateUpdate)
  KRL_HOOK_BIT(OnTriggerEnter, void(Collider&), Hooks::TriggerEnter)
  KRL_HOOK_BIT(OnTriggerStay, void(Collider&), Hooks::TriggerStay)
  KRL_HOOK_BIT(OnTriggerExit, void(Collider&), Hooks::TriggerExit)
  KRL_HOOK_BIT(OnCollisionEnter, void(Collision&), Hooks::CollisionEnter)
  KRL_HOOK_BIT(OnCollisionExit, void(Collision&), Hooks::CollisionExit)
#undef KRL_HOOK_BIT
  return h;
}
}  // namespace detail

}  // namespace krl
