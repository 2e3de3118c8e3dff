#pragma once
// The transition overlay: the component the arena's overlay objects carry so that their clips
// can drive the match. Almost every operation is a clip event that relays to the match director
// (by name, on the object "GameManager"), to the music director, to the loading screen's volume
// fade or to the fight camera, or plays one of the overlay's own clips. Several overlay objects
// may carry it, each with its own references; the one on "Transition" is the one whose plates the
// entrance show switches and whose object a skip of the show switches off.
//
// Each instance also owns the robots' name plates and pictures of the versus and result screens:
// `NameChanger` puts the player's robot on the left anchors and the opponent's on the right.
//
// `ShowAd` ends the entrance show before the first round and, 2 s of game time later, runs the
// fight transition. The fighters are set up (the director's `GameSetUp`) by the first fight
// transition of the scene only, whichever overlay instance runs it and however often the clips
// ask: a second set-up would re-tag, re-place and re-initialise the fighters under a running show.
#include <array>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace krl {

class Animation;
class AudioClip;
class CameraTarget;
class GameManager;
class GameObject;
class StudioManager;
class TextMesh;
class Transform;

class TransitionScreen : public Component {
 public:
  // --- Name plates and pictures, per robot key ------------------------------------------------
  Ref<GameObject> PurpleName, PurplePic;
  Ref<GameObject> WhiteName, WhitePic;
  Ref<GameObject> iRobotName, iRobotPic;
  Ref<GameObject> BlueName, BluePic;
  Ref<GameObject> BusterName, BusterPic;
  Ref<GameObject> RebelName, RebelPic;
  Ref<GameObject> RhynoName, RhynoPic;
  Ref<GameObject> PiretName, PiretPic;
  Ref<GameObject> ShawoName, ShawoPic;
  Ref<GameObject> SomanName, SomanPic;
  Ref<GameObject> SonicName, SonicPic;

  Ref<GameManager> gameManager;  // found at scene start: "GameManager"
  Ref<Animation> DemoCam;        // the intro demo camera's clip player ("DemoCamIntro")
  // Plate anchors; a plate takes its anchor's local position and scale (same parent space).
  Ref<Transform> RightPos, LeftPos, PicRightPos, PicLeftPos;
  Ref<StudioManager> SM;              // found at scene start: "AudioListiner"
  Ref<GameObject> ThisCamera;         // the overlay's own camera, off at `StartTheGame`
  Ref<Animation> GamePlayCameraAnim;  // "StartTheGame"
  Ref<Animation> FightTransition;     // "FightTransition"
  bool HasPic = false;                // this screen shows the robots' pictures
  bool HasScore = false;              // `NameChanger` first runs the director's score step
  // Score texts of a result panel, bound in the scene; nothing here writes them.
  Ref<TextMesh> RLanded, RReverse, RTotal, RGrappler, LLanded, LReverse, LTotal, LGrappler, Round;
  Ref<GameObject> PBS;      // optional: off when a fight transition starts
  Ref<CameraTarget> CT;     // found at scene start: "Camera Switcher"
  Ref<GameObject> SDBlack;  // optional: off at `AudioIn` if it shows

  // The whole seconds from which the fight-transition music may start: a draw in [0, 14).
  static constexpr int kMusicStartDraw = 14;

  void Start() override;

  // --- Clip events ------------------------------------------------------------------------------
  void SkipResults();
  void CTTimeScaleOne();
  void SkipDemo();
  void ReplayIconIn();
  void EndWinLose();
  void EndOfRound();
  void StartNewRound();
  void Replay();
  void CalculateScore();
  void MusicChange();
  void StartTheShow();
  void PlayDemoCam();
  void ChangeView();
  void StartTheGame();
  void AudioOut();
  void AudioIn();
  void ShowAd();
  void StartAC();
  void NameChanger();

  // 2 s of game time, then the fight transition (started by `ShowAd`).
  Routine WaitAd();
  // 4 s of game time, then "FightTransition"; started by no operation, only by scene data.
  Routine WaitFightTransition();

