#pragma once
// The input of one frame, and the device side that sources feed.
//
// Two halves:
// - The device side (PressKey, TouchEvent, SetAxis, TypeText, ...) queues what happened. Nothing
//   queued is visible until the next BeginFrame.
// - BeginFrame(realTime), called by the engine once per frame before any game code, first lets the
//   source (a script) queue what is due by that time, then takes the queue into the frame's
//   state. That state (GetKey, GetKeyDown, touches, ...) then holds for the whole frame, fixed
//   steps included.
//
// Frame rules:
// - A key or a finger changes at most once per frame: a release queued after a press of the same
//   key in the same frame waits for the next frame (so a press is always held for at least one
//   frame and never lost), and so do a finger's events after its began, ended or canceled.
//   Several moves of one finger in a frame merge into one.
// - Down / up: held now and not in the previous frame / the other way round.
// - Pressing a numbered controller's button (Joystick3Button2) also holds the any-controller
//   code (JoystickButton2).
// - Axes "Horizontal" and "Vertical" lie in [-1, 1] and are exactly 0 at rest. Each is the
//   controller stick value a source set, or the arrow keys (left/down -1, right/up +1, both 0),
//   whichever is further from 0. There is no smoothing: GetAxis and GetAxisRaw give the same value.
// - Touches are listed in the order their fingers went down. A finger that does nothing in a frame
//   is Stationary with no delta. An Ended or Canceled touch is listed in that one frame only.
//   Finger ids run from 0 to kMaxFingers - 1; a moved or stationary event for a finger that is
//   not down begins it, a began for a finger that is down moves it, and an end for a finger that
//   is not down is dropped.
// - Mouse buttons are the keys Mouse0..Mouse6. The mouse position is the last one queued.
// - Typed characters go to the open on-screen keyboard when one is active, otherwise into
//   inputString ('\b' for a backspace) for that one frame.
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/input/Screen.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchScreenKeyboard.h"

namespace krl {

class InputSystem;

// Something that produces input over real time: a script, the window's devices, or both mixed.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Called at the start of every frame: queue, through the device side of `input`, everything
  // that happened up to this real time.
  virtual void Poll(double realTime, InputSystem& input) = 0;
};

inline constexpr int kMaxFingers = 32;
inline constexpr std::size_t kInputAxisCount = 2;

// The axes the game reads, in their table order.
std::span<const std::string_view> InputAxisNames();
bool IsInputAxis(std::string_view name);

class InputSystem {
 public:
  // Room for every key to wait at once, so that pressing keys in play allocates nothing.
  // Room for a busy frame's events, so that frames do not allocate once a session is under way.
  InputSystem() {
    flipping_.reserve(kKeyCodeCount);
    pending_.reserve(32);
  }

  // The one input of the process, which the `Input` facade reads.
  static InputSystem& Get();

  // Everything up, no touches, no axis, no text, no keyboard, no source, keyboard supported.
  void Reset();
  void SetSource(std::shared_ptr<InputSource> source) { source_ = std::move(source); }
  InputSource* source() const { return source_.get(); }

  // --- the frame -------------------------------------------------------------------------------
  void BeginFrame(double realTimeSeconds);
  long frameCount() const { return frame_; }
  double realTime() const { return realTime_; }

  // --- device side: seen from the next BeginFrame ----------------------------------------------
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  // Down in the next frame, up in the one after.
  void TapKey(KeyCode key);
  // Clamped to [-1, 1]; NaN reads 0. False (and nothing queued) for an axis not in the table.
  bool SetAxis(std::string_view axis, float value);
  // Ignored for a finger id outside [0, kMaxFingers).
  void TouchEvent(int fingerId, TouchPhase phase, ScreenPoint position);
  // A began and then an ended touch at one point with the lowest free finger id; nothing when
  // every finger is in use. Returns the finger id.
  std::optional<int> TapTouch(ScreenPoint position);
  // The lowest finger id neither down nor waiting in the queue; -1 when there is none.
  int FreeFingerId() const;
  void MoveMouse(ScreenPoint position);
  void TypeText(std::string_view text);
  void FinishKeyboard();  // the open keyboard reports done
  void CancelKeyboard();  // the open keyboard is dismissed
  void SetKeyboardSupported(bool supported) { keyboardSupported_ = supported; }

