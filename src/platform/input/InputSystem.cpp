/*
 * Gathers queued device changes and turns them into input that stays fixed for a whole frame. Keys
 * wait as flip counts and touches in one queue per finger, because each may change only once a
 * frame and the rest must carry over; other events share one list that is emptied every frame.
 * BeginFrame polls the source, ages the fingers, takes what is due through TakeEvents, then
 * derives the key edges, the touch list and the axes. The getters read only that result, so the
 * order of those steps decides what a frame shows.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/RuntimeContext.h"

namespace krl {
namespace {

// The axes, and the keys that drive them besides the controller stick.
struct AxisKeys {
  std::string_view name;
  KeyCode negative;
  KeyCode positive;
};

constexpr std::array<AxisKeys, kInputAxisCount> kAxes = {{
    {"Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow},
    {"Vertical", KeyCode::DownArrow, KeyCode::UpArrow},
}};

// Built from kAxes so that the names keep its order, which also indexes stick_ and axes_. A
// further axis needs its entry here too: a shorter list still compiles and leaves an empty name.
constexpr std::array<std::string_view, kInputAxisCount> kAxisNames = {kAxes[0].name, kAxes[1].name};

std::optional<int> AxisIndex(std::string_view name) {
  for (std::size_t i = 0; i < kAxes.size(); ++i) {
    if (kAxes[i].name == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

static_assert(kKeyCodeCount <= 0x10000, "key indexes are kept in 16 bits");

bool ValidKey(KeyCode key) { return KeyIndex(key) < kKeyCodeCount && key != KeyCode::None; }

bool IsEnd(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

}  // namespace

std::span<const std::string_view> InputAxisNames() { return kAxisNames; }
bool IsInputAxis(std::string_view name) { return AxisIndex(name).has_value(); }

// The game asks for the input a dozen times a frame: kept, not looked up each time.
InputSystem& InputSystem::Get() { return RuntimeContext::CurrentPart<InputSystem>(); }

// Assigning a fresh object also drops the source and the keyboard reference and restarts the frame
// count and the touch order at 0.
void InputSystem::Reset() { *this = InputSystem(); }

// --- device side -------------------------------------------------------------------------------

void InputSystem::QueueKey(KeyCode key, bool down) {
  if (!ValidKey(key)) return;
  const std::size_t k = KeyIndex(key);
  // Compared with the state after all waiting flips, not with device_. For a key that is up,
  // press, release, press queues three flips, shown over three frames; press, press queues one.
  if (keyQueued_.test(k) == down) return;  // it would change nothing when its turn comes
  keyQueued_.set(k, down);
  // A key is listed only when its count leaves 0, so it is never listed twice. TakeKeys relies on
  // this to flip it once a frame, and the list stays within its reserved room.
  if (keyFlips_[k]++ == 0) flipping_.push_back(static_cast<std::uint16_t>(k));
}

void InputSystem::PressKey(KeyCode key) { QueueKey(key, true); }

void InputSystem::ReleaseKey(KeyCode key) { QueueKey(key, false); }

// For a key already held the press is dropped, so only the release shows.
void InputSystem::TapKey(KeyCode key) {
  PressKey(key);
  ReleaseKey(key);
}

bool InputSystem::SetAxis(std::string_view axis, float value) {
  std::optional<int> i = AxisIndex(axis);
  if (!i) return false;
  // NaN is tested first because its comparisons are all false and clamp would pass it through.
  float v = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
  Event e;
  e.kind = EventKind::Axis;
  e.axis = *i;
  e.value = v;
  pending_.push_back(std::move(e));
  return true;
}

void InputSystem::TouchEvent(int fingerId, TouchPhase phase, ScreenPoint position) {
  if (fingerId < 0 || fingerId >= kMaxFingers) return;
  touchesQueued_ = true;
  fingerQueues_[static_cast<std::size_t>(fingerId)].changes.push_back(
      {.phase = phase, .position = position, .order = touchOrder_++});
}

// Both changes join one finger's queue, so TakeTouches shows the began and leaves the ended for
// the next frame. A second tap before then gets another id, as the first id's queue is not empty.
std::optional<int> InputSystem::TapTouch(ScreenPoint position) {
  int id = FreeFingerId();
  if (id < 0) return std::nullopt;
  TouchEvent(id, TouchPhase::Began, position);
  TouchEvent(id, TouchPhase::Ended, position);
  return id;
}

// A finger that has ended stays in fingers_ until the next BeginFrame erases it, which happens
// after Poll, so a source polled in that frame still finds its id in use.
int InputSystem::FreeFingerId() const {
  std::bitset<kMaxFingers> used;
  for (const Finger& f : fingers_) used.set(static_cast<std::size_t>(f.id));
  for (std::size_t f = 0; f < fingerQueues_.size(); ++f) {
    if (!fingerQueues_[f].empty()) used.set(f);
  }
  for (int id = 0; id < kMaxFingers; ++id) {
    if (!used.test(static_cast<std::size_t>(id))) return id;
  }
  return -1;
}

void InputSystem::MoveMouse(ScreenPoint position) {
  Event e;
  e.kind = EventKind::Mouse;
  e.position = position;
  pending_.push_back(std::move(e));
}

void InputSystem::TypeText(std::string_view text) {
  if (text.empty()) return;
  Event e;
  e.kind = EventKind::Text;
  e.text = std::string(text);
  pending_.push_back(std::move(e));
}

void InputSystem::FinishKeyboard() {
  Event e;
  e.kind = EventKind::KeyboardDone;
  pending_.push_back(std::move(e));
}
void InputSystem::CancelKeyboard() {
  Event e;
  e.kind = EventKind::KeyboardCancel;
  pending_.push_back(std::move(e));
}

// --- the frame ---------------------------------------------------------------------------------

void InputSystem::BeginFrame(double realTimeSeconds) {
  ++frame_;
  realTime_ = realTimeSeconds;
  // Polled before anything is taken, so what the source queues now can already show in this frame.
  if (source_) source_->Poll(realTimeSeconds, *this);

  // Last frame's ended touches are gone; the rest stay put unless an event says otherwise.
  std::erase_if(fingers_, [](const Finger& f) { return IsEnd(f.phase); });
  // Saving the position before any change lets the delta span all merged moves: from x 10, moves
  // to 15 and 22 give 12. ApplyTouch overwrites the Stationary phase where something happens.
  for (Finger& f : fingers_) {
    f.phase = TouchPhase::Stationary;
    f.frameStart = f.position;
  }
  inputString_.clear();

  // Most frames no key flips and no event waits: the keys held stay as they were, nothing is
  // pressed or released, and the axes read what they read.
  const bool flips = !flipping_.empty();
  // Both flags are read before TakeEvents, which empties pending_ and may empty flipping_; read
  // later, a key's last flip would be missed.
  const bool events = !pending_.empty();
  TakeEvents();

  if (flips) {
    // The any-controller bits go into this copy, never into device_. Letting go of button 2 on one
    // controller therefore leaves JoystickButton2 held while another controller still holds its
    // own.
    KeySet held = device_;
    // A numbered controller's button is also the any-controller button. The numbered
    // controllers' buttons follow the any-controller ones, controller by controller.
    if (numberedDown_ > 0) {
      // The remainder drops the controller and keeps the button: Joystick3Button2 lies two blocks
      // and 2 past the first numbered code, so it maps to any + 2.
      constexpr std::size_t any = KeyIndex(KeyCode::JoystickButton0);
      for (std::size_t k = kFirstNumbered; k < kKeyCodeCount; ++k)
        if (held.test(k)) held.set(any + (k - kFirstNumbered) % kJoystickButtons);
    }
    // Both edges need the previous held_, so it is replaced last. A second controller pressing a
    // button that the first already holds gives no new down for the any-controller code.
    down_ = held & ~held_;
    up_ = held_ & ~held;
    held_ = held;
    edges_ = true;
  } else if (edges_) {
    // The first frame without flips clears the old edges; later quiet frames skip even that.
    down_.reset();
    up_.reset();
    edges_ = false;
  }

  touches_.clear();
  touches_.reserve(fingers_.size());
  for (const Finger& f : fingers_) {
    touches_.push_back({.fingerId = f.id,
                        .position = f.position,
                        .deltaPosition = f.position - f.frameStart,
                        .phase = f.phase});
  }
  // Runs after held_ is updated, otherwise an arrow key would move its axis a frame late.
  if (flips || events) ComputeAxes();
}

void InputSystem::TakeKeys() {
  for (std::size_t i = 0; i < flipping_.size();) {
    const std::size_t k = flipping_[i];
    device_.flip(k);
    // Tested after the flip, so it counts the new state: 1 more for a press, 1 fewer for a
    // release.
    if (k >= kFirstNumbered) numberedDown_ += device_.test(k) ? 1 : -1;
    if (--keyFlips_[k] == 0) {
      // The last key fills the gap and i stays put, because that key has not had its flip this
      // frame.
      flipping_[i] = flipping_.back();
      flipping_.pop_back();
    } else {
      ++i;
    }
  }
}

void InputSystem::TakeTouches() {
  if (!touchesQueued_) return;  // most frames: no finger has a change waiting
  touchesQueued_ = false;
  // New fingers are appended from this index on, so the sort below leaves the older ones in place.
  // It is needed because queues are visited by id: finger 5 may have gone down before finger 2.
  const std::size_t before = fingers_.size();
  for (std::size_t f = 0; f < fingerQueues_.size(); ++f) {
    FingerQueue& q = fingerQueues_[f];
    const int id = static_cast<int>(f);
    bool changed = false;
    while (!q.empty()) {
      const TouchChange& c = q.changes[q.next];
      // After its one change of the frame a finger takes only further moves (merged into one).
      if (changed) {
        // Began, moved, moved, ended takes three frames: the began alone, both moves merged, then
        // the ended. A move right after a began waits, as the finger's phase is then Began.
        const Finger* finger = FindFinger(id);
        const bool mergesMove =
            c.phase == TouchPhase::Moved && finger != nullptr && finger->phase == TouchPhase::Moved;
        if (!mergesMove) break;
      }
      // A change that does nothing, such as an end for a finger not down, is consumed without
      // using up the finger's turn, so the next one is tried in the same frame.
      if (ApplyTouch(id, c)) changed = true;
      ++q.next;
    }
    if (q.empty()) {
      q.changes.clear();
      q.next = 0;
      continue;
    }
    touchesQueued_ = true;  // the rest waits for later frames
    // Keeps a queue that never empties from growing with changes already taken. With more than
    // half taken, fewer entries move than are removed: 65 taken of 129 moves 64.
    if (q.next > 64 && q.next * 2 > q.changes.size()) {
      q.changes.erase(q.changes.begin(), q.changes.begin() + static_cast<std::ptrdiff_t>(q.next));
      q.next = 0;
    }
  }
  // Fingers that went down this frame are listed in the order their changes were queued.
  std::sort(fingers_.begin() + static_cast<std::ptrdiff_t>(before), fingers_.end(),
            [](const Finger& a, const Finger& b) { return a.order < b.order; });
}

// Unlike keys and fingers, these events never wait: of two values for one axis in a frame, the
// last wins.
void InputSystem::TakeEvents() {
  TakeKeys();
  TakeTouches();
  for (Event& e : pending_) {
    switch (e.kind) {
      case EventKind::Axis:
        stick_[static_cast<std::size_t>(e.axis)] = e.value;
        break;
      case EventKind::Mouse:
        mouse_ = e.position;
        break;
      case EventKind::Text:
        // Checked at each text's turn, so a done or cancel queued ahead of it has already been
        // passed to the keyboard.
        if (keyboard_ && keyboard_->active()) {
          keyboard_->Receive(e.text);
        } else {
          inputString_ += e.text;
        }
        break;
      case EventKind::KeyboardDone:
        if (keyboard_) keyboard_->Finish();
        break;
      case EventKind::KeyboardCancel:
        if (keyboard_) keyboard_->Cancel();
        break;
    }
  }
  pending_.clear();  // keeps its buffer from frame to frame
}

// The pointer lasts only until fingers_ grows or is erased from, so look the finger up again after
// ApplyTouch.
InputSystem::Finger* InputSystem::FindFinger(int id) {
  auto it =
      std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
  return it == fingers_.end() ? nullptr : &*it;
}

bool InputSystem::ApplyTouch(int finger, const TouchChange& e) {
  Finger* f = FindFinger(finger);
  if (f == nullptr) {
    if (IsEnd(e.phase)) return false;  // lifting a finger that is not down
    // Whatever phase arrived, the finger starts as Began, and frameStart equals its position so
    // that the first delta is zero.
    fingers_.push_back({.id = finger,
                        .position = e.position,
                        .frameStart = e.position,
                        .phase = TouchPhase::Began,
                        .order = e.order});
    return true;
  }
  switch (e.phase) {
    case TouchPhase::Stationary:
      return false;
    case TouchPhase::Began:
    case TouchPhase::Moved:
      f->position = e.position;
      f->phase = TouchPhase::Moved;
      return true;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      // The lifting point is stored as well, so the final touch's delta includes the last stretch.
      f->position = e.position;
      f->phase = e.phase;
      return true;
  }
  return false;
}

void InputSystem::ComputeAxes() {
  for (std::size_t i = 0; i < kAxes.size(); ++i) {
    float keys = 0;
    if (held_.test(KeyIndex(kAxes[i].negative))) keys -= 1;
    if (held_.test(KeyIndex(kAxes[i].positive))) keys += 1;
    float stick = stick_[i];
    // A tie goes to the stick: at 1 with the left arrow held, the axis reads 1. At 0.5 the arrow
    // wins with -1, and with both arrows held they cancel and the stick's 0.5 stands.
    axes_[i] = std::fabs(keys) > std::fabs(stick) ? keys : stick;
  }
}

// --- what the game reads -----------------------------------------------------------------------

bool InputSystem::GetKey(KeyCode key) const {
  // The range check comes first because bitset's test throws on an index past its end; the down
  // and up getters do the same.
  return KeyIndex(key) < kKeyCodeCount && held_.test(KeyIndex(key));
}
bool InputSystem::GetKeyDown(KeyCode key) const {
  return KeyIndex(key) < kKeyCodeCount && down_.test(KeyIndex(key));
}
bool InputSystem::GetKeyUp(KeyCode key) const {
  return KeyIndex(key) < kKeyCodeCount && up_.test(KeyIndex(key));
}

float InputSystem::GetAxis(std::string_view axis) const {
  std::optional<int> i = AxisIndex(axis);
  return i ? axes_[static_cast<std::size_t>(*i)] : 0.0f;
}

Touch InputSystem::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) {
    Touch none;
    none.phase = TouchPhase::Canceled;
    return none;
  }
  return touches_[static_cast<std::size_t>(index)];
}

bool InputSystem::GetMouseButton(int button) const {
  // A number without a key gives an empty optional, which reads as not held.
  std::optional<KeyCode> k = MouseButtonKey(button);
  return k && GetKey(*k);
}
bool InputSystem::GetMouseButtonDown(int button) const {
  std::optional<KeyCode> k = MouseButtonKey(button);
  return k && GetKeyDown(*k);
}
bool InputSystem::GetMouseButtonUp(int button) const {
  std::optional<KeyCode> k = MouseButtonKey(button);
  return k && GetKeyUp(*k);
}

std::shared_ptr<TouchScreenKeyboard> InputSystem::OpenKeyboard(std::string_view text,
                                                               TouchScreenKeyboardType type,
                                                               bool multiline, bool secure,
                                                               std::string_view textPlaceholder,
                                                               int characterLimit) {
  // A caller may still own the previous keyboard, so it is marked inactive before being replaced;
  // later text, done and cancel events reach only the new one.
  if (keyboard_) keyboard_->set_active(false);  // the focus moves to the new one
  keyboard_ = std::make_shared<TouchScreenKeyboard>(text, type, multiline, secure, textPlaceholder,
                                                    characterLimit);
  return keyboard_;
}

}  // namespace krl
