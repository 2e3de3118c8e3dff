#pragma once
// Timed waits as C++20 coroutines. A routine belongs to a component; the world resumes it when its
// wait is over. Awaitables: Seconds (game time), RealSeconds, NextFrame, NextFixedStep, Until.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace krl {

enum class WaitKind : uint8_t { None, Game, Real, Frame, Fixed, Until };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;  // Game / Real
  long frame = 0;    // frame or fixed-step count when the wait began
  std::function<bool()> pred;
};

namespace detail {
// Routine frames come from free lists of a few sizes, so that starting a routine in play costs no
// trip to the heap once frames of its size have been used before.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      detail::FreeRoutineFrame(frame, size);
    }
    WaitState wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  Handle h_;
};

namespace detail {
// Filled in by the world: the clocks the awaitables read when a wait begins.
double NowGame();
double NowReal();
long NowFrame();
long NowFixedSteps();
}  // namespace detail

struct Seconds {
  double t;
  explicit Seconds(double s) : t(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {WaitKind::Game, detail::NowGame() + t, detail::NowFrame(), {}};
  }
  void await_resume() const noexcept {}
};

struct RealSeconds {
  double t;
  explicit RealSeconds(double s) : t(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {WaitKind::Real, detail::NowReal() + t, detail::NowFrame(), {}};
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {WaitKind::Frame, 0, detail::NowFrame(), {}};
  }
  void await_resume() const noexcept {}
};

struct NextFixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {WaitKind::Fixed, 0, detail::NowFixedSteps(), {}};
  }
  void await_resume() const noexcept {}
};

// Tested once a frame, from the next frame on.
struct Until {
  std::function<bool()> pred;
  explicit Until(std::function<bool()> p) : pred(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = {WaitKind::Until, 0, detail::NowFrame(), std::move(pred)};
  }
  void await_resume() const noexcept {}
};

}  // namespace krl
