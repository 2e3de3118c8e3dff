// The arena's and the training center's robots pose alike: one builder makes both scenes' clips,
// so a block raises the guard and a fall lays the robot down in either.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "scenes/ArenaScene.h"
#include "scenes/TrainingRobots.h"

namespace krl::scenes {
namespace {

// A curve's value at the clip's end; NaN when the clip has no such curve.
float AtEnd(const AnimationClip& c, const std::string& path, CurveProperty p) {
  for (const AnimationCurve& curve : c.curves())
    if (curve.path == path && curve.property == p) return curve.Evaluate(c.length);
  return std::nanf("");
}

const AnimationClip* Named(const std::vector<std::shared_ptr<AnimationClip>>& set,
                           const std::string& name) {
  for (const auto& c : set)
    if (c->name == name) return c.get();
  return nullptr;
}

TEST(RobotBody, BothFightingScenesPoseTheReactionsAlike) {
  struct Case {
    const char* clip;
    float lean;   // the body's tilt about its feet (-90: on its back)
    float lift;   // how far the body is raised (a robot on its back lies on its chest's depth)
    float handY;  // the right fist's height above the torso's
  };
  const Case cases[] = {
      {"Idle", 0.0f, 0.0f, 0.4f},           {"Defence", 0.0f, 0.0f, 0.85f},
      {"DefenceHit", 0.0f, 0.0f, 0.85f},    {"KDStage1", -90.0f, 0.3f, 0.4f},
      {"KDStage1Loop", -90.0f, 0.3f, 0.4f}, {"KDStage2Loop", -55.0f, 0.25f, 0.3f},
      {"KDStage3", 0.0f, 0.0f, 0.0f},       {"GetUp", 0.0f, 0.0f, 0.4f},
      {"GetUp1", 0.0f, 0.0f, 0.4f},         {"RightPunchIII", 0.0f, 0.0f, 0.0f},
      {"ERIdleLoop", 0.0f, 0.0f, 0.4f},
  };
  for (const auto* set : {&RobotClipSet(), &training::TrainingRobotClips()}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.clip);
      const AnimationClip* c = Named(*set, k.clip);
      ASSERT_TRUE(c);
      EXPECT_FLOAT_EQ(AtEnd(*c, "Body/Pose", CurveProperty::LocalEulerX), k.lean);
      EXPECT_FLOAT_EQ(AtEnd(*c, "Body/Pose", CurveProperty::LocalPositionY), k.lift);
      EXPECT_FLOAT_EQ(AtEnd(*c, "Body/Pose/Torso/RightHand", CurveProperty::LocalPositionY),
                      k.handY);
    }
  }
  // A get-up straightens from where the knock-down's last stage and a finisher's reel leave the
  // robot: doubled over.
  const AnimationClip* getUp = Named(RobotClipSet(), "GetUp");
  const AnimationClip* stage3 = Named(RobotClipSet(), "KDStage3");
  ASSERT_TRUE(getUp && stage3);
  for (const AnimationCurve& curve : getUp->curves()) {
    if (curve.path != "Body/Pose/Torso" || curve.property != CurveProperty::LocalEulerX) continue;
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 45.0f);
    EXPECT_FLOAT_EQ(AtEnd(*stage3, curve.path, curve.property), curve.Evaluate(0.0f));
  }
}

