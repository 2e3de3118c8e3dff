#include "platform/display/WindowInput.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyFocusable.h"
#include "platform/media/Camera.h"
#include "platform/media/Rasterizer.h"
#include "platform/media/RenderImage.h"
#include "platform/media/Renderer.h"
#include "platform/media/Visual.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace krl::display {

namespace {

// The keyboard's rows, top first, in key widths of a tenth of the screen.
constexpr std::string_view kCharacterRows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL-"};
constexpr float kPanelShare = 0.40f;  // of the screen's height
constexpr int kRows = 5;

std::string Cased(std::string_view label, bool capitals) {
  std::string s(label);
  if (!capitals)
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

ScreenBox KeyboardPanel(int screenW, int screenH) {
  return {0, 0, static_cast<float>(screenW), static_cast<float>(screenH) * kPanelShare};
}

std::vector<KeyboardKey> KeyboardKeys(int screenW, int screenH, bool capitals) {
  const ScreenBox panel = KeyboardPanel(screenW, screenH);
  const float unit = static_cast<float>(screenW) / 10.0f;
  const float rowH = (panel.y1 - panel.y0) / kRows;
  std::vector<KeyboardKey> keys;
  auto add = [&](KeyboardKey::Kind kind, int row, float from, float width, std::string label) {
    const float top = panel.y1 - rowH * static_cast<float>(row);
    keys.push_back({kind, {from * unit, top - rowH, (from + width) * unit, top}, std::move(label)});
  };
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < 10; ++i)
      add(KeyboardKey::Kind::Character, r, static_cast<float>(i), 1,
          Cased(kCharacterRows[r].substr(static_cast<std::size_t>(i), 1), capitals));
  add(KeyboardKey::Kind::Shift, 3, 0, 1.5f, "Shift");
  constexpr std::string_view kLast = "ZXCVBNM";
  for (std::size_t i = 0; i < kLast.size(); ++i)
    add(KeyboardKey::Kind::Character, 3, 1.5f + static_cast<float>(i), 1,
        Cased(kLast.substr(i, 1), capitals));
  add(KeyboardKey::Kind::Backspace, 3, 8.5f, 1.5f, "Delete");
  add(KeyboardKey::Kind::Space, 4, 0, 7, "Space");
  add(KeyboardKey::Kind::Done, 4, 7, 3, "Done");
  return keys;
}

namespace {

// The button shows: a panel on its way out keeps its buttons a moment after its look has gone,
// and a focus there would frame nothing.
bool Drawn(const GameObject& button) {
  for (const Visual* v : button.GetComponents<Visual>())
    if (v->enabled() && v->color.a > 0.0f) return true;
  return false;
}

}  // namespace

std::vector<FocusTarget> FindFocusTargets(const World& world) {
  std::vector<FocusTarget> out;
  const std::vector<Camera*> cameras = world.FindObjectsOfType<Camera>();
  for (const KeyFocusable* k : world.FindObjectsOfType<KeyFocusable>()) {
    if (!k->enabled() || !Drawn(k->gameObject())) continue;
    const Collider* target = nullptr;
    for (const Collider* c : k->gameObject().GetComponents<Collider>())
      if (c->enabled()) {
        target = c;
        break;
      }
    if (!target) continue;
    for (const Camera* cam : cameras) {
      if (!cam->enabled()) continue;
      const CameraView view = cam->View();
      const Vec3 p = view.WorldToScreenPoint(target->worldCenter());
      // On the camera's picture, not in a bar beside it.
      const float x0 = static_cast<float>(view.pixelX), y0 = static_cast<float>(view.pixelY);
      const float x1 = x0 + static_cast<float>(view.pixelWidth);
      const float y1 = y0 + static_cast<float>(view.pixelHeight);
      if (!(p.z > 0) || !(p.x >= x0 && p.x < x1) || !(p.y >= y0 && p.y < y1)) continue;
      // Only a button that a touch on its centre reaches first: one covered by another panel
      // is not there for the player.
      RaycastHit hit;
      if (!Physics::Raycast(view.ScreenPointToRay({p.x, p.y}), hit) || hit.collider != target)
        continue;
      const Bounds b = target->bounds();
      ScreenBox box{p.x, p.y, p.x, p.y};
      for (int corner = 0; corner < 8; ++corner) {
        const Vec3 at{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                      corner & 4 ? b.max.z : b.min.z};
        const Vec3 s = view.WorldToScreenPoint(at);
        box.x0 = std::min(box.x0, s.x);
        box.y0 = std::min(box.y0, s.y);
        box.x1 = std::max(box.x1, s.x);
        box.y1 = std::max(box.y1, s.y);
      }
      box = {std::max(box.x0, x0), std::max(box.y0, y0), std::min(box.x1, x1),
             std::min(box.y1, y1)};
      out.push_back({target, box, {p.x, p.y}, k->main});
      break;
    }
  }
  // Reading order: rows from the top (centres within half a row count as one), then left to right.
  std::stable_sort(out.begin(), out.end(), [](const FocusTarget& a, const FocusTarget& b) {
    const float row = std::max(a.box.y1 - a.box.y0, b.box.y1 - b.box.y0) / 2;
    if (std::fabs(a.centre.y - b.centre.y) > row) return a.centre.y > b.centre.y;
    return a.centre.x < b.centre.x;
  });
  return out;
}

// ------------------------------------------------------------------------------- the input

std::optional<KeyCode> WindowInput::ButtonOf(KeyCode key) const {
  for (const ButtonKey& b : buttonKeys_)
    if (b.key == key) return b.button;
  return std::nullopt;
}

bool WindowInput::Typing() const { return input_.keyboard() && input_.keyboard()->active(); }

void WindowInput::BeginPoll() {
  for (const ButtonKey& b : buttonKeys_) {
    const std::size_t i = KeyIndex(b.key);
    if (!pending_.test(i)) continue;
    pending_.reset(i);
    if (Bound(b.key)) continue;
    HoldButton(b.button);
    // A key let go before its button came still gives a press, held for one frame.
    if (held_.test(i)) {
      giving_.set(i);
    } else {
      LetGoButton(b.button);
    }
  }
}

// A button held by several at once (a key and a controller, or two controllers without a number)
// goes down with the first of them and up with the last.
void WindowInput::HoldButton(KeyCode button) {
  if (buttonHolders_[KeyIndex(button)]++ == 0) input_.PressKey(button);
}

void WindowInput::LetGoButton(KeyCode button) {
  std::uint8_t& holders = buttonHolders_[KeyIndex(button)];
  if (holders == 0) return;
  if (--holders == 0) input_.ReleaseKey(button);
}

void WindowInput::ControllerButton(KeyCode code, bool down) {
  down ? HoldButton(code) : LetGoButton(code);
}

void WindowInput::KeyDown(KeyCode key, bool repeat, bool shift) {
  const bool typing = Typing();
  if (const std::string_view typed = TypedByKey(key); !typed.empty()) input_.TypeText(typed);
  if (key == KeyCode::Escape && !repeat && typing) input_.CancelKeyboard();
  // While the on-screen keyboard is open the keys are its own, as a phone's keyboard covers the
  // game: a bound letter typed into a name neither selects nor punches.
  if (repeat || typing) return;
  if (!targets_.empty()) {
    if (key == KeyCode::Tab) MoveFocus(shift ? -1 : 1);
    if (key == KeyCode::RightArrow || key == KeyCode::DownArrow) MoveFocus(1);
    if (key == KeyCode::LeftArrow || key == KeyCode::UpArrow) MoveFocus(-1);
    if (key == KeyCode::Return || key == KeyCode::KeypadEnter) PressFocused();
  }
  input_.PressKey(key);
  held_.set(KeyIndex(key));
  if (ButtonOf(key)) pending_.set(KeyIndex(key));
}

void WindowInput::KeyUp(KeyCode key) {
  const std::size_t i = KeyIndex(key);
  if (held_.test(i)) input_.ReleaseKey(key);
  held_.reset(i);
  if (giving_.test(i)) {
    if (const std::optional<KeyCode> button = ButtonOf(key)) LetGoButton(*button);
    giving_.reset(i);
  }
}

void WindowInput::MouseMove(ScreenPoint at) {
  input_.MoveMouse(at);
  if (mouseFinger_) input_.TouchEvent(0, TouchPhase::Moved, at);
}

void WindowInput::MouseButton(int button, bool down, ScreenPoint at, bool onPicture) {
  input_.MoveMouse(at);
  if (button == 0 && down && keyboardShown() && onPicture &&
      KeyboardPanel(Screen::width(), Screen::height()).Contains(at)) {
    // The drawn keyboard covers the game there: the click is for it alone.
    mouseOnKeyboard_ = true;
    KeyboardClick(at);
    return;
  }
  if (button == 0 && !down && mouseOnKeyboard_) {
    mouseOnKeyboard_ = false;
    return;
  }
  if (const std::optional<KeyCode> key = MouseButtonKey(button))
    down ? input_.PressKey(*key) : input_.ReleaseKey(*key);
  if (button != 0) return;
  if (down && !mouseFinger_ && onPicture) {
    input_.TouchEvent(0, TouchPhase::Began, at);
    mouseFinger_ = true;
  } else if (!down && mouseFinger_) {
    input_.TouchEvent(0, TouchPhase::Ended, at);
    mouseFinger_ = false;
  }
}

void WindowInput::FocusLost() {
  for (KeyCode k : AllKeyCodes())
    if (held_.test(KeyIndex(k))) KeyUp(k);
  // A button still to come would be held for good.
  pending_.reset();
  for (int i = 0; i < kMouseButtons; ++i)
    if (const std::optional<KeyCode> key = MouseButtonKey(i)) input_.ReleaseKey(*key);
  if (mouseFinger_) input_.TouchEvent(0, TouchPhase::Canceled, {});
  mouseFinger_ = false;
  mouseOnKeyboard_ = false;
}

void WindowInput::See(const World& world) {
  targets_ = FindFocusTargets(world);
  // The keyboard just closed with the text in its box: the next Return is for the panel's main
  // choice (the name's OK), not for the box that would open the keyboard again.
  const bool typing = Typing();
  const bool keyboardClosed = wasTyping_ && !typing;
  wasTyping_ = typing;
  const bool still = !keyboardClosed &&
                     std::any_of(targets_.begin(), targets_.end(),
                                 [this](const FocusTarget& t) { return t.collider == focused_; });
  if (still) return;
  focused_ = nullptr;
  // A new panel: the focus starts on its main choice, else on its first button.
  for (const FocusTarget& t : targets_)
    if (t.main) {
      focused_ = t.collider;
      break;
    }
  if (!focused_ && !targets_.empty()) focused_ = targets_.front().collider;
}

void WindowInput::MoveFocus(int step) {
  if (targets_.empty()) return;
  const int n = static_cast<int>(targets_.size());
  int at = 0;
  for (int i = 0; i < n; ++i)
    if (targets_[static_cast<std::size_t>(i)].collider == focused_) at = i;
  focused_ = targets_[static_cast<std::size_t>(((at + step) % n + n) % n)].collider;
}

void WindowInput::PressFocused() {
  for (const FocusTarget& t : targets_)
    if (t.collider == focused_) input_.TapTouch(t.centre);
}

void WindowInput::KeyboardClick(ScreenPoint at) {
  for (const KeyboardKey& k : KeyboardKeys(Screen::width(), Screen::height(), capitals_)) {
    if (!k.box.Contains(at)) continue;
    switch (k.kind) {
      case KeyboardKey::Kind::Character:
        input_.TypeText(k.label);
        break;
      case KeyboardKey::Kind::Backspace:
        input_.TypeText(TypedByKey(KeyCode::Backspace));
        break;
      case KeyboardKey::Kind::Space:
        input_.TypeText(" ");
        break;
      case KeyboardKey::Kind::Shift:
        capitals_ = !capitals_;
        break;
      case KeyboardKey::Kind::Done:
        input_.FinishKeyboard();
        break;
    }
    return;
  }
}

std::optional<ScreenBox> WindowInput::focus() const {
  if (Typing()) return std::nullopt;
  for (const FocusTarget& t : targets_)
    if (t.collider == focused_) return t.box;
  return std::nullopt;
}

bool WindowInput::keyboardShown() const { return Typing(); }

// ------------------------------------------------------------------------------- drawing

namespace {

constexpr Color kFocusRing{1.00f, 1.00f,
                           1.00f};  // apart from the game's own red focus and orange buttons
constexpr Color kKeyboardBack{0.04f, 0.05f, 0.09f, 0.96f};
constexpr Color kKey{0.20f, 0.24f, 0.36f};
constexpr Color kKeyWide{0.14f, 0.17f, 0.27f};
constexpr Color kKeyDone{0.95f, 0.55f, 0.10f};
constexpr Color kKeyText{1.0f, 1.0f, 1.0f};

}  // namespace

void DrawWindowParts(const World& world, const WindowInput& in, RenderImage& image) {
  if (image.empty()) return;
  Canvas canvas(image);
  const float sx = static_cast<float>(image.width()) / static_cast<float>(Screen::width());
  const float sy = static_cast<float>(image.height()) / static_cast<float>(Screen::height());
  if (const std::optional<ScreenBox> f = in.focus()) {
    const float t = std::max(2.0f, std::round(6.0f * sy));
    const float x0 = f->x0 * sx - t, y0 = f->y0 * sy - t, x1 = f->x1 * sx + t, y1 = f->y1 * sy + t;
    // On the picture only: a button sliding in over its edge is framed up to the edge, never in
    // the bars beside it.
    const ScreenRect pic = Screen::picture();
    const float px0 = static_cast<float>(pic.x) * sx, py0 = static_cast<float>(pic.y) * sy;
    const float px1 = static_cast<float>(pic.x + pic.width) * sx;
    const float py1 = static_cast<float>(pic.y + pic.height) * sy;
    auto fill = [&](float a0, float b0, float a1, float b1) {
      a0 = std::max(a0, px0), b0 = std::max(b0, py0), a1 = std::min(a1, px1),
      b1 = std::min(b1, py1);
      if (a0 < a1 && b0 < b1) canvas.FillRect(a0, b0, a1, b1, kFocusRing);
    };
    fill(x0, y0, x1, y0 + t);
    fill(x0, y1 - t, x1, y1);
    fill(x0, y0 + t, x0 + t, y1 - t);
    fill(x1 - t, y0 + t, x1, y1 - t);
  }
  if (!in.keyboardShown()) return;
  const ScreenBox panel = KeyboardPanel(Screen::width(), Screen::height());
  canvas.FillRect(panel.x0 * sx, panel.y0 * sy, panel.x1 * sx, panel.y1 * sy, kKeyboardBack);
  const float gap = std::max(1.0f, std::round(4.0f * sy));
  for (const KeyboardKey& k : KeyboardKeys(Screen::width(), Screen::height(), in.capitals())) {
    const Color back = k.kind == KeyboardKey::Kind::Done        ? kKeyDone
                       : k.kind == KeyboardKey::Kind::Character ? kKey
                                                                : kKeyWide;
    canvas.FillRect(k.box.x0 * sx + gap, k.box.y0 * sy + gap, k.box.x1 * sx - gap,
                    k.box.y1 * sy - gap, back);
    const ScreenPoint c = k.box.centre();
    const float em = (k.box.y1 - k.box.y0) * sy * (k.label.size() > 1 ? 0.32f : 0.45f);
    DrawImageText(world, image, k.label, {c.x * sx, c.y * sy}, em, kKeyText);
  }
}

}  // namespace krl::display
