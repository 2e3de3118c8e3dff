#include "scenes/PortalScene.h"

#include "core/CallLoading.h"
#include "core/CameraAspectRatio.h"
#include "core/LoadingManager.h"
#include "core/LogoScreen.h"
#include "core/OrthoCam.h"
#include "core/Portal.h"
#include "core/PortalRelay.h"
#include "core/PortalStartUp.h"
#include "core/Sobel.h"
#include "platform/anim/Animation.h"
#include "platform/input/KeyFocusable.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/Shader.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"
#include "scenes/SceneLook.h"
#include "scenes/SceneWords.h"

namespace krl::scenes {

namespace {

using P = CurveProperty;

// Panels slide up from below the view, rest at the centre and leave the way they came: a panel on
// its way out never crosses the logo over it.
constexpr float kPanelBelow = -12.0f;
constexpr float kPanelSlide = 0.5f;  // seconds of a panel's way in or out

// A panel that comes up from below and switches on as it starts.
std::vector<CurveDef> SlideIn(const std::string& panel) {
  return {{panel, P::Active, {{0, 1}}},
          {panel, P::LocalPositionY, {{0, kPanelBelow}, {kPanelSlide, 0}}}};
}
// A panel that leaves downward and switches off at the end.
std::vector<CurveDef> SlideOut(const std::string& panel) {
  return {{panel, P::Active, {{0, 1}, {kPanelSlide, 0}}},
          {panel, P::LocalPositionY, {{0, 0}, {kPanelSlide, kPanelBelow}}}};
}
// A panel that stands at the centre, switched on.
std::vector<CurveDef> Shown(const std::string& panel) {
  return {{panel, P::Active, {{0, 1}}}, {panel, P::LocalPositionY, {{0, 0}}}};
}
CurveDef SwitchedOff(const std::string& path) { return {path, P::Active, {{0, 0}}}; }

template <class... L>
std::vector<CurveDef> Join(std::vector<CurveDef> first, L... rest) {
  (first.insert(first.end(), rest.begin(), rest.end()), ...);
  return first;
}

// The backdrop's band grows from nothing to its full 14 units over the portal's one-second clips
// (and shrinks back the same way); its line, a third of a unit high, stands on it from the time
// the band is two units high.
constexpr float kWelcomeFits = 1.0f / 7.0f;

// The portal's flow is carried by these clips: a clip that waits for a button has no event;
// every other clip ends in the event that chooses what comes next.
std::vector<ClipDef> PortalClipTable() {
  const std::string note = "PermissionPanel/PermissionDeniedNote";
  return {
      {"PortalIn",
       1.0f,
       WrapMode::Once,
       {{1.0f, "Assessment"}},  // opens the first gate not yet passed
       {{"PortalBackground", P::Active, {{0, 1}}},
        {"PortalBackground", P::LocalScaleY, {{0, 0}, {1.0f, 1}}},
        {"PortalWelcome", P::Active, {{0, 0}, {kWelcomeFits, 1}}}}},
      // Waits for agree, terms or privacy.
      {"PortalAgreementIn", kPanelSlide, WrapMode::Once, {}, SlideIn("AgreementPanel")},
      {"PortalAgreementOut",
       kPanelSlide,
       WrapMode::Once,
       {{kPanelSlide, "Assessment"}},  // consent given: on to the sign-in gate
       SlideOut("AgreementPanel")},
      // Waits for the sign-in button.
      {"PortalSignInIn", kPanelSlide, WrapMode::Once, {}, SlideIn("SignInPanel")},
      {"PortalSignInOut",
       kPanelSlide,
       WrapMode::Once,
       {{kPanelSlide, "WaitSignIn"}},  // the sign-in request, 0.2 s after the panel left
       SlideOut("SignInPanel")},
      // Waits for continue or settings.
      {"PortalPermissionIn",
       kPanelSlide,
       WrapMode::Once,
       {},
       Join(SlideIn("PermissionPanel"), std::vector{SwitchedOff(note)})},
      {"PortalPermissionOut",
       kPanelSlide,
       WrapMode::Once,
       {{kPanelSlide, "Assessment"}},  // granted: every gate is passed, the portal goes
       SlideOut("PermissionPanel")},
      // The panel stays (brought back should it have been away) with the note of the denial, so
      // that the player can ask again or open the settings page.
      {"PortalPermissionDenyed",
       kPanelSlide,
       WrapMode::Once,
       {},
       Join(Shown("PermissionPanel"), std::vector<CurveDef>{{note, P::Active, {{0, 1}}}})},
      {"PortalOut",
       1.0f,
       WrapMode::Once,
       {{1.0f, "WaitStartDown"}},  // leaves only when signed in with the permission
       {{"PortalBackground", P::Active, {{0, 1}, {1.0f, 0}}},
        {"PortalBackground", P::LocalScaleY, {{0, 1}, {1.0f, 0}}},
        {"PortalWelcome", P::Active, {{0, 1}, {1.0f - kWelcomeFits, 0}}}}},
      // The portal went out without the permission: ask for it, with the panel up for a denial.
      {"FirstSceneJustPerAnim",
       0.3f,
       WrapMode::Once,
       {{0.3f, "ContinuePermission"}},
       Join(Shown("PermissionPanel"), std::vector{SwitchedOff(note)})},
      // The portal went out signed out: back to the sign-in panel.
      {"FirstSceneJustSignInAnim", 0.3f, WrapMode::Once, {{0.3f, "PlaySignIn"}}},
  };
}

std::vector<ClipDef> PortalStartUpClipTable() {
  return {{"PortalDisclaimer",
           2.0f,
           WrapMode::Once,
           {{0.2f, "ShowDisclaimer"},
            // Well after the portal's Executer has read the consent marker (0.5 s after the
            // start), so that a returning player is signed in silently.
            {2.0f, "TestStatus"}}}};
}

std::vector<ClipDef> LogoScreenClipTable() {
  return {
      {"LogoScreen",
       1.0f,
       WrapMode::Once,
       {{1.0f, "StartLoading"}},  // the logo covers the view from here
       {{"LogoPanel", P::Active, {{0, 1}}},
        {"LogoPanel", P::LocalScaleX, {{0, 0}, {1.0f, 1}}},
        {"LogoPanel", P::LocalScaleY, {{0, 0}, {1.0f, 1}}}}},
      {"LogoScreenOut",
       1.0f,
       WrapMode::Once,
       {},
       {{"LogoPanel", P::Active, {{0, 1}, {1.0f, 0}}},
        {"LogoPanel", P::LocalScaleX, {{0, 1}, {1.0f, 0}}},
        {"LogoPanel", P::LocalScaleY, {{0, 1}, {1.0f, 0}}}}},
  };
}

std::vector<ClipDef> MainMenuStarterClipTable() {
  // The logo screen, kept from start-up, takes over.
  return {{"MainMenuStarter", 0.5f, WrapMode::Once, {{0.5f, "StartTheGame"}}}};
}

// The library of that name, filled from its table unless it already holds the table's first clip.
const ClipLibrary& Filled(const char* name, std::vector<ClipDef> (*table)()) {
  ClipLibrary& lib = ClipLibrary::Get(name);
  const std::vector<ClipDef> clips = table();
  if (!lib.Has(clips.front().name))
    for (const ClipDef& c : clips) lib.Add(MakeClip(c));
  return lib;
}

Comp<Animation> LibraryClips(const ClipLibrary& lib) {
  return Clips(std::vector<std::shared_ptr<AnimationClip>>(lib.clips().begin(), lib.clips().end()));
}

// An animation that plays the library's first clip when its object becomes active.
Comp<Animation> Opening(const ClipLibrary& lib) {
  Comp<Animation> a;
  a.Do([clip = lib.clips().front()](Animation& anim) { anim.SetDefaultClip(clip); });
  return a;
}

// The portal's camera shows 10 units of height; a button is a quad of its collider's size.
constexpr Vec3 kButtonSize{3.5f, 1.2f, 0.2f};

// Every button is reached by the keys too where there is no touch screen; `main` is the panel's
// main choice, where the keys' focus starts.
Obj KeyButton(std::string name, Vec3 at, std::string label, bool main = false) {
  Obj o = Button(std::move(name), at, kButtonSize, std::move(label),
                 {.caption = look::kTextMedium, .solid = true});
  o.With(Comp<KeyFocusable>().Set(&KeyFocusable::main, main));
  return o;
}

// A panel that waits below the view, switched off, until its clip brings it in; a dark card
// behind its texts and buttons.
Obj Panel(std::string name, std::vector<Obj> contents) {
  Obj o = Node(std::move(name), {0, kPanelBelow, 0});
  o.Inactive()
      .With(look::QuadVisual({16.0f, 7.5f, 1.0f}, look::kPanel, look::kBack, {0.0f, -0.4f, 0.2f}))
      .Holds(std::move(contents));
  return o;
}

// A logo: the game's name over a plate.
Obj Logo(std::string name, std::string text) {
  Obj o = Node(std::move(name), {0, 3.5f, 0});
  o.With(look::QuadVisual({9.0f, 1.6f, 1.0f}, look::kTile, look::kBack, {0.0f, 0.0f, 0.1f}),
         look::Caption(std::move(text), look::kTextBig, look::kTextGold));
  return o;
}

}  // namespace

const ClipLibrary& PortalClips() { return Filled("Portal", PortalClipTable); }
const ClipLibrary& PortalStartUpClips() { return Filled("PortalStartUp", PortalStartUpClipTable); }
const ClipLibrary& LogoScreenClips() { return Filled("LogoScreen", LogoScreenClipTable); }
const ClipLibrary& MainMenuStarterClips() {
  return Filled("MainMenuStarter", MainMenuStarterClipTable);
}

Obj SceneCamera() {
  Obj o(LoadingManager::kSceneCameraHolder);
  o.Tag("MainCamera")
      .At({0, 0, -10})
      .With(Comp<Camera>().Set(&Camera::orthographic, true).Set(&Camera::orthographicSize, 5.0f));
  return o;
}

Definition PortalObjects() {
  Comp<Portal> portal;
  portal
      .Ref("TCam", LoadingManager::kSceneCameraHolder)
      // Leaving by WaitLoadingScene would skip the gates; no clip uses it, ExTime is its delay.
      .Set(&Portal::ExTime, 0.5f)
      .Set(&Portal::SportGame, false)
      .Ref("SimpleTap", "./SimpleTap")
      .Ref("ForgeLogo", "./ForgeLogo")
      .Ref("StudioLogo", "./StudioLogo")
      .Ref("IAgreeButton", "./AgreementPanel/IAgreeButton")
      .Ref("TermsButton", "./AgreementPanel/TermsButton")
      .Ref("PrivacyButton", "./AgreementPanel/PrivacyButton")
      .Ref("SignInMessage", "./SignInPanel/SignInMessage")
      .Ref("SignInButton", "./SignInPanel/SignInButton")
      .Ref("ContinuePerButton", "./PermissionPanel/ContinuePerButton")
      .Ref("SettingsPerButton", "./PermissionPanel/SettingsPerButton");
  Obj tap("SimpleTap");
  tap.With(Comp<AudioSource>(AudioClip::Create("SimpleTap", 0.15f)));
  Obj signInMessage = Text("SignInMessage", {}, {0, 1, 0}, look::kTextMedium);

  Obj portalObject("Portal");
  portalObject.With(LibraryClips(PortalClips()), std::move(portal))
      .Holds({
          std::move(tap),
          // The backdrop, behind everything the portal's camera sees.
          Hidden(Obj("PortalBackground")
                     .With(look::QuadVisual({24.0f, 14.0f, 1.0f}, look::kApron, look::kBack,
                                            {0.0f, 0.0f, 1.0f}))),
          // The backdrop's own line while it comes and goes with no panel on it (a returning
          // player's start passes no gate): never an empty band. Beside the band rather than on
          // it, so that the band's growing and shrinking never squashes the words; the clips
          // switch it on only while the band is tall enough to hold it.
          Hidden(std::move(
              Obj("PortalWelcome")
                  .At({0.0f, 0.0f, 0.5f})
                  .With(look::Caption("Welcome to the KRL", look::kTextMedium, look::kTextDim),
                        std::move(look::ShownWhilePlaying({"PortalIn", "PortalOut"})
                                      .Ref("StatesOf", "Portal"))))),
          Hidden(Logo("ForgeLogo", "KRL ROBOT FIGHTING")),
          Hidden(Logo("StudioLogo", "KRL")),
          Panel("AgreementPanel",
                {Text("AgreementText",
                      "By tapping \"I Agree\" you accept the Terms and Conditions\nand the "
                      "Privacy Policy.",
                      {0, 1, 0}, look::kTextMedium),
                 KeyButton("IAgreeButton", {0, -2.5f, 0}, "I Agree", true),
                 KeyButton("TermsButton", {-5, -2.5f, 0}, "Terms"),
                 KeyButton("PrivacyButton", {5, -2.5f, 0}, "Privacy")}),
          Panel("SignInPanel", {std::move(signInMessage),
                                KeyButton("SignInButton", {0, -2.5f, 0}, "Sign in", true)}),
          Panel("PermissionPanel",
                {Text("PermissionText",
                      "The game keeps your progress on this device.\nPlease allow access to "
                      "the storage.",
                      {0, 1, 0}, look::kTextMedium),
                 Hidden(Text("PermissionDeniedNote",
                             "Permission denied. Tap Continue to ask again,\nor allow it in the "
                             "Settings.",
                             {0, 0, 0}, look::kTextMedium)),
                 KeyButton("ContinuePerButton", {-3, -2.5f, 0}, "Continue", true),
                 KeyButton("SettingsPerButton", {3, -2.5f, 0}, "Settings")}),
      });

  Obj opening("PortalStartUp");
  opening
      .With(Opening(PortalStartUpClips()),
            Comp<PortalStartUp>().Ref("main", "Portal").Ref("Disclaimer", "./Disclaimer"))
      .Holds({Hidden(Text("Disclaimer",
                          "A work of fiction: the robots, fighters and events of this game are "
                          "invented.",
                          {}, look::kTextMedium))});

  Obj logoCamera = Node("LogoCamera", {0, 0, -10});
  logoCamera.Inactive().With(Comp<Camera>()
                                 .Set(&Camera::orthographic, true)
                                 .Set(&Camera::depth, 10.0f),  // over the scene's
                             Comp<CameraAspectRatio>(),
                             // The logo drawn as an outline.
                             Comp<Sobel>().Set(&ShaderEffect::shader, Shader::Find("KRL/Sobel")));
  // The logo screen lives from here until the first main menu removes it.
  Obj logo(LogoScreen::kObjectName);
  logo.With(LibraryClips(LogoScreenClips()), Comp<LogoScreen>().Ref("ThisCam", "./LogoCamera"))
      .Holds({std::move(logoCamera),
              // It covers the view while the next scene loads. Once the logo's camera is off
              // (its way out) the new scene's cameras would film it among their own objects, a
              // box shrinking over the menu's tiles and under its buttons: it is not drawn then.
              Hidden(std::move(
                  Obj("LogoPanel")
                      .With(look::QuadVisual({24.0f, 14.0f, 1.0f}, look::kApron, look::kBack),
                            look::Caption("KRL", look::kTextBig * 2.0f, look::kTextGold),
                            std::move(look::ShownBetween({"LogoScreen"}, {"LogoScreenOut"})
                                          .Ref("StatesOf", "..")))))});

  Definition objects;
  // The portal camera, switched off by the logo screen should it take over here.
  objects.push_back(SceneCamera());
  objects.push_back(std::move(portalObject));
  objects.push_back(std::move(opening));
  objects.push_back(std::move(logo));
  return objects;
}

Definition MainMenuStarterScene() {
  Obj starter("MainMenuStarter");
  starter.With(Opening(MainMenuStarterClips()), Comp<PortalRelay>());
  // The portal's logo stays where it stood while the portal's band closed, until the logo screen
  // grows over it: the half second before the logo screen starts is never an empty picture.
  // Behind the logo screen's panel, which covers it as it grows.
  Obj studioLogo = Logo("StudioLogo", "KRL");
  studioLogo.At({0, 3.5f, 1.0f});
  // Framed as the portal frames its camera, so that the logo neither moves nor changes size.
  Obj camera = SceneCamera();
  camera.With(Comp<OrthoCam>());
  Definition objects;
  // Switched off by the logo screen when it covers the view.
  objects.push_back(std::move(camera));
  objects.push_back(std::move(starter));
  objects.push_back(std::move(studioLogo));
  return objects;
}

Definition LoadEmptyScene() {
  Obj loader("CallLoading");
  loader.With(Comp<CallLoading>());
  Definition objects;
  objects.push_back(std::move(loader));
  return objects;
}

}  // namespace krl::scenes
