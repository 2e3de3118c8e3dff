/*
 * Links a component to its object and, through that object, to the world that does the scheduling.
 * Identity reads come from the owning GameObject, while routines and timed calls are handed to
 * World with this component as their owner. The accessors and scheduling calls dereference go_,
 * which GameObject::Attach sets only after construction, so a constructor can't use them.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace krl {

Component::~Component() = default;

Transform& Component::transform() const { return go_->transform(); }
World& Component::world() const { return go_->world(); }
const std::string& Component::name() const { return go_->name; }
const std::string& Component::tag() const { return go_->tag; }
bool Component::CompareTag(std::string_view t) const { return go_->tag == t; }

void Component::SetEnabled(bool e) {
  // Returning early means the world hears only of real changes.
  if (enabled_ == e) return;
  enabled_ = e;
  // Before attachment there is no world to tell; the flag is just kept.
  if (go_) go_->world().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && go_ && go_->activeInHierarchy(); }

bool Component::CallOp(std::string_view op, const OpArg& arg) {
  if (const OpTable* t = Ops())
    if (const OpEntry* e = t->Find(op)) {
      // The operation's name goes along because a routine operation is started under it.
      e->fn(*this, arg, op);
      return true;
    }
  return false;
}

void Component::StartRoutine(Routine r, std::string_view name) {
  world().StartRoutine(*this, std::move(r), name);
}

bool Component::StartRoutine(std::string_view name, const OpArg& arg) { return CallOp(name, arg); }

void Component::StopRoutines(std::string_view name) { world().StopRoutines(*this, name, false); }
void Component::StopAllRoutines() { world().StopRoutines(*this, {}, true); }
int Component::RunningRoutines(std::string_view name) const {
  return world().RunningRoutines(*this, name);
}

void Component::Invoke(std::string_view op, float delay) {
  world().AddInvoke(*this, op, delay, 0.0f, false);
}
void Component::InvokeRepeating(std::string_view op, float delay, float rate) {
  world().AddInvoke(*this, op, delay, rate, true);
}
void Component::CancelInvoke(std::string_view op) { world().CancelInvoke(*this, op, false); }
void Component::CancelInvoke() { world().CancelInvoke(*this, {}, true); }
bool Component::IsInvoking(std::string_view op) const {
  return world().IsInvoking(*this, op, false);
}
bool Component::IsInvoking() const { return world().IsInvoking(*this, {}, true); }

namespace detail {
// Ops.h only forward declares Component, so its thunks start routines through this free function.
void StartRoutineByOp(Component& c, Routine&& r, std::string_view name) {
  c.StartRoutine(std::move(r), name);
}
}  // namespace detail

}  // namespace krl
