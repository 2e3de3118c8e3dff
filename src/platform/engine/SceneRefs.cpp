#include "platform/engine/SceneRefs.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace krl {

const RefEntry* RefTable::FindRef(std::string_view field) const {
  for (const RefTable* t = this; t; t = t->base)
    for (size_t i = 0; i < t->count; ++i) {
      const RefEntry& e = t->entries[i];
      if ((e.kind == RefEntry::Kind::Ref || e.kind == RefEntry::Kind::Find) && e.field == field)
        return &e;
    }
  return nullptr;
}

std::string ReadableTypeName(const char* mangled) {
  // Scene loads ask for the same few dozen types thousands of times, and demangling is slow. A
  // type's name never changes: each is worked out once (per thread, which needs no lock).
  thread_local std::unordered_map<const char*, std::string> known;
  if (auto it = known.find(mangled); it != known.end()) return it->second;
  std::string& out = known[mangled];
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  const auto colons = name.rfind("::");
  out = colons == std::string::npos ? name : name.substr(colons + 2);
  return out;
}

void LogUnsetReference(const Component& owner, std::string_view field) {
  owner.world().LogUnsetReference(owner.gameObject(), field);
}

namespace refs {

const GameObject* ObjectOf(const GameObject* go) { return go; }
const GameObject* ObjectOf(const Transform* t) { return t ? &t->gameObject() : nullptr; }
const GameObject* ObjectOf(const Component* c) { return c ? &c->gameObject() : nullptr; }
Transform* TransformOf(GameObject& go) { return &go.transform(); }

Component* FirstComponent(const GameObject& go, bool (*is)(const Component*)) {
  for (const auto& c : go.components())
    if (is(c.get())) return c.get();
  return nullptr;
}

}  // namespace refs
}  // namespace krl
