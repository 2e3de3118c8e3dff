#pragma once
// What game code calls to read this frame's input: a thin face over the process-wide InputSystem.
// Everything here holds for the whole frame (see InputSystem.h for the frame rules).
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputSystem.h"

namespace krl {

class Input {
 public:
  static bool GetKey(KeyCode key) { return InputSystem::Get().GetKey(key); }
  static bool GetKeyDown(KeyCode key) { return InputSystem::Get().GetKeyDown(key); }
  static bool GetKeyUp(KeyCode key) { return InputSystem::Get().GetKeyUp(key); }
  static bool anyKey() { return InputSystem::Get().anyKey(); }
  static bool anyKeyDown() { return InputSystem::Get().anyKeyDown(); }

  static float GetAxis(std::string_view axis) { return InputSystem::Get().GetAxis(axis); }
  static float GetAxisRaw(std::string_view axis) { return InputSystem::Get().GetAxisRaw(axis); }

  static int touchCount() { return InputSystem::Get().touchCount(); }
  static Touch GetTouch(int index) { return InputSystem::Get().GetTouch(index); }
  static const std::vector<Touch>& touches() { return InputSystem::Get().touches(); }

  static bool GetMouseButton(int button) { return InputSystem::Get().GetMouseButton(button); }
  static bool GetMouseButtonDown(int button) {
    return InputSystem::Get().GetMouseButtonDown(button);
  }
  static bool GetMouseButtonUp(int button) { return InputSystem::Get().GetMouseButtonUp(button); }
  static ScreenPoint mousePosition() { return InputSystem::Get().mousePosition(); }

  // The characters typed this frame ('\b' for a backspace, '\n' or '\r' for return).
  static const std::string& inputString() { return InputSystem::Get().inputString(); }
};

}  // namespace krl
