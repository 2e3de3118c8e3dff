#include "platform/services/SimulatedBackend.h"

#include <charconv>
#include <random>

#include "platform/engine/MainThread.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"

namespace krl {

std::string SimulatedBackend::StateFolder() {
  std::string folder = DataFolder::File("services");
  Files::MakeFolder(folder);
  return folder;
}

std::string SimulatedBackend::Secret(std::string_view prefix, int hexDigits) {
  static std::mt19937_64 gen{[] {
    std::random_device rd;
    return (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
  }()};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(prefix);
  for (int i = 0; i < hexDigits; ++i) out += kHex[gen() & 15];
  return out;
}

std::string SimulatedBackend::Number(double value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

void SimulatedBackend::Later(std::function<void()> answer) {
  int frames = ServiceOutcomes::Get().latencyFrames;
  if (frames < 1) frames = 1;
  std::weak_ptr<char> alive = life_;
  MainThreadQueue::Get().Post(
      [alive, answer = std::move(answer)] {
        if (!alive.expired()) answer();
      },
      frames);
}

}  // namespace krl
