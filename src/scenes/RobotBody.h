#pragma once
// The body every robot of the game stands in (the fighters of the arenas and of the training
// center, the entrance show's and the studio's robots), the poses its clips move it through, and
// the one builder of the fighters' clips that both fighting scenes call with their own tables.
//
// The body is visual only: the parts a clip moves carry no collider. What the fight rules read
// (the fists, the grab probe, the hit box, the reach, the solid body) hangs from the robot's own
// object and moves only as it always did (the punches and the grab's reach), so a fall or a raised
// guard changes what a player sees and nothing a rule reads.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "scenes/SceneDef.h"
#include "scenes/glue/HoldCarry.h"
#include "scenes/glue/ReleaseEase.h"

namespace krl::scenes::robot {

// The parts the clips move, as paths from the robot's own object. "Body" itself is the part a hold
// re-parents under the holder, so no clip moves it; "Pose" under it stands and falls.
inline constexpr const char* kBodyName = "Body";
inline constexpr const char* kPoseName = "Pose";
inline constexpr const char* kPosePath = "Body/Pose";
// A fighter's carry point: where its clips put the body of a robot it holds (HoldCarry).
inline constexpr const char* kCarryPath = "Carry";
inline constexpr const char* kTorsoPath = "Body/Pose/Torso";
inline constexpr const char* kHeadPath = "Body/Pose/Torso/Head";
inline constexpr const char* kRightHandPath = "Body/Pose/Torso/RightHand";
inline constexpr const char* kLeftHandPath = "Body/Pose/Torso/LeftHand";
// The arms reach from the shoulders to the fists: each is drawn along its own forward, as long as
// its local z scale, turned toward its fist.
inline constexpr const char* kRightArmPath = "Body/Pose/Torso/RightArm";
inline constexpr const char* kLeftArmPath = "Body/Pose/Torso/LeftArm";

// The hands hang from the torso where the fighters' fist colliders stand from the robot: standing
// upright, a drawn fist covers its collider, and a punch moves both the same way.
inline constexpr float kTorsoY = 1.2f;
inline constexpr float kHandY = 0.4f;  // the fists' height (1.6) above the torso's
inline constexpr float kHandRestZ = 0.15f;

// The grab probe's rest and lunge reach in front of the robot: at rest it already covers a robot
// standing within range, so a grab press in range meets the other robot's hit box.
inline constexpr float kProbeRestZ = 1.2f;
inline constexpr float kProbeLungeZ = 1.5f;

// The tag of a drawn fist: painted in the side's fist colour (it carries no collider).
inline constexpr const char* kHandTag = "Fist";

// Legs, torso, head and two fists, in the colours of a robot with no side.
Obj Body();

// A fighter's carry point and the look that poses a held robot's body by it: both go on every
// fighter, whose clips all move the point (at rest outside a slam).
Obj CarryPoint();
Comp<HoldCarry> CarriesHeld();
// Eases the robot, once let go from a hold, from where the holder left it into its own clips.
Comp<ReleaseEase> EasesFromHold();

// Where the parts stand in one moment of a clip: `lift` raises the whole body (a robot lying on its
// back lies on its chest's depth), `lean` tips it about its feet (negative: backwards, -90 flat on
// its back), `bend` bows the torso (positive: forwards), and the hands' height and reach are
// measured from the torso.
struct Pose {
  float lift = 0.0f;
  float lean = 0.0f;
  float bend = 0.0f;
  float rightY = kHandY;
  float rightZ = kHandRestZ;
  float leftY = kHandY;
  float leftZ = kHandRestZ;
};
struct PoseKey {
  float time;
  Pose pose;
};

// Poses the clips share.
inline constexpr Pose kStanding{};
// On its back, flat on the floor.
inline constexpr Pose kLying{0.3f, -90.0f, 0.0f, kHandY, kHandRestZ, kHandY, kHandRestZ};
// Propped up halfway from the floor.
inline constexpr Pose kHalfUp{0.25f, -55.0f, 20.0f, 0.3f, 0.35f, 0.3f, 0.35f};
// Doubled over, fists low: reeling from a finisher, or coming up from the floor; a get-up
// straightens from it.
inline constexpr Pose kDoubledOver{0.0f, 0.0f, 45.0f, 0.0f, 0.45f, 0.0f, 0.45f};
// The guard: both fists up before the face, the torso bowed behind them.
inline constexpr Pose kGuard{0.0f, 0.0f, 8.0f, 0.85f, 0.4f, 0.85f, 0.4f};
// A hold: leaning in over the held robot, both arms out round its chest.
inline constexpr Pose kClasp{0.0f, 8.0f, 15.0f, 0.15f, 0.85f, 0.15f, 0.85f};

// Curves that move the body through these poses (linear between keys; a single key holds). A hand
// whose reach a punch drives already is left to the punch (`skipRightZ`, `skipLeftZ`).
std::vector<CurveDef> PoseCurves(const std::vector<PoseKey>& keys, bool skipRightZ = false,
                                 bool skipLeftZ = false);
void AddPoseCurves(AnimationClip& clip, const std::vector<PoseKey>& keys, bool skipRightZ = false,
                   bool skipLeftZ = false);

// --- The fighters' clips --------------------------------------------------------------------

// How a fighter's clip moves the body and which of its own events it carries.
enum class Shape {
  Plain,       // stands
  RightPunch,  // the right fist swings out and back
  LeftPunch,
  Blow,           // the right fist swings out and back, and nothing more: no attack, step or chain
  Reaction,       // a struck robot flinches and steps back
  HeavyReaction,  // a finisher's victim reels back out of range, doubled over
  Probe,          // the grab probe and the fists reach out
  Escape,         // the escape shoves with the right fist, then steps back out of reach
  Slam,   // lifts the held robot and throws it on its back (the fall hurts it); the end is judged
          // after it lets go
  Guard,  // the block held: fists up
  GuardHit,      // a blocked punch rocks the guard back
  Fall,          // down onto its back
  Lying,         // flat on the floor
  RiseHalf,      // from the floor up halfway
  Half,          // held halfway up
  RiseFromHalf,  // from halfway up to doubled over
  GetUp,         // straightens up from doubled over
  Hold,          // reaches out and takes the other robot round its chest
  HoldLoop,      // keeps it there, heaving at it
};

struct ClipRow {
  std::string_view name;
  float length;
  WrapMode wrap;
  Shape shape;
};

struct ClipEvent {
  std::string_view clip;
  float time;
  std::string_view op;
  std::string_view arg;
};

// When a slam's fall shakes the floor, lets go of the held robot and ends for the director.
struct SlamBeats {
  std::span<const float> groundHits;
  float release;
  float end;
};

// One fighter clip: its shape's curves and events, then the events the scene's table gives it,
// in the table's order.
std::shared_ptr<AnimationClip> MakeFighterClip(const ClipRow& row,
                                               std::span<const ClipEvent> events,
                                               const SlamBeats& slam);

}  // namespace krl::scenes::robot
