// The scene data from start-up to the main menu: every reference the scenes set is set, every
// clip the code or an event plays exists, every event reaches an operation of its object; and the
// runs of the start-up paths, each with its script, from "StartUp" to "MainMenu".
#include <gtest/gtest.h>

#include <sstream>

#include "PortalFixture.h"
#include "app/Runner.h"
#include "core/LoadingManager.h"
#include "core/LogoScreen.h"
#include "core/PlayerDataFv.h"
#include "core/Portal.h"
#include "core/PortalStartUp.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/services/Permissions.h"
#include "platform/store/Files.h"

namespace krl {
namespace {

class PortalScenes : public PortalTest {
 protected:
  // Every event of the clip names an operation of a component of `go`; every curve's path
  // leads to an object under it.
  static void CheckClip(const GameObject& go, const AnimationClip& clip) {
    SCOPED_TRACE(go.name + " " + clip.name);
    // An event may be answered by any component of the object that plays the clip, so one match is
    // enough; components without operations are passed over. Objects below it are not asked,
    // whereas the curves may lead to them.
    for (const auto& e : clip.events()) {
      bool found = false;
      for (const auto& c : go.components())
        if (c->Ops() && c->Ops()->Find(e.op)) found = true;
      EXPECT_TRUE(found) << "no operation " << e.op;
    }
    for (const auto& c : clip.curves())
      EXPECT_TRUE(c.path.empty() || go.transform().Find(c.path)) << "no object " << c.path;
  }
  static void CheckScene(World& w) {
    for (const auto& o : w.objects()) {
      for (auto* a : o->GetComponents<Animation>())
        for (const auto& s : a->states()) CheckClip(*o, s->clip());
      // EXPECT does not leave the function, so a missing controller is reported and then skipped,
      // or the next line would go through a null pointer. A state without a clip is allowed.
      for (auto* a : o->GetComponents<Animator>()) {
        EXPECT_NE(a->controller(), nullptr) << o->name;
        if (!a->controller()) continue;
        for (const auto& s : a->controller()->states())
          if (s.clip) CheckClip(*o, *s.clip);
      }
    }
  }
};

TEST_F(PortalScenes, EveryReferenceClipAndEventIsThere) {
  World w;
  ASSERT_TRUE(w.LoadSceneNow("StartUp"));
  w.Frame();
  CheckScene(w);
  Portal* p = w.FindObjectOfType<Portal>();
  ASSERT_NE(p, nullptr);
  for (bool set : {bool(p->anim), bool(p->TCam), bool(p->SimpleTap), bool(p->SignInButton),
                   bool(p->IAgreeButton), bool(p->TermsButton), bool(p->PrivacyButton),
                   bool(p->ContinuePerButton), bool(p->SettingsPerButton), bool(p->Cam),
                   bool(p->SignInMessage), bool(p->ForgeLogo), bool(p->StudioLogo)})
    EXPECT_TRUE(set);
  // The portal rig makes empty clips from this same list; here the real scene has to supply every
  // one of them.
  for (std::string_view clip : Portal::kPanelClips)
    EXPECT_NE(p->anim->GetClip(clip), nullptr) << clip;
  EXPECT_TRUE(p->StudioLogo->activeSelf());  // the studio's game
  EXPECT_FALSE(p->ForgeLogo->activeSelf());
  PortalStartUp* su = w.FindObjectOfType<PortalStartUp>();
  ASSERT_NE(su, nullptr);
  EXPECT_TRUE(su->main && su->Disclaimer && su->PortalAC);
  // Both must be the same component, not two alike: what the start-up object plays has to show as
  // playing to the portal, which ignores touches meanwhile.
  EXPECT_EQ(su->PortalAC.get(), p->anim.get());
  LogoScreen* logo = LogoScreen::LogoLoad.get();
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->gameObject().name, "LogoScreen");
  // The lines below go through both handles, so the test ends here if either is empty.
  ASSERT_TRUE(logo->ThisCam && logo->LoadingAnim);
  EXPECT_FALSE(logo->ThisCam->activeSelf());
  for (const char* clip : {"LogoScreen", "LogoScreenOut"})
    EXPECT_NE(logo->LoadingAnim->GetClip(clip), nullptr) << clip;

