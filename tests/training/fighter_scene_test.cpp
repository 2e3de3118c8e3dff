// The training robots as the scene builds them: the data checks, the set-up chain's timing on
// real time, and the rejection of lists too short for their draws.
#include "fighter_world.h"

namespace krl::trainingtest {
namespace {

TEST_F(TrainingFighterTest, TheRobotsPartPassesTheDataChecks) {
  Build();
  for (const auto& p : problems) ADD_FAILURE() << p;
  for (const auto& p : RobotProblems()) ADD_FAILURE() << p;
}

}  // namespace
}  // namespace krl::trainingtest
