// Whole rounds on the real arena: the computer against a busy scripted player, over many seeds at
// each difficulty, counting every kind of event a fight is made of. A round plays like a fight
// when, over the seeds, each kind happens: both robots land punches, hold, block and reverse,
// robots are knocked down, and rounds end by knock-outs from punches and from slams, with the
// "Down" punch variants among the hits and the computer mixing punches and holds within a round.
//
// Some kinds wait for the arena's scene data (clip events that reach the knock-out rules, the
// "Down" variants, and reactions that take the robots out of range and back). Their expectations
// stay in the table below, marked;
// `kArenaDataReachesEveryRule` switches them on.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "ArenaFixture.h"
#include "core/InputManager.h"
#include "platform/input/InputSystem.h"

namespace krl {
namespace {

// Switch on once the arena's clips carry the events that reach every rule of a fight.
constexpr bool kArenaDataReachesEveryRule = true;

enum class Kind : std::size_t {
  PlayerLands,
  ComputerLands,
  DownRowLands,  // a "Down" punch variant landed (hit-table rows 9 to 12), either robot
  PlayerHolds,
  ComputerHolds,
  PlayerBlocks,
  ComputerBlocks,
  PlayerReverses,
  ComputerReverses,
  PlayerSlams,
  ComputerSlams,
  KnockDowns,          // a count started
  KnockOutsByPunches,  // the round ended with a robot knocked out after punches
  KnockOutsBySlams,    // ... after a slam, at its end or on rising from the count it began
  CountOuts,           // a robot stayed down until the count ran out
  MixedRounds,         // rounds in which the computer both punched and held, not one or the other
  Count
};
constexpr std::size_t kKinds = static_cast<std::size_t>(Kind::Count);

// Rounds per difficulty, enough for the rarest kind: a knock-out by punches ends about one round
// in forty on "Normal", the struck robot reeling to each reaction's end.
constexpr int kSeeds = 120;

struct Expectation {
  Kind kind;
  const char* name;
  int atLeast;           // over the seeds of one difficulty
  bool awaitsSceneData;  // unreachable until the arena's scene data lands
};

// Each kind, in the order of `Kind`, with how often it must happen over the seeds of each
// difficulty. The kinds the arena reaches today ask for about half of what the seeds give now
// (the fewest of the three difficulties); the marked ones wait for the arena's scene data.
constexpr std::array<Expectation, kKinds> kExpected{{
    {Kind::PlayerLands, "player lands punches", 100, false},
    {Kind::ComputerLands, "computer lands punches", 150, false},
    {Kind::DownRowLands, "\"Down\" rows land", 1, true},
    {Kind::PlayerHolds, "player holds", 1, false},
    {Kind::ComputerHolds, "computer holds", 30, false},
    {Kind::PlayerBlocks, "player blocks", 12, false},
    {Kind::ComputerBlocks, "computer blocks", 60, false},
    {Kind::PlayerReverses, "player reverses", 10, false},
    {Kind::ComputerReverses, "computer reverses", 1, false},
    {Kind::PlayerSlams, "player slams", 1, false},
    {Kind::ComputerSlams, "computer slams", 20, false},
    {Kind::KnockDowns, "knock-downs", 1, false},
    {Kind::KnockOutsByPunches, "knock-outs by punches", 1, true},
    {Kind::KnockOutsBySlams, "knock-outs by slams", 1, true},
    {Kind::CountOuts, "count-outs", 0, false},  // counted, not required
    // Leaving range and coming back draws the computer's attack kind again.
    {Kind::MixedRounds, "rounds the computer both punches and holds in", kSeeds * 3 / 10, true},
}};

using Counts = std::array<int, kKinds>;

// A round lasts 105 s of fighting once live; a little over covers the bell.
constexpr double kRoundLimit = 115.0;

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

bool IsDownRowClip(std::string_view clip) {
  return clip == "RightPunchDown" || clip == "LeftPunchDown" || clip == "RightPunchIDown" ||
         clip == "LeftPunchIDown";
}

// Reads one round's transcript. `player` and `computer` are the two robots' object names.
class RoundCounter {
 public:
  RoundCounter(std::string player, std::string computer)
      : player_(std::move(player)), computer_(std::move(computer)) {}