  // --- what the game reads ----------------------------------------------------------------------
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  bool anyKey() const { return held_.any(); }
  bool anyKeyDown() const { return down_.any(); }
  // 0 for an axis not in the table.
  float GetAxis(std::string_view axis) const;
  float GetAxisRaw(std::string_view axis) const { return GetAxis(axis); }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Outside [0, touchCount): a touch with finger id -1 in phase Canceled.
  Touch GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  ScreenPoint mousePosition() const { return mouse_; }
  const std::string& inputString() const { return inputString_; }

  // --- the on-screen keyboard -----------------------------------------------------------------
  std::shared_ptr<TouchScreenKeyboard> OpenKeyboard(std::string_view text,
                                                    TouchScreenKeyboardType type, bool multiline,
                                                    bool secure, std::string_view textPlaceholder,
                                                    int characterLimit);
  // The keyboard opened last, or none.
  const std::shared_ptr<TouchScreenKeyboard>& keyboard() const { return keyboard_; }
  bool keyboardSupported() const { return keyboardSupported_; }

 private:
  using KeySet = std::bitset<kKeyCodeCount>;
  // Queued events other than keys and fingers: all of them are taken at the next frame, in order.
  enum class EventKind { Axis, Mouse, Text, KeyboardDone, KeyboardCancel };
  struct Event {
    EventKind kind = EventKind::Text;
    ScreenPoint position;
    int axis = 0;
    float value = 0;
    std::string text;
  };
  struct TouchChange {
    TouchPhase phase = TouchPhase::Began;
    ScreenPoint position;
    std::uint64_t order = 0;  // when it was queued, over all fingers
  };
  // One finger's changes in the order queued; the front ones are taken first. The buffer is kept
  // once the queue empties.
  struct FingerQueue {
    std::vector<TouchChange> changes;
    std::size_t next = 0;
    bool empty() const { return next == changes.size(); }
  };
  struct Finger {
    int id = 0;
    ScreenPoint position;
    ScreenPoint frameStart;  // where it was at the start of this frame
    TouchPhase phase = TouchPhase::Began;
    std::uint64_t order = 0;  // of the change that put it down
  };

  void QueueKey(KeyCode key, bool down);
  void TakeKeys();
  void TakeTouches();
  void TakeEvents();
  // Applies one finger change; true when the finger changed phase (a transition for the frame).
  bool ApplyTouch(int finger, const TouchChange& c);
  Finger* FindFinger(int id);
  void ComputeAxes();

  std::shared_ptr<InputSource> source_;
  long frame_ = 0;
  double realTime_ = 0;
  std::vector<Event> pending_;
  // A key changes at most once a frame, and a change that changes nothing is dropped as it is
  // queued, so what waits for a key is only how many more times it flips: each frame costs the
  // keys that wait, not the changes queued.
  std::array<std::uint32_t, kKeyCodeCount> keyFlips_{};
  KeySet keyQueued_;                     // each key as it will be once its flips are taken
  std::vector<std::uint16_t> flipping_;  // the keys with flips waiting, in no order
  std::array<FingerQueue, kMaxFingers> fingerQueues_;
  std::uint64_t touchOrder_ = 0;
  bool touchesQueued_ = false;  // some finger's queue may hold changes

  KeySet device_;  // keys down on the device now
  // The numbered controllers' buttons, the last block of the codes, and how many are down.
  static constexpr std::size_t kFirstNumbered = KeyIndex(KeyCode::Joystick1Button0);
  static_assert(kFirstNumbered + kJoysticks * kJoystickButtons == kKeyCodeCount);
  int numberedDown_ = 0;
  KeySet held_;  // this frame
  KeySet down_;
  KeySet up_;
  bool edges_ = false;  // down_ or up_ may hold a key
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  std::array<float, kInputAxisCount> stick_{};  // controller stick per axis, as set
  std::array<float, kInputAxisCount> axes_{};   // this frame
  ScreenPoint mouse_;
  std::string inputString_;
  std::shared_ptr<TouchScreenKeyboard> keyboard_;
  bool keyboardSupported_ = true;
};

}  // namespace krl
