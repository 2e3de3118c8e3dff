#include "platform/engine/GameObject.h"

#include "platform/engine/World.h"

namespace krl {

GameObject::GameObject(World& w, std::string n)
    : name(std::move(n)), world_(&w), transform_(*this) {}

GameObject::~GameObject() {
  // Components first, while the object and its world are still whole.
  while (!components_.empty()) components_.pop_back();
}

void GameObject::SetActive(bool a) {
  if (activeSelf_ == a) return;
  activeSelf_ = a;
  world_->OnActiveChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->go_ = this;
  hooks_ |= c->hooks_;
  Component& ref = *c;
  components_.push_back(std::move(c));
  world_->OnComponentAdded(ref);
}

void GameObject::RefreshHooks() {
  hooks_ = 0;
  for (auto& c : components_) hooks_ |= c->hooks_;
}

int GameObject::SendMessage(std::string_view op, const OpArg& arg) {
  int n = 0;
  // An operation may add components, or destroy this object at once (a scene loaded now).
  Ref<GameObject> self(this);
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (const OpTable* t = c->Ops())
      if (const OpEntry* e = t->Find(op)) {
        e->fn(*c, arg, op);
        ++n;
        if (!self) return n;
      }
  }
  if (n == 0) world_->LogMissingOp(*this, op);
  return n;
}

}  // namespace krl
