#pragma once
// Facts about the device, process-wide (like the screen size): the runner or a test sets them
// before the game reads them; Reset() goes back to the headless defaults.
#include <string>

namespace krl {

class SystemInfo {
 public:
  static constexpr int kDefaultSystemMemorySize = 4096;
  static constexpr int kDefaultGraphicsMemorySize = 1024;

  // Megabytes of main memory.
  static int systemMemorySize();
  // Values below 0 are taken as 0.
  static void SetSystemMemorySize(int mb);
  static int graphicsMemorySize();
  static void SetGraphicsMemorySize(int mb);
  static const std::string& graphicsDeviceName();
  static const std::string& deviceModel();
  static void Reset();
};

}  // namespace krl
