// The start-up portal: its gate tables, the touch buttons with their arm-and-fire rule, sign-in,
// the storage permission, the consent file, the settings page and the web links.
#include "core/Portal.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "PortalFixture.h"
#include "app/TapLocator.h"
#include "core/GameControlFV.h"
#include "core/OrthoCam.h"
#include "core/PlayerDataFv.h"
#include "core/WebLinks.h"
#include "platform/anim/Animation.h"
#include "platform/input/InputSystem.h"
#include "platform/media/Camera.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"
#include "platform/store/Files.h"

namespace krl {
namespace {

// A portal with every button on show at once, a collider that is no button, and empty panel
// clips, so that touches and results can be tried one by one.
class PortalRig : public PortalTest {
 protected:
  // Tests that loop over cases call this repeatedly: the old world is destroyed first, and p_ and
  // anim_, which point into it, are set anew. Whatever the portal has to find at start-up, such as
  // the screen size, the platform or a consent file, must be in place before the call, because the
  // first frame runs in here.
  void Build(bool withConsentHolder = true) {
    w_.emplace();
    World& w = *w_;
    MakeRecord(w);
    w.Build([&] {
      if (withConsentHolder) w.CreateObject("GameControlFV").AddComponent<GameControlFV>();
      GameObject& cam = w.CreateObject("TCamHolder");
      // The camera looks toward larger z, so the buttons at z 0 lie in front of it with ten units
      // to spare.
      cam.transform().localPosition = {0, 0, -10};
      auto& c = cam.AddComponent<Camera>();
      c.orthographic = true;
      GameObject& po = w.CreateObject("Portal");
      anim_ = &po.AddComponent<Animation>();
      // Nothing may start by itself: the portal ignores touches while a clip runs, so a clip
      // playing from the first frame would swallow a test's opening taps.
      anim_->playAutomatically = false;
      for (std::string_view clip : Portal::kPanelClips)
        anim_->AddClip(AnimationClip::Make(std::string(clip), 0.5f));
      // It loops, so it keeps the portal busy until a test calls Stop, however many frames that
      // test needs.
      anim_->AddClip(AnimationClip::Make("Busy", 1.0f, WrapMode::Loop));
      p_ = &po.AddComponent<Portal>();
      p_->TCam = &c;
      auto button = [&](const char* name, Vec3 at) {
        GameObject& b = w.CreateObject(name, &po.transform());
        b.transform().localPosition = at;
        return &b.AddComponent<BoxCollider>();
      };
      p_->TermsButton = button("TermsButton", {-5, -2.5f, 0});
      p_->PrivacyButton = button("PrivacyButton", {5, -2.5f, 0});
      p_->SignInButton = button("SignInButton", {0, -2.5f, 0});
      p_->IAgreeButton = button("IAgreeButton", {0, 0, 0});
      p_->ContinuePerButton = button("ContinuePerButton", {-5, 0, 0});
      p_->SettingsPerButton = button("SettingsPerButton", {5, 0, 0});
      button("Label", {0, 2.5f, 0});
      GameObject& msg = w.CreateObject("SignInMessage", &po.transform());
      p_->SignInMessage = &msg.AddComponent<TextMesh>();
    });
    w.Frame();
    // The points are looked up once, after the first frame, and kept by name. LocateTap returns an
    // empty optional for an object no camera shows, and the result is dereferenced unchecked, so
    // every name in this list must stand in the camera's view.
    for (const char* name : {"TermsButton", "PrivacyButton", "SignInButton", "IAgreeButton",
                             "ContinuePerButton", "SettingsPerButton", "Label"})
      at_[name] = *app::LocateTap(w, name);
    // A point with no collider under it, for touches that begin, move or end on empty space.
    at_["nothing"] = {100, 100};
  }
  World& w() { return *w_; }
  Portal& p() { return *p_; }
  // at() throws for a name Build has not recorded, so a mistyped name stops the test instead of
  // touching some default point. The portal reacts to the event in the next Step, which lets a
  // test place several fingers in one frame.
  void Touch(int finger, TouchPhase phase, const char* where) {
    InputSystem::Get().TouchEvent(finger, phase, at_.at(where));
  }
  void Step(int frames = 1) { w().RunFrames(frames); }
  // Began, then ended a frame later, on the same spot.
  void Tap(const char* where, int finger = 0) {
    // The phases go into separate frames, the first to arm the button and the second to fire it.
    // At 30 frames a second a tap therefore takes about 0.07 s, which counts in the timed tests
    // below.
    Touch(finger, TouchPhase::Began, where);
    Step();
    Touch(finger, TouchPhase::Ended, where);
    Step();
  }
  // The count runs on through a test, so a second opening of the same page shows as 2.
  static int Opened(std::string_view path) {
    return Lines("service", "browser open " + WebLinks::Page(path));
  }
  static int Terms() { return Opened(WebLinks::kTermsPath); }
  static int Privacy() { return Opened(WebLinks::kPrivacyPath); }
  // This tells that the file is there, not what it holds; a test that cares about the marker has
  // to read it back.
  static bool ConsentOnFile() { return Files::Exists(PlayerDataFv::FilePath()); }

