#pragma once
// A behaviour attached to an object. Hooks run only while the component is enabled and its object
// is active in the hierarchy.
#include <string>
#include <string_view>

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

 private:
  friend class World;
  friend class GameObject;
  GameObject* go_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
};

}  // namespace krl
