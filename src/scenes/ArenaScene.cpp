// The four arenas: one definition, each city with its own values.
#include "scenes/ArenaScene.h"

#include <string>

#include "core/LoadingManager.h"
#include "core/OrthoCam.h"
#include "core/RobotNames.h"
#include "core/UserPref.h"
#include "fighter/CameraTarget.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/PostEffects.h"
#include "platform/physics/Collider.h"
#include "scenes/ArenaParts.h"
#include "scenes/FighterRobot.h"
#include "scenes/GetUpBar.h"
#include "scenes/SceneLook.h"

namespace krl::scenes {

namespace {

using namespace arena;

// A wall of the ring: a solid box that the robots cannot pass, drawn as three ropes (a box of
// its full height would hide the robots from the fight camera behind it) and a post at each end.
Obj Wall(const char* name, Vec3 at, Vec3 size) {
  const bool alongX = size.x > size.z;
  const float len = alongX ? size.x : size.z;
  const Vec3 rope = alongX ? Vec3{len - 1.0f, 0.06f, 0.06f} : Vec3{0.06f, 0.06f, len - 1.0f};
  const Vec3 end =
      alongX ? Vec3{(len - 1.0f) / 2.0f, 0.0f, 0.0f} : Vec3{0.0f, 0.0f, (len - 1.0f) / 2.0f};
  const Vec3 post{0.2f, 2.0f, 0.2f};
  Obj o(name);
  o.Tag("Walls").At(at).With(Comp<BoxCollider>().Set(&BoxCollider::size, size));
  // The wall's centre stands 1.5 above the floor: ropes at 0.6, 1.1 and 1.6.
  for (float y : {-0.9f, -0.4f, 0.1f}) o.With(look::BoxVisual(rope, look::kRopes, {0.0f, y, 0.0f}));
  o.With(look::BoxVisual(post, look::kPost, Vec3{0.0f, -0.5f, 0.0f} + end),
         look::BoxVisual(post, look::kPost, Vec3{0.0f, -0.5f, 0.0f} - end));
  return o;
}

// The ring's floor and the dark apron around it, their tops at height 0. The apron is four
// strips beside the floor, not a sheet under it: the painter's sort would let a sheet's tiles
// show through the floor's.
Obj RingFloor(const char* name) {
  const float side = 2 * kRingHalf;
  constexpr float kApronWidth = 4.0f;
  const float mid = kRingHalf + kApronWidth / 2.0f;
  Obj o(name);
  o.With(look::BoxVisual({side, 0.1f, side}, look::kFloor, {0.0f, -0.05f, 0.0f}),
         look::BoxVisual({side + 2 * kApronWidth, 0.1f, kApronWidth}, look::kApron,
                         {0.0f, -0.05f, mid}),
         look::BoxVisual({side + 2 * kApronWidth, 0.1f, kApronWidth}, look::kApron,
                         {0.0f, -0.05f, -mid}),
         look::BoxVisual({kApronWidth, 0.1f, side}, look::kApron, {mid, -0.05f, 0.0f}),
         look::BoxVisual({kApronWidth, 0.1f, side}, look::kApron, {-mid, -0.05f, 0.0f}));
  return o;
}

Obj AiPoint(Vec3 at) {
  return std::move(Obj("AiPoint").Tag("AiPos").At(at).With(
      Comp<SphereCollider>()
          .Set(&SphereCollider::radius, 0.3f)
          .Set(&Collider::center, {0.0f, 1.0f, 0.0f})  // at the height of a robot's body
          .Set(&Collider::isTrigger, true)));
}

Obj CountSound(const char* name, float length) {
  return std::move(Obj(name).With(Comp<AudioSource>(AudioClip::Create(name, length))));
}

Definition ArenaScene(const ArenaCity& city) {
  Definition scene;
  auto add = [&scene](Obj o) { scene.push_back(std::move(o)); };
  auto addAll = [&scene](std::vector<Obj> objects) {
    for (Obj& o : objects) scene.push_back(std::move(o));
  };

  // The director first, so its hooks run before the fighters'.
  add(Director(city.HasCredits));
  add(Hud(city.HasCredits));
  // Fits the HUD camera to the screen and knows whether the screen is wide. It draws over the
  // show's cameras (depth 2), so that the results panel and the skips stand over the studio
  // robots.
  Obj hudCam("HUDCam");
  hudCam.At({0.0f, kHudY, kHudCameraZ})
      .With(Comp<Camera>().Set(&Camera::fieldOfView, kHudFieldOfView).Set(&Camera::depth, 2.5f),
            Comp<OrthoCam>());
  add(std::move(hudCam));
  // The loading screen's camera takes this one's place while the arena is left.
  Obj holder(LoadingManager::kSceneCameraHolder);
  // Off: it would draw the ring from its centre under the fight camera's picture.
  holder.With(Comp<Camera>().Set(&Camera::depth, -1.0f).Off());
  add(std::move(holder));

  // The overlays, the show's robots and the panels.
  addAll(Presentation(city.HasCredits));
  addAll(Panels());

  // Sound.
  Obj gameplayMusic("GPMusicHolder");
  gameplayMusic
      .With(Sound("GPMusic", 120.0f, 0.8f)
                .Set(&AudioSource::playOnAwake, true)
                .Set(&AudioSource::loop, true))
      .Inactive();
  // The between-rounds loop and the fight transition's music start as the director switches
  // their holders on (the loop at the results, the transition's at each fight transition), and
  // stop as it switches them off; the loop waits switched off through the entrance show.
  Obj loopMusic("MusicLoopHolder");
  loopMusic
      .With(Sound("MusicLoop", 60.0f, 0.7f)
                .Set(&AudioSource::playOnAwake, true)
                .Set(&AudioSource::loop, true))
      .Inactive();
  Obj transitionMusic("MusicACGroup");
  transitionMusic.With(Sound("MusicAC", 20.0f, 0.9f).Set(&AudioSource::playOnAwake, true))
      .Inactive();
  Obj listener("AudioListiner");
  listener.Holds({SoundObj("SingleHorn", 2.0f), SoundObj("CRPower", 3.0f), SoundObj("CRHoHa", 3.0f),
                  SoundObj("CRLook", 3.0f), SoundObj("SelectFx", 0.3f), SoundObj("DjSNR", 2.0f),
                  SoundObj("DjClap", 2.0f), SoundObj("DjCTO", 2.0f), std::move(gameplayMusic),
                  std::move(loopMusic), std::move(transitionMusic)});
  add(std::move(listener));
  add(robot::FxPlayer("HitClips"));
  add(robot::FxPlayer("GroundHitClips"));

  addAll(FightCamera());

  // The ring. No floor collider: the robots stand at height 0 and nothing falls, so a floor would
  // only push the bodies about.
  add(RingFloor("BattleGroundDemo"));
  const float wallLen = 2 * kRingHalf + 1.0f;
  Obj ring = RingFloor("BattleGround");
  ring.Holds({Wall("WallNorth", {0, 1.5f, kRingHalf}, {wallLen, 3, 0.5f}),
              Wall("WallSouth", {0, 1.5f, -kRingHalf}, {wallLen, 3, 0.5f}),
              Wall("WallEast", {kRingHalf, 1.5f, 0}, {0.5f, 3, wallLen}),
              Wall("WallWest", {-kRingHalf, 1.5f, 0}, {0.5f, 3, wallLen})})
      .Inactive();
  add(std::move(ring));

  // The player starts on the screen's left (+x) facing the opponent on its right (-x).
  Obj playerPos("PlayerPos");
  playerPos.At({kStartSpread / 2, 0.0f, 0.0f}).Turned({0.0f, 270.0f, 0.0f});
  add(std::move(playerPos));
  Obj oponentPos("OponentPos");
  oponentPos.At({-kStartSpread / 2, 0.0f, 0.0f}).Turned({0.0f, 90.0f, 0.0f});
  add(std::move(oponentPos));
  for (const char* name : {"TargetAiPos", "PlayerLSP", "OponentLSP", "CTLSP"}) add(Obj(name));
  // The computer's four wander points: inside the ring's walls (at 5) and clear of the start
  // places (at x = 2, z = 0); each trigger tells the computer it has reached the point.
  Obj aiPos("AiPos");
  aiPos.Holds({AiPoint({2, 0, 2}), AiPoint({-2, 0, 2}), AiPoint({2, 0, -2}), AiPoint({-2, 0, -2})});
  add(std::move(aiPos));

  // The eleven robots.
  std::vector<Obj> robots;
  for (const RobotName& robot : RobotNames::kAll)
    robots.push_back(Robot(std::string(robot.key).c_str()));
  Obj robotsHolder("Robots");
  robotsHolder.Holds(std::move(robots));
  add(std::move(robotsHolder));

  // The champion's celebration in the arena of the finals.
  if (city.HasCredits) add(std::move(Obj("CelPS").Inactive()));

  addAll(FallsAfterRobots());
  addAll(Extras());
  add(Equalizers());
  return scene;
}

}  // namespace

namespace arena {

constexpr Vec3 kGetUpBarScale{2.4f, 1.6f, 1.0f};
constexpr float kGetUpBarY = -3.9f - 3.5f;  // in "LiveH", which stands 3.5 above the middle

std::vector<Obj> FallsAfterRobots() {
  return {
      // The get-up panel: the bar grows from the left end toward the two marks. The panel is
      // scaled up as a whole (marks, bar and their contacts alike), so that the bar a knocked-down
      // player fills reads; it stands low in the middle of the screen, where the hold bars do,
      // under the robots as the knock-down shot frames them.
      std::move(
          Obj::Extend("GamePlayMenu/LiveH")
              .Holds({std::move(
                  Obj("FillUpBox")
                      .At({-0.5f * kGetUpBarScale.x - kLiveX, kGetUpBarY, 0.0f})
                      .Scaled(kGetUpBarScale)
                      .With(look::QuadVisual({1.0f, 0.14f, 1.0f}, look::kBarBack, look::kBack,
                                             {0.5f, 0.0f, 0.0f}))
                      .Holds({
                          std::move(Obj("FillUpBar")
                                        .Scaled({0.02f, 1.0f, 1.0f})
                                        .With(Comp<BoxCollider>()
                                                  .Set(&Collider::isTrigger, true)
                                                  .Set(&Collider::center, {0.5f, 0.0f, 0.0f})
                                                  .Set(&BoxCollider::size, {1.0f, 0.1f, 0.1f}),
                                              look::QuadVisual({1.0f, 0.1f, 1.0f}, look::kStamina,
                                                               look::kMid, {0.5f, 0.0f, 0.0f}))),
                          GetUpMark("Stage2", look::kNotice),
                          GetUpMark("Stage3", look::kNotice),
                      })
                      .Inactive())})),
      // The count's sounds.
      std::move(Obj::Extend("AudioListiner")
                    .Holds({
                        CountSound("KDStartFx", 1.0f),
                        CountSound("SecFx", 0.3f),
                        CountSound("KDGetUpFx", 1.5f),
                        CountSound("CrowdClap", 3.0f),
                    })),
  };
}

}  // namespace arena

void BuildArena(World& w, const ArenaCity& city) { BuildDefinition(w, ArenaScene(city)); }

Definition ArenaDefinition(const ArenaCity& city) { return ArenaScene(city); }

void SetMatchRecord(const std::string& player, const std::string& opponent,
                    const std::string& difficulty) {
  UserPref* record = UserPref::control.get();
  if (!record) return;
  if (!player.empty()) record->IRPlayer = player;
  if (!opponent.empty()) record->IRCPU = opponent;
  if (!difficulty.empty()) {
    record->OverallDifficalty = difficulty;
    record->UCFDifficaulty = difficulty;
  }
}

}  // namespace krl::scenes
