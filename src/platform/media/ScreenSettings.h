#pragma once
// Display settings of the current world beside the screen size (which input's Screen owns).
namespace krl {

class ScreenSettings {
 public:
  static constexpr int NeverSleep = -1;     // the screen stays on while the game runs
  static constexpr int SystemSetting = -2;  // the device's own timeout (the default)

  // NeverSleep, SystemSetting, or seconds of no input before the screen dims.
  static int sleepTimeout();
  // Other negative values are taken as SystemSetting.
  static void SetSleepTimeout(int t);
};

}  // namespace krl
