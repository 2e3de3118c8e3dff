/*
 * Pure decisions for holds, slams and knock-downs: what the stick selects, which slam clip follows
 * the last one, how fast the reversal handle runs and which stage loop comes next. Nothing is
 * stored here, so the caller must remember the last slam index.
 */
#include "fighter/kernel/Grapple.h"

#include <cmath>

namespace krl::fighterkernel {

GrappleChoice GrappleChoiceFor(MoveAxes stick) {
  return {stick.moveStrightAxis > 0.0f,
          stick.moveLeftRightAxis<0.0f, stick.moveLeftRightAxis> 0.0f};
}

std::optional<GrappleIcon> GrappleIconFor(MoveAxes stick) {
  float straight = stick.moveStrightAxis;
  float side = stick.moveLeftRightAxis;
  std::optional<GrappleIcon> icon;
  if (straight == 0.0f && side == 0.0f) icon = GrappleIcon::None;
  if (straight > 0.0f && straight > side) icon = GrappleIcon::UiPunch;
  if (side > 0.0f && straight < std::fabs(side)) icon = GrappleIcon::UiSlam;
  // Overwrites the punch icon, since a left push passes the signed test above: straight 0.5 with
  // side -0.9 sets UiPunch first and ends as UiDDT.
  if (side < 0.0f && straight < std::fabs(side)) icon = GrappleIcon::UiDDT;
  return icon;
}

std::optional<int> NoRepeatSlamIndex(int draw, int lastIndex, int length) {
  if (length <= 0) return std::nullopt;
  if (length == 1) return 0;
  int d = draw < 0 ? 0 : (draw >= length ? length - 1 : draw);
  // Needs at least two clips, which the returns above ensure. A repeated 0 becomes 1, a repeated 2
  // becomes 1.
  if (d == lastIndex) d = d == 0 ? 1 : d - 1;
  return d;
}

float GrabHandleSpeed(float MaxHealth, float health, float difficultyTerm) {
  return (MaxHealth - health) + 1.0f + difficultyTerm;
}

float MatchHandleDifficultyTerm(float DifficaultyAmount) { return DifficaultyAmount / 19.0f; }

bool GrabPressStopsChoiceTimer(bool holdingBefore, bool choiceOpenBefore, bool choiceOpenAfter) {
  return !holdingBefore || (choiceOpenBefore && !choiceOpenAfter);
}

bool SlamKnocksDown(bool exhausted, bool KDLimited) { return exhausted && !KDLimited; }

std::optional<std::string_view> StageLoopFor(const KnockDownStages& playing) {
  // Checked from the latest stage back; a loop already playing gives nothing, so it is not started
  // over.
  if (playing.KDStage3 || playing.KDStage2Loop) return std::nullopt;
  if (playing.KDStage2) return "KDStage2Loop";
  if (playing.KDStage1Loop) return std::nullopt;
  if (playing.KDStage1) return "KDStage1Loop";
  return std::nullopt;
}

}  // namespace krl::fighterkernel
