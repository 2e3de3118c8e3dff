#pragma once
// The base of everything a scene holds, and the weak handle every reference between them uses.
#include <cstdint>
#include <memory>

namespace krl {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  uint64_t instanceId() const { return id_; }

 private:
  template <class T>
  friend class Ref;
  std::shared_ptr<Object*> life_;
  uint64_t id_;
};

// A weak handle: reads empty once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  Ref(T& p) { Reset(&p); }
  template <class U>
  Ref(const Ref<U>& o) {
    Reset(o.get());
  }
  void Reset(T* p = nullptr) {
    p_ = p;
    if (p) {
      w_ = static_cast<const Object*>(p)->life_;
    } else {
      w_.reset();
    }
  }
  T* get() const { return p_ && !w_.expired() ? p_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  T* p_ = nullptr;
  std::weak_ptr<Object*> w_;
};

}  // namespace krl
