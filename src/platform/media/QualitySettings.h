#pragma once
// Quality settings of the current world: vertical sync, screen anti-aliasing and the named
// quality levels.
#include <string>
#include <vector>

namespace krl {

class QualitySettings {
 public:
  // Frames between buffer swaps: 0 (off) to 4; values outside are clamped.
  static int vSyncCount();
  static void SetVSyncCount(int n);
  // Screen multisampling: 0 (off), 2, 4 or 8; other values go down to the nearest allowed count.
  static int antiAliasing();
  static void SetAntiAliasing(int samples);

  static const std::vector<std::string>& names();
  static int GetQualityLevel();
  // An index outside the names changes nothing and answers false.
  static bool SetQualityLevel(int level);
};

}  // namespace krl
