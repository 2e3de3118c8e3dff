/*
 * Answers questions about the device: the memory sizes come from a Device in the current
 * RuntimeContext, the names are fixed.
 */
#include "platform/media/SystemInfo.h"

#include <algorithm>

#include "platform/engine/RuntimeContext.h"

namespace krl {

namespace {
struct Device {
  int systemMemory = SystemInfo::kDefaultSystemMemorySize;
  int graphicsMemory = SystemInfo::kDefaultGraphicsMemorySize;
};

Device& Current() { return RuntimeContext::Current().Get<Device>(); }
}  // namespace

int SystemInfo::systemMemorySize() { return Current().systemMemory; }
void SystemInfo::SetSystemMemorySize(int mb) { Current().systemMemory = std::max(mb, 0); }
int SystemInfo::graphicsMemorySize() { return Current().graphicsMemory; }
void SystemInfo::SetGraphicsMemorySize(int mb) { Current().graphicsMemory = std::max(mb, 0); }

const std::string& SystemInfo::graphicsDeviceName() {
  // Static, so that the returned reference stays valid after the call.
  static const std::string kName = "Headless";
  return kName;
}

const std::string& SystemInfo::deviceModel() {
  static const std::string kModel = "Headless";
  return kModel;
}

// Assigns a fresh Device, whose member defaults bring back 4096 and 1024.
void SystemInfo::Reset() { Current() = {}; }

}  // namespace krl
