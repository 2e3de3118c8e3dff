/*
 * Checks how a punch event becomes hits, points and a blocking spell. The clips the attacker plays
 * are matched to table rows; ResolvePunchHit then picks the rows that land from the hold, block
 * and armed-fist flags, and returns which fists are still armed. A row's draw is turned into
 * points, and the number of landed rows feeds the counter that BlockingSpellCheck tests. The
 * expected rows are typed out apart from the table, so a changed value has to be changed in both
 * places.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>

#include "fighter/kernel/HitTable.h"
#include "fighter/kernel/Scoring.h"

namespace krl::fighterkernel {
namespace {

// Writes the set flags as letters in one fixed order, and the strings in kRows must keep it:
// RFASHCL, with C before L.
std::string Letters(const HitEffects& e) {
  std::string s;
  if (e.reaction) s += 'R';
  if (e.endAttack) s += 'F';
  if (e.disarm) s += 'A';
  if (e.shake) s += 'S';
  if (e.hitSound) s += 'H';
  if (e.boo) s += 'B';
  if (e.crowdCue) s += 'C';
  if (e.landed) s += 'L';
  return s;
}

struct ExpectedRow {
  const char* clip;
  bool open;
  ArmedSide armed;
  const char* reaction;
  const char* effects;
  // The upper end is not drawn: {4, 6} yields 4 or 5, which is why the points arrays need six
  // entries, for 0 to 5.
  IntRange draw;
  FloatRange damage;
  std::optional<FloatRange> attackerStamina;
};

constexpr ArmedSide R = ArmedSide::Right, L = ArmedSide::Left, N = ArmedSide::None;

// The thirteen rows, written out once by hand.
const ExpectedRow kRows[13] = {
    {"RightPunch", true, R, "RightPunchHitMove", "RFASHL", {0, 2}, {0, 0.02f}, {}},
    {"GrabReversed", false, N, "", "SHL", {0, 2}, {0, 0.02f}, {}},
    {"NoGrab",
     true,
     N,
     "RightPunchHitMove",
     "RFSHBL",
     {1, 3},
     {0.01f, 0.03f},
     FloatRange{0.02f, 0.05f}},
    {"LeftPunch", true, L, "LeftPunchHit", "RFASHL", {1, 3}, {0.01f, 0.03f}, {}},
    {"RightPunchI", true, R, "RightPunchHitMove", "RFASHL", {2, 4}, {0.02f, 0.04f}, {}},
    {"LeftPunchI", true, L, "LeftPunchHit", "RFASHL", {3, 5}, {0.03f, 0.05f}, {}},
    {"RightPunchII", true, R, "RightPunchIII", "RFASHCL", {4, 6}, {0.04f, 0.06f}, {}},
    {"RightPunchII 1", true, R, "RightPunchIII 1", "RFASHCL", {4, 6}, {0.04f, 0.06f}, {}},
    {"RightPunchDown", true, R, "RightPunchHitMoveDown", "RFASHL", {0, 2}, {0, 0.02f}, {}},
    {"LeftPunchDown", true, L, "LeftPunchHitDown", "RFASHL", {1, 3}, {0.01f, 0.03f}, {}},
    {"RightPunchIDown", true, R, "RightPunchHitMoveDown", "RFASHL", {2, 4}, {0.02f, 0.04f}, {}},
    {"LeftPunchIDown", true, L, "LeftPunchHitDown", "RFASHL", {3, 5}, {0.03f, 0.05f}, {}},
    {"RightPunchIIDown", true, R, "RightPunchIIIDown", "RFASHL", {4, 6}, {0.04f, 0.06f}, {}},
};

// Points for a draw d of 0 to 5: the player's (d / 3), and the computer's at each multiplyer.
const int kPlayerPoints[6] = {0, 0, 0, 1, 1, 1};
// The product multiplyer x draw x 0.5 is cut to a whole number, not rounded: 1.65 x 3 x 0.5 =
// 2.475 gives 2.
struct ComputerPoints {
  float multiplyer;
  int points[6];
};
const ComputerPoints kComputerPoints[] = {
    {1.5f, {0, 0, 1, 2, 3, 3}},   // Easy: 1.5 x 5 x 0.5 = 3.75 is 3
    {1.65f, {0, 0, 1, 2, 3, 4}},  // Normal
    {1.8f, {0, 0, 1, 2, 3, 4}},   // Hard
};

TEST(HitTable, TheThirteenRowsMatchTheirTranscription) {
  // Must stop the test on a mismatch, because the loop runs to the table's size and a longer table
  // would read past the 13 entries of kRows.
  ASSERT_EQ(kHitTable.size(), 13u);
  for (std::size_t i = 0; i < kHitTable.size(); ++i) {
    const HitRow& row = kHitTable[i];
    const ExpectedRow& e = kRows[i];
    SCOPED_TRACE(testing::Message() << "row " << i + 1 << " " << e.clip);
    EXPECT_EQ(row.attackerClip, e.clip);
    EXPECT_EQ(row.needsOpen, e.open);
    EXPECT_EQ(row.armed, e.armed);
    EXPECT_EQ(row.reactionClip, e.reaction);
    EXPECT_EQ(Letters(row.effects), e.effects);
    EXPECT_EQ(row.draw, e.draw);
    EXPECT_EQ(row.damage, e.damage);
    EXPECT_EQ(row.attackerStamina, e.attackerStamina);
    for (int d = row.draw.min; d < row.draw.max; ++d) {
      SCOPED_TRACE(testing::Message() << "draw " << d);
      EXPECT_EQ(HitRowPoints(false, 1.65f, d), kPlayerPoints[d]);
      for (const ComputerPoints& c : kComputerPoints)
        EXPECT_EQ(HitRowPoints(true, c.multiplyer, d), c.points[d]) << c.multiplyer;
    }
  }
}

TEST(HitTable, ComputerPointsAreSinglePrecision) {
  // 1.8f x 10 rounds to 18 in floats; the same product in doubles is just below 9.
  EXPECT_EQ(IRTPointsFor(1.8f, 10), 9);
  // Shows that this input tells the two apart: 1.8f lies just under 1.8, so in doubles the product
  // stays under 9 and is cut to 8.
  EXPECT_EQ(static_cast<int>(static_cast<double>(1.8f) * 10 * 0.5), 8);
  EXPECT_EQ(IROPointsFor(7), 2);
  EXPECT_EQ(IROPointsFor(7, 2), 3);
  EXPECT_EQ(IROPointsFor(7, 0), 0);
  EXPECT_EQ(HitRowPoints(false, 1.0f, 5, 2), 2);  // a variant's own divisor
}

struct Attacker {
  std::set<std::string, std::less<>> clips;
  Attacker(std::initializer_list<const char*> names) {
    for (const char* n : names) clips.insert(n);
  }
  RowClipsPlaying rows() const {
    return AttackerRowClips([&](std::string_view c) { return clips.find(c) != clips.end(); });
  }
};

// Joins the clips in the order the rows landed. The attacker's set sorts LeftPunch before
// RightPunch, so the case with both shows that the order comes from the table.
std::string Fired(const HitResolution& r) {
  std::string s;
  for (std::size_t i = 0; i < r.rowCount; ++i) {
    if (!s.empty()) s += ",";
    s += std::string(r.row(i).attackerClip);
  }
  return s;
}

TEST(HitTable, Resolution) {
  struct Case {
    const char* name;
    HitContext ctx;
    Attacker attacker;
    std::string fired;
    // Set only when a fist was armed: a shove into a block lands nothing and isn't reported as
    // blocked.
    bool blocked;
    bool rightAfter, leftAfter;
  };
  // Rows are taken in table order and a landed punch disarms its side at once, so in the one-sided
  // cross-fade RightPunch uses up the right fist and RightPunchI finds it disarmed. A block also
  // spends the armed fist, but GrabReversed, whose row doesn't need an open target, still lands.
  const Case cases[] = {
      {"right punch lands and disarms",
       {false, false, true, false},
       {"RightPunch"},
       "RightPunch",
       false,
       false,
       false},
      {"disarmed fist fires nothing",
       {false, false, false, true},
       {"RightPunch"},
       "",
       false,
       false,
       true},
      {"cross-fade of one side lands once",
       {false, false, true, false},
       {"RightPunch", "RightPunchI"},
       "RightPunch",
       false,
       false,
       false},
      {"cross-fade of both sides lands both",
       {false, false, true, true},
       {"RightPunch", "LeftPunch"},
       "RightPunch,LeftPunch",
       false,
       false,
       false},
      {"shove needs no armed fist",
       {false, false, false, false},
       {"NoGrab"},
       "NoGrab",
       false,
       false,
       false},
      {"a block stops open rows",
       {false, true, true, false},
       {"RightPunch"},
       "",
       true,
       false,
       false},
      {"shove on a block does nothing",
       {false, true, false, false},
       {"NoGrab"},
       "",
       false,
       false,
       false},
      {"reversal strike lands on a block",
       {false, true, false, false},
       {"GrabReversed"},
       "GrabReversed",
       false,
       false,
       false},
      {"reversal strike and an armed fist",
       {false, true, true, false},
       {"GrabReversed"},
       "GrabReversed",
       true,
       false,
       false},
      {"block looks at no clip", {false, true, false, true}, {"Idle"}, "", true, false, false},
      {"finisher variant",
       {false, false, true, true},
       {"RightPunchII 1"},
       "RightPunchII 1",
       false,
       false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HitResolution r = ResolvePunchHit(c.ctx, c.attacker.rows());
    EXPECT_FALSE(r.ignored);
    EXPECT_EQ(Fired(r), c.fired);
    EXPECT_EQ(r.blocked, c.blocked);
    EXPECT_EQ(r.CanHurtRight, c.rightAfter);
    EXPECT_EQ(r.CanHurtLeft, c.leftAfter);
  }

  // Held or holding: nothing, armed flags untouched.
  HitResolution held = ResolvePunchHit({true, true, true, true}, Attacker{"RightPunch"}.rows());
  // The hold outranks the block: with both flags set nothing is reported as blocked and both fists
  // stay armed.
  EXPECT_TRUE(held.ignored);
  EXPECT_EQ(held.rowCount, 0u);
  EXPECT_FALSE(held.blocked);
  EXPECT_TRUE(held.CanHurtRight);
  EXPECT_TRUE(held.CanHurtLeft);
}

TEST(HitTable, TenthLandedPunchStartsTheBlockingSpellAtOnce) {
  int counter = 0;
  int spells = 0;
  for (int punch = 1; punch <= 20; ++punch) {
    HitResolution r = ResolvePunchHit({false, false, true, false}, Attacker{"RightPunch"}.rows());
    counter += static_cast<int>(r.rowCount);
    BlockingSpellStep s = BlockingSpellCheck(counter);
    // The counter has to be taken back from the step, which resets it to 0 at ten. Left at 10, it
    // would reach 11 on the next punch and start another spell.
    counter = s.PunchingDefenceCounter;
    if (s.startSpell) {
      ++spells;
      EXPECT_EQ(punch % 10, 0) << punch;
    }
  }
  EXPECT_EQ(spells, 2);
  EXPECT_EQ(BlockingSpellCheck(9), (BlockingSpellStep{9, false}));
  // Two rows landing together can carry the counter from 9 to 11, so the limit is ten or more, and
  // the surplus is dropped.
  EXPECT_EQ(BlockingSpellCheck(11), (BlockingSpellStep{0, true}));
}

}  // namespace
}  // namespace krl::fighterkernel
