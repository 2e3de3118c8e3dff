#pragma once
// What the simulated service backends share: answers on a later frame through the main-thread
// queue (dropped if the backend is gone by then), a state folder inside the data folder, and
// secrets that never leave the backend.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace krl {

class SimulatedBackend {
 public:
  // The simulated backends' own folder: "<data folder>/services" (created on demand).
  static std::string StateFolder();
  // A random secret (account id, token, receipt). Random from the system, never from the game's
  // seeded generator, so the game's draws do not depend on service traffic.
  static std::string Secret(std::string_view prefix, int hexDigits);
  // A number for a transcript line, shortest form: 100, 30.5.
  static std::string Number(double value);

 protected:
  SimulatedBackend() = default;
  ~SimulatedBackend() = default;
  SimulatedBackend(const SimulatedBackend&) = delete;
  SimulatedBackend& operator=(const SimulatedBackend&) = delete;

  // Runs `answer` ServiceOutcomes::latencyFrames frames from now; never inside the caller.
  void Later(std::function<void()> answer);

 private:
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace krl