  void Read(const TranscriptEntry& e) {
    const std::string_view text = e.text;
    if (e.kind == "hit") {
      // "<attacker> <clip> lands on <struck>" or "<blocker> blocks <attacker>"
      const std::size_t lands = text.find(" lands on ");
      if (lands != std::string_view::npos) {
        const bool byPlayer = StartsWith(text, player_ + " ");
        const std::string_view who = byPlayer ? player_ : computer_;
        const std::string_view clip = text.substr(who.size() + 1, lands - who.size() - 1);
        ++at(byPlayer ? Kind::PlayerLands : Kind::ComputerLands);
        if (IsDownRowClip(clip)) ++at(Kind::DownRowLands);
        lastBlow(!byPlayer) = Blow::Punch;
      } else if (text.find(" blocks ") != std::string_view::npos) {
        ++at(StartsWith(text, player_ + " ") ? Kind::PlayerBlocks : Kind::ComputerBlocks);
      }
    } else if (e.kind == "hold") {
      ++at(StartsWith(text, player_ + " ") ? Kind::PlayerHolds : Kind::ComputerHolds);
    } else if (e.kind == "reversal") {
      ++at(StartsWith(text, player_ + " ") ? Kind::PlayerReverses : Kind::ComputerReverses);
    } else if (e.kind == "slam") {
      const bool byPlayer = StartsWith(text, player_ + " ");
      ++at(byPlayer ? Kind::PlayerSlams : Kind::ComputerSlams);
      lastBlow(!byPlayer) = Blow::Slam;
    } else if (e.kind == "knockdown") {
      if (text.ends_with(" is down")) ++at(Kind::KnockDowns);
      if (text == "count-out") countOut_ = true;
    } else if (e.kind == "knockout") {
      const bool playerOut = StartsWith(text, player_ + " ");
      knockOut_ = lastBlow(playerOut);
    }
  }

  // The round's end, from the director's flags: a knock-out noted above, a count-out, or a slam
  // that ended the round at the knock-out level (its end notes no knock-out).
  Counts Finish(const GameManager& g) {
    if (countOut_) {
      ++at(Kind::CountOuts);
    } else if (knockOut_ == Blow::Punch) {
      ++at(Kind::KnockOutsByPunches);
    } else if (knockOut_ == Blow::Slam) {
      ++at(Kind::KnockOutsBySlams);
    } else if (g.PlayerKD || g.CPUKD) {
      ++at(Kind::KnockOutsBySlams);
    }
    // A handful of holds and a run of landed punches: both kinds of attack were drawn.
    if (at(Kind::ComputerHolds) >= 3 && at(Kind::ComputerLands) >= 10) ++at(Kind::MixedRounds);
    return counts_;
  }

 private:
  enum class Blow { None, Punch, Slam };
  int& at(Kind k) { return counts_[static_cast<std::size_t>(k)]; }
  Blow& lastBlow(bool onPlayer) { return onPlayer ? onPlayer_ : onComputer_; }

  std::string player_, computer_;
  Counts counts_{};
  Blow onPlayer_ = Blow::None, onComputer_ = Blow::None;
  Blow knockOut_ = Blow::None;
  bool countOut_ = false;
};

// A player who never stops: jabs, grabs, blocks of varying length, walks about, picks a grapple
// and presses for it once it holds, and mashes the get-up press while down. It does not punch or
// grab through its own block. Its own generator leaves the game's draws as they would be.
class BusyPlayer {
 public:
  explicit BusyPlayer(std::uint32_t seed) : rng_(seed) {}

  void Step(const GameManager& g, const iRobotController& self, double t) {
    InputManager& keys = *InputManager::GM;
    InputSystem& in = InputSystem::Get();
    if (g.PlayerKD) {
      if (reverseHeld_) Release(keys);
      if (++mash_ % 2 == 0) in.TapKey(keys.reverse());
      return;
    }
    if (self.GrabMove) {
      // Holding: a grapple direction, then the grab press once the loop is open.
      if (!holding_) {
        holding_ = true;
        static constexpr std::array<std::array<float, 2>, 3> kGrapples{{
            {1.0f, 0.0f},   // punch slam
            {0.0f, -1.0f},  // DDT
            {0.0f, 1.0f},   // power slam
        }};
        const auto& grapple = kGrapples[Draw(kGrapples.size())];
        in.SetAxis("Vertical", grapple[0]);
        in.SetAxis("Horizontal", grapple[1]);
        grapplePress_ = t + 0.6 + Draw(8) * 0.1;
      }
      if (t >= grapplePress_) {
        in.TapKey(keys.back());
        grapplePress_ = t + 1.0;
      }
      return;
    }
    holding_ = false;
    if (reverseHeld_ && t >= releaseAt_) Release(keys);
    if (!reverseHeld_ && t >= nextReverse_) {
      in.PressKey(keys.reverse());
      reverseHeld_ = true;
      releaseAt_ = t + 0.1 + Draw(15) * 0.1;
      nextReverse_ = releaseAt_ + 0.5 + Draw(15) * 0.1;
    }
    if (!reverseHeld_ && t >= nextPunch_) {
      in.TapKey(keys.select());
      nextPunch_ = t + 0.3 + Draw(5) * 0.1;
    }
    if (!reverseHeld_ && t >= nextGrab_) {
      in.TapKey(keys.back());
      nextGrab_ = t + 1.5 + Draw(3);
    }
    if (t >= nextWalk_) {
      // Mostly toward the opponent or standing, sometimes back or around it.
      static constexpr std::array<std::array<float, 2>, 8> kWalks{{
          {0.0f, 1.0f},
          {0.0f, 1.0f},
          {0.0f, 1.0f},
          {0.0f, 0.0f},
          {0.0f, 0.0f},
          {0.0f, -1.0f},
          {1.0f, 0.0f},
          {-1.0f, 0.0f},
      }};
      const auto& walk = kWalks[Draw(kWalks.size())];
      in.SetAxis("Vertical", walk[0]);
      in.SetAxis("Horizontal", walk[1]);
      nextWalk_ = t + 0.5 + Draw(10) * 0.1;
    }
  }

