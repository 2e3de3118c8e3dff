// The clip lists of the computer opponent's decisions and the player's block, written out as the
// rules give them.
#include <gtest/gtest.h>

#include <span>
#include <string_view>
#include <vector>

#include "ClipNames.h"
#include "fighter/kernel/AiClips.h"

namespace krl::fighterkernel {
namespace {

// Each row pairs a list from the code with a hand-written copy, so changing a clip in one place
// alone fails here.
TEST(AiClips, ListsOfTheRules) {
  struct Case {
    const char* rule;
    // A view that owns nothing, so the list it is built from must outlive the table.
    std::span<const std::string_view> code;
    std::vector<std::string_view> expected;
  };
  const Case cases[] = {
      {"attack: both robots stand ready; a grab attempt's own clips",
       kReadyClips,
       {"Idle", "Walk", "WalkSide", "Defence"}},
      {"a reverse press may block", kWalkingClips, {"Idle", "Walk", "WalkSide"}},
      {"a grab attempt's target",
       kGrabTargetClips,
       {"WalkSide", "Walk", "Idle", "Defence", "DefenceHit"}},
      {"the player reels or gets up: back off",
       kBackOffClips,
       {"RightPunchIII", "RightPunchIII 1", "GetUp", "GetUp1"}},
      {"no block decision while the computer plays",
       kNoBlockClips,
       {"Defence", "DefenceHit", "LeftPunchHit", "RightPunchHit", "RightPunchHitMove",
        "RightPunchIII", "RightPunchIII 1", "LeftPunchHitDown", "RightPunchHitDown",
        "RightPunchHitMoveDown", "GetUp", "GetUp1", "NoGrab"}},
      {"the block trigger's first test", kHoldClips, {"Defence", "GrabLoop", "GrabAiPart2"}},
  };
  for (const Case& c : cases) {
    // Adds the rule's text to a failure, since the clip names alone don't tell which row broke.
    SCOPED_TRACE(c.rule);
    // Order is ignored but repeats count: "Wlak" in place of "Walk" is reported twice, as "Walk"
    // missing and "Wlak" not in the rule. A failed row doesn't stop the later ones.
    EXPECT_TRUE(SameClipNames(c.code, c.expected));
  }
}

}  // namespace
}  // namespace krl::fighterkernel
