// Input scripts come from outside: any bytes must parse or be refused, never crash, and what
// parses must play without crashing or hanging a frame.
//
// The good lines are played into the input for the first kFrames frames at the game's 30 a
// second, with every binding and collider name known (so each action is applied, not reported)
// and a transcript line noticed now and then (so waits and repeats end as well as run out).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/input/ScriptedInput.h"

namespace {

constexpr int kFrames = 90;
constexpr int kNoticeEvery = 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto r = krl::ParseInputScript(text, "fuzz.krs");
  for (const auto& e : r.errors) (void)e.message();

  krl::InputSystem& input = krl::InputSystem::Get();
  input.Reset();
  auto script = std::make_shared<krl::ScriptedInput>(std::move(r.script));
  script->SetBindingResolver([](std::string_view name) -> std::optional<krl::KeyCode> {
    if (name.empty() || name.front() == 'u') return std::nullopt;  // some names are unknown
    return name.front() == 'n' ? krl::KeyCode::None : krl::KeyCode::JoystickButton0;
  });
  script->SetObjectLocator([](std::string_view name) -> std::optional<krl::ScreenPoint> {
    if (name.size() % 2 == 1) return std::nullopt;  // and some colliders are not on the screen
    return krl::ScreenPoint{static_cast<float>(name.size()), 10};
  });
  input.SetSource(script);
  for (int frame = 1; frame <= kFrames; ++frame) {
    input.BeginFrame(frame / 30.0);
    if (frame % kNoticeEvery == 0) script->Notice("scene: loaded MainMenu");
  }
  input.Reset();
  return 0;
}
