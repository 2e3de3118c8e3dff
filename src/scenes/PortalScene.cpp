#include "scenes/PortalScene.h"

#include "core/CallLoading.h"
#include "core/CameraAspectRatio.h"
#include "core/LoadingManager.h"
#include "core/LogoScreen.h"
#include "core/Portal.h"
#include "core/PortalRelay.h"
#include "core/PortalStartUp.h"
#include "core/Sobel.h"
#include "platform/anim/Animation.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/Shader.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"

namespace krl::scenes {

namespace {

// Panels slide up from below the view, rest at the centre and leave upward.
constexpr float kPanelBelow = -12.0f;
constexpr float kPanelAbove = 12.0f;
constexpr float kPanelSlide = 0.5f;  // seconds of a panel's way in or out

// A panel that comes up from below and switches on as it starts.
void SlideIn(AnimationClip& c, const std::string& panel) {
  c.AddCurve(panel, CurveProperty::Active, {{0, 1}});
  c.AddCurve(panel, CurveProperty::LocalPositionY, {{0, kPanelBelow}, {c.length, 0}});
}

// A panel that leaves upward and switches off at the end.
void SlideOut(AnimationClip& c, const std::string& panel) {
  c.AddCurve(panel, CurveProperty::Active, {{0, 1}, {c.length, 0}});
  c.AddCurve(panel, CurveProperty::LocalPositionY, {{0, 0}, {c.length, kPanelAbove}});
}

// A panel that stands at the centre, switched on.
void Shown(AnimationClip& c, const std::string& panel) {
  c.AddCurve(panel, CurveProperty::Active, {{0, 1}});
  c.AddCurve(panel, CurveProperty::LocalPositionY, {{0, 0}});
}

void Hidden(AnimationClip& c, const std::string& path) {
  c.AddCurve(path, CurveProperty::Active, {{0, 0}});
}

void FillPortalClips(ClipLibrary& lib) {
  // The portal's flow is carried by these clips: a clip that waits for a button has no event;
  // every other clip ends in the event that chooses what comes next.
  {
    auto& c = *lib.Add("PortalIn", 1.0f);
    c.AddCurve("PortalBackground", CurveProperty::Active, {{0, 1}});
    c.AddCurve("PortalBackground", CurveProperty::LocalScaleY, {{0, 0}, {1.0f, 1}});
    c.AddEvent(1.0f, "Assessment");  // opens the first gate not yet passed
  }
  {
    auto& c = *lib.Add("PortalAgreementIn", kPanelSlide);
    SlideIn(c, "AgreementPanel");  // waits for agree, terms or privacy
  }
  {
    auto& c = *lib.Add("PortalAgreementOut", kPanelSlide);
    SlideOut(c, "AgreementPanel");
    c.AddEvent(kPanelSlide, "Assessment");  // consent given: on to the sign-in gate
  }
  {
    auto& c = *lib.Add("PortalSignInIn", kPanelSlide);
    SlideIn(c, "SignInPanel");  // waits for the sign-in button
  }
  {
    auto& c = *lib.Add("PortalSignInOut", kPanelSlide);
    SlideOut(c, "SignInPanel");
    c.AddEvent(kPanelSlide, "WaitSignIn");  // the sign-in request, 0.2 s after the panel left
  }
  {
    auto& c = *lib.Add("PortalPermissionIn", kPanelSlide);
    SlideIn(c, "PermissionPanel");  // waits for continue or settings
    Hidden(c, "PermissionPanel/PermissionDeniedNote");
  }
  {
    auto& c = *lib.Add("PortalPermissionOut", kPanelSlide);
    SlideOut(c, "PermissionPanel");
    c.AddEvent(kPanelSlide, "Assessment");  // granted: every gate is passed, the portal goes
  }
  {
    // The panel stays (brought back should it have been away) with the note of the denial, so
    // that the player can ask again or open the settings page.
    auto& c = *lib.Add("PortalPermissionDenyed", kPanelSlide);
    Shown(c, "PermissionPanel");
    c.AddCurve("PermissionPanel/PermissionDeniedNote", CurveProperty::Active, {{0, 1}});
  }
  {
    auto& c = *lib.Add("PortalOut", 1.0f);
    c.AddCurve("PortalBackground", CurveProperty::Active, {{0, 1}, {1.0f, 0}});
    c.AddCurve("PortalBackground", CurveProperty::LocalScaleY, {{0, 1}, {1.0f, 0}});
    c.AddEvent(1.0f, "WaitStartDown");  // leaves only when signed in with the permission
  }
  {
    // The portal went out without the permission: ask for it, with the panel up for a denial.
    auto& c = *lib.Add("FirstSceneJustPerAnim", 0.3f);
    Shown(c, "PermissionPanel");
    Hidden(c, "PermissionPanel/PermissionDeniedNote");
    c.AddEvent(0.3f, "ContinuePermission");
  }
  {
    // The portal went out signed out: back to the sign-in panel.
    auto& c = *lib.Add("FirstSceneJustSignInAnim", 0.3f);
    c.AddEvent(0.3f, "PlaySignIn");
  }
}

void FillPortalStartUpClips(ClipLibrary& lib) {
  auto& c = *lib.Add("PortalDisclaimer", 2.0f);
  c.AddEvent(0.2f, "ShowDisclaimer");
  // Well after the portal's Executer has read the consent marker (0.5 s after the start), so
  // that a returning player is signed in silently.
  c.AddEvent(2.0f, "TestStatus");
}

void FillLogoScreenClips(ClipLibrary& lib) {
  {
    auto& c = *lib.Add("LogoScreen", 1.0f);
    c.AddCurve("LogoPanel", CurveProperty::Active, {{0, 1}});
    c.AddCurve("LogoPanel", CurveProperty::LocalScaleX, {{0, 0}, {1.0f, 1}});
    c.AddCurve("LogoPanel", CurveProperty::LocalScaleY, {{0, 0}, {1.0f, 1}});
    c.AddEvent(1.0f, "StartLoading");  // the logo covers the view from here
  }
  {
    auto& c = *lib.Add("LogoScreenOut", 1.0f);
    c.AddCurve("LogoPanel", CurveProperty::Active, {{0, 1}, {1.0f, 0}});
    c.AddCurve("LogoPanel", CurveProperty::LocalScaleX, {{0, 1}, {1.0f, 0}});
    c.AddCurve("LogoPanel", CurveProperty::LocalScaleY, {{0, 1}, {1.0f, 0}});
  }
}

void FillMainMenuStarterClips(ClipLibrary& lib) {
  auto& c = *lib.Add("MainMenuStarter", 0.5f);
  c.AddEvent(0.5f, "StartTheGame");  // the logo screen, kept from start-up, takes over
}

const ClipLibrary& Filled(const char* name, const char* probe, void (*fill)(ClipLibrary&)) {
  ClipLibrary& lib = ClipLibrary::Get(name);
  if (!lib.Has(probe)) fill(lib);
  return lib;
}

void AddClips(Animation& a, const ClipLibrary& lib) {
  for (const auto& c : lib.clips()) a.AddClip(c);
}

GameObject& Child(World& w, GameObject& parent, std::string name, Vec3 at = {},
                  bool active = true) {
  GameObject& go = w.CreateObject(std::move(name), &parent.transform());
  go.transform().localPosition = at;
  if (!active) go.SetActive(false);
  return go;
}

BoxCollider& Button(World& w, GameObject& panel, std::string name, Vec3 at, std::string label) {
  GameObject& go = Child(w, panel, std::move(name), at);
  auto& box = go.AddComponent<BoxCollider>();
  box.size = {3.5f, 1.2f, 0.2f};
  go.AddComponent<TextMesh>(std::move(label));
  return box;
}

Camera& SceneCamera(World& w, const char* name) {
  GameObject& go = w.CreateObject(name);
  go.tag = "MainCamera";
  go.transform().localPosition = {0, 0, -10};
  auto& cam = go.AddComponent<Camera>();
  cam.orthographic = true;
  cam.orthographicSize = 5.0f;
  return cam;
}

}  // namespace

const ClipLibrary& PortalClips() { return Filled("Portal", "PortalIn", FillPortalClips); }
const ClipLibrary& PortalStartUpClips() {
  return Filled("PortalStartUp", "PortalDisclaimer", FillPortalStartUpClips);
}
const ClipLibrary& LogoScreenClips() {
  return Filled("LogoScreen", "LogoScreen", FillLogoScreenClips);
}
const ClipLibrary& MainMenuStarterClips() {
  return Filled("MainMenuStarter", "MainMenuStarter", FillMainMenuStarterClips);
}

void BuildPortalObjects(World& w) {
  // The portal camera, switched off by the logo screen should it take over here.
  Camera& cam = SceneCamera(w, LoadingManager::kSceneCameraHolder);

  GameObject& po = w.CreateObject("Portal");
  auto& anim = po.AddComponent<Animation>();
  anim.playAutomatically = false;
  AddClips(anim, PortalClips());
  auto& portal = po.AddComponent<Portal>();
  portal.TCam = &cam;
  // Leaving by WaitLoadingScene would skip the gates; no clip uses it, ExTime is its delay.
  portal.ExTime = 0.5f;
  portal.SportGame = false;
  portal.SimpleTap =
      &Child(w, po, "SimpleTap").AddComponent<AudioSource>(AudioClip::Create("SimpleTap", 0.15f));

  Child(w, po, "PortalBackground", {}, false);
  portal.ForgeLogo = &Child(w, po, "ForgeLogo", {0, 3.5f, 0}, false);
  portal.StudioLogo = &Child(w, po, "StudioLogo", {0, 3.5f, 0}, false);

  GameObject& agreement = Child(w, po, "AgreementPanel", {0, kPanelBelow, 0}, false);
  Child(w, agreement, "AgreementText", {0, 1, 0})
      .AddComponent<TextMesh>(
          "By tapping \"I Agree\" you accept the Terms and Conditions\nand "
          "the Privacy Policy.");
  portal.IAgreeButton = &Button(w, agreement, "IAgreeButton", {0, -2.5f, 0}, "I Agree");
  portal.TermsButton = &Button(w, agreement, "TermsButton", {-5, -2.5f, 0}, "Terms");
  portal.PrivacyButton = &Button(w, agreement, "PrivacyButton", {5, -2.5f, 0}, "Privacy");

  GameObject& signIn = Child(w, po, "SignInPanel", {0, kPanelBelow, 0}, false);
  portal.SignInMessage = &Child(w, signIn, "SignInMessage", {0, 1, 0}).AddComponent<TextMesh>();
  portal.SignInButton = &Button(w, signIn, "SignInButton", {0, -2.5f, 0}, "Sign in");

  GameObject& permission = Child(w, po, "PermissionPanel", {0, kPanelBelow, 0}, false);
  Child(w, permission, "PermissionText", {0, 1, 0})
      .AddComponent<TextMesh>(
          "The game keeps your progress on this device.\nPlease allow access "
          "to the storage.");
  Child(w, permission, "PermissionDeniedNote", {0, 0, 0}, false)
      .AddComponent<TextMesh>(
          "Permission denied. Tap Continue to ask again,\nor allow it in "
          "the Settings.");
  portal.ContinuePerButton =
      &Button(w, permission, "ContinuePerButton", {-3, -2.5f, 0}, "Continue");
  portal.SettingsPerButton = &Button(w, permission, "SettingsPerButton", {3, -2.5f, 0}, "Settings");

  GameObject& su = w.CreateObject("PortalStartUp");
  auto& opening = su.AddComponent<Animation>();
  opening.SetDefaultClip(PortalStartUpClips().clips().front());
  auto& startUp = su.AddComponent<PortalStartUp>();
  startUp.main = &portal;
  startUp.Disclaimer = &Child(w, su, "Disclaimer", {}, false);
  startUp.Disclaimer->AddComponent<TextMesh>(
      "A work of fiction: the robots, fighters and events of this game are invented.");

  // The logo screen lives from here until the first main menu removes it.
  GameObject& lo = w.CreateObject(LogoScreen::kObjectName);
  auto& logoAnim = lo.AddComponent<Animation>();
  logoAnim.playAutomatically = false;
  AddClips(logoAnim, LogoScreenClips());
  auto& logo = lo.AddComponent<LogoScreen>();
  GameObject& logoCam = Child(w, lo, "LogoCamera", {0, 0, -10}, false);
  auto& lc = logoCam.AddComponent<Camera>();
  lc.orthographic = true;
  lc.depth = 10;  // over the scene's own camera
  logoCam.AddComponent<CameraAspectRatio>();
  // The logo drawn as an outline.
  logoCam.AddComponent<Sobel>().shader = Shader::Find("KRL/Sobel");
  logo.ThisCam = &logoCam;
  Child(w, lo, "LogoPanel", {}, false);
}

void BuildMainMenuStarter(World& w) {
  // Switched off by the logo screen when it covers the view.
  SceneCamera(w, LoadingManager::kSceneCameraHolder);
  GameObject& go = w.CreateObject("MainMenuStarter");
  auto& a = go.AddComponent<Animation>();
  a.SetDefaultClip(MainMenuStarterClips().clips().front());
  go.AddComponent<PortalRelay>();
}

void BuildLoadEmpty(World& w) { w.CreateObject("CallLoading").AddComponent<CallLoading>(); }

}  // namespace krl::scenes
