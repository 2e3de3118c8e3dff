#pragma once
// The rules of a match's rounds over plain values: who wins a round on points (a coin toss on a
// tie), the per-round records and the four-round tally with its own toss, the names and texts of
// the rounds, the DJ's line after a replay, the robot condition written back after a match and the
// player's health at a career start, and the match achievements. Draws are taken by the caller.
#include <array>
#include <optional>
#include <string_view>

#include "fighter/kernel/Difficulty.h"
namespace krl::matchkernel {

// --- Rounds on points --------------------------------------------------------------------------

// A coin toss is one float draw in [0, 1]; at or above one half it falls to the player.
inline constexpr float kTossToPlayerFrom = 0.5f;

// The player wins a round with more points; a tie goes by the toss. The points themselves keep
// their tied values.
constexpr bool PlayerWinsRound(int playerPoints, int computerPoints, float toss) {
  if (playerPoints != computerPoints) return playerPoints > computerPoints;
  return toss >= kTossToPlayerFrom;
}

// One side's statistics of a round: points, slams, reversals and landed punches.
struct SideRecord {
  int Total = 0;
  int Grp = 0;
  int Rev = 0;
  int Lad = 0;
  constexpr bool operator==(const SideRecord&) const = default;
};

// A round's record: the player's side (P) and the computer's (O).
struct RoundRecord {
  SideRecord P;
  SideRecord O;
  constexpr bool operator==(const RoundRecord&) const = default;
};

constexpr SideRecord operator+(const SideRecord& a, const SideRecord& b) {
  return {a.Total + b.Total, a.Grp + b.Grp, a.Rev + b.Rev, a.Lad + b.Lad};
}
constexpr RoundRecord operator+(const RoundRecord& a, const RoundRecord& b) {
  return {a.P + b.P, a.O + b.O};
}

// The match totals: the three stored rounds and the last one's own values.
constexpr RoundRecord Tally(const RoundRecord& first, const RoundRecord& second,
                            const RoundRecord& third, const RoundRecord& last) {
  return first + second + third + last;
}

// The match's tie on points is broken by a toss that adds one point to a side: at or above one
// half to the player, below to the computer. Untied totals come back as they are.
struct MatchTotals {
  int player = 0;
  int computer = 0;
  constexpr bool operator==(const MatchTotals&) const = default;
};
constexpr MatchTotals BreakTie(MatchTotals t, float toss) {
  if (t.player != t.computer) return t;
  if (toss < kTossToPlayerFrom) {
    ++t.computer;
  } else {
    ++t.player;
  }
  return t;
}

// --- Names and texts ---------------------------------------------------------------------------

inline constexpr int kRounds = 4;
constexpr bool IsRound(int round) { return round >= 1 && round <= kRounds; }

// "1st" to "4th"; nothing outside rounds 1 to 4.
std::optional<std::string_view> RoundName(int round);
// The results panel's heading of rounds 1 to 3: "1st Round" to "3rd Round".
std::optional<std::string_view> RoundHeading(int round);
inline constexpr std::string_view kFinalHeading = "Final";
inline constexpr std::string_view kWonByKOSuffix = " Won By KO";
// Over the winner's column of the final results when the match went the distance: the totals
// say who won, except on a tie, which the toss decided and the panel still shows.
inline constexpr std::string_view kWinnerMark = "WINNER";
inline constexpr std::string_view kTossWinnerMark = "WON ON THE TOSS";
inline constexpr std::string_view kPauseRoundSuffix = " Round";

// The end-of-round icon: "End of 1st Round" to "End of 4th Round" when the round ended with both
// robots up, else "Knocked-Out" or "Knocked-Down". Nothing for a round outside 1 to 4 with both up.
std::optional<std::string_view> EndOfRoundIcon(int round, bool robotDown, bool knockedOut);

// --- The DJ after a replay ---------------------------------------------------------------------

enum class DjLine { None, Clap, CTO };
// Rounds 1 and 3 the clap, 2 and 4 the call-out; any other counter nothing.
DjLine DjLineAfter(int round);

// --- The player record -------------------------------------------------------------------------

// The robot condition (0 to 100) of a health bar of `health` out of `maxHealth`. A bar or a full
// length that is not a usable number gives 0, so no damaged value reaches the saved game.
float ConditionOf(float health, float maxHealth);

// The player's health at the start of a career match from the robot condition: c / 100 x 1.25 at 50
// or more, 0.625 below; a condition outside 0 to 100 (or not a number) is held to that range first.
inline constexpr float kFullHealth = 1.25f;
inline constexpr float kLowConditionHealth = 0.625f;
inline constexpr float kLowConditionBelow = 50.0f;
float CareerStartHealth(float condition);

// Stamina starts each round this much below the robot's health.
inline constexpr float kRoundStartStaminaGap = 0.08f;

// --- Match achievements ------------------------------------------------------------------------

struct MatchOutcome {
  bool career = false;
  bool playerWon = false;
  fighterkernel::Difficulty difficulty = fighterkernel::Difficulty::Normal;
  int round = 0;
  float roundTimer = 0.0f;
  bool cpuKD = false;
  bool cpuKO = false;
};

enum class MatchAchievement { AllIn, OnMyWay, ShowStopper, ThisIsThe4thRound };
inline constexpr std::array<MatchAchievement, 4> kMatchAchievements{
    MatchAchievement::AllIn, MatchAchievement::OnMyWay, MatchAchievement::ShowStopper,
    MatchAchievement::ThisIsThe4thRound};
// The game-services identifier of each.
const char* AchievementId(MatchAchievement a);
// Whether the match earned it.
bool Earned(MatchAchievement a, const MatchOutcome& o);

}  // namespace krl::matchkernel
