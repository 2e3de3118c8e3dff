#pragma once
// The persistent objects of the start-up (record, consent, bindings, loading and logo screens):
// the first instance keeps its object across scene loads and is held in its static handle; a
// later one destroys its own object and changes nothing else.
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace krl {

// False for a duplicate (whose object is now being destroyed).
template <class T>
bool KeepFirst(T& self, Ref<T>& slot) {
  if (!slot) {
    self.world().DontDestroyOnLoad(self.gameObject());
    slot = &self;
    return true;
  }
  if (slot.get() == &self) return true;
  self.world().Destroy(self.gameObject());
  return false;
}

}  // namespace krl
