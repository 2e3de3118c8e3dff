/*
 * Looks up career rows by exact name in constant tables and works out the repair figures for a
 * robot's condition. The lookups scan from the top and hand back pointers into static data, so
 * callers free nothing. A name without a row gives null, or an empty batch for offers.
 */
#include "frontend/kernel/CareerTables.h"

#include "core/KRLIds.h"

namespace krl::frontendkernel {

namespace {

// clang-format off
constexpr Contract kContracts[] = {
    {"Rookie Contract", true, "KRL tournament", 10, KRLIds::achievement_welcome_to_krl},
    {"KRL tournament", true, "KRL Playoffs", 13, KRLIds::achievement_game_on},
    {"KRL Playoffs", false, "KRL Finals", 2, KRLIds::achievement_win_or_go_home},
    {"KRL Finals", false, kSeries, 10, KRLIds::achievement_make_it_happen},
    {kSeries, true, kSeries, 10, nullptr},
};

constexpr Reward kRewards[] = {
    {"Rookie Contract", 100, 250, 800, 1200},
    {"KRL tournament", 250, 500, 1200, 1800},
    {"KRL Playoffs", 500, 750, 1600, 2000},
    {"KRL Finals", 750, 1000, 2100, 2500},
    {kSeries, 750, 1000, 2100, 2500},
};

constexpr Arena kArenas[] = {
    {"Toronto", "TorontoStage", "Forge Center, Toronto"},
    {"Calgary", "CalgaryStage", "Forge Center, Calgary"},
    {"Montreal", "MontrealStage", "Forge Center, Montreal"},
    {"Vancouver", "VancouverStage", "Forge Center, Vancouver"},
};
// clang-format on

}  // namespace

// Both ends of a band are inclusive: a rookie with 2 fights done gets the two rows of band 1..2,
// and with 3 the three rows of the next. A row's place in the batch is not its slot: the playoffs
// at 12 fights give one row, at index 0, whose slot is 1. The size test keeps writes inside the
// four places.
Batch OffersFor(std::string_view contract, int done) {
  Batch b;
  for (const OfferRow& r : kOffers)
    if (r.contract == contract && r.lo <= done && done <= r.hi && b.size < 4) b.rows[b.size++] = &r;
  return b;
}

const Contract* ContractNamed(std::string_view name) {
  for (const Contract& c : kContracts)
    if (c.name == name) return &c;
  return nullptr;
}

bool Counts(std::string_view contract, bool won) {
  const Contract* c = ContractNamed(contract);
  // Any name outside the table counts only a win, as the playoffs and finals do.
  return won || (c && c->everyFightCounts);
}

const Reward* RewardFor(std::string_view contract) {
  for (const Reward& r : kRewards)
    if (r.contract == contract) return &r;
  return nullptr;
}

Report ReportFor(float ph) {
  // Below 35 the damage shown and the cost stop growing, and the health bar is empty.
  if (ph < 35.0f) return {65, 780, 0.0f, -0.1f};
  // The cast drops the fraction: condition 79.5 shows 20 percent damage and costs 240, while the
  // bars use the exact value, about 0.99 and 0.89.
  const int damage = static_cast<int>(100.0f - ph);
  const float health = ph / 100.0f * 1.25f;
  return {damage, 12 * damage, health, health - 0.1f};
}

const Arena* ArenaOf(std::string_view city) {
  for (const Arena& a : kArenas)
    if (a.city == city) return &a;
  return nullptr;
}

}  // namespace krl::frontendkernel