  // One robot key's plate and picture members, in declaration order.
  struct Plate {
    std::string_view key;
    Ref<GameObject> TransitionScreen::*name;
    Ref<GameObject> TransitionScreen::*pic;
  };
  static const std::array<Plate, 11>& Plates();
  // The row of a key (exact, case-sensitive); null for a text that is no robot key.
  static const Plate* PlateOf(std::string_view key);
  // Shows the key's plate and picture and hides the other ten pairs (the entrance show's
  // plates); a text that is no key hides all eleven.
  void ShowOnlyPlateOf(std::string_view key);

  // Where the transition music starts for a drawn second: the draw itself, or, for a clip too
  // short to reach it, the last whole second that still lies inside the clip.
  static int MusicStartWithin(int drawn, const AudioClip* clip);

  // True once a fight transition of this scene asked the director for its set-up.
  bool FightersSetUp() const;

  KRL_OPS(TransitionScreen, Component, KRL_OP(TransitionScreen, SkipResults),
          KRL_OP(TransitionScreen, CTTimeScaleOne), KRL_OP(TransitionScreen, SkipDemo),
          KRL_OP(TransitionScreen, ReplayIconIn), KRL_OP(TransitionScreen, EndWinLose),
          KRL_OP(TransitionScreen, EndOfRound), KRL_OP(TransitionScreen, StartNewRound),
          KRL_OP(TransitionScreen, Replay), KRL_OP(TransitionScreen, CalculateScore),
          KRL_OP(TransitionScreen, MusicChange), KRL_OP(TransitionScreen, StartTheShow),
          KRL_OP(TransitionScreen, PlayDemoCam), KRL_OP(TransitionScreen, ChangeView),
          KRL_OP(TransitionScreen, StartTheGame), KRL_OP(TransitionScreen, AudioOut),
          KRL_OP(TransitionScreen, AudioIn), KRL_OP(TransitionScreen, ShowAd),
          KRL_OP(TransitionScreen, StartAC), KRL_OP(TransitionScreen, NameChanger),
          KRL_OP(TransitionScreen, WaitAd), KRL_OP(TransitionScreen, WaitFightTransition))
  KRL_REFS(TransitionScreen, Component, KRL_OPT(PurpleName), KRL_OPT(PurplePic), KRL_OPT(WhiteName),
           KRL_OPT(WhitePic), KRL_OPT(iRobotName), KRL_OPT(iRobotPic), KRL_OPT(BlueName),
           KRL_OPT(BluePic), KRL_OPT(BusterName), KRL_OPT(BusterPic), KRL_OPT(RebelName),
           KRL_OPT(RebelPic), KRL_OPT(RhynoName), KRL_OPT(RhynoPic), KRL_OPT(PiretName),
           KRL_OPT(PiretPic), KRL_OPT(ShawoName), KRL_OPT(ShawoPic), KRL_OPT(SomanName),
           KRL_OPT(SomanPic), KRL_OPT(SonicName), KRL_OPT(SonicPic), KRL_OPT(DemoCam),
           KRL_OPT(RightPos), KRL_OPT(LeftPos), KRL_OPT(PicRightPos), KRL_OPT(PicLeftPos),
           KRL_OPT(ThisCamera), KRL_OPT(GamePlayCameraAnim), KRL_OPT(FightTransition),
           KRL_OPT(RLanded), KRL_OPT(RReverse), KRL_OPT(RTotal), KRL_OPT(RGrappler),
           KRL_OPT(LLanded), KRL_OPT(LReverse), KRL_OPT(LTotal), KRL_OPT(LGrappler), KRL_OPT(Round),
           KRL_OPT(PBS), KRL_OPT(SDBlack), KRL_PLAYS(DemoCam, "DemoCamIntro"),
           KRL_PLAYS(GamePlayCameraAnim, "StartTheGame"),
           KRL_PLAYS(FightTransition, "FightTransition"))

 private:
  // Finds the three objects of the scene start; an event that arrives before this instance's
  // start (its object switched on in the same frame) finds them then.
  void Bind();
  // Calls the director's operation by name on its object.
  void Director(std::string_view op);
  void DoFightTransition();
  bool setUpAsked_ = false;
  bool bound_ = false;
};

}  // namespace krl
