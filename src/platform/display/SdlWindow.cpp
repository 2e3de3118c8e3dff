// The window and the devices through SDL2. SDL is initialised for video and game controllers
// only: the game's audio clips carry no samples, so no audio device is ever opened.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/display/DeviceMap.h"
#include "platform/display/DisplayMath.h"
#include "platform/display/GameWindow.h"
#include "platform/display/WindowInput.h"
#include "platform/input/InputSystem.h"
#include "platform/media/Renderer.h"

namespace krl {

namespace {

using display::PixelRect;

// Where the picture lies in a window of this size.
PixelRect Picture(int windowW, int windowH) {
  return display::Letterbox(windowW, windowH, Screen::width(), Screen::height());
}

// Game controllers as they come and go. Each takes the lowest free number 1..8 while it is
// connected, so its buttons are also Joystick{n}Button{k}; a ninth gets no number and presses
// the any-controller codes alone.
struct Pad {
  SDL_GameController* controller = nullptr;
  SDL_JoystickID id = -1;
  int number = 0;  // 1..kJoysticks, or 0
  std::bitset<kJoystickButtons> held;
  std::array<float, 2> stick{};  // x, y with up +1
  std::array<int, 2> dpad{};     // the d-pad's direction while its buttons are held
};

class SdlDevices final : public InputSource {
 public:
  SdlDevices(SDL_Window* window, const WindowOptions& o) : window_(window) {
    desk_.SetKeyBound(o.keyBound);
    desk_.SetButtonKeys(o.buttonKeys);
  }
  ~SdlDevices() override {
    for (Pad& p : pads_) SDL_GameControllerClose(p.controller);
  }

  bool closeRequested() const { return closed_; }
  // The window's picture was lost since the last call (covered and uncovered, resized, restored).
  bool TakeExposed() { return std::exchange(exposed_, false); }
  display::WindowInput& desk() { return desk_; }

  void Poll(double, InputSystem& input) override {
    desk_.BeginPoll();
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, input);
    SendAxes(input);
  }

 private:
  void Handle(const SDL_Event& e, InputSystem& input) {
    switch (e.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
          exposed_ = true;
        // Keys and a mouse finger held as the window loses the input would otherwise stay down
        // for good.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) desk_.FocusLost();
        break;
      case SDL_KEYDOWN:
        if (auto k = display::KeyFromSdl(e.key.keysym.sym))
          desk_.KeyDown(*k, e.key.repeat != 0, (e.key.keysym.mod & KMOD_SHIFT) != 0);
        break;
      case SDL_KEYUP:
        if (auto k = display::KeyFromSdl(e.key.keysym.sym)) desk_.KeyUp(*k);
        break;
      case SDL_TEXTINPUT:
        input.TypeText(e.text.text);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a touch already seen as a finger
        desk_.MouseMove(MouseAt(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID) MouseButton(e.button);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        Finger(e.tfinger, input);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        AddPad(e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        RemovePad(e.cdevice.which);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        PadButton(e.cbutton);
        break;
      case SDL_CONTROLLERAXISMOTION:
        PadAxis(e.caxis);
        break;
      default:
        break;
    }
  }

  PixelRect WindowPicture() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Picture(w, h);
  }

  ScreenPoint MouseAt(float x, float y) const {
    return display::WindowToScreenClamped(x, y, WindowPicture(), Screen::width(), Screen::height());
  }

  // A press in the bars beside the picture touches nothing.
  void MouseButton(const SDL_MouseButtonEvent& b) {
    const float x = static_cast<float>(b.x), y = static_cast<float>(b.y);
    const std::optional<int> index = display::MouseButtonIndex(b.button);
    if (!index) {
      desk_.MouseMove(MouseAt(x, y));
      return;
    }
    const bool onPicture =
        display::WindowToScreen(x, y, WindowPicture(), Screen::width(), Screen::height())
            .has_value();
    desk_.MouseButton(*index, b.type == SDL_MOUSEBUTTONDOWN, MouseAt(x, y), onPicture);
  }

  // Real touches take finger ids from 1 up (0 is the mouse's) for as long as they are down.
  void Finger(const SDL_TouchFingerEvent& f, InputSystem& input) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const float x = f.x * static_cast<float>(w), y = f.y * static_cast<float>(h);
    const PixelRect picture = Picture(w, h);
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [&](const auto& p) { return p.first == f.fingerId; });
    if (f.type == SDL_FINGERDOWN) {
      if (it != fingers_.end()) return;
      auto at = display::WindowToScreen(x, y, picture, Screen::width(), Screen::height());
      if (!at) return;
      int id = 1;
      while (id < kMaxFingers && std::any_of(fingers_.begin(), fingers_.end(),
                                             [id](const auto& p) { return p.second == id; }))
        ++id;
      if (id >= kMaxFingers) return;
      fingers_.emplace_back(f.fingerId, id);
      input.TouchEvent(id, TouchPhase::Began, *at);
      return;
    }
    if (it == fingers_.end()) return;
    const ScreenPoint at =
        display::WindowToScreenClamped(x, y, picture, Screen::width(), Screen::height());
    if (f.type == SDL_FINGERMOTION) {
      input.TouchEvent(it->second, TouchPhase::Moved, at);
    } else {
      input.TouchEvent(it->second, TouchPhase::Ended, at);
      fingers_.erase(it);
    }
  }

