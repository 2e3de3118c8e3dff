#pragma once
#include <atomic>
#include <cstdint>

namespace krl {

// A setting that decides a contact's kind (a collider's isTrigger, a body's isKinematic): reads as
// a bool. Every write moves one count shared by all of them, so that a contact step that finds the
// count where it left it knows no such setting changed without reading each one.
class ContactFlag {
 public:
  ContactFlag(bool v = false) : v_(v) {}  // NOLINT: reads and writes as a plain bool
  ContactFlag(const ContactFlag&) = default;
  ContactFlag& operator=(bool v) {
    v_ = v;
    writes_.fetch_add(1, std::memory_order_relaxed);
    return *this;
  }
  ContactFlag& operator=(const ContactFlag& o) { return *this = o.v_; }
  operator bool() const { return v_; }  // NOLINT
  // Writes to any flag so far.
  static uint64_t writes() { return writes_.load(std::memory_order_relaxed); }

 private:
  bool v_;
  static inline std::atomic<uint64_t> writes_{0};
};

}  // namespace krl
