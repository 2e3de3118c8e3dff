#pragma once
// Holds and slams: the grapple a stick press chooses, the icon it shows, the no-repeat slam draw,
// the reversal bar's handle speed and the fall at the end of a slam.
#include <optional>
#include <string_view>

#include "fighter/kernel/Movement.h"
#include "fighter/kernel/Ranges.h"

namespace krl::fighterkernel {

// --- The grapple a press chooses
// ------------------------------------------------------------------- Three independent tests, in
// this order: straight > 0 a punch slam, side < 0 a DDT, side > 0 a power slam. A diagonal performs
// two; the later one's clip is the one that plays.
struct GrappleChoice {
  bool PunchSlam = false;
  bool DDT = false;
  bool PowerSlam = false;

  constexpr bool operator==(const GrappleChoice&) const = default;
};
GrappleChoice GrappleChoiceFor(MoveAxes stick);

// The icon shown while holding in the loop. `None` switches all three off; an empty result leaves
// them as they are. The tests run in order and a later one that holds wins, so the icon names the
// slam whose clip a press would end on.
enum class GrappleIcon { None, UiPunch, UiSlam, UiDDT };
std::optional<GrappleIcon> GrappleIconFor(MoveAxes stick);

// --- The grapple-choice timer on a grab press
// A press stops the timer only when it decides the hold: before it a grapple could be chosen,
// after it none can (a slam, or the held robot's reversal). A press that decides nothing (while
// "Grabed" still plays, or with the stick at rest) leaves the timer running, so the hold still
// ends when it runs out. Outside a hold a press stops a timer left running, as it always did.
bool GrabPressStopsChoiceTimer(bool holdingBefore, bool choiceOpenBefore, bool choiceOpenAfter);

// --- No-repeat slam draw
// --------------------------------------------------------------------------- A family's last index
// starts at a value no list reaches, so its first slam is a free draw.
inline constexpr int kNoSlamYet = 17;

// `draw` is a whole draw in [0, length). When it equals the family's last index, the neighbour is
// taken (1 for a draw of 0, draw - 1 otherwise), so two slams in a row never repeat a clip. A
// one-clip family takes that clip; an empty family gives nothing.
std::optional<int> NoRepeatSlamIndex(int draw, int lastIndex, int length);

// Every slam awards points drawn from [5, 8).
inline constexpr IntRange kSlamPoints{5, 8};

// --- Reversal bar
// --------------------------------------------------------------------------------- The safe zone's
// local x is drawn in [-kSafeZoneHalfWidth, kSafeZoneHalfWidth].
inline constexpr float kSafeZoneHalfWidth = 0.387f;

// The handle's playback speed: one more for every unit of health the held robot has lost, plus a
// difficulty term (0 where a variant has none).
float GrabHandleSpeed(float MaxHealth, float health, float difficultyTerm);
// The match's difficulty term: the director's `DifficaultyAmount` / 19.
float MatchHandleDifficultyTerm(float DifficaultyAmount);

// --- End of a slam
// -----------------------------------------------------------------------------------
inline constexpr float kSlamEndWait = 0.4f;
// An exhausted robot that is slammed falls and is counted, unless 15 s or less are left.
bool SlamKnocksDown(bool exhausted, bool KDLimited);

// --- Knock-down stages
// -------------------------------------------------------------------------------- The stage clips
// that play, fading ones included.
struct KnockDownStages {
  bool KDStage1 = false;
  bool KDStage1Loop = false;
  bool KDStage2 = false;
  bool KDStage2Loop = false;
  bool KDStage3 = false;
};
// The loop a `GoToStageLoop` event goes on to; empty for none. The latest stage that plays is
// the robot's: the fall's event, still firing while the fall fades out under a quick rise, must
// not lay a half-risen robot back down, nor the half-rise's event pull a robot getting up back.
std::optional<std::string_view> StageLoopFor(const KnockDownStages& playing);

}  // namespace krl::fighterkernel
