#pragma once
// What the simulated service backends share: answers on a later frame through the main-thread
// queue (dropped if the backend is gone by then), a state folder inside the data folder, and
// secrets that never leave the backend.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace krl {

class SimulatedBackend {
 public:
  // The simulated backends' own folder in the data folder, where each keeps its state file.
  static constexpr std::string_view kStateFolderName = "services";
  // That folder: "<data folder>/services" (created on demand).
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

  // A backend's state file as found when the backend opens it. A file that stands there but
  // cannot be used (damaged, empty, unreadable, too large, a folder, another format) is moved
  // aside to a ".damaged-N" name so that nothing ever overwrites it; when even that fails the
  // backend is `held`: it must not write the file this run.
  struct StateRead {
    enum class Outcome { Missing, Loaded, Damaged };
    Outcome outcome = Outcome::Missing;
    nlohmann::json doc;     // Loaded only
    std::string why;        // Damaged: what is wrong with it
    std::string keptAs;     // Damaged: where it went; "" when it could not be moved
    std::string moveError;  // why it could not be moved
    bool held = false;
  };
  // Reads the state file at `path`, which must carry `format`. Also clears the folder of
  // temporary files that a killed run left there. `check`, when given, looks at a file of the
  // right format: what is wrong with it ("" when nothing), and a file it finds wrong is damaged.
  using StateCheck = std::function<std::string(const nlohmann::json&)>;
  static StateRead ReadState(const std::string& path, std::string_view format,
                             const StateCheck& check = {});
  // Says what was wrong with a damaged state file and what became of it, in the debug log
  // (`who`: "simulated store") and in the service lines (`service`: "purchases"); `outcome`
  // says what the backend starts with.
  static void ReportDamage(std::string_view who, std::string_view service, const std::string& path,
                           const StateRead& read, std::string_view outcome);
  // Writes a state file atomically, unless `held`; failures are logged as `who`'s.
  static bool WriteState(std::string_view who, const std::string& path, const nlohmann::json& doc,
                         bool held);
  // Removes what killed writes left in `folder`, and says so.
  static void RemoveStaleTemporaries(const std::string& folder);

 private:
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace krl
