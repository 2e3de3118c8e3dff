/*
 * Reads and writes the sleep timeout in the current MediaState; a value such as -5 is stored as
 * SystemSetting.
 */
#include "platform/media/ScreenSettings.h"

#include "platform/media/MediaSystem.h"

namespace krl {

int ScreenSettings::sleepTimeout() { return MediaState::Current().sleepTimeout; }

void ScreenSettings::SetSleepTimeout(int t) {
  MediaState::Current().sleepTimeout = t >= 0 || t == NeverSleep ? t : SystemSetting;
}

}  // namespace krl
