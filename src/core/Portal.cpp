/*
 * Leads the player through consent, sign-in and storage permission to the scenes that follow. Clip
 * events call Assessment or WaitStartDown, which look up the next panel's clip in the gate tables;
 * Update turns touches into the Fire handlers that answer a panel. CPGranted and SignedInDone
 * carry the answers from the handlers and callbacks back to the gates. Follow-up work, such as
 * saving the consent or taking presses again, runs in routines after a short delay.
 */
#include "core/Portal.h"

#include <optional>
#include <string>

#include "core/GameControlFV.h"
#include "core/LogoScreen.h"
#include "core/OrthoCam.h"
#include "core/PlayerDataFv.h"
#include "core/UserPref.h"
#include "core/WebLinks.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/services/ActivityBridge.h"
#include "platform/services/Browser.h"
#include "platform/services/GameServices.h"
#include "platform/services/Permissions.h"
#include "platform/store/Files.h"

namespace krl {

KRL_REFS_DEFINE(Portal)

namespace {

// A gate table row; an empty optional matches either value.
struct Gate {
  std::optional<bool> cpGranted, signedIn, permission;
  const char* clip;
  // The row {true, false, nullopt} matches a player who has consented but not signed in, whatever
  // the permission.
  bool Matches(bool cp, bool in, bool perm) const {
    return (!cpGranted || *cpGranted == cp) && (!signedIn || *signedIn == in) &&
           (!permission || *permission == perm);
  }
};

// The first gate not yet passed: consent, then sign-in, then the permission.
constexpr std::array<Gate, 4> kAssessment = {{
    {false, std::nullopt, std::nullopt, "PortalAgreementIn"},
    {true, false, std::nullopt, "PortalSignInIn"},
    {true, true, true, "PortalOut"},
    {true, true, false, "PortalPermissionIn"},
}};

// Consent is not looked at here; nullptr leaves the portal.
constexpr std::array<Gate, 3> kWaitStartDown = {{
    {std::nullopt, true, true, nullptr},
    {std::nullopt, true, false, "FirstSceneJustPerAnim"},
    {std::nullopt, false, std::nullopt, "FirstSceneJustSignInAnim"},
}};

// An unset button is never the one hit.
bool IsHit(const Ref<BoxCollider>& button, const RaycastHit& hit) {
  const Collider* c = button.get();
  return c && c == hit.collider;
}

// Row order decides when several rows match. The result points into the table passed in, so that
// table must outlive it; both tables here are constants at namespace scope.
template <size_t N>
const Gate* FirstMatch(const std::array<Gate, N>& table, bool cp, bool in, bool perm) {
  for (const Gate& g : table)
    if (g.Matches(cp, in, perm)) return &g;
  return nullptr;
}

}  // namespace

// Ties each button's collider to its armed flag and its handler through member pointers, so that
// Update and TouchEnded can treat all buttons alike. A button missing from this table would never
// react to a touch.
const std::array<Portal::Button, 6> Portal::kButtons = {{
    {&Portal::SignInButton, &Portal::SignInButtonTouched, &Portal::FireSignIn},
    {&Portal::TermsButton, &Portal::TermsButtonTouched, &Portal::FireTerms},
    {&Portal::PrivacyButton, &Portal::PrivacyButtonTouched, &Portal::FirePrivacy},
    {&Portal::IAgreeButton, &Portal::IAgreeButtonTouched, &Portal::FireIAgree},
    {&Portal::ContinuePerButton, &Portal::ContinuePerButtonTouched, &Portal::FireContinuePer},
    {&Portal::SettingsPerButton, &Portal::SettingsPerButtonTouched, &Portal::FireSettingsPer},
}};

const char* Portal::AssessmentClip(bool cpGranted, bool signedIn, bool permission) {
  // The rows cover every combination, so a clip is always found: consent without sign-in gives
  // "PortalSignInIn", and all three passed gives "PortalOut".
  const Gate* g = FirstMatch(kAssessment, cpGranted, signedIn, permission);
  return g ? g->clip : nullptr;
}

const char* Portal::WaitStartDownClip(bool signedIn, bool permission) {
  // The false for consent is a filler, since no row of this table looks at it. A null result
  // therefore means signed in with the permission held.
  const Gate* g = FirstMatch(kWaitStartDown, false, signedIn, permission);
  return g ? g->clip : nullptr;
}

// ---------------------------------------------------------------- creation and start

void Portal::Awake() {
  // The settings page the portal opens is the game's own, found by its package.
  ActivityBridge::Get().SetPackageName(kPackageName);
  GameServices& gs = GameServices::Get();
  gs.SetDebugLog(true);
  gs.Activate();
}

void Portal::Start() {
  // Comes before Executer starts, which reads ConstantPrompt from the same object half a second
  // later.
  if (GameControlFV* fv = GameControlFV::controlFV.get()) fv->Load();
  anim = gameObject().GetComponent<Animation>();
  StartRoutine(Executer(), "Executer");
  if (TCam) {
    Cam = TCam->gameObject().GetComponent<Camera>();
    Wide = OrthoCam::IsWide(Screen::width(), Screen::height());
    if (Cam) {
      Cam->SetAspect(Wide ? OrthoCam::kWideAspect : OrthoCam::kNarrowAspect);
      Cam->transparencySortMode = TransparencySortMode::Orthographic;
    }
  }
  if (SportGame) {
    if (ForgeLogo) ForgeLogo->SetActive(true);
  } else if (StudioLogo) {
    StudioLogo->SetActive(true);
  }
}

Routine Portal::Executer() {
  co_await Seconds(0.5);
  GameControlFV* fv = GameControlFV::controlFV.get();
  if (!fv) co_return;
  // A marker equal to neither constant leaves CPGranted as it was.
  if (fv->ConstantPrompt == PlayerDataFv::kNotAgreed) {
    CPGranted = false;
  } else if (fv->ConstantPrompt == PlayerDataFv::kAgreed) {
    CPGranted = true;
  }
}

// ---------------------------------------------------------------- clip events

void Portal::PlayPanel(const char* clip) {
  if (anim && clip) anim->Play(clip);
}

void Portal::Assessment() {
  // The permission is asked only once consent and sign-in are through.
  bool permission = CPGranted && SignedInDone && CheckPermissions();
  // While consent or sign-in is still open the permission arrives as false, which does no harm:
  // the rows matching then ignore it.
  PlayPanel(AssessmentClip(CPGranted, SignedInDone, permission));
}

void Portal::WaitStartDown() {
  bool permission = SignedInDone && CheckPermissions();
  if (const char* clip = WaitStartDownClip(SignedInDone, permission)) {
    PlayPanel(clip);
  } else {
    GoToLaodingScene();
  }
}

Routine Portal::WaitLoadingScene() {
  co_await Seconds(ExTime + 2.5);
  GoToLaodingScene();
}

Routine Portal::WaitSignIn() {
  co_await Seconds(0.2);
  SignIn();
}

void Portal::PlaySignIn() { PlayPanel("PortalSignInIn"); }

void Portal::ContinuePermission() { AllowPermission(); }

void Portal::StartTheGame() { StartLogoScreen(); }

void Portal::StartLogoScreen() {
  // Without a living logo screen the call does nothing.
  if (LogoScreen* logo = LogoScreen::LogoLoad.get()) logo->StartAnim("MainMenu");
}

void Portal::GoToLaodingScene() { world().LoadSceneAsync(kNextScene); }

// ---------------------------------------------------------------- touches

void Portal::Update() {
  if (Input::touchCount() == 0) return;
  // While a clip plays, touches are dropped altogether, so a moving panel's buttons can neither be
  // armed nor fired.
  if (anim && anim->IsPlaying()) return;
  if (!KRL_HAS(TCam)) return;
  const CameraView view = TCam->View();
  for (const Touch& touch : Input::touches()) {
    RaycastHit hit;
    const bool hitSomething =
        Physics::Raycast(view.ScreenPointToRay({touch.position.x, touch.position.y}), hit);
    const bool ended = touch.phase == TouchPhase::Ended;
    if (hitSomething) {
      // A press arms the button under it whatever the touch phase, as long as Do is set and the
      // flag is not set yet.
      for (const Button& b : kButtons)
        if (Do && !(this->*b.armed) && IsHit(this->*b.collider, hit)) this->*b.armed = true;
    } else if (ended) {
      TouchEnded();
    }
    // Runs after the arming step, so a quick tap first seen in its Ended phase is armed and fired
    // in the same pass. Releasing over a different button does not fire the armed one, because the
    // hit must match again.
    if (hitSomething && ended) {
      for (const Button& b : kButtons)
        if (this->*b.armed && IsHit(this->*b.collider, hit)) (this->*b.fire)();
    }
  }
}

void Portal::TouchEnded() {
  for (const Button& b : kButtons) this->*b.armed = false;
}

Routine Portal::WaitDo() {
  co_await Seconds(1.5);
  Do = true;
}

// Do is read only where Update arms a button, so no new press registers until WaitDo sets it
// again. This keeps a second tap from repeating an action whose panel is just leaving.
void Portal::LockButtons() {
  Do = false;
  StartRoutine(WaitDo(), "WaitDo");
}

void Portal::FireSignIn() {
  LockButtons();
  if (SimpleTap) SimpleTap->Play();
  PlayPanel("PortalSignInOut");  // its event WaitSignIn signs in
  // Each handler clears its own flag; left set, it would let a later release over the button fire
  // without a fresh press.
  SignInButtonTouched = false;
}

void Portal::FireTerms() {
  Terms();
  LockButtons();
  TermsButtonTouched = false;
}

void Portal::FirePrivacy() {
  Privacy();
  LockButtons();
  PrivacyButtonTouched = false;
}

void Portal::FireIAgree() {
  if (SimpleTap) SimpleTap->Play();
  if (GameControlFV* fv = GameControlFV::controlFV.get())
    fv->ConstantPrompt = PlayerDataFv::kAgreed;
  // Both copies are needed: CPGranted steers the gates from now on, while the marker in
  // GameControlFV is what WaitSave has written and compares with the file.
  CPGranted = true;
  // The consent file is otherwise written only after the permission is granted, which never
  // happens where the permission is held already: the player would be asked at every start.
  if (CheckPermissions()) StartRoutine(WaitSave(), "WaitSave");
  LockButtons();
  PlayPanel("PortalAgreementOut");
  IAgreeButtonTouched = false;
}

void Portal::FireContinuePer() {
  AllowPermission();
  LockButtons();
  ContinuePerButtonTouched = false;
}

void Portal::FireSettingsPer() {
  GoToAppSettings();
  LockButtons();
  SettingsPerButtonTouched = false;
}

// ---------------------------------------------------------------- web links

void Portal::Terms() { Browser::Get().OpenURL(WebLinks::Page(WebLinks::kTermsPath)); }

void Portal::Privacy() { Browser::Get().OpenURL(WebLinks::Page(WebLinks::kPrivacyPath)); }

// ---------------------------------------------------------------- sign-in

void Portal::SignIn() {
  // The answer may come after the portal is destroyed, so the callback holds a Ref and looks it up
  // again instead of using a bare this. JustSignIn and AllowPermission do the same.
  Ref<Portal> self(this);
  GameServices::Get().Authenticate(SignInMode::Interactive, [self](bool success) {
    if (Portal* p = self.get()) p->SignInAnswered(success);
  });
}

void Portal::JustSignIn() {
  Ref<Portal> self(this);
  GameServices::Get().Authenticate(SignInMode::Silent, [self](bool success) {
    if (Portal* p = self.get()) p->SilentSignInAnswered(success);
  });
}

void Portal::SignInAnswered(bool success) {
  if (!success) {
    if (SignInMessage) SignInMessage->SetText(kSignInFailed);
    // Brings the sign-in panel back with the failure text, so the player can try again;
    // SignedInDone is left alone.
    PlayPanel("PortalSignInIn");
    return;
  }
  SignedInDone = true;
  // The permission panel is skipped when the permission is already held.
  PlayPanel(CheckPermissions() ? "PortalOut" : "PortalPermissionIn");
  StartRoutine(WaitLoadUser(), "WaitLoadUser");
}

// Unlike the answer to the button, this one plays no panel. It only updates the flag that
// Assessment and WaitStartDown read later and, on success, starts the user load.
void Portal::SilentSignInAnswered(bool success) {
  if (success) {
    SignedInDone = true;
    StartRoutine(WaitLoadUser(), "WaitLoadUser");
    return;
  }
  // A slow refusal may arrive after the player has signed in by the button meanwhile.
  if (!GameServices::Get().IsAuthenticated()) SignedInDone = false;
}

Routine Portal::WaitLoadUser() {
  co_await Seconds(0.5);
  // Looked up after the wait, so a record that has gone meanwhile is simply skipped.
  if (UserPref* record = UserPref::control.get()) record->OpenSave(false);
}

// ---------------------------------------------------------------- storage permission

bool Portal::CheckPermissions() {
  Permissions& p = Permissions::Get();
  // Off Android the permission counts as held, so the gates never stop there for it.
  return !p.IsAndroid() || p.HasPermission(STORAGE_PERMISSION);
}

void Portal::AllowPermission() {
  Ref<Portal> self(this);
  // The platform hands both answers to the main thread.
  Permissions::Get().RequestPermission(
      STORAGE_PERMISSION,
      [self](const std::string&) {
        if (Portal* p = self.get()) p->PermissionGranted();
      },
      [self](const std::string&) {
        if (Portal* p = self.get()) p->PermissionDenied();
      });
}

void Portal::PermissionGranted() {
  PlayPanel("PortalPermissionOut");
  StartRoutine(WaitSave(), "WaitSave");
}

// No save is started here, so a consent just given stays in memory only.
void Portal::PermissionDenied() { PlayPanel("PortalPermissionDenyed"); }

Routine Portal::WaitSave() {
  co_await Seconds(0.5);
  GameControlFV* fv = GameControlFV::controlFV.get();
  if (!fv) co_return;
  fv->Save();
  // Told only once the file holds the marker (a failed write has been logged already).
  std::optional<Bytes> bytes = Files::ReadAll(PlayerDataFv::FilePath());
  // Read back from disk rather than assumed: a missing file, an unreadable record or a different
  // marker leaves the transcript without the note.
  std::optional<PlayerDataFv> onFile = bytes ? PlayerDataFv::Read(*bytes) : std::nullopt;
  if (onFile && onFile->ConstantPrompt == fv->ConstantPrompt)
    Transcript::Get().Note(TranscriptKind::Save, "consent ", fv->ConstantPrompt, " in ",
                           PlayerDataFv::kFileName);
}

void Portal::GoToAppSettings() {
  // Each bridge object is let go when it leaves scope: in reverse order, on every path.
  ActivityBridge& bridge = ActivityBridge::Get();
  // Shared by every step below and captured by reference in fail, which logs whatever the failing
  // step wrote. Each step needs the previous one's result, so the first failure ends the chain.
  std::string error;
  auto fail = [&error] { Debug::Log("Exception: " + error); };
  BridgeObject activity = bridge.CurrentActivity(&error);
  if (!activity) return fail();
  std::string package = bridge.PackageName(activity, &error);
  // The package name is a plain string with no empty-object test like the others, so failure is
  // told by the error text.
  if (!error.empty()) return fail();
  // Android joins these parts into "package:" followed by the name, the form its application
  // details page takes to know which app to show.
  BridgeObject uri = bridge.UriFromParts("package", package, "", &error);
  if (!uri) return fail();
  BridgeObject intent =
      bridge.NewIntent(ActivityBridge::kActionApplicationDetailsSettings, uri, &error);
  if (!intent) return fail();
  if (!bridge.AddCategory(intent, ActivityBridge::kCategoryDefault, &error)) return fail();
  if (!bridge.SetFlags(intent, ActivityBridge::kFlagActivityNewTask, &error)) return fail();
  if (!bridge.StartActivity(activity, intent, &error)) return fail();
}

}  // namespace krl
