#pragma once
// The fight camera's pure rules: the three views and when each is taken, the offset easing, the
// framing of the targets, the damped follow, the zoom, the damping recovery, the near clip plane
// and the easing of the time scale after a hit slow motion.
#include <array>
#include <optional>
#include <span>

#include "fighter/kernel/ViewFlags.h"
#include "platform/engine/Math.h"

namespace krl::fighterkernel {

// --- Views -------------------------------------------------------------------------------------

enum class View { Front, Left, Right };

struct ViewSetting {
  View view;
  Vec3 PosHelper;  // added to the camera's offset
  Vec3 rotation;   // the camera object's local Euler angles, degrees
};

inline constexpr std::array<ViewSetting, 3> kViewTable{{
    {View::Front, {0.0f, 0.1f, 0.0f}, {1.5f, 0.0f, 0.0f}},
    {View::Left, {6.2f, 1.1f, -5.53f}, {11.3f, 90.0f, 0.0f}},
    {View::Right, {-6.2f, 1.1f, -5.53f}, {11.3f, -90.0f, 0.0f}},
}};

const ViewSetting& ViewSettingFor(View v);

// A switch locks further switches for this long (game time).
inline constexpr float kViewSwitchLock = 0.5f;
// Side views: the player at least this far beyond the computer on z, and closer than this on x.
inline constexpr float kSideViewBand = 1.0f;
// Front view: the player more than this far from the computer on x (or inside the z band).
inline constexpr float kFrontViewSpread = 2.5f;

struct ViewState {
  ViewFlags flags;
  bool Do = true;  // a switch is allowed

  constexpr bool operator==(const ViewState&) const = default;
};

struct ViewRuleResult {
  ViewState state;
  std::optional<View> switchedTo;  // a switch happened: apply its setting, jump, start the lock
};

// P is the player robot's position, C the computer's. The three rules (left, right, front) are
// tested in order, each only while a switch is allowed; a switch clears `Do`, so at most one
// happens. The side rules include their z edge (P.z == C.z + 1 is the left view), the front rule's
// z band excludes both ends. With 1 <= |P.x - C.x| <= 2.5 and |P.z - C.z| >= 1 no rule holds. The
// caller runs this only while the camera may switch (live play, no replay).
ViewRuleResult ApplyViewRules(ViewState s, Vec3 P, Vec3 C);

// --- Offset ------------------------------------------------------------------------------------

inline constexpr float kOffsetEaseRate = 3.0f;
inline constexpr float kHoldOffsetZ = 1.0f;  // closer in while a hold is seen from the front
inline constexpr float kHoldOffsetX = 2.0f;  // aside while a hold is seen from a side

struct OffsetCues {
  bool anyGrabMove = false;      // either robot holds the other
  bool holdClipPlaying = false;  // "GrabLoop" on either, "Grabed" on the player, "GrabAiPart2" on
                                 // the computer
  bool bothGrabLoop = false;     // both robots play "GrabLoop"
};

// Up to five eases, in order, each a componentwise lerp toward its goal by dt x 3 (clamped); the
// height of the offset never changes.
Vec3 EaseOffset(Vec3 offset, float StartOffSetX, float StartOffSetZ, ViewFlags view,
                const OffsetCues& cues, float dt);

// --- Framing, follow and zoom ------------------------------------------------------------------

struct Framing {
  Vec3 center;
  float spread = 0;  // the bounds' size along x
};

// Bounds centred on the first target with size NewVec, grown to every target. The centre is the
// first target itself when there is one target, the bounds' centre otherwise. Empty: no framing.
std::optional<Framing> FrameTargets(std::span<const Vec3> targets, Vec3 NewVec);

struct FollowStep {
  Vec3 position;
  Vec3 velocity;
};

// The critically damped follow. A smoothing time of 0 (every view switch sets it) is a jump to the
// goal with the velocity cleared, never a division by zero.
FollowStep Follow(Vec3 position, Vec3 goal, Vec3 velocity, float smoothTime, float dt);

// The field of view goes from maxZoom at no spread to minZoom at zoomLimiter or more. A
// zoomLimiter of 0 or less counts any spread as the widest.
float ZoomGoal(float spread, float maxZoom, float minZoom, float zoomLimiter);
float ZoomStep(float fieldOfView, float goal, float dt);

// --- Damping recovery --------------------------------------------------------------------------

inline constexpr float kDampRecoveryRate = 0.5f;
inline constexpr float kDampRecoveryTolerance = 0.001f;
float RecoverSmoothTime(float smoothTime, float StartDamp, float dt);

// --- Near clip plane ---------------------------------------------------------------------------

inline constexpr float kNearClipFight = 2.0f;
inline constexpr float kNearClipClose = 0.3f;  // outside play and during a knock-down
float LiveNearClip(bool knockDownRuns);

// --- Time scale --------------------------------------------------------------------------------

// Below 1 (and allowed) the scale eases toward 1.1 by dt x 6 on the scaled frame time, so a crawl
// recovers slowly at first; above 1 it is cut to exactly 1 once no action shot plays.
inline constexpr float kTimeScaleEaseTarget = 1.1f;
inline constexpr float kTimeScaleEaseRate = 6.0f;
float EaseTimeScale(float timeScale, bool DoTimeScale, bool actionCamPlaying, float dt);

}  // namespace krl::fighterkernel