 private:
  std::size_t Draw(std::size_t n) { return static_cast<std::size_t>(rng_() % n); }
  void Release(InputManager& keys) {
    InputSystem::Get().ReleaseKey(keys.reverse());
    reverseHeld_ = false;
  }

  std::mt19937 rng_;
  double nextPunch_ = 0, nextGrab_ = 1.0, nextReverse_ = 0.7, releaseAt_ = 0, nextWalk_ = 0;
  double grapplePress_ = 0;
  bool reverseHeld_ = false;
  bool holding_ = false;
  int mash_ = 0;
};

class FightScenario : public ArenaTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void TearDown() override {
    InputSystem::Get().Reset();
    ArenaTest::TearDown();
  }

  // One round of the computer against the busy player; the counts of its events.
  Counts Round(const char* difficulty, int seed) {
    static constexpr std::array<const char*, 5> kOpponents{"Buster", "Purple", "Rhyno", "Sonic",
                                                           "Blue"};
    static constexpr std::array<const char*, 4> kArenas{"TorontoStage", "CalgaryStage",
                                                        "MontrealStage", "VancouverStage"};
    InputSystem::Get().Reset();
    Random::Seed(static_cast<std::uint64_t>(1000 + seed));
    Transcript::Get().Clear();
    World& w = Start({.player = "iRobot",
                      .opponent = kOpponents[static_cast<std::size_t>(seed) % kOpponents.size()],
                      .difficulty = difficulty,
                      .scene = kArenas[static_cast<std::size_t>(seed) % kArenas.size()]});
    RunUntilLive();
    GameManager& g = gm();
    BusyPlayer player(static_cast<std::uint32_t>(seed) * 7919u + 17u);
    const double liveAt = w.time.realTime;
    while (!g.EndOfRound && w.time.realTime - liveAt < kRoundLimit) {
      player.Step(g, *g.FinalPlayer, w.time.realTime);
      w.Frame();
    }
    EXPECT_TRUE(g.EndOfRound) << difficulty << " seed " << seed;
    RoundCounter counter(g.FinalPlayer->gameObject().name, g.FinalOponent->gameObject().name);
    for (const TranscriptEntry& e : Transcript::Get().Entries()) counter.Read(e);
    const Counts c = counter.Finish(g);
    // The transcript's lines agree with the fighters' own tallies of the round.
    const iRobotController& P = *g.FinalPlayer;
    const iRobotController& O = *g.FinalOponent;
    auto at = [&c](Kind k) { return c[static_cast<std::size_t>(k)]; };
    EXPECT_EQ(at(Kind::PlayerLands), P.Landed);
    EXPECT_EQ(at(Kind::ComputerLands), O.Landed);
    EXPECT_EQ(at(Kind::PlayerSlams), P.Grappler);
    EXPECT_EQ(at(Kind::ComputerSlams), O.Grappler);
    EXPECT_EQ(at(Kind::PlayerReverses), P.Reverse);
    EXPECT_EQ(at(Kind::ComputerReverses), O.Reverse);
    return c;
  }
};

TEST_P(FightScenario, EveryKindOfEventHappensOverTheSeeds) {
  const char* difficulty = GetParam();
  Counts total{};
  for (int seed = 1; seed <= kSeeds; ++seed) {
    const Counts c = Round(difficulty, seed);
    for (std::size_t k = 0; k < kKinds; ++k) total[k] += c[k];
  }
  std::ostringstream line;
  line << difficulty << " over " << kSeeds << " seeds:";
  for (const Expectation& e : kExpected)
    line << " " << e.name << " " << total[static_cast<std::size_t>(e.kind)] << ";";
  std::cout << line.str() << "\n";

  for (std::size_t k = 0; k < kKinds; ++k) {
    const Expectation& e = kExpected[k];
    ASSERT_EQ(static_cast<std::size_t>(e.kind), k);  // the table follows the enumeration
    if (e.awaitsSceneData && !kArenaDataReachesEveryRule) continue;
    EXPECT_GE(total[k], e.atLeast) << e.name;
  }
}

INSTANTIATE_TEST_SUITE_P(EachDifficulty, FightScenario, ::testing::Values("Easy", "Normal", "Hard"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
}  // namespace krl