  Pad* FindPad(SDL_JoystickID id) {
    for (Pad& p : pads_)
      if (p.id == id) return &p;
    return nullptr;
  }

  void AddPad(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (FindPad(id)) {  // already open: SDL counts the opening
      SDL_GameControllerClose(c);
      return;
    }
    Pad p;
    p.controller = c;
    p.id = id;
    for (int n = 1; n <= kJoysticks && p.number == 0; ++n)
      if (std::none_of(pads_.begin(), pads_.end(), [n](const Pad& q) { return q.number == n; }))
        p.number = n;
    pads_.push_back(p);
  }

  void RemovePad(SDL_JoystickID id) {
    Pad* p = FindPad(id);
    if (!p) return;
    for (int b = 0; b < kJoystickButtons; ++b)
      if (p->held.test(static_cast<std::size_t>(b))) PadKey(*p, b, false);
    SDL_GameControllerClose(p->controller);
    pads_.erase(pads_.begin() + (p - pads_.data()));
  }

  void PadKey(Pad& p, int button, bool down) {
    const std::size_t i = static_cast<std::size_t>(button);
    if (p.held.test(i) == down) return;  // a down twice would hold its button for good
    p.held.set(i, down);
    // The input system holds the any-controller code beside a numbered one by itself; the
    // window's input keeps a button that a key also gives held while either holds it.
    if (const std::optional<KeyCode> key = JoystickButtonKey(p.number, button))
      desk_.ControllerButton(*key, down);
  }

  void PadButton(const SDL_ControllerButtonEvent& b) {
    Pad* p = FindPad(b.which);
    if (!p) return;
    const bool down = b.type == SDL_CONTROLLERBUTTONDOWN;
    if (auto index = display::ControllerButtonIndex(b.button)) {
      PadKey(*p, *index, down);
    } else if (auto d = display::DpadDirection(b.button)) {
      // The last direction pressed on each axis holds until it is let go.
      if (d->x != 0 && (down || p->dpad[0] == d->x)) p->dpad[0] = down ? d->x : 0;
      if (d->y != 0 && (down || p->dpad[1] == d->y)) p->dpad[1] = down ? d->y : 0;
    }
  }

  void PadAxis(const SDL_ControllerAxisEvent& a) {
    Pad* p = FindPad(a.which);
    if (!p) return;
    if (a.axis == SDL_CONTROLLER_AXIS_LEFTX) p->stick[0] = display::StickValue(a.value);
    if (a.axis == SDL_CONTROLLER_AXIS_LEFTY) p->stick[1] = -display::StickValue(a.value);
  }

  // Each axis takes the controller value furthest from 0, and is set only when it changes, so
  // that a script's axis actions still hold while the controllers rest.
  void SendAxes(InputSystem& input) {
    for (std::size_t i = 0; i < 2; ++i) {
      float v = 0;
      for (const Pad& p : pads_) {
        const float pad = p.dpad[i] != 0 ? static_cast<float>(p.dpad[i]) : p.stick[i];
        if (std::abs(pad) > std::abs(v)) v = pad;
      }
      if (v != sent_[i]) {
        input.SetAxis(InputAxisNames()[i], v);
        sent_[i] = v;
      }
    }
  }

  SDL_Window* window_;
  display::WindowInput desk_{InputSystem::Get()};
  bool closed_ = false;
  bool exposed_ = false;
  std::vector<std::pair<SDL_FingerID, int>> fingers_;
  std::vector<Pad> pads_;
  std::array<float, 2> sent_{};
};

