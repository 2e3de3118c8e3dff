#include "match/kernel/Rounds.h"

#include <algorithm>
#include <cmath>

#include "core/KRLIds.h"

namespace krl::matchkernel {

namespace {

constexpr std::array<std::string_view, kRounds> kRoundNames{"1st", "2nd", "3rd", "4th"};
constexpr std::array<std::string_view, 3> kRoundHeadings{"1st Round", "2nd Round", "3rd Round"};
constexpr std::array<std::string_view, kRounds> kEndOfRoundIcons{
    "End of 1st Round", "End of 2nd Round", "End of 3rd Round", "End of 4th Round"};

// Every match achievement needs the player to have won; the rest of each row is its condition.
struct AchievementRow {
  MatchAchievement achievement;
  const char* id;
  bool career;            // a career match (true) or an exhibition (false)
  bool hard;              // on "Hard" only
  bool cpuKnockedOut;     // the computer's robot was knocked out
  bool wonAtTheLastBell;  // on points after the full fourth round, no knock-down of the computer
};
constexpr std::array<AchievementRow, 4> kAchievementRows{{
    {MatchAchievement::AllIn, KRLIds::achievement_all_in, true, true, false, false},
    {MatchAchievement::OnMyWay, KRLIds::achievement_on_my_way, true, false, false, false},
    {MatchAchievement::ShowStopper, KRLIds::achievement_show_stopper, false, true, true, false},
    {MatchAchievement::ThisIsThe4thRound, KRLIds::achievement_this_is_the_4th_round, false, true,
     false, true},
}};
// The fourth round's achievement wants the bell: at most this much left on the clock.
constexpr float kLastBellAtMost = 1.0f;

const AchievementRow& RowOf(MatchAchievement a) { return kAchievementRows[static_cast<size_t>(a)]; }

}  // namespace

std::optional<std::string_view> RoundName(int round) {
  if (!IsRound(round)) return std::nullopt;
  return kRoundNames[static_cast<size_t>(round - 1)];
}

std::optional<std::string_view> RoundHeading(int round) {
  if (round < 1 || round > 3) return std::nullopt;
  return kRoundHeadings[static_cast<size_t>(round - 1)];
}

std::optional<std::string_view> EndOfRoundIcon(int round, bool robotDown, bool knockedOut) {
  if (robotDown) return knockedOut ? std::string_view("Knocked-Out") : "Knocked-Down";
  if (!IsRound(round)) return std::nullopt;
  return kEndOfRoundIcons[static_cast<size_t>(round - 1)];
}

DjLine DjLineAfter(int round) {
  switch (round) {
    case 1:
    case 3:
      return DjLine::Clap;
    case 2:
    case 4:
      return DjLine::CTO;
    default:
      return DjLine::None;
  }
}

float ConditionOf(float health, float maxHealth) {
  if (!std::isfinite(health) || !std::isfinite(maxHealth) || maxHealth <= 0.0f) return 0.0f;
  const float c = health / maxHealth * 100.0f;
  return std::isfinite(c) ? std::clamp(c, 0.0f, 100.0f) : 0.0f;
}

float CareerStartHealth(float condition) {
  const float c = std::isfinite(condition) ? std::clamp(condition, 0.0f, 100.0f) : 0.0f;
  return c >= kLowConditionBelow ? c / 100.0f * kFullHealth : kLowConditionHealth;
}

const char* AchievementId(MatchAchievement a) { return RowOf(a).id; }

bool Earned(MatchAchievement a, const MatchOutcome& o) {
  const AchievementRow& row = RowOf(a);
  if (!o.playerWon || o.career != row.career) return false;
  if (row.hard && o.difficulty != fighterkernel::Difficulty::Hard) return false;
  if (row.cpuKnockedOut && !o.cpuKO) return false;
  if (row.wonAtTheLastBell &&
      (o.round != kRounds || o.roundTimer > kLastBellAtMost || o.cpuKD || o.cpuKO))
    return false;
  return true;
}

}  // namespace krl::matchkernel
