#pragma once
// The start-up portal: leads the player through three gates, each a panel that slides in and out
// by a clip of the portal's animation: consent to the terms and the privacy policy, sign-in to the
// game services, and the storage permission. Once signed in with the permission it loads
// "MainMenuStarter", whose clip event StartTheGame starts the logo screen toward "MainMenu".
// The flow is driven by the clips and their events; the code keeps only the two gate flags and
// asks the platform for the permission each time it needs it.
#include <array>
#include <string_view>

#include "platform/anim/Animation.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"

namespace krl {

class Portal : public Component {
 public:
  static constexpr const char* STORAGE_PERMISSION = "android.permission.READ_EXTERNAL_STORAGE";
  // The game's package on Android: the application-details page the portal opens is its.
  static constexpr std::string_view kPackageName = "com.krl.robotfighting";

  Ref<Animation> anim;  // the portal object's own animation: every panel clip
  Ref<Camera> TCam;     // touch rays are cast from it
  Ref<AudioSource> SimpleTap;
  bool Do = true;  // the buttons accept a new press
  Ref<BoxCollider> SignInButton;
  Ref<BoxCollider> IAgreeButton;
  Ref<BoxCollider> TermsButton;
  Ref<BoxCollider> PrivacyButton;
  Ref<BoxCollider> ContinuePerButton;
  Ref<BoxCollider> SettingsPerButton;
  bool SignInButtonTouched = false;
  bool IAgreeButtonTouched = false;
  bool TermsButtonTouched = false;
  bool PrivacyButtonTouched = false;
  bool ContinuePerButtonTouched = false;
  bool SettingsPerButtonTouched = false;
  bool CPGranted = false;     // terms and privacy policy agreed
  bool SignedInDone = false;  // signed in to the game services in this run
  float ExTime = 0.0f;        // extra delay of WaitLoadingScene
  Ref<Camera> Cam;
  bool Wide = false;
  Ref<TextMesh> SignInMessage;
  bool SportGame = false;  // true shows ForgeLogo, false StudioLogo
  Ref<GameObject> ForgeLogo;
  Ref<GameObject> StudioLogo;

  static constexpr const char* kSignInFailed =
      "Sign in failed. Please make sure your internet connection\nis stable and try again.";
  static constexpr const char* kNextScene = "MainMenuStarter";

  // Every clip the portal plays on `anim`.
  static constexpr std::array<std::string_view, 11> kPanelClips = {"PortalIn",
                                                                   "PortalAgreementIn",
                                                                   "PortalAgreementOut",
                                                                   "PortalSignInIn",
                                                                   "PortalSignInOut",
                                                                   "PortalPermissionIn",
                                                                   "PortalPermissionOut",
                                                                   "PortalPermissionDenyed",
                                                                   "PortalOut",
                                                                   "FirstSceneJustPerAnim",
                                                                   "FirstSceneJustSignInAnim"};

  // The panel that Assessment opens, and what WaitStartDown does (nullptr: leave the portal).
  static const char* AssessmentClip(bool cpGranted, bool signedIn, bool permission);
  static const char* WaitStartDownClip(bool signedIn, bool permission);

  // --- clip events
  void Assessment();
  void WaitStartDown();
  Routine WaitLoadingScene();
  Routine WaitSignIn();
  void PlaySignIn();
  void ContinuePermission();
  void StartTheGame();

  // --- the rest of the flow
  void GoToLaodingScene();
  Routine Executer();
  void TouchEnded();
  Routine WaitDo();
  void Terms();
  void Privacy();
  void SignIn();
  void JustSignIn();
  Routine WaitLoadUser();
  bool CheckPermissions();
  void AllowPermission();
  Routine WaitSave();
  void GoToAppSettings();

  // Starts the logo screen toward the main menu (the portal's StartTheGame, also for relays).
  static void StartLogoScreen();

  void Awake() override;
  void Start() override;
  void Update() override;

  KRL_OPS(Portal, Component, KRL_OP(Portal, Assessment), KRL_OP(Portal, WaitStartDown),
          KRL_OP(Portal, WaitLoadingScene), KRL_OP(Portal, WaitSignIn), KRL_OP(Portal, PlaySignIn),
          KRL_OP(Portal, ContinuePermission), KRL_OP(Portal, StartTheGame),
          KRL_OP(Portal, GoToLaodingScene), KRL_OP(Portal, Executer), KRL_OP(Portal, TouchEnded),
          KRL_OP(Portal, WaitDo), KRL_OP(Portal, Terms), KRL_OP(Portal, Privacy),
          KRL_OP(Portal, SignIn), KRL_OP(Portal, JustSignIn), KRL_OP(Portal, WaitLoadUser),
          KRL_OP(Portal, AllowPermission), KRL_OP(Portal, WaitSave),
          KRL_OP(Portal, GoToAppSettings))
  KRL_REFS(Portal, Component, KRL_REF(TCam), KRL_REF(SimpleTap), KRL_REF(SignInButton),
           KRL_REF(IAgreeButton), KRL_REF(TermsButton), KRL_REF(PrivacyButton),
           KRL_REF(ContinuePerButton), KRL_REF(SettingsPerButton), KRL_REF(SignInMessage),
           KRL_REF(ForgeLogo), KRL_REF(StudioLogo), KRL_PLAYS_OWN(kPanelClips))

 private:
  struct Button {
    Ref<BoxCollider> Portal::*collider;
    bool Portal::*armed;
    void (Portal::*fire)();
  };
  static const std::array<Button, 6> kButtons;

  void FireSignIn();
  void FireTerms();
  void FirePrivacy();
  void FireIAgree();
  void FireContinuePer();
  void FireSettingsPer();
  // Every firing: no new press for 1.5 s.
  void LockButtons();
  void PlayPanel(const char* clip);

  void SignInAnswered(bool success);
  void SilentSignInAnswered(bool success);
  void PermissionGranted();
  void PermissionDenied();
};

}  // namespace krl
