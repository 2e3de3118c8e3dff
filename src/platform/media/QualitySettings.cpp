/*
 * Each call looks up the MediaState of the moment and nothing is cached here, so a setting belongs
 * to whichever world is current.
 */
#include "platform/media/QualitySettings.h"

#include <algorithm>

#include "platform/media/MediaSystem.h"

namespace krl {

int QualitySettings::vSyncCount() { return MediaState::Current().vSyncCount; }
void QualitySettings::SetVSyncCount(int n) {
  MediaState::Current().vSyncCount = std::clamp(n, 0, 4);
}

int QualitySettings::antiAliasing() { return MediaState::Current().antiAliasing; }
void QualitySettings::SetAntiAliasing(int samples) {
  // Tested from the highest down: 7 gives 4, 3 gives 2, and 1 or a negative gives 0.
  MediaState::Current().antiAliasing = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
}

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> kNames = {"Fastest", "Fast",      "Simple",
                                                  "Good",    "Beautiful", "Fantastic"};
  return kNames;
}

int QualitySettings::GetQualityLevel() { return MediaState::Current().qualityLevel; }

bool QualitySettings::SetQualityLevel(int level) {
  // Valid levels are 0 to 5, the indexes of the six names.
  if (level < 0 || level >= static_cast<int>(names().size())) return false;
  MediaState::Current().qualityLevel = level;
  return true;
}

}  // namespace krl