  // From here on the StartUp scene is left behind, so the pointers taken from it above are not
  // used again.
  for (const char* scene : {"MainMenuStarter", "LoadEmpty", "MainMenu"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(w.LoadSceneNow(scene));
    w.Frame();
    CheckScene(w);
  }
  // The loading screen is taken through its own handle after the loads, so it must still be there
  // once the main menu is up.
  LoadingManager* lm = LoadingManager::GMLoad.get();
  ASSERT_NE(lm, nullptr);
  ASSERT_TRUE(lm->ThisCam && lm->LoadingAnim && lm->TipText && lm->LoadingMusic);
  EXPECT_FALSE(lm->ThisCam->activeSelf());
  EXPECT_EQ(lm->LoadingAnim->updateMode, AnimatorUpdateMode::RealTime);
  for (const char* state : {"LoadingIn", "LoadingOut"})
    EXPECT_NE(lm->LoadingAnim->controller()->Find(state), nullptr) << state;
  // The logo screen switches an object of this name off while it covers the view, so the name is
  // part of what a scene must provide.
  EXPECT_NE(w.Find("TCamHolder"), nullptr);
}

// One start-up path: its script, its options and the lines it must show, in order.
struct Path {
  // The script is a file name under scripts/. With freshData false the run goes on in the folder
  // of the path listed before it. The texts in never may not occur anywhere in the output.
  const char* name;
  const char* script;
  std::vector<const char*> options;
  bool freshData;
  std::vector<const char*> lines;  // each after the one before
  std::vector<const char*> never;
};

TEST_F(PortalScenes, EveryStartUpPathReachesTheMainMenu) {
  // The order matters: "returning player" works on the data that "first start" has saved, and must
  // come straight after it.
  const std::vector<Path> paths = {
      {"first start",
       "default.krs",
       {"--after", "8"},
       true,
       {"clip: PortalStartUp PortalDisclaimer",
        "clip: Portal PortalIn",
        "clip: Portal PortalAgreementIn",
        "input: tap IAgreeButton",
        "sound: SimpleTap SimpleTap",
        "clip: Portal PortalAgreementOut",
        "clip: Portal PortalSignInIn",
        "save: consent FVAbVGf9",
        "input: tap SignInButton",
        "clip: Portal PortalSignInOut",
        "sign-in interactive: signed in",
        "clip: Portal PortalOut",
        "saved-games read KRL_Player1",
        "scene: loaded MainMenuStarter",
        "clip: LogoScreen LogoScreen",
        "scene: loaded MainMenu",
        "clip: LogoScreen LogoScreenOut",
        "clip: NickNameEntry NickName",
        "input: tap ConfirmNameButton",
        "text: UserName: Robo",
        "saved-games commit KRL_Player1",
        "text: MenuTitle: Settings",
        "save: graphics Normal in /KRLLocalData.dat",
        "save: preference reverseKey = K",
        "text: MenuTitle: Main Menu",
        "stop: reached scene MainMenu"},
       {"problem:", "permissions request"}},
      {"returning player",
       "returning.krs",
       {},
       false,
       {"game-services sign-in silent", "clip: Portal PortalIn", "sign-in silent: signed in",
        "saved-games read KRL_Player1", "clip: Portal PortalOut", "scene: loaded MainMenuStarter",
        "scene: loaded MainMenu"},
       {"problem:", "PortalAgreementIn", "PortalSignInIn", "save: consent"}},
      {"sign-in refused, then retried",
       "signin-retry.krs",
       {"--service", "signin-interactive=refuse:1"},
       true,
       {"save: consent FVAbVGf9", "sign-in interactive: refused",
        "text: SignInMessage: Sign in failed. Please make sure your internet connection\\nis "
        "stable and try again.",
        "clip: Portal PortalSignInIn", "input: tap SignInButton", "sign-in interactive: signed in",
        "clip: Portal PortalOut", "scene: loaded MainMenu"},
       {"problem:"}},
      {"android, permission granted",
       "android.krs",
       {"--platform", "android"},
       true,
       {"input: tap IAgreeButton", "permissions has android.permission.READ_EXTERNAL_STORAGE: no",
        "sign-in interactive: signed in", "clip: Portal PortalPermissionIn",
        "input: tap ContinuePerButton",
        "permissions request android.permission.READ_EXTERNAL_STORAGE",
        "READ_EXTERNAL_STORAGE: granted", "clip: Portal PortalPermissionOut",
        "clip: Portal PortalOut", "save: consent FVAbVGf9", "scene: loaded MainMenu"},
       {"problem:"}},
      {"android, denied, then granted in the settings",
       "android-settings.krs",
       {"--platform", "android", "--service", "permission=deny", "--service",
        "permission-settings=grant"},
       true,
       {"clip: Portal PortalPermissionIn", "READ_EXTERNAL_STORAGE: denied",
        "clip: Portal PortalPermissionDenyed", "input: tap SettingsPerButton",
        "activity start android.settings.APPLICATION_DETAILS_SETTINGS "
        "package:com.krl.robotfighting flags 268435456",
        "permissions switched on in the settings page", "input: tap ContinuePerButton",
        "READ_EXTERNAL_STORAGE: granted", "save: consent FVAbVGf9", "scene: loaded MainMenu"},
       {"problem:"}},
  };
  // It lives outside the loop so that a path without fresh data still has the previous folder: the
  // first two paths share run1, and the other three get run2 to run4.
  std::string data;
  int fresh = 0;
  for (const Path& path : paths) {
    SCOPED_TRACE(path.name);
    if (path.freshData) data = root_ + "/run" + std::to_string(++fresh);
    // Each run is a new process: the services start from what the data folder holds.
    GameServices::Install(std::make_unique<SimulatedGameServices>());
    Permissions::Install(nullptr);
    std::vector<const char*> args = {"krl", "run", "--script"};
    // The argument list holds bare pointers, so the string needs a name and has to outlive the
    // parsing; the same goes for data.
    const std::string script = std::string(KRL_SOURCE_DIR) + "/scripts/" + path.script;
    args.push_back(script.c_str());
    for (const char* a : {"--until", "scene=MainMenu", "--data-dir"}) args.push_back(a);
    args.push_back(data.c_str());
    bool after = false;
    for (const char* o : path.options) after = after || std::string(o) == "--after";
    // A path without its own "--after" gets 4. The first start passes 8, being the one path that
    // expects script steps to go on after the main menu has loaded.
    if (!after) args.insert(args.end(), {"--after", "4"});
    args.insert(args.end(), path.options.begin(), path.options.end());
    app::RunOptions o;
    std::ostringstream out, err;
    // An empty result means the options were read and the run may begin.
    ASSERT_EQ(app::ParseCommandLine(static_cast<int>(args.size()), args.data(), o, out, err),
              std::nullopt)
        << err.str();
    ASSERT_EQ(app::Run(o, out, err), 0) << err.str() << out.str();
    const std::string text = out.str();
    // The search for each text starts one character past the start of the previous match: found at
    // 100, the next is looked for from 101. A text listed twice therefore has to occur twice, in
    // its place in the order.
    size_t at = 0;
    for (const char* line : path.lines) {
      size_t found = text.find(line, at);
      // The test has to stop here, since npos plus one wraps round to 0 and would start the search
      // over. Stopping also skips the remaining paths.
      ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\n" << text;
      at = found + 1;
    }
    for (const char* line : path.never)
      EXPECT_EQ(text.find(line), std::string::npos) << line << "\n" << text;
    // For the returning player this is the file left by the first start, as that run may not save
    // a consent of its own.
    EXPECT_TRUE(Files::Exists(data + "/" + PlayerDataFv::kFileName));
  }
}

}  // namespace
}  // namespace krl
