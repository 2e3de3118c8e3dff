#pragma once
// Work handed to the main thread: service answers and permission results run here, on a later
// frame, never inside the call that asked for them.
#include <functional>
#include <vector>

namespace krl {

class MainThreadQueue {
 public:
  // Runs `fn` when Pump() has been called `frames` more times (at least 1).
  void Post(std::function<void()> fn, int frames = 1);
  // Called once a frame by the engine; runs what is due, in the order posted.
  void Pump();
  bool Empty() const { return items_.empty(); }
  size_t Pending() const { return items_.size(); }
  void Clear() { items_.clear(); }

  static MainThreadQueue& Get();

 private:
  struct Item {
    long due;
    std::function<void()> fn;
  };
  long pumps_ = 0;
  std::vector<Item> items_;
};

}  // namespace krl
