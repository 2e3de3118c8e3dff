#pragma once
// The career's data: the contracts and what follows each, the fight offers of every contract and
// band of fights done, the rewards, the condition report's numbers and the arenas. Plain tables and
// pure functions over them, read by the menu.
#include <climits>
#include <string_view>

namespace krl::frontendkernel {

inline constexpr std::string_view kNoContract = "No signed Contract";
inline constexpr std::string_view kSeries = "KRL Series";

// One offer: the slot it fills (0..3 for I..IV) while the contract's fights done lie in lo..hi.
struct OfferRow {
  std::string_view contract;
  int lo, hi;
  int slot;
  std::string_view opponent, city, difficulty;
  int level, fee;
};

inline constexpr int kAny = INT_MAX;
inline constexpr int kNone = INT_MIN;

// clang-format off
inline constexpr OfferRow kOffers[] = {
    {"Rookie Contract", kNone, 0, 0, "Soman", "Toronto", "Easy", 1, 250},
    {"Rookie Contract", 1, 2, 0, "Pelog", "Toronto", "Normal", 2, 325},
    {"Rookie Contract", 1, 2, 1, "Soman", "Calgary", "Normal", 2, 300},
    {"Rookie Contract", 3, kAny, 0, "Rebel", "Calgary", "Normal", 3, 380},
    {"Rookie Contract", 3, kAny, 1, "Pelog", "Calgary", "Normal", 3, 375},
    {"Rookie Contract", 3, kAny, 2, "Soman", "Toronto", "Normal", 3, 345},
    {"KRL tournament", kNone, 2, 0, "Shawo", "Montreal", "Hard", 4, 395},
    {"KRL tournament", kNone, 2, 1, "Rebel", "Toronto", "Normal", 4, 425},
    {"KRL tournament", kNone, 2, 2, "Pelog", "Calgary", "Normal", 4, 445},
    {"KRL tournament", 3, 5, 0, "Rhyno", "Toronto", "Hard", 5, 445},
    {"KRL tournament", 3, 5, 1, "Shawo", "Calgary", "Normal", 5, 450},
    {"KRL tournament", 3, 5, 2, "Rebel", "Montreal", "Hard", 5, 480},
    {"KRL tournament", 6, kAny, 0, "Sonic", "Montreal", "Hard", 6, 480},
    {"KRL tournament", 6, kAny, 1, "Rhyno", "Toronto", "Hard", 6, 495},
    {"KRL tournament", 6, kAny, 2, "Rebel", "Calgary", "Hard", 6, 515},
    {"KRL tournament", 6, kAny, 3, "Shawo", "Vancouver", "Normal", 6, 540},
    {"KRL Playoffs", kNone, 3, 0, "Piret", "Vancouver", "Hard", 7, 560},
    {"KRL Playoffs", kNone, 3, 1, "Shawo", "Montreal", "Hard", 7, 540},
    {"KRL Playoffs", kNone, 3, 2, "Sonic", "Calgary", "Hard", 7, 575},
    {"KRL Playoffs", kNone, 3, 3, "Rhyno", "Toronto", "Normal", 7, 590},
    {"KRL Playoffs", 4, 7, 0, "Wreck", "Toronto", "Normal", 8, 615},
    {"KRL Playoffs", 4, 7, 1, "Piret", "Calgary", "Hard", 8, 595},
    {"KRL Playoffs", 4, 7, 2, "Rhyno", "Vancouver", "Hard", 8, 635},
    {"KRL Playoffs", 4, 7, 3, "Sonic", "Montreal", "Hard", 8, 650},
    {"KRL Playoffs", 8, 11, 0, "Blue", "Calgary", "Hard", 9, 675},
    {"KRL Playoffs", 8, 11, 1, "Wreck", "Toronto", "Hard", 9, 660},
    {"KRL Playoffs", 8, 11, 2, "Soman", "Montreal", "Hard", 9, 690},
    {"KRL Playoffs", 8, 11, 3, "Pelog", "Vancouver", "Hard", 9, 695},
    {"KRL Playoffs", 12, kAny, 1, "Sonic", "Toronto", "Hard", 10, 800},
    {"KRL Finals", kNone, 0, 0, "Buster", "Montreal", "Hard", 10, 1000},
    {"KRL Finals", 1, kAny, 0, "Buster", "Vancouver", "Hard", 10, 1250},
    // The last band asks a lower level than the two before it.
    {kSeries, kNone, 3, 0, "Sonic", "Vancouver", "Normal", 10, 560},
    {kSeries, kNone, 3, 1, "Pelog", "Montreal", "Hard", 10, 540},
    {kSeries, kNone, 3, 2, "Blue", "Calgary", "Normal", 10, 575},
    {kSeries, kNone, 3, 3, "Piret", "Toronto", "Hard", 10, 590},
    {kSeries, 4, 7, 0, "Soman", "Toronto", "Normal", 10, 615},
    {kSeries, 4, 7, 1, "Wreck", "Calgary", "Hard", 10, 595},
    {kSeries, 4, 7, 2, "Rebel", "Montreal", "Hard", 10, 635},
    {kSeries, 4, 7, 3, "Shawo", "Vancouver", "Normal", 10, 650},
    {kSeries, 8, kAny, 0, "Buster", "Montreal", "Hard", 7, 675},
    {kSeries, 8, kAny, 1, "Rhyno", "Toronto", "Normal", 7, 660},
};
// clang-format on

// The offers of a contract at a count of fights done, in slot order; empty for any other name.
struct Batch {
  const OfferRow* rows[4] = {};
  int size = 0;
};
Batch OffersFor(std::string_view contract, int done);

// What a contract becomes once its goal is reached, and which fights count toward it.
struct Contract {
  std::string_view name;
  bool everyFightCounts;
  std::string_view next;  // empty: nothing follows
  int nextGoal;
  const char* achievement;  // reported when this contract's notice is accepted; null for none
};
const Contract* ContractNamed(std::string_view name);

// Whether a fight just fought counts toward the contract.
bool Counts(std::string_view contract, bool won);

// Reputation and credits, each drawn in [lo, hi).
struct Reward {
  std::string_view contract;
  int lostLo, lostHi;
  int wonLo, wonHi;
};
const Reward* RewardFor(std::string_view contract);

// The condition report of a robot in condition `ph` (percent).
struct Report {
  int damage;    // percent shown
  int cost;      // repair, in credits
  float health;  // the bars' horizontal scales
  float stamina;
};
inline constexpr float kReportFrom = 90.0f;  // above this no report is shown
Report ReportFor(float ph);

// The arena of a city, and the name the match card gives it; null for an unknown city.
struct Arena {
  std::string_view city, scene, card;
};
const Arena* ArenaOf(std::string_view city);

}  // namespace krl::frontendkernel
