/*
 * Holds the fixed rules of the 36 training sessions and answers questions about them by session
 * number. Small constexpr builders name the counters, early finishes, pass rules and bars, so that
 * each row of the table reads as one session. `Session` looks a row up, `Passes` judges a bout's
 * counts against its rule, and the remaining functions derive levels, weeks and progress texts
 * from the number alone or from the row. Nothing here changes at run time; the bout's counts come
 * in from the caller.
 */
#include "training/SessionCatalogue.h"

#include <string>

namespace krl::training {

// Lets the table name a count as data and read it later from the bout's numbers, both for the pass
// bounds here and for callers that hold a `Count`.
int SessionCounts::Of(Count c) const {
  switch (c) {
    case Count::None:
      return 0;
    case Count::L:
      return L;
    case Count::H:
      return H;
    case Count::OG:
      return OG;
    case Count::M:
      return M;
    case Count::B:
      return B;
    case Count::G:
      return G;
    case Count::R:
      return R;
    case Count::T:
      return T;
    case Count::V:
      return V;
    case Count::K:
      return K;
    // A derived count with no field of its own: with H at 2 and OG at 1 it gives 3. Sessions 18,
    // 22, 30 and 34 show it.
    case Count::HOG:
      return H + OG;
  }
  // Reached only by a value outside the enumerators; having no `default` above lets a compiler
  // warn when a new count is left out.
  return 0;
}

namespace {

using C = Count;
using E = EarlyFinish;

constexpr Counter kNo{};
// A shown counter: its caption, the count it follows and the number to reach. The target is only
// data here and decides no pass; that is the pass rule's part, so a row's two numbers must be kept
// in step by hand.
constexpr Counter Do(std::string_view caption, Count c, int target) { return {caption, c, target}; }

// Rows that use this carry a wait of 0, since there is no early finish to wait after.
constexpr Early kNever{};
// Carries the same data as `At` and differs only in the kind of finish. Sessions 5 and 23 both
// finish on G, the first through `At` with 3, the second through `Step` with 5.
constexpr Early Step(Count c, int t) { return {E::CountEveryStep, c, t}; }
constexpr Early At(Count c, int t) { return {E::CountAtEvent, c, t}; }
// The knock-down finishes depend on no count, so `None` and 0 merely fill the fields.
constexpr Early kCpuDown{E::CpuDown, C::None, 0};
constexpr Early kPlayerDown{E::PlayerDown, C::None, 0};
constexpr Early kPlayerRises{E::PlayerRises, C::None, 0};

// Sessions 1 to 10 use this: once such a bout ends it is passed, whatever the counts say.
constexpr PassRule kAlways{};
// The limit itself still passes. Session 11 allows fewer than 3 misses and so gives 2 here: M at 2
// passes, M at 3 fails.
constexpr PassRule AtMost(Count c, int v) { return {PassKind::Bounds, {c, true, v}, {}}; }
// The first bound is an upper limit, the second a lower one, and both must hold. Session 14 asks
// for M of at most 2 and L of at least 10, so 10 landed with 2 missed passes, while 9 landed with
// none missed fails.
constexpr PassRule AtMostAndAtLeast(Count c, int v, Count d, int w) {
  return {PassKind::Bounds, {c, true, v}, {d, false, w}};
}
// Both counts must stay at 0, so a single H or a single OG fails the session.
constexpr PassRule kNoneLanded{PassKind::Bounds, {C::H, true, 0}, {C::OG, true, 0}};
// The two knock-down rules leave their bounds empty because `Passes` reads only the knock-down
// flags for these kinds.
constexpr PassRule kPlayerUp{PassKind::PlayerNotDown, {}, {}};
// For the timed sessions 19, 24, 31 and 36 this makes running out of time a failure. Session 8 has
// no time limit and passes through `kAlways` instead.
constexpr PassRule kCpuIsDown{PassKind::CpuDown, {}, {}};

// The ending waits: 0.75 s after an early finish, a further 0.75 s after the third reversal of
// session 6, a further 1 s after a knock-down that ends a session.
constexpr float kWait = 0.75f;
constexpr float kWaitReversal = 1.5f;
constexpr float kWaitKnockDown = 1.75f;

constexpr KnockDownBars kNoBars{};
// The leading `true` switches the bars on, which is also what `IsKnockDownSession` reports. Only
// sessions 8 and 9 name an exhausted side; the others take the default.
constexpr KnockDownBars Bars(float p, float c, Stamina ps, Stamina cs,
                             Exhausted ex = Exhausted::Neither) {
  return {true, p, c, ps, cs, ex};
}
constexpr Stamina HM = Stamina::HealthMinus008;

constexpr Tutorial kNoTut{};

// Sessions 3 and 5 share this title and the text below, so an edit changes both tutorials.
constexpr std::string_view kTitleBodylock = "Bodylock:";
constexpr std::string_view kTextBodylock =
    "tap / press the Grapple button to Grab your\nopponent, while approaching.";

// clang-format off
constexpr std::array<SessionRules, kSessionCount> kSessions{{
  {1, "Land 10 punches on your opponent.", 0, "", Do("Landed", C::L, 10), kNo, 0,
   Step(C::L, 10), kWait, kAlways, Attacks::None, kCpuBlocksLastPunch, kNoGrab | kNoReverseKey, kNoBars,
   {"Punch:", "tap / press the punch button repeatedly to\nattack your opponent.", kTC1Start | kDoTC3A}},
  {2, "Avoid 10 punches from your opponent.", 0, "", Do("Reverse", C::B, 10), kNo, 0,
   Step(C::B, 10), kWait, kAlways, Attacks::PunchesOnly, kCpuAlsoBlocksLastPunch, kNoGrab, kNoBars,
   {"Reverse:", "tap / press and hold the Reverse button to\nBlock your opponent's attack.", kTC2P}},
  {3, "Perform 2 bodylocks on your opponent.", 0, "", Do("Locked", C::T, 2), kNo, Bit(C::T),
   At(C::T, 2), kWait, kAlways, Attacks::None, kCpuNoExtra, kNoPunch | kLockAlwaysHolds | kLockReleasedAfter2s, kNoBars,
   {kTitleBodylock, kTextBodylock, kDoTC3A | kDoTC3B}},
  {4, "Avoid 3 Bodylocks from your opponent.", 0, "", Do("Reverse", C::V, 3), kNo, Bit(C::V),
   At(C::V, 3), kWait, kAlways, Attacks::GrabsOnly, kCpuNoGrabBar | kCpuLetsGoAfter2s,
   kNoPunch | kNoGrab | kNoReverseGrapple | kReverseBreaksLock, kNoBars,
   {"Bodylock Reverse:", "tap / press the Reverse button to reverse your\nopponent's bodylock.", kTC4P}},
  {5, "Perform 3 different Grapplers on your\nopponent.", 0, "", Do("Grapple", C::G, 3), kNo, Bit(C::G),
   At(C::G, 3), kWait, kAlways, Attacks::None, kCpuNoExtra, kNoPunch | kLockAlwaysHolds | kStickSlamsInOrder, kNoBars,
   {kTitleBodylock, kTextBodylock, kTC5Chain | kDoTC3A}},
  {6, "Avoid 3 Grapplers from your opponent.", 0, "", Do("Reverse", C::R, 3), kNo, Bit(C::R),
   At(C::R, 3), kWaitReversal, kAlways, Attacks::GrabsOnly, kCpuNeverSlams,
   kNoPunch | kNoGrab | kNoBreakLock | kReverseInSafeZone, kNoBars,
   {"Grappling Reverse HUD:", "tap / press the reverse button when the blue\nindicator overlaps with the white zone to\nreverse your opponent's Grappler.", kTC6HUD}},
  {7, "Hit your opponent 3 times from bodylock.", 0, "", Do("Landed", C::K, 3), kNo, Bit(C::K),
   At(C::K, 3), kWait, kAlways, Attacks::None, kCpuNoExtra, kPunchOnlyFromLock, kNoBars,
   {"Bodylock Attack:", "When you enter grappling mode, you can\ntap / press the punch button to attack your\nopponent.", kTC7Reset | kDoTC3A}},
  {8, "knockdown your opponent.", 0, "", kNo, kNo, 0,
   kCpuDown, kWaitKnockDown, kAlways, Attacks::None, kCpuNoExtra, kNoPunch | kStickSlams,
   Bars(1.0f, 0.5f, HM, Stamina::Exhausted015, Exhausted::Computer),
   {"Knocking Down:", "When stamina bar reaches its lowest point\nand starts blinking, damage amount would\nincrease substantially.", kTC8Start | kDoTC3A}},
  {9, "Rise back up after being knocked down\nby your opponent.", 0, "", kNo, kNo, 0,
   kPlayerRises, kWait, kAlways, Attacks::GrabsOnly, kCpuNoGrabBar | kCpuFixedPowerSlam,
   kNoPunch | kNoGrab | kNoBreakLock | kNoReverseGrapple,
   Bars(0.75f, 1.0f, Stamina::Exhausted015, HM, Exhausted::Player),
   {"KnockDown HUD:", "When KnockDown HUD appears on the screen,\ntap / press the reverse button repeatedly untill\nthe yellow bar overlaps with the green area.", kTC9HUD}},
  {10, "Fight your opponent for 45 seconds.", 45, "0:45", kNo, kNo, 0,
   kNever, 0.0f, kAlways, Attacks::Free, kCpuNoExtra, kPlayerFree, kNoBars, kNoTut},
  {11, "Land 10 punches on your opponent\nwithout missing 3.", 0, "", Do("Landed", C::L, 10), Do("Missed", C::M, 3), Bit(C::M) | Bit(C::L),
   Step(C::L, 10), kWait, AtMost(C::M, 2), Attacks::PunchesOnly, kCpuNoExtra, kPlayerFree, kNoBars, kNoTut},
  {12, "Avoid 10 punches from your opponent\nwithout being hit 5 times.", 0, "", Do("Reverse", C::B, 10), Do("Hit", C::H, 5), Bit(C::B) | Bit(C::H),
   Step(C::B, 10), kWait, AtMost(C::H, 4), Attacks::PunchesOnly, kCpuNoExtra, kPlayerFree, kNoBars, kNoTut},
  {13, "Perform 3 Grapplers on your opponent\nwithout missing 2.", 0, "", Do("Grapple", C::G, 3), Do("Missed", C::R, 2), Bit(C::G) | Bit(C::R),
   At(C::G, 3), kWait, AtMost(C::R, 1), Attacks::PunchesOnly, kCpuNoExtra, kPlayerFree, kNoBars, kNoTut},
  {14, "Land 10 punches on your opponent without\nmissing 3 in 15 seconds.", 15, "0:15", Do("Landed", C::L, 10), Do("Missed", C::M, 3), Bit(C::M) | Bit(C::L),
   Step(C::L, 10), kWait, AtMostAndAtLeast(C::M, 2, C::L, 10), Attacks::PunchesOnly, kCpuNoExtra, kPlayerFree, kNoBars, kNoTut},
  {15, "Land 20 punches on your opponent without\nmissing 5 in 30 seconds.", 30, "0:30", Do("Landed", C::L, 20), Do("Missed", C::M, 5), Bit(C::M) | Bit(C::L),
   Step(C::L, 20), kWait, AtMostAndAtLeast(C::M, 4, C::L, 20), Attacks::PunchesOnly, kCpuNoExtra, kPlayerFree, kNoBars, kNoTut},
  {16, "Avoid being knocked down by your opponent\n for 45 seconds.", 45, "0:45", kNo, kNo, Bit(C::G) | Bit(C::R),
   kPlayerDown, kWaitKnockDown, kPlayerUp, Attacks::Free, kCpuNoExtra, kPlayerFree,
   Bars(0.5f, 1.0f, Stamina::HalfHealth, HM), kNoTut},
  {17, "Fight your opponent for 45 seconds\nwithout being hit 8 times.", 45, "0:45", Do("Hit", C::H, 8), kNo, Bit(C::H),
   kNever, 0.0f, AtMost(C::H, 7), Attacks::PunchesOnly, kCpuNoExtra, kPlayerFree, kNoBars, kNoTut},
  {18, "Avoid being hit by your opponent for\n30 seconds.", 30, "0:30", Do("Hit", C::HOG, 0), kNo, Bit(C::H) | Bit(C::OG),
   kNever, 0.0f, kNoneLanded, Attacks::Free, kCpuNoExtra, kNoPunch | kNoGrab, kNoBars, kNoTut},
  {19, "knockdown your opponent in less than 1\nminute and 30 seconds.", 90, "1:30", kNo, kNo, 0,
   kCpuDown, kWaitKnockDown, kCpuIsDown, Attacks::Free, kCpuNoExtra, kPlayerFree, Bars(1.0f, 0.5f, HM, HM), kNoTut},
  {20, "Fight your opponent for 60 seconds\nwithout being hit 5 times.", 60, "1:00", Do("Hit", C::H, 5), kNo, Bit(C::H),
   kNever, 0.0f, AtMost(C::H, 4), Attacks::PunchesOnly, kCpuNoExtra, kPlayerFree, kNoBars, kNoTut},
  {21, "Land 25 punches on your opponent without\nmissing 5 in 40 seconds.", 40, "0:40", Do("Landed", C::L, 25), Do("Missed", C::M, 5), Bit(C::M) | Bit(C::L),
   Step(C::L, 25), kWait, AtMostAndAtLeast(C::M, 4, C::L, 25), Attacks::PunchesOnly, kCpuNoExtra, kPlayerFree, kNoBars, kNoTut},
  // Shows H + OG but passes on H alone: a slam taken does not fail it.
  {22, "Avoid being hit by your opponent for\n45 seconds.", 45, "0:45", Do("Hit", C::HOG, 0), kNo, Bit(C::H),
   kNever, 0.0f, AtMost(C::H, 0), Attacks::Free, kCpuNoExtra, kNoPunch | kNoGrab, kNoBars, kNoTut},
  {23, "Perform 5 Grapplers on your opponent\nwithout missing 2 in 55 seconds.", 55, "0:55", Do("Grapple", C::G, 5), Do("Missed", C::R, 2), Bit(C::G) | Bit(C::R),
   Step(C::G, 5), kWait, AtMostAndAtLeast(C::R, 1, C::G, 5), Attacks::Free, kCpuNoExtra, kPlayerFree, kNoBars, kNoTut},
  {24, "knockdown your opponent in less than 1\nminute and 10 seconds.", 70, "1:10", kNo, kNo, 0,
   kCpuDown, kWaitKnockDown, kCpuIsDown, Attacks::Free, kCpuNoExtra, kPlayerFree, Bars(1.0f, 0.75f, HM, HM), kNoTut},
  {25, "Land 13 punches on your opponent without\nmissing 3 in 15 seconds.", 15, "0:15", Do("Landed", C::L, 13), Do("Missed", C::M, 3), Bit(C::M) | Bit(C::L),
   Step(C::L, 13), kWait, AtMostAndAtLeast(C::M, 2, C::L, 13), Attacks::PunchesOnly, kCpuNoExtra, kPlayerFree, kNoBars, kNoTut},
  {26, "Perform 5 Grapplers on your opponent\nwithout missing 3 in 60 seconds.", 60, "1:00", Do("Grapple", C::G, 5), Do("Missed", C::R, 3), Bit(C::G) | Bit(C::R),
   Step(C::G, 5), kWait, AtMostAndAtLeast(C::R, 2, C::G, 5), Attacks::Free, kCpuNoExtra, kPlayerFree, kNoBars, kNoTut},
  {27, "Fight your opponent for 60 seconds\nwithout being hit 8 times.", 60, "1:00", Do("Hit", C::H, 8), kNo, Bit(C::H),
   kNever, 0.0f, AtMost(C::H, 7), Attacks::PunchesOnly, kCpuNoExtra, kPlayerFree, kNoBars, kNoTut},
  {28, "Land 25 punches on your opponent without\nmissing 6 in 45 seconds.", 45, "0:45", Do("Landed", C::L, 25), Do("Missed", C::M, 6), Bit(C::M) | Bit(C::L),
   Step(C::L, 25), kWait, AtMostAndAtLeast(C::M, 5, C::L, 25), Attacks::PunchesOnly, kCpuNoExtra, kPlayerFree, kNoBars, kNoTut},
  {29, "Avoid being knocked down by your opponent\n for 50 seconds.", 50, "0:50", kNo, kNo, Bit(C::G) | Bit(C::R),
   kPlayerDown, kWaitKnockDown, kPlayerUp, Attacks::Free, kCpuNoExtra, kPlayerFree,
   Bars(1.0f / 3.0f, 1.0f, Stamina::HalfHealth, HM), kNoTut},
  {30, "Avoid being hit by your opponent for\n40 seconds.", 40, "0:40", Do("Hit", C::HOG, 0), kNo, Bit(C::H) | Bit(C::OG),
   kNever, 0.0f, kNoneLanded, Attacks::Free, kCpuNoExtra, kNoPunch | kNoGrab, kNoBars, kNoTut},
  {31, "knockdown your opponent in less than 1\nminute and 30 seconds.", 90, "1:30", kNo, kNo, 0,
   kCpuDown, kWaitKnockDown, kCpuIsDown, Attacks::Free, kCpuNoExtra, kPlayerFree, Bars(1.0f, 0.5f, HM, HM), kNoTut},
  {32, "Fight your opponent for 60 seconds\nwithout being hit 4 times.", 60, "1:00", Do("Hit", C::H, 4), kNo, Bit(C::H),
   kNever, 0.0f, AtMost(C::H, 3), Attacks::PunchesOnly, kCpuNoExtra, kPlayerFree, kNoBars, kNoTut},
  {33, "Land 30 punches on your opponent without\nmissing 5 in 40 seconds.", 40, "0:40", Do("Landed", C::L, 30), Do("Missed", C::M, 5), Bit(C::M) | Bit(C::L),
   Step(C::L, 30), kWait, AtMostAndAtLeast(C::M, 4, C::L, 30), Attacks::PunchesOnly, kCpuNoExtra, kPlayerFree, kNoBars, kNoTut},
  // Shows H + OG but passes on H alone, as session 22.
  {34, "Avoid being hit by your opponent for\n60 seconds.", 60, "1:00", Do("Hit", C::HOG, 0), kNo, Bit(C::H),
   kNever, 0.0f, AtMost(C::H, 0), Attacks::Free, kCpuNoExtra, kNoPunch | kNoGrab, kNoBars, kNoTut},
  {35, "Perform 6 Grapplers on your opponent\nwithout missing 2 in 60 seconds.", 60, "1:00", Do("Grapple", C::G, 6), Do("Missed", C::R, 2), Bit(C::G) | Bit(C::R),
   Step(C::G, 6), kWait, AtMostAndAtLeast(C::R, 1, C::G, 6), Attacks::Free, kCpuNoExtra, kPlayerFree, kNoBars, kNoTut},
  {36, "knockdown your opponent in less than a\nminute.", 60, "1:00", kNo, kNo, 0,
   kCpuDown, kWaitKnockDown, kCpuIsDown, Attacks::Free, kCpuNoExtra, kPlayerFree, Bars(1.0f, 0.75f, HM, HM), kNoTut},
}};
// clang-format on

constexpr std::string_view kLevelEnd =
    "4th week of your Training is done, go back\nto main menu to change your training plan.";

// Tests one bound, with the limit itself included in both directions: a value of 4 meets both an
// upper and a lower limit of 4.
bool Holds(const Bound& b, const SessionCounts& c) {
  // An unused bound always holds, which lets a rule with a single condition share the two-bound
  // check in `Passes`.
  if (b.count == Count::None) return true;
  const int v = c.Of(b.count);
  return b.atMost ? v <= b.value : v >= b.value;
}

}  // namespace

// The reference is to constant data with static storage, so callers may keep it, or pointers to
// its rows, for the whole run.
const std::array<SessionRules, kSessionCount>& Catalogue() { return kSessions; }

// Numbers start at 1 and rows at 0: session 1 is row 0 and session 36 is row 35. The lookup trusts
// the position and does not compare the number in the row, so rows must stay in numeric order. A
// number outside the range gives null, which callers have to check.
const SessionRules* Session(int n) {
  if (n < 1 || n > kSessionCount) return nullptr;
  return &kSessions[static_cast<size_t>(n - 1)];
}

// Judges the counts as they stand when it is called. It knows nothing of the clock or of how the
// bout ended, so it can be asked at any point, and the answer may still change while the bout
// runs.
bool Passes(const PassRule& rule, const SessionCounts& c) {
  switch (rule.kind) {
    case PassKind::Always:
      return true;
    case PassKind::Bounds:
      // Bounds read only counts, the two cases below only the knock-down flags, so a rule cannot
      // mix the two.
      return Holds(rule.a, c) && Holds(rule.b, c);
    case PassKind::PlayerNotDown:
      return !c.PlayerKD;
    case PassKind::CpuDown:
      return c.CPUKD;
  }
  return false;
}

// Twelve sessions to a level: 12 gives 0, 13 and 24 give 1, 25 gives 2. Numbers outside the
// catalogue fall into the first or last level, so the result is always a valid index for the two
// text tables below.
int LevelOf(int n) { return n <= 12 ? 0 : n <= 24 ? 1 : 2; }

// The array is local, but the returned view points at a string literal, so it stays valid after
// the call.
std::string_view LevelText(int n) {
  constexpr std::string_view kText[] = {"Basic Training", "Advanced Training", "Pro Training"};
  return kText[LevelOf(n)];
}

// Follows the same three tiers as `LevelText`, so moving a boundary in `LevelOf` moves both texts
// together.
std::string_view BandText(int n) {
  constexpr std::string_view kText[] = {"Easy", "Normal", "Hard"};
  return kText[LevelOf(n)];
}

// Three sessions to a week and four weeks to a level, starting again with each level. Session 4
// gives 3 / 3 + 1 = 2, session 12 gives 11 / 3 + 1 = 4, and session 13 wraps round to 0 / 3 + 1 =
// 1.
int WeekOf(int n) { return ((n - 1) % 12) / 3 + 1; }

std::string_view WeekLabel(int week) {
  constexpr std::string_view kText[] = {"1st Week", "2nd Week", "3rd Week", "4th Week"};
  // The range check comes before the array is read; any other week gives an empty view.
  return week >= 1 && week <= 4 ? kText[week - 1] : std::string_view();
}

// These are exactly the rows with a time limit above 0 in the table. The numbers are written out
// here rather than read from the rows, so giving a session a limit or taking it away needs a
// change in both places.
bool IsTimed(int n) { return n == 10 || (n >= 14 && n <= 36); }

bool IsKnockDownSession(int n) {
  const SessionRules* s = Session(n);
  // The null check makes an unknown number answer false. In the table the bars are on for sessions
  // 8, 9, 16, 19, 24, 29, 31 and 36.
  return s && s->bars.on;
}

// The last session of each twelve, matching the boundaries in `LevelOf`; the two must change
// together.
bool EndsLevel(int n) { return n == 12 || n == 24 || n == 36; }

std::string_view NextGoalText(int n) {
  // Tested before the lookup: after 12 and 24 a next session exists but the closing message is
  // wanted, and after 36 there is no next row.
  if (EndsLevel(n)) return kLevelEnd;
  const SessionRules* s = Session(n + 1);
  return s ? s->goal : std::string_view();
}

std::string_view NextWeekLabel(int n) {
  // Without this case session 12 would look ahead to session 13 and show "1st Week"; it stays on
  // the fourth week instead. Session 3 takes the normal path and gives "2nd Week".
  if (EndsLevel(n)) return WeekLabel(4);
  return WeekLabel(WeekOf(n + 1));
}

// The first nine sessions count as one block and the later ones as blocks of three. Session 1
// gives "0/9" and session 9 "8/9"; session 11 gives 10 % 3 = 1, so "1/3", and session 13 starts
// again at "0/3".
std::string ProgressBefore(int n) {
  if (n <= 9) return std::to_string(n - 1) + "/9";
  if (n == 10) return "0/3";
  return std::to_string((n - 1) % 3) + "/3";
}

// One step further than `ProgressBefore` in the same block. Session 9 gives "9/9", session 10
// gives 0 % 3 + 1 = 1, so "1/3", and session 12 gives 2 + 1, so "3/3". The 1 is added after the
// remainder so that a finished block shows as full and not as 0.
std::string ProgressAfter(int n) {
  if (n <= 9) return std::to_string(n) + "/9";
  return std::to_string((n - 10) % 3 + 1) + "/3";
}

// True where `ProgressAfter` shows a full block: 9, 12, 15 and so on up to 36. These are not the
// levels of `LevelOf`, which change only after 12 and 24. The rule sets no upper end, so the
// caller must pass a number from the catalogue.
bool RaisesLevel(int n) { return n == 9 || (n >= 12 && n % 3 == 0); }

// True for the first session of each week as `WeekOf` counts them: 1, 4, 7, 10, 13 and so on.
// Sessions 4 and 7 open a week in the middle of the nine-session progress block, so a new week
// does not imply that progress starts again at 0.
bool OpensWeek(int n) { return n == 1 || n == 4 || n == 7 || (n >= 10 && (n - 10) % 3 == 0); }

}  // namespace krl::training
