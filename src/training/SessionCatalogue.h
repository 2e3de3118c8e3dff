#pragma once
// The 36 training sessions as one constant table: what each one asks of the player, how its
// set-up prepares the director and the HUD, how it ends early, how it is passed, what the
// computer's robot does and what the player may not do. The director's set-ups, its goal
// display and its pass test read this table; the fighters gate on the running session's flag.
#include <array>
#include <cstdint>
#include <string_view>

namespace krl::training {

constexpr int kSessionCount = 36;

// The counts a session's goal is measured in.
enum class Count : uint8_t {
  None,
  L,    // the player's blows landed (`Landed` of the player's fighter)
  H,    // the computer's blows landed (`Landed` of the computer's fighter)
  OG,   // the computer's grapples (`Grappler` of the computer's fighter)
  M,    // the player's punches blocked (`TCPunchMissedPlayer`)
  B,    // the computer's punches blocked (`TCPunchMissedOpponent`)
  G,    // grapples completed (`TCGrappleDone`)
  R,    // grapples reversed (`TCGrappleReversed`)
  T,    // body locks that took hold (`TCGrab`)
  V,    // body locks broken (`TCReversedGrab`)
  K,    // blows from a body lock (`TCBodylcokAttack`)
  HOG,  // H + OG: the "Hit" counter of the sessions where nothing may touch the player
};

// The counts and flags as they are when a session ends.
struct SessionCounts {
  int L = 0, H = 0, OG = 0, M = 0, B = 0, G = 0, R = 0, T = 0, V = 0, K = 0;
  bool PlayerKD = false, CPUKD = false;
  int Of(Count c) const;
};

// One HUD counter: its caption, the count it shows and its target; no caption hides it.
struct Counter {
  std::string_view caption;
  Count count = Count::None;
  int target = 0;
  bool shown() const { return !caption.empty(); }
};

enum class EarlyFinish : uint8_t {
  None,
  CountEveryStep,  // the bout loop tests the count against its target every physics step
  CountAtEvent,    // the fighter or the knock-down code tests it when its action ends
  CpuDown,         // the computer's robot is knocked down
  PlayerDown,      // the player's robot is knocked down
  PlayerRises,     // the player's robot rises from its knock-down
};

struct Early {
  EarlyFinish kind = EarlyFinish::None;
  Count count = Count::None;
  int target = 0;
};

// One term of a pass rule: a count compared with a bound.
struct Bound {
  Count count = Count::None;
  bool atMost = true;  // count <= value; otherwise count >= value
  int value = 0;
};

enum class PassKind : uint8_t {
  Always,
  Bounds,  // every bound holds
  PlayerNotDown,
  CpuDown,
};

struct PassRule {
  PassKind kind = PassKind::Always;
  Bound a{}, b{};  // b unused when its count is None
};

enum class Attacks : uint8_t { None, PunchesOnly, GrabsOnly, Free };

// What the computer's robot does beyond its attack choice.
enum CpuExtra : uint16_t {
  kCpuNoExtra = 0,
  kCpuBlocksLastPunch = 1 << 0,      // blocks only the last punch of the player's combination
  kCpuAlsoBlocksLastPunch = 1 << 1,  // besides its random blocks, always blocks the last punch
  kCpuNoGrabBar = 1 << 2,            // no grab bar is shown when it locks the player
  kCpuLetsGoAfter2s = 1 << 3,        // lets go of its body lock by itself after 2 s
  kCpuNeverSlams = 1 << 4,           // its grapple lasts until the player reverses it
  kCpuFixedPowerSlam = 1 << 5,       // slams with "PowerSlam" 0.35 s after its hold begins
};

// What the player's controls do nothing for, and the session's special rules for the player.
enum PlayerRule : uint16_t {
  kPlayerFree = 0,
  kNoPunch = 1 << 0,
  kNoGrab = 1 << 1,
  kNoReverseKey = 1 << 2,  // the reverse key does nothing at all
  kNoReverseGrapple = 1 << 3,
  kNoBreakLock = 1 << 4,
  kPunchOnlyFromLock = 1 << 5,
  kLockAlwaysHolds = 1 << 6,  // the player's body lock always takes hold
  kLockReleasedAfter2s = 1 << 7,
  kReverseBreaksLock = 1 << 8,   // the reverse key breaks the computer's body lock
  kStickSlamsInOrder = 1 << 9,   // in the lock: up, right, left, once each, no reversal
  kStickSlams = 1 << 10,         // in the lock the stick slams without any reversal
  kReverseInSafeZone = 1 << 11,  // reverses the computer's grapple only in the safe zone
};

// Bars of a knock-down session, as factors of a full bar, and who starts exhausted.
enum class Stamina : uint8_t { HealthMinus008, HalfHealth, Exhausted015 };
enum class Exhausted : uint8_t { Neither, Player, Computer };
struct KnockDownBars {
  bool on = false;
  float playerHealth = 1.0f, cpuHealth = 1.0f;
  Stamina playerStamina = Stamina::HealthMinus008, cpuStamina = Stamina::HealthMinus008;
  Exhausted exhausted = Exhausted::Neither;
};

// The tutorial flags a set-up writes (sessions 1 to 9).
enum TutorialFlag : uint32_t {
  kTutNone = 0,
  kTC1Start = 1 << 0,
  kTC2P = 1 << 1,      // TC2P1, TC2P2 true
  kTC4P = 1 << 2,      // TC4P1, TC4P2 true
  kTC5Chain = 1 << 3,  // TC5On1 true; TC5On2, TC5Up, TC5Left false
  kTC6HUD = 1 << 4,
  kTC7Reset = 1 << 5,  // TC7Grab, TC7Attack false
  kTC8Start = 1 << 6,  // TC8Start true, TC8Grab false, NextButtonFlash shown
  kTC9HUD = 1 << 7,
  kDoTC3A = 1 << 8,  // the player's one-shot tutorial trigger
  kDoTC3B = 1 << 9,
};

struct Tutorial {
  std::string_view title;
  std::string_view instruction;
  uint32_t flags = kTutNone;
};

// Which counters a set-up clears (bits of Count).
constexpr uint32_t Bit(Count c) { return 1u << static_cast<unsigned>(c); }

struct SessionRules {
  int n;
  std::string_view goal;
  int clock;                   // seconds; 0 for an untimed session
  std::string_view clockText;  // "" for an untimed session
  Counter doCounter, dontCounter;
  uint32_t clears;  // the counters the set-up sets to 0
  Early early;
  float endDelay;  // seconds from the end step to the pass test (ending waits)
  PassRule pass;
  Attacks attacks;
  uint16_t cpu;
  uint16_t player;
  KnockDownBars bars;
  Tutorial tutorial;
};

// Session n (1 to 36); null outside.
const SessionRules* Session(int n);
const std::array<SessionRules, kSessionCount>& Catalogue();

bool Passes(const PassRule& rule, const SessionCounts& c);

// Level and week of session n (1 to 36).
int LevelOf(int n);                 // 0 basic, 1 advanced, 2 pro
std::string_view LevelText(int n);  // "Basic Training", ...
std::string_view BandText(int n);   // "Easy", "Normal", "Hard"
int WeekOf(int n);                  // 1 to 4
std::string_view WeekLabel(int week);
bool IsTimed(int n);
bool IsKnockDownSession(int n);
// Sessions 12, 24 and 36 end a level: continuing leads back to the main menu.
bool EndsLevel(int n);
// The next goal's texts of the result panel after session n.
std::string_view NextGoalText(int n);
std::string_view NextWeekLabel(int n);

// Progress: the group text before session n is done, and after its first pass.
std::string ProgressBefore(int n);
std::string ProgressAfter(int n);
// The first pass raises the fighting level (9, 12, 15, ..., 36).
bool RaisesLevel(int n);
// The session opens a training week: its first pass clears the weekly payment flag.
bool OpensWeek(int n);

}  // namespace krl::training