class SdlWindow final : public GameWindow {
 public:
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer, const WindowOptions& o)
      : window_(window), renderer_(renderer), devices_(std::make_shared<SdlDevices>(window, o)) {}
  ~SdlWindow() override {
    devices_.reset();
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  std::shared_ptr<InputSource> input() override { return devices_; }
  bool closeRequested() const override { return devices_->closeRequested(); }

  // A picture that has not changed is neither drawn nor shown again: the window keeps showing
  // it, until the window system says it was lost (covered, resized, restored).
  void Show(const World& world, RenderImage* capture) override {
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0) ow = oh = 0;
    const PixelRect picture = Picture(ow, oh);
    const bool drawn = picture.w > 0 && picture.h > 0 && Upload(world, picture);
    const bool lost = devices_->TakeExposed() || ow != shownW_ || oh != shownH_;
    if (!drawn && !lost && !capture && shown_) return;
    shownW_ = ow;
    shownH_ = oh;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    shown_ = false;
    if (texture_ && picture.w == textureW_ && picture.h == textureH_ && picture.w > 0 &&
        picture.h > 0) {
      const SDL_Rect to{picture.x, picture.y, picture.w, picture.h};
      SDL_RenderCopy(renderer_, texture_, nullptr, &to);
      shown_ = true;
    }
    if (capture) ReadBack(ow, oh, *capture);
    SDL_RenderPresent(renderer_);
  }

 private:
  // Renders the picture at its size in the window and copies it into the texture, top row first.
  // False when the texture already holds that picture, or cannot be made.
  bool Upload(const World& world, const PixelRect& picture) {
    if (image_.width() != picture.w || image_.height() != picture.h)
      image_.Resize(picture.w, picture.h);
    // The focus and the on-screen keyboard, as the game shows now, drawn over the cameras'
    // picture: when they change, the picture under them is drawn anew too.
    display::WindowInput& desk = devices_->desk();
    desk.See(world);
    const WindowParts parts{desk.focus().has_value(), desk.focus().value_or(display::ScreenBox{}),
                            desk.keyboardShown(),     desk.capitals(),
                            Screen::width(),          Screen::height()};
    if (std::memcmp(&parts, &parts_, sizeof parts) != 0) memo_ = RenderMemo{};
    parts_ = parts;
    if (RenderWorld(world, image_, memo_)) {
      display::DrawWindowParts(world, desk, image_);
    } else if (texture_ && textureW_ == image_.width() && textureH_ == image_.height()) {
      return false;
    }
    if (!texture_ || textureW_ != image_.width() || textureH_ != image_.height()) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                   image_.width(), image_.height());
      if (!texture_) return false;
      SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
      textureW_ = image_.width();
      textureH_ = image_.height();
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return false;
    const std::size_t row = static_cast<std::size_t>(image_.width()) * 4;
    const std::uint8_t* src = image_.bytes();
    auto* dst = static_cast<std::uint8_t*>(pixels);
    for (int y = 0; y < image_.height(); ++y)
      std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * pitch,
                  src + static_cast<std::size_t>(image_.height() - 1 - y) * row, row);
    SDL_UnlockTexture(texture_);
    return true;
  }

  void ReadBack(int w, int h, RenderImage& out) {
    out.Resize(0, 0);
    if (w <= 0 || h <= 0 || w > RenderImage::kMaxSide || h > RenderImage::kMaxSide) return;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(), w * 4) != 0)
      return;
    out.Resize(w, h);
    auto* dst = reinterpret_cast<std::uint8_t*>(out.mutableData());
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
      std::memcpy(dst + static_cast<std::size_t>(h - 1 - y) * row,
                  rows.data() + static_cast<std::size_t>(y) * row, row);
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int textureW_ = 0, textureH_ = 0;
  RenderImage image_;
  RenderMemo memo_;  // what image_ and the texture hold, under the window's own parts
  // What those parts are drawn from (no padding between the fields: compared as bytes).
  struct WindowParts {
    bool focused, keyboard, capitals, unused = false;
    display::ScreenBox focus;
    int screenW, screenH;
    WindowParts(bool f, display::ScreenBox box, bool k, bool c, int w, int h)
        : focused(f), keyboard(k), capitals(c), focus(box), screenW(w), screenH(h) {}
  };
  WindowParts parts_{false, {}, false, false, 0, 0};
  bool shown_ = false;           // the window shows the texture's picture
  int shownW_ = 0, shownH_ = 0;  // the window's size when it was last shown
  std::shared_ptr<SdlDevices> devices_;
};

constexpr const char* kNoDisplayFound = "no display found (is DISPLAY or WAYLAND_DISPLAY set?)";

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& o, std::string& why) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // With no display named and no runtime folder for one, there is none to find; asking SDL only
  // has the Wayland library print its complaint about XDG_RUNTIME_DIR before this message.
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  if (!asked && !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("XDG_RUNTIME_DIR")) {
    why = kNoDisplayFound;
    return nullptr;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    why = std::string("no window can be opened: ") + SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  // Without a display SDL falls back to drawing off screen: the game would run where nobody can
  // see it. That is only wanted when asked for by name (SDL_VIDEODRIVER).
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    why = kNoDisplayFound;
    SDL_Quit();
    return nullptr;
  }
  // Controllers are welcome, not needed: a machine without them still plays.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_Window* window =
      SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                       o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    why = std::string("the window cannot be opened: ") + SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  // The frames are paced by the game itself, not by the display's refresh.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    why = std::string("the window cannot be drawn in: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  return std::make_unique<SdlWindow>(window, renderer, o);
}

}  // namespace krl
