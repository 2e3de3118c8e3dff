#pragma once
// A studio robot: the presentation robot that stands in the studio for the idle shots of the
// entrance show, the end-of-round score reactions, the win and loss shots and the champion scene.
// The director holds one per robot key, shows and hides its object and asks it for a clip: each
// operation plays a clip drawn from one of its lists (or a fixed clip) on `anim` and switches the
// robot's studio camera `DemoCam`. The events of its clips are relayed to the director and the
// music director.
//
// A list the scene left empty plays nothing (and says so in the debug log): the draw would have
// no clip to land on.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace krl {

class Animation;
class Animator;
class GameManager;
class GameObject;
class StudioManager;

class iRobotIdle : public Component {
 public:
  Ref<GameObject> DemoCam;  // the studio camera holder of this robot's shots
  Ref<StudioManager> SM;    // found at scene start: "AudioListiner"
  bool Done = false;        // the entrance music change has been relayed once
  std::vector<std::string> IdleAnims;
  // Reactions as robot one (the player's) after a lost or won round, and as robot two.
  std::vector<std::string> ROLowerPoints, ROHigherPoints;
  std::vector<std::string> RTLowerPoints, RTHigherPoints;
  Ref<Animation> anim;
  Ref<GameManager> gameManager;
  std::vector<std::string> WinClip;
  Ref<Animator> CreditsAC;  // optional: the credits roll's animator, on the champion's robot

  void Start() override;

  // --- Asked by the director --------------------------------------------------------------------
  void PlayIdle();
  void PlayLower();
  void PlayHigher();
  void PlayLower1();
  void PlayHigher1();
  void Won();
  void Lost();

  // --- Clip events ------------------------------------------------------------------------------
  void MusicChange();
  void ShowResults();
  void FinalCutScene();
  void StartCredits();
  void CutTheMusic();
  void PlayCheerAudio2();
  void PlayCheerAudio3();
  void EndOfRoundP2();

  KRL_OPS(iRobotIdle, Component, KRL_OP(iRobotIdle, PlayIdle), KRL_OP(iRobotIdle, PlayLower),
          KRL_OP(iRobotIdle, PlayHigher), KRL_OP(iRobotIdle, PlayLower1),
          KRL_OP(iRobotIdle, PlayHigher1), KRL_OP(iRobotIdle, Won), KRL_OP(iRobotIdle, Lost),
          KRL_OP(iRobotIdle, MusicChange), KRL_OP(iRobotIdle, ShowResults),
          KRL_OP(iRobotIdle, FinalCutScene), KRL_OP(iRobotIdle, StartCredits),
          KRL_OP(iRobotIdle, CutTheMusic), KRL_OP(iRobotIdle, PlayCheerAudio2),
          KRL_OP(iRobotIdle, PlayCheerAudio3), KRL_OP(iRobotIdle, EndOfRoundP2))
  KRL_REFS(iRobotIdle, Component, KRL_REF(DemoCam), KRL_REF(anim), KRL_REF(gameManager),
           KRL_OPT(CreditsAC), KRL_PLAYS_LISTED(IdleAnims, anim),
           KRL_PLAYS_LISTED(ROLowerPoints, anim), KRL_PLAYS_LISTED(ROHigherPoints, anim),
           KRL_PLAYS_LISTED(RTLowerPoints, anim), KRL_PLAYS_LISTED(RTHigherPoints, anim),
           KRL_PLAYS_LISTED(WinClip, anim),
           KRL_PLAYS(anim, "ERRobotOneHigher", "ERRobotTwoHigher", "LoseAnim", "LoseAnimKD",
                     "iRobotWinChamp"))

 private:
  void Bind();
  // Plays a uniformly drawn clip of the list on `anim`; an empty list plays nothing.
  void PlayRandom(const std::vector<std::string>& list, std::string_view listName);
  void Play(std::string_view clip);
  void Camera(bool on);
  void Director(std::string_view op);
  int Round() const;
  bool bound_ = false;
};

}  // namespace krl