  std::optional<World> w_;
  Portal* p_ = nullptr;
  Animation* anim_ = nullptr;
  std::map<std::string, ScreenPoint> at_;
};

// The eight combinations pin down the order of the gates: a missing consent wins whatever the
// other two say, then a missing sign-in, then a missing permission. So {true, false, true} still
// asks for the sign-in although the permission is held.
TEST(PortalGates, AssessmentOpensTheFirstGateNotYetPassed) {
  struct Case {
    bool consent, signedIn, permission;
    const char* clip;
  } cases[] = {
      {false, false, false, "PortalAgreementIn"},
      {false, false, true, "PortalAgreementIn"},
      {false, true, false, "PortalAgreementIn"},
      {false, true, true, "PortalAgreementIn"},
      {true, false, false, "PortalSignInIn"},
      {true, false, true, "PortalSignInIn"},
      {true, true, true, "PortalOut"},
      {true, true, false, "PortalPermissionIn"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(Portal::AssessmentClip(c.consent, c.signedIn, c.permission), c.clip)
        << c.consent << c.signedIn << c.permission;
}

// Consent is no input here, unlike in the table above. A missing sign-in hides a missing
// permission: {false, false} gives the sign-in clip, not the permission one.
TEST(PortalGates, WaitStartDownLeavesOnlySignedInWithThePermission) {
  struct Case {
    bool signedIn, permission;
    const char* clip;  // nullptr: "MainMenuStarter" loads
  } cases[] = {
      {true, true, nullptr},
      {true, false, "FirstSceneJustPerAnim"},
      {false, true, "FirstSceneJustSignInAnim"},
      {false, false, "FirstSceneJustSignInAnim"},
  };
  for (const auto& c : cases) {
    const char* got = Portal::WaitStartDownClip(c.signedIn, c.permission);
    if (c.clip)
      EXPECT_STREQ(got, c.clip) << c.signedIn << c.permission;
    else
      EXPECT_EQ(got, nullptr) << c.signedIn << c.permission;
  }
}

TEST_F(PortalRig, TheGatesPlayTheirClipsAndLeaveForTheNextScene) {
  ServiceOutcomes::Get().platform = PlatformKind::Android;
  Build();
  p().CPGranted = true;
  p().SignedInDone = true;
  p().Assessment();  // no permission yet on this phone
  EXPECT_TRUE(anim_->IsPlaying("PortalPermissionIn"));
  p().WaitStartDown();
  EXPECT_TRUE(anim_->IsPlaying("FirstSceneJustPerAnim"));
  // The permission is the one thing that changes between the two calls, so WaitStartDown has to
  // look it up when called; an answer kept from start-up would play the clip again.
  ServiceOutcomes::Get().permissionGrantedBefore = true;
  p().WaitStartDown();
  Step();
  EXPECT_EQ(w().sceneName(), "MainMenuStarter");
}

TEST_F(PortalRig, WaitLoadingSceneLeavesAfterItsDelayWhateverTheGates) {
  Build();
  // With this ExTime the load must fall between 2.9 and 3.1 s after the routine starts. The test
  // sets no gate flag first, so a routine that asked the gates would stay in the scene.
  p().ExTime = 0.5f;
  p().StartRoutine("WaitLoadingScene");
  w().RunFor(2.9);
  EXPECT_EQ(Loads("MainMenuStarter"), 0);
  w().RunFor(0.2);
  EXPECT_EQ(Loads("MainMenuStarter"), 1);
}

// In the first three cases CPGranted starts as the opposite of the expected result, so an
// unchanged flag cannot pass for a read one. The last two expect a marker that is neither kAgreed
// nor kNotAgreed to leave the flag as it was, and try that from both values.
TEST_F(PortalRig, TheConsentMarkerIsReadHalfASecondAfterTheStart) {
  struct Case {
    const char* name;
    std::optional<const char*> onFile;    // nothing: no consent file
    std::optional<const char*> setLater;  // the marker changed before the read
    bool before, after;
  } cases[] = {
      {"no file", std::nullopt, std::nullopt, true, false},
      {"agreed", PlayerDataFv::kAgreed, std::nullopt, false, true},
      {"pending", PlayerDataFv::kNotAgreed, std::nullopt, true, false},
      {"unknown marker keeps false", std::nullopt, "FVxxxxx", false, false},
      {"unknown marker keeps true", std::nullopt, "", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets its own data folder, named by its index, so the file written for "agreed"
    // cannot reach "pending". The subtraction needs c to be a reference into the array; a copy
    // would have an unrelated address.
    NewDevice(root_ + "/" + std::to_string(&c - cases));
    if (c.onFile) {
      PlayerDataFv fv;
      fv.ConstantPrompt = *c.onFile;
      // The file is written before Build because the consent holder is created there and has to
      // find it.
      ASSERT_TRUE(Files::WriteAtomic(PlayerDataFv::FilePath(), fv.Write()));
    }
    Build();
    p().CPGranted = c.before;
    // The marker changes in memory after the first frame has run. The portal must see this value,
    // which shows that it reads the marker at the end of its wait and not at the start.
    if (c.setLater) GameControlFV::controlFV->ConstantPrompt = *c.setLater;
    // Build has already run one frame, so the two checks fall at roughly 0.48 s and 0.58 s, on
    // either side of the half second.
    w().RunFor(0.45);
    EXPECT_EQ(p().CPGranted, c.before);
    w().RunFor(0.1);
    EXPECT_EQ(p().CPGranted, c.after);
  }
}

TEST_F(PortalRig, TheCameraFitsTheScreensShape) {
  // The size is set before Build since the portal fits the camera as it starts: 2400 by 1080 is
  // about 2.22 to 1. Build fills in TCam but not Cam, so a Cam that is set below comes from the
  // portal itself.
  ASSERT_TRUE(Screen::SetSize(2400, 1080));
  Build();
  EXPECT_TRUE(p().Wide);
  ASSERT_TRUE(p().Cam);
  EXPECT_FLOAT_EQ(p().Cam->aspect(), OrthoCam::kWideAspect);
  EXPECT_EQ(p().Cam->transparencySortMode, TransparencySortMode::Orthographic);
}

// --- touches

TEST_F(PortalRig, ATapFiresItsButtonOnce) {
  Build();
  Touch(0, TouchPhase::Began, "TermsButton");
  Step();
  EXPECT_TRUE(p().TermsButtonTouched);
  EXPECT_EQ(Terms(), 0);
  Touch(0, TouchPhase::Ended, "TermsButton");
  Step();
  EXPECT_EQ(Terms(), 1);
  EXPECT_FALSE(p().TermsButtonTouched);
  EXPECT_FALSE(p().Do);
  // Sixty frames are two seconds, longer than the 1.5 s lock-out, so Do is true again, and the
  // page has still opened just once.
  Step(60);
  EXPECT_EQ(Terms(), 1);
  EXPECT_TRUE(p().Do);
}

TEST_F(PortalRig, SlidingOffAndEndingOnNothingDisarmsEveryButton) {
  Build();
  Touch(0, TouchPhase::Began, "TermsButton");
  Touch(1, TouchPhase::Began, "PrivacyButton");
  Step();
  EXPECT_TRUE(p().TermsButtonTouched);
  EXPECT_TRUE(p().PrivacyButtonTouched);
  Touch(0, TouchPhase::Moved, "nothing");
  Touch(1, TouchPhase::Moved, "Label");
  Step();
  EXPECT_TRUE(p().TermsButtonTouched);  // only an end on nothing lets go
  EXPECT_TRUE(p().PrivacyButtonTouched);
  // Finger 1 rests on the label at this moment, so nothing arms its button again after the flags
  // are cleared. The second half of the test differs in that one point: there the finger is still
  // on its button.
  Touch(0, TouchPhase::Ended, "nothing");
  Step();
  EXPECT_FALSE(p().TermsButtonTouched);
  EXPECT_FALSE(p().PrivacyButtonTouched);  // the other finger's button too
  Touch(1, TouchPhase::Ended, "Label");
  Step();
  EXPECT_EQ(Terms() + Privacy(), 0);
  // A finger still on its button is armed again in the same pass, and fires where it ends.
  Touch(0, TouchPhase::Began, "TermsButton");
  Touch(1, TouchPhase::Began, "PrivacyButton");
  Step();
  Touch(0, TouchPhase::Ended, "nothing");
  Step();
  EXPECT_FALSE(p().TermsButtonTouched);
  EXPECT_TRUE(p().PrivacyButtonTouched);
  Touch(1, TouchPhase::Ended, "PrivacyButton");
  Step();
  EXPECT_EQ(Privacy(), 1);
}

TEST_F(PortalRig, EndingOnAColliderThatIsNoButtonKeepsTheButtonsArmed) {
  Build();
  Touch(0, TouchPhase::Began, "TermsButton");
  Step();
  Touch(0, TouchPhase::Ended, "Label");
  Step();
  EXPECT_TRUE(p().TermsButtonTouched);
  EXPECT_EQ(Terms(), 0);
  // A later touch that ends on the button fires it.
  Touch(0, TouchPhase::Began, "Label");
  Step();
  Touch(0, TouchPhase::Ended, "TermsButton");
  Step();
  EXPECT_EQ(Terms(), 1);
}

TEST_F(PortalRig, SlidingAcrossArmsBothAndFiresOnlyWhereItEnds) {
  Build();
  // The armed flags belong to the buttons, not to a finger, so one finger can leave several set.
  // Firing takes the button under the end of the touch and clears that button's flag alone.
  Touch(0, TouchPhase::Began, "TermsButton");
  Step();
  Touch(0, TouchPhase::Moved, "PrivacyButton");
  Step();
  EXPECT_TRUE(p().TermsButtonTouched);
  EXPECT_TRUE(p().PrivacyButtonTouched);
  Touch(0, TouchPhase::Ended, "PrivacyButton");
  Step();
  EXPECT_EQ(Privacy(), 1);
  EXPECT_EQ(Terms(), 0);
  EXPECT_TRUE(p().TermsButtonTouched);  // until a touch ends on nothing
  // This tap falls inside the lock-out that the firing began, which shows that the lock stops
  // arming but not disarming.
  Tap("nothing");
  EXPECT_FALSE(p().TermsButtonTouched);
}

TEST_F(PortalRig, NoButtonArmsForOneAndAHalfSecondsAfterAFiring) {
  Build();
  Touch(1, TouchPhase::Began, "PrivacyButton");  // armed before the firing
  Tap("TermsButton");
  EXPECT_EQ(Terms(), 1);
  // The touch cannot arm its button while locked, so its end finds nothing to fire.
  Tap("SignInButton");  // a fresh tap inside the lock-out
  EXPECT_FALSE(p().SignInButtonTouched);
  EXPECT_FALSE(anim_->IsPlaying("PortalSignInOut"));
  Touch(1, TouchPhase::Ended, "PrivacyButton");
  Step();
  EXPECT_EQ(Privacy(), 1);  // firing does not look at the lock-out
  // Each firing started its own 1.5 s of game time; the first of them to end lifts the lock.
  w().RunFor(1.3);  // 1.4 s after the first firing
  // The tap begins at about 1.43 s, still locked, so its end at 1.47 s opens nothing. After a
  // further 0.1 s the next tap begins past 1.5 s and fires.
  Tap("TermsButton");
  EXPECT_EQ(Terms(), 1);
  w().RunFor(0.1);
  Tap("TermsButton");
  EXPECT_EQ(Terms(), 2);
}

TEST_F(PortalRig, TwoTouchesEndingInOneFrameFireByIndexAndArming) {
  Build();
  // Both armed before: both fire.
  Touch(0, TouchPhase::Began, "TermsButton");
  Touch(1, TouchPhase::Began, "PrivacyButton");
  Step();
  Touch(0, TouchPhase::Ended, "TermsButton");
  Touch(1, TouchPhase::Ended, "PrivacyButton");
  Step();
  EXPECT_EQ(Terms(), 1);
  EXPECT_EQ(Privacy(), 1);
  // The lock-out from the firings above must run out first, or the next touches could not arm
  // anything.
  w().RunFor(1.6);
  // The second reaches its button only in the frame of the first one's firing: too late.
  Touch(0, TouchPhase::Began, "TermsButton");
  Touch(1, TouchPhase::Began, "nothing");
  Step();
  // Touches are handled in index order. Touch 0 fires and sets the lock before touch 1 is looked
  // at, so touch 1, which was on empty space until now, can no longer arm its button and has
  // nothing to fire.
  Touch(0, TouchPhase::Ended, "TermsButton");
  Touch(1, TouchPhase::Ended, "PrivacyButton");
  Step();
  EXPECT_EQ(Terms(), 2);
  EXPECT_EQ(Privacy(), 1);
  EXPECT_FALSE(p().PrivacyButtonTouched);
}

TEST_F(PortalRig, WhileAPanelClipPlaysTouchesDoNothing) {
  Build();
  Touch(0, TouchPhase::Began, "TermsButton");
  Step();
  // The button is armed before the clip starts, so the checks below can tell that its end is
  // ignored and that its flag survives the wait.
  anim_->Play("Busy");
  Touch(0, TouchPhase::Ended, "TermsButton");
  Touch(1, TouchPhase::Began, "PrivacyButton");
  Step();
  EXPECT_EQ(Terms(), 0);
  EXPECT_TRUE(p().TermsButtonTouched);
  EXPECT_FALSE(p().PrivacyButtonTouched);
  Touch(1, TouchPhase::Ended, "nothing");
  Step();
  EXPECT_TRUE(p().TermsButtonTouched);  // not disarmed either
  anim_->Stop();
  // The count is 1 and not 2: the end that came during the clip was dropped, not kept for later.
  Tap("TermsButton");
  EXPECT_EQ(Terms(), 1);
}

// --- what the buttons do

TEST_F(PortalRig, AgreeingStoresTheConsentWhereThePermissionIsHeld) {
  // Agreeing sets the flag and the marker in memory at once in all three cases. The file follows
  // half a second later, and just where the permission is held; on a phone still to ask, it is the
  // later grant that writes it, as the next test shows.
  struct Case {
    const char* name;
    PlatformKind platform;
    bool held;
  } cases[] = {
      {"desktop", PlatformKind::Desktop, true},
      {"phone that granted it earlier", PlatformKind::Android, true},
      {"phone still to ask", PlatformKind::Android, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewDevice(root_ + "/" + std::to_string(&c - cases));
    ServiceOutcomes::Get().platform = c.platform;
    ServiceOutcomes::Get().permissionGrantedBefore = c.held;
    Build();
    Tap("IAgreeButton");
    EXPECT_TRUE(p().CPGranted);
    EXPECT_EQ(GameControlFV::controlFV->ConstantPrompt, PlayerDataFv::kAgreed);
    EXPECT_TRUE(anim_->IsPlaying("PortalAgreementOut"));
    EXPECT_EQ(Lines("sound", "SimpleTap"), 0);  // this rig has no tap sound: nothing breaks
    w().RunFor(0.45);
    EXPECT_FALSE(ConsentOnFile());
    w().RunFor(0.1);
    EXPECT_EQ(ConsentOnFile(), c.held);
    if (c.held) {
      // The file is read back because its mere existence would also pass with the wrong marker
      // inside.
      auto bytes = Files::ReadAll(PlayerDataFv::FilePath());
      ASSERT_TRUE(bytes);
      auto read = PlayerDataFv::Read(*bytes);
      ASSERT_TRUE(read);
      EXPECT_EQ(read->ConstantPrompt, PlayerDataFv::kAgreed);
    }
  }
}

TEST_F(PortalRig, AGrantWritesTheConsentHalfASecondLaterADenialNothing) {
  ServiceOutcomes::Get().platform = PlatformKind::Android;
  Build();
  // The agreement panel is skipped here, so the marker that the grant will write has to be set by
  // hand.
  GameControlFV::controlFV->ConstantPrompt = PlayerDataFv::kAgreed;
  // One denial: the first request is refused and the second goes through.
  ServiceOutcomes::Get().permissionDenials.count = 1;
  p().CPGranted = true;
  p().SignedInDone = true;
  Tap("ContinuePerButton");
  Step(2);  // the answer comes on a later frame
  // The text is matched as part of a line, so the request and its answer, which begin alike, both
  // count.
  EXPECT_EQ(Lines("service", "permissions request " + std::string(Portal::STORAGE_PERMISSION)),
            2);  // the request and its answer
  EXPECT_TRUE(anim_->IsPlaying("PortalPermissionDenyed"));
  EXPECT_TRUE(p().CPGranted);
  EXPECT_TRUE(p().SignedInDone);
  w().RunFor(2);
  EXPECT_FALSE(ConsentOnFile());

  p().ContinuePermission();  // the second request is granted
  Step(2);
  EXPECT_TRUE(anim_->IsPlaying("PortalPermissionOut"));
  // Together with the two frames above this stays short of half a second from the grant; the next
  // 0.15 s goes past it.
  w().RunFor(0.4);
  EXPECT_FALSE(ConsentOnFile());
  w().RunFor(0.15);
  EXPECT_TRUE(ConsentOnFile());
  EXPECT_EQ(Lines("save", "consent FVAbVGf9"), 1);
}

TEST_F(PortalRig, SignInByTheButtonSucceedsOrShowsTheMessage) {
  ServiceOutcomes::Get().interactiveSignIn.count = 1;
  Build();
  Tap("SignInButton");
  EXPECT_TRUE(anim_->IsPlaying("PortalSignInOut"));
  // The rig's clips are empty and carry no events, so the test starts the routine that the real
  // clip would start.
  p().StartRoutine("WaitSignIn");  // the clip's event
  // The request must go out between 0.15 and 0.25 s after the routine starts, and its answer needs
  // further frames.
  w().RunFor(0.15);
  EXPECT_EQ(Lines("service", "sign-in interactive"), 0);
  w().RunFor(0.1);
  Step(2);
  EXPECT_FALSE(p().SignedInDone);
  EXPECT_EQ(p().SignInMessage->text(), Portal::kSignInFailed);
  EXPECT_TRUE(anim_->IsPlaying("PortalSignInIn"));

  p().SignIn();
  Step(2);
  EXPECT_TRUE(p().SignedInDone);
  EXPECT_TRUE(anim_->IsPlaying("PortalOut"));  // not on Android: the permission is held
  // The cloud save is read half a second later; nothing waits for it.
  w().RunFor(0.4);
  EXPECT_EQ(Lines("service", "saved-games open"), 0);
  w().RunFor(0.1);
  // The closing "(" keeps a save whose name merely begins with KRL_Player1 from being counted.
  EXPECT_EQ(Lines("service", "saved-games open KRL_Player1 ("), 1);
}

TEST_F(PortalRig, OnAPhoneTheSignInLeadsToThePermissionPanel) {
  ServiceOutcomes::Get().platform = PlatformKind::Android;
  Build();
  p().SignIn();
  Step(2);
  EXPECT_TRUE(p().SignedInDone);
  EXPECT_TRUE(anim_->IsPlaying("PortalPermissionIn"));
}

TEST_F(PortalRig, TheSilentSignInOnlySetsOrClearsTheFlag) {
  ServiceOutcomes::Get().accountKnown = false;
  Build();
  // The flag starts as true so that the refusal visibly clears it. Unlike SignIn, this path plays
  // no clip and shows no message, whatever the answer.
  p().SignedInDone = true;
  p().JustSignIn();
  Step(2);
  EXPECT_FALSE(p().SignedInDone);
  EXPECT_FALSE(anim_->IsPlaying());
  EXPECT_EQ(p().SignInMessage->text(), "");

  ServiceOutcomes::Get().accountKnown = true;
  p().JustSignIn();
  Step(2);
  EXPECT_TRUE(p().SignedInDone);
  EXPECT_FALSE(anim_->IsPlaying());
  // Long enough for the half second after which a silent sign-in, like one by the button, reads
  // the cloud save.
  w().RunFor(0.6);
  EXPECT_EQ(Lines("service", "saved-games open KRL_Player1 ("), 1);
}

TEST_F(PortalRig, TheSettingsButtonOpensTheApplicationsPage) {
  ServiceOutcomes::Get().platform = PlatformKind::Android;
  Build();
  Tap("SettingsPerButton");
  ActivityBridge& bridge = ActivityBridge::Get();
  ASSERT_EQ(bridge.Started().size(), 1u);
  const auto& intent = bridge.Started()[0];
  EXPECT_EQ(intent.action, "android.settings.APPLICATION_DETAILS_SETTINGS");
  EXPECT_EQ(intent.uri, "package:com.krl.robotfighting");
  EXPECT_EQ(intent.categories, std::vector<std::string>{"android.intent.category.DEFAULT"});
  EXPECT_EQ(intent.flags, 268435456);
  // The objects are let go in the reverse of the order they were made, and none may stay alive.
  EXPECT_EQ(bridge.Releases(), (std::vector<std::string>{"intent", "uri", "activity"}));
  EXPECT_EQ(bridge.Alive(), 0);
  EXPECT_FALSE(p().Do);
}

TEST_F(PortalRig, AFailingStepOfTheSettingsPageIsLoggedAndReleasesWhatWasMade) {
  // A failing step has made nothing itself, so the releases are what earlier steps made, newest
  // first: "intent" fails with the uri and the activity in hand, and from "category" on all three
  // exist. "package" leaves nothing to release, so "uri" has the same list.
  struct Case {
    const char* step;
    std::vector<std::string> released;
  } cases[] = {
      {"activity", {}},
      {"package", {"activity"}},
      {"uri", {"activity"}},
      {"intent", {"uri", "activity"}},
      {"category", {"intent", "uri", "activity"}},
      {"flags", {"intent", "uri", "activity"}},
      {"start", {"intent", "uri", "activity"}},
  };
  ServiceOutcomes::Get().platform = PlatformKind::Android;
  Build();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    // The bridge keeps its record between calls, so it is emptied to make the lists below describe
    // this case alone.
    ActivityBridge::Get().ClearRecord();
    ServiceOutcomes::Get().intentFailStep = c.step;
    p().GoToAppSettings();
    EXPECT_TRUE(ActivityBridge::Get().Started().empty());
    EXPECT_EQ(ActivityBridge::Get().Releases(), c.released);
    EXPECT_EQ(ActivityBridge::Get().Alive(), 0);
    EXPECT_EQ(Lines("log", std::string("Exception: activity bridge: ") + c.step + " failed"), 1);
  }
  // Off Android there is no activity to ask.
  ServiceOutcomes::Get().intentFailStep.clear();
  // The forced failure is cleared first, so the exception can come from the platform and nothing
  // else.
  ServiceOutcomes::Get().platform = PlatformKind::Desktop;
  p().GoToAppSettings();
  EXPECT_EQ(Lines("log", "Exception: activity bridge: no Android activity"), 1);
}

TEST_F(PortalRig, TheTermsAndPrivacyButtonsOpenTheMakersPages) {
  Build();
  Tap("TermsButton");
  w().RunFor(1.6);
  Tap("PrivacyButton");
  // The addresses are spelled out here, while Opened builds them through WebLinks::Page; a wrong
  // base address would go unnoticed by the other tests.
  EXPECT_EQ(
      Lines("service", "browser open https://www.krl-robotfighting.example/terms-and-conditions"),
      1);
  EXPECT_EQ(Lines("service", "browser open https://www.krl-robotfighting.example/privacy-policy"),
            1);
}

// --- where the runner's taps land

TEST_F(PortalRig, TapsLandOnlyOnCollidersACameraShowsFirst) {
  Build();
  World& w = this->w();
  // The button is found before anything is changed, so the misses further down are due to the
  // change made just before each.
  EXPECT_TRUE(app::LocateTap(w, "TermsButton"));
  EXPECT_FALSE(app::LocateTap(w, "NoSuchButton"));
  p().TermsButton->SetEnabled(false);
  EXPECT_FALSE(app::LocateTap(w, "TermsButton"));
  p().PrivacyButton->gameObject().SetActive(false);
  EXPECT_FALSE(app::LocateTap(w, "PrivacyButton"));
  // Hidden behind another collider, behind the camera, off the screen.
  GameObject* shield = nullptr;
  w.Build([&] {
    // The shield has the x and y of SignInButton and stands at z -5, between the camera at -10 and
    // the button at 0, so the camera meets it first.
    shield = &w.CreateObject("Shield");
    shield->transform().localPosition = {0, -2.5f, -5};
    shield->AddComponent<BoxCollider>();
    GameObject& back = w.CreateObject("Behind");
    back.transform().localPosition = {0, 0, -20};
    back.AddComponent<BoxCollider>();
    GameObject& far = w.CreateObject("Aside");
    far.transform().localPosition = {40, 0, 0};
    far.AddComponent<BoxCollider>();
  });
  EXPECT_FALSE(app::LocateTap(w, "SignInButton"));
  EXPECT_FALSE(app::LocateTap(w, "Behind"));
  EXPECT_FALSE(app::LocateTap(w, "Aside"));
  // A second camera that sees it.
  w.Build([&] {
    GameObject& cam = w.CreateObject("SideCamera");
    cam.transform().localPosition = {40, 0, -10};
    cam.AddComponent<Camera>().orthographic = true;
  });
  // The new camera has the same x and y as "Aside", so the point is the middle of a 1920 by 1080
  // screen. The first camera still misses it: the search has to go on to the next one.
  auto at = app::LocateTap(w, "Aside");
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->x, 960, 1);
  EXPECT_NEAR(at->y, 540, 1);
}

}  // namespace
}  // namespace krl
