#pragma once
// The game-services client: sign-in, achievements, one leaderboard, their screens, and saved
// games. The game reaches it through GameServices::Get(); unless something else is installed
// that is the simulated backend, which keeps its state in the data folder.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/SavedGames.h"

namespace krl {

struct GameServicesConfig {
  bool savedGames = false;  // saved games can only be used when enabled here
};

enum class SignInMode {
  Silent,       // no screen: succeeds only for an account this device already knows
  Interactive,  // the service's sign-in screen
};

class GameServices {
 public:
  using ResultCallback = std::function<void(bool success)>;

  virtual ~GameServices() = default;

  virtual void Initialise(const GameServicesConfig& config) = 0;
  // Makes this client the game's social platform.
  virtual void Activate() = 0;
  virtual void SetDebugLog(bool on) = 0;
  virtual void SetDefaultLeaderboard(const std::string& boardId) = 0;

  virtual void Authenticate(SignInMode mode, ResultCallback done) = 0;
  virtual bool IsAuthenticated() const = 0;

  // Progress in percent; 100 unlocks the achievement.
  virtual void ReportProgress(const std::string& achievementId, double progress,
                              ResultCallback done) = 0;
  virtual void ReportScore(std::int64_t score, const std::string& boardId, ResultCallback done) = 0;
  virtual void ShowAchievementsUI() = 0;
  // Without a board id: the default leaderboard.
  virtual void ShowLeaderboardUI(const std::string& boardId = {}) = 0;

  virtual SavedGames& SavedGame() = 0;

  // The client in use (the simulated backend unless another was installed).
  static GameServices& Get();
  // Replaces the client; nullptr goes back to a fresh simulated backend at the next Get().
  static void Install(std::unique_ptr<GameServices> client);
};

const char* SignInModeName(SignInMode mode);

}  // namespace krl