// The two scenes' clip lists come from one shared table; what sets them apart is written out here
// so that a change to the shared rows cannot quietly change one scene's rule.
TEST(RobotBody, TheScenesClipListsDifferOnlyInTheirOwnRows) {
  const auto& arena = RobotClipSet();
  const auto& center = training::TrainingRobotClips();
  ASSERT_EQ(arena.size(), 58u);
  ASSERT_EQ(center.size(), 59u);
  // The first 50 clips stand in the same order in both, then the slams.
  for (std::size_t i = 0; i < 50; ++i) EXPECT_EQ(arena[i]->name, center[i]->name) << i;
  EXPECT_EQ(arena[50]->name, "PunchSlam1");
  EXPECT_EQ(center[50]->name, "PunchSlam1");

  struct Case {
    const char* clip;
    float arenaLength;     // NaN: the arena has no such clip
    float trainingLength;  // NaN: the training center has none
  };
  const float none = std::nanf("");
  const Case cases[] = {
      {"GrabAiPart2", 4.0f, 1.0f},  // the computer's hold outlasts the reversal bar in a match
      {"GrabReleaseNew", 1.0f, 1.0f},
      {"Idle", 2.0f, 2.0f},
      {"DDT1", 2.0f, none},
      {"PowerSlam2", 2.0f, none},
      {"DDT7", none, 2.0f},
      {"PowerSlam4", none, 2.0f},
      {"PowerSlam", none, 2.0f},
      // The training center's guard drops soon after a blow taken, in time to escape a hold.
      {"Defence", 1.0f, 0.3f},
  };
  for (const Case& c : cases) {
    const AnimationClip* a = Named(arena, c.clip);
    const AnimationClip* t = Named(center, c.clip);
    if (std::isnan(c.arenaLength)) {
      EXPECT_EQ(a, nullptr) << c.clip;
    } else {
      ASSERT_NE(a, nullptr) << c.clip;
      EXPECT_FLOAT_EQ(a->length, c.arenaLength) << c.clip;
    }
    if (std::isnan(c.trainingLength)) {
      EXPECT_EQ(t, nullptr) << c.clip;
    } else {
      ASSERT_NE(t, nullptr) << c.clip;
      EXPECT_FLOAT_EQ(t->length, c.trainingLength) << c.clip;
    }
  }
}

// A clip's events in firing order, "TIME OP[ ARG]" each, joined by ", ".
std::string EventsOf(const AnimationClip* c) {
  if (!c) return "(no clip)";
  std::string out;
  for (const AnimationEvent& e : c->events()) {
    char time[16];
    std::snprintf(time, sizeof time, "%g", e.time);
    out += (out.empty() ? "" : ", ") + std::string(time) + " " + e.op;
    if (!e.stringArg.empty()) out += " " + e.stringArg;
  }
  return out;
}

// The events come from one shared table and each scene's own rows: the rows that set the scenes
// apart, and the order of a scene's own event beside a shared one at the same moment, are
// written out here.
TEST(RobotBody, TheScenesClipEventsDifferOnlyInTheirOwnRows) {
  struct Case {
    const char* clip;
    const char* arena;
    const char* training;
  };
  const Case cases[] = {
      // Reeling, the arena's computer backs off before the get-up.
      {"RightPunchIII",
       "0.05 MoveBackwardTrue, 0.6 MoveBackwardFalse, 1 VanderTrue, 1 Transition GetUp",
       "0.05 MoveBackwardTrue, 0.6 MoveBackwardFalse, 1 Transition GetUp"},
      // The held computer's late reversal roll rides on the player's hold in both, 2.6 s after
      // the hold took (its "Grabed" lasts 1 s), 0.4 s before the grapple choice's timer.
      {"GrabLoop", "1.6 GrabDefence", "1.6 GrabDefence"},
      {"GrabAiPart2", "4 GrabRelease", "1 Transition GrabLoop"},
      {"Grabed", "", "1 Transition GrabLoop"},
      // The training center's robot goes back to its idle before the computer's jab.
      {"GrabReverse", "1 AiPunch", "1 Transition Idle, 1 AiPunch"},
      {"KDStage3", "0.95 Transition GetUp", "0.95 Transition Idle"},
      {"Grab", "", "0.1 Grab, 1 Transition Idle"},
      {"GetUp", "1 GetCloser, 1 Transition Idle", "1 GetCloser, 1 Transition Idle"},
      {"Defence", "0.9 DefenceToIdle", "0.25 DefenceToIdle"},
      // Only the arena's hold at the bell is let go from its end-of-round pose.
      {"ERGrabLoop", "0.4 GrabRelease", ""},
      // The training center's released robot is pushed back as it lets go.
      {"GrabReleaseNew", "1 Transition Idle",
       "0.05 MoveBackwardTrue, 0.4 MoveBackwardFalse, 1 Transition Idle"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EventsOf(Named(RobotClipSet(), c.clip)), c.arena) << c.clip;
    EXPECT_EQ(EventsOf(Named(training::TrainingRobotClips(), c.clip)), c.training) << c.clip;
  }
}

}  // namespace
}  // namespace krl::scenes
