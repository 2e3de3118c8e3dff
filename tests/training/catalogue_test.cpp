// The session catalogue against the values written out by hand: clocks, early-finish targets,
// pass thresholds, knock-down sessions, levels and weeks, and the boundaries of the pass rules.
#include <gtest/gtest.h>

#include <string>

#include "training/SessionCatalogue.h"

namespace krl::training {
namespace {

// Holds the session table to values copied by hand, so a change in the catalogue shows up as a
// mismatch here. The kRows entries drive one loop that looks up Session(n), compares its fields
// and then feeds made-up counts to Passes on both sides of the failing mark. The later tests take
// what a row cannot express: knock-down bars, ending waits, rules that read more than one count,
// and the labels and progress derived from a session's number. No test keeps state for another, so
// they can run in any order.
struct Row {
  int n;
  int clock;
  const char* clockText;
  Count early;
  int earlyTarget;
  Count dont;  // the failing count shown on the Dont counter, or the Do counter's "Hit"
  int failAt;  // the session fails when that count reaches this (0: no such count)
};

// clang-format off
constexpr Row kRows[] = {
  {1, 0, "", Count::L, 10, Count::None, 0},   {2, 0, "", Count::B, 10, Count::None, 0},
  {3, 0, "", Count::T, 2, Count::None, 0},    {4, 0, "", Count::V, 3, Count::None, 0},
  {5, 0, "", Count::G, 3, Count::None, 0},    {6, 0, "", Count::R, 3, Count::None, 0},
  {7, 0, "", Count::K, 3, Count::None, 0},    {8, 0, "", Count::None, 0, Count::None, 0},
  {9, 0, "", Count::None, 0, Count::None, 0}, {10, 45, "0:45", Count::None, 0, Count::None, 0},
  {11, 0, "", Count::L, 10, Count::M, 3},     {12, 0, "", Count::B, 10, Count::H, 5},
  {13, 0, "", Count::G, 3, Count::R, 2},      {14, 15, "0:15", Count::L, 10, Count::M, 3},
  {15, 30, "0:30", Count::L, 20, Count::M, 5},{16, 45, "0:45", Count::None, 0, Count::None, 0},
  {17, 45, "0:45", Count::None, 0, Count::H, 8},{18, 30, "0:30", Count::None, 0, Count::H, 1},
  {19, 90, "1:30", Count::None, 0, Count::None, 0},{20, 60, "1:00", Count::None, 0, Count::H, 5},
  {21, 40, "0:40", Count::L, 25, Count::M, 5},{22, 45, "0:45", Count::None, 0, Count::H, 1},
  {23, 55, "0:55", Count::G, 5, Count::R, 2}, {24, 70, "1:10", Count::None, 0, Count::None, 0},
  {25, 15, "0:15", Count::L, 13, Count::M, 3},{26, 60, "1:00", Count::G, 5, Count::R, 3},
  {27, 60, "1:00", Count::None, 0, Count::H, 8},{28, 45, "0:45", Count::L, 25, Count::M, 6},
  {29, 50, "0:50", Count::None, 0, Count::None, 0},{30, 40, "0:40", Count::None, 0, Count::H, 1},
  {31, 90, "1:30", Count::None, 0, Count::None, 0},{32, 60, "1:00", Count::None, 0, Count::H, 4},
  {33, 40, "0:40", Count::L, 30, Count::M, 5},{34, 60, "1:00", Count::None, 0, Count::H, 1},
  {35, 60, "1:00", Count::G, 6, Count::R, 2}, {36, 60, "1:00", Count::None, 0, Count::None, 0},
};
// clang-format on

TEST(Catalogue, EveryRowMatchesItsTranscription) {
  // A wrong size stops the test here, because the loop below dereferences Session(r.n) without a
  // null check.
  ASSERT_EQ(Catalogue().size(), 36u);
  for (const Row& r : kRows) {
    SCOPED_TRACE("session " + std::to_string(r.n));
    const SessionRules& s = *Session(r.n);
    EXPECT_EQ(s.n, r.n);
    EXPECT_EQ(s.clock, r.clock);
    EXPECT_EQ(s.clockText, r.clockText);
    EXPECT_EQ(IsTimed(r.n), r.clock > 0);
    // Endings by a knock-down or a rise have no count to reach, so sessions 8, 9, 16 and 29 stand
    // in the table as Count::None with target 0.
    const bool countEarly =
        s.early.kind == EarlyFinish::CountEveryStep || s.early.kind == EarlyFinish::CountAtEvent;
    EXPECT_EQ(countEarly ? s.early.count : Count::None, r.early);
    if (countEarly) {
      EXPECT_EQ(s.early.target, r.earlyTarget);
      // The early finish is the Do counter's goal.
      EXPECT_EQ(s.doCounter.count, r.early);
      EXPECT_EQ(s.doCounter.target, r.earlyTarget);
    }
    // Landing the early-finish count passes unless the failing count reached its mark; one less
    // than the mark still passes, and a count at the mark fails.
    SessionCounts c;
    if (countEarly) {
      c.L = c.B = c.T = c.V = c.G = c.R = c.K = 0;
      // Only L, B and G need setting: the rows that finish on T, V, R or K have failAt 0, so their
      // counts never reach Passes below.
      switch (r.early) {
        case Count::L:
          c.L = r.earlyTarget;
          break;
        case Count::B:
          c.B = r.earlyTarget;
          break;
        case Count::G:
          c.G = r.earlyTarget;
          break;
        default:
          break;
      }
    }
    // Session 14 shows the pair: with L at 10, M = 2 passes and M = 3 fails. Session 17 has no
    // early count, so it is tried with H = 7 and H = 8 alone.
    if (r.failAt > 0) {
      // Both copies start from the same counts, so the failing count alone can explain a different
      // verdict.
      SessionCounts below = c, at = c;
      if (r.dont == Count::M) below.M = r.failAt - 1, at.M = r.failAt;
      if (r.dont == Count::H) below.H = r.failAt - 1, at.H = r.failAt;
      if (r.dont == Count::R) below.R = r.failAt - 1, at.R = r.failAt;
      EXPECT_TRUE(Passes(s.pass, below));
      EXPECT_FALSE(Passes(s.pass, at));
    }
  }
}

TEST(Catalogue, KnockDownSessionsAndTheirBars) {
  const int kd[] = {8, 9, 16, 19, 24, 29, 31, 36};
  int found = 0;
  // The sum of eight together with the eight named sessions proves that no other session is a
  // knock-down one.
  for (int n = 1; n <= 36; ++n) found += IsKnockDownSession(n);
  EXPECT_EQ(found, 8);
  for (int n : kd) EXPECT_TRUE(IsKnockDownSession(n)) << n;

  // The health values are shares of a full bar: the director turns session 9's 0.75 into a player
  // bar of 1.2 * 0.75 = 0.9.
  struct Bars {
    int n;
    float p, c;
    Stamina ps, cs;
    Exhausted ex;
  };
  const Bars rows[] = {
      {8, 1.0f, 0.5f, Stamina::HealthMinus008, Stamina::Exhausted015, Exhausted::Computer},
      {9, 0.75f, 1.0f, Stamina::Exhausted015, Stamina::HealthMinus008, Exhausted::Player},
      {16, 0.5f, 1.0f, Stamina::HalfHealth, Stamina::HealthMinus008, Exhausted::Neither},
      {19, 1.0f, 0.5f, Stamina::HealthMinus008, Stamina::HealthMinus008, Exhausted::Neither},
      {24, 1.0f, 0.75f, Stamina::HealthMinus008, Stamina::HealthMinus008, Exhausted::Neither},
      {29, 1.0f / 3.0f, 1.0f, Stamina::HalfHealth, Stamina::HealthMinus008, Exhausted::Neither},
      {31, 1.0f, 0.5f, Stamina::HealthMinus008, Stamina::HealthMinus008, Exhausted::Neither},
      {36, 1.0f, 0.75f, Stamina::HealthMinus008, Stamina::HealthMinus008, Exhausted::Neither},
  };
  for (const Bars& b : rows) {
    const KnockDownBars& s = Session(b.n)->bars;
    EXPECT_FLOAT_EQ(s.playerHealth, b.p) << b.n;
    EXPECT_FLOAT_EQ(s.cpuHealth, b.c) << b.n;
    EXPECT_EQ(s.playerStamina, b.ps) << b.n;
    EXPECT_EQ(s.cpuStamina, b.cs) << b.n;
    EXPECT_EQ(s.exhausted, b.ex) << b.n;
  }
  // The knock-down endings and their waits.
  EXPECT_EQ(Session(8)->early.kind, EarlyFinish::CpuDown);
  EXPECT_EQ(Session(16)->early.kind, EarlyFinish::PlayerDown);
  EXPECT_EQ(Session(29)->early.kind, EarlyFinish::PlayerDown);
  EXPECT_EQ(Session(9)->early.kind, EarlyFinish::PlayerRises);
  // The wait is in seconds between the ending and the result, and it differs by session.
  EXPECT_FLOAT_EQ(Session(19)->endDelay, 1.75f);
  EXPECT_FLOAT_EQ(Session(6)->endDelay, 1.5f);
  EXPECT_FLOAT_EQ(Session(1)->endDelay, 0.75f);
}

TEST(Catalogue, PassRuleBoundaries) {
  // The counts are taken by value, but the tests below keep changing one shared c: a field holds
  // its value until c = {} clears it.
  auto pass = [](int n, SessionCounts c) { return Passes(Session(n)->pass, c); };
  SessionCounts c;
  // Session 33: 30 landed with 5 missed fails, with 4 passes; 15 and 21 likewise.
  c.L = 30, c.M = 5;
  EXPECT_FALSE(pass(33, c));
  c.M = 4;
  EXPECT_TRUE(pass(33, c));
  c.L = 29;
  EXPECT_FALSE(pass(33, c)) << "the clock ran out short of the goal";
  c = {};
  c.L = 20, c.M = 4;
  EXPECT_TRUE(pass(15, c));
  // M is still 4 from the check before, one under session 21's mark of 5.
  c.L = 25;
  EXPECT_TRUE(pass(21, c));
  // Slammed but never punched: session 22 and 34 pass, 18 and 30 fail.
  c = {};
  c.OG = 1;
  // H stays 0 here, so this separates rules that kRows cannot: all four sessions have a mark of H
  // = 1, but 18 and 30 also fail on OG.
  EXPECT_TRUE(pass(22, c));
  EXPECT_TRUE(pass(34, c));
  EXPECT_FALSE(pass(18, c));
  EXPECT_FALSE(pass(30, c));
  c = {};
  c.H = 1;
  EXPECT_FALSE(pass(22, c));
  // Session 11 counted out with 2 missed and few landed passes: only M is tested.
  c = {};
  // Three landed is well short of the early-finish target of 10, which session 33's rule would not
  // forgive.
  c.L = 3, c.M = 2;
  EXPECT_TRUE(pass(11, c));
  // The knock-down rules read the flags.
  c = {};
  EXPECT_TRUE(pass(16, c));
  c.PlayerKD = true;
  EXPECT_FALSE(pass(16, c));
  EXPECT_FALSE(pass(19, c));
  // PlayerKD is still set, so session 19 passes on the computer's fall even when the player is
  // down too.
  c.CPUKD = true;
  EXPECT_TRUE(pass(19, c));
  // Sessions 1 to 10 pass however they end: counted out (either robot still down) or not.
  for (int n = 1; n <= 10; ++n) EXPECT_TRUE(pass(n, c)) << n;
  c.PlayerKD = false;
  EXPECT_TRUE(pass(9, c));
}

TEST(Catalogue, LevelsWeeksAndNextGoals) {
  EXPECT_EQ(LevelText(12), "Basic Training");
  EXPECT_EQ(LevelText(13), "Advanced Training");
  EXPECT_EQ(LevelText(25), "Pro Training");
  EXPECT_EQ(BandText(24), "Normal");
  const char* weeks[] = {"1st Week", "1st Week", "1st Week", "2nd Week", "2nd Week", "2nd Week",
                         "3rd Week", "3rd Week", "3rd Week", "4th Week", "4th Week", "4th Week"};
  // The weeks repeat every twelve sessions, three to a week: session 13 gives index 0, the 1st
  // week again, and session 36 gives index 11, the 4th.
  for (int n = 1; n <= 36; ++n) EXPECT_EQ(WeekLabel(WeekOf(n)), weeks[(n - 1) % 12]) << n;
  // The text belongs to the following session: session 10 is the one with the 45 second clock.
  EXPECT_EQ(NextGoalText(9), "Fight your opponent for 45 seconds.");
  EXPECT_EQ(NextWeekLabel(9), "4th Week");
  EXPECT_EQ(NextGoalText(12),
            "4th week of your Training is done, go back\nto main menu to change your training "
            "plan.");
  // A level's last session keeps its own week instead of moving on to session 13's 1st week.
  EXPECT_EQ(NextWeekLabel(12), "4th Week");
  EXPECT_EQ(NextWeekLabel(13), "1st Week");
  EXPECT_EQ(NextWeekLabel(17), "2nd Week");
  EXPECT_EQ(NextWeekLabel(18), "3rd Week");
  EXPECT_EQ(NextWeekLabel(21), "4th Week");
  EXPECT_EQ(Session(0), nullptr);
  EXPECT_EQ(Session(37), nullptr);
}

TEST(Catalogue, ProgressAndFirstPassEffects) {
  struct P {
    int n;
    const char* before;
    const char* after;
    bool level, week;
  };
  // Sessions 1 to 9 count as one set of nine, and later ones in sets of three: session 34 opens
  // the set 34 to 36, so it goes from 0/3 to 1/3. A level rises where a set fills up.
  const P rows[] = {{1, "0/9", "1/9", false, true},   {2, "1/9", "2/9", false, false},
                    {4, "3/9", "4/9", false, true},   {7, "6/9", "7/9", false, true},
                    {9, "8/9", "9/9", true, false},   {10, "0/3", "1/3", false, true},
                    {11, "1/3", "2/3", false, false}, {12, "2/3", "3/3", true, false},
                    {13, "0/3", "1/3", false, true},  {14, "1/3", "2/3", false, false},
                    {15, "2/3", "3/3", true, false},  {34, "0/3", "1/3", false, true},
                    {36, "2/3", "3/3", true, false}};
  for (const P& p : rows) {
    EXPECT_EQ(ProgressBefore(p.n), p.before) << p.n;
    EXPECT_EQ(ProgressAfter(p.n), p.after) << p.n;
    EXPECT_EQ(RaisesLevel(p.n), p.level) << p.n;
    EXPECT_EQ(OpensWeek(p.n), p.week) << p.n;
  }
  int levels = 0, weeks = 0;
  for (int n = 1; n <= 36; ++n) levels += RaisesLevel(n), weeks += OpensWeek(n);
  // One rise at session 9 and one at the end of each of the nine sets of three, from 12 to 36.
  EXPECT_EQ(levels, 10);
  // A week opens at every third session from 1 to 34.
  EXPECT_EQ(weeks, 12);
}

}  // namespace
}  // namespace krl::training
