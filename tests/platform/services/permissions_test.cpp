/*
 * Drives the simulated permissions, the activity bridge and the browser the way a game would,
 * under outcomes set through Option(). A permission answer arrives in a later frame, so Request()
 * pumps frames before it returns. Grants are saved under the fixture's root_ folder, which lets a
 * second SimulatedPermissions play the part of a later run. Bridge calls return handles whose
 * release order is recorded, and the tests compare that record with the step that failed.
 */
#include "platform/services/Permissions.h"

#include <optional>
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "platform/services/ActivityBridge.h"
#include "platform/services/Browser.h"
#include "platform/services/SimulatedPermissions.h"
#include "platform/store/Files.h"

namespace krl {
namespace {

constexpr const char* kStorage = "android.permission.READ_EXTERNAL_STORAGE";

class PermissionsTest : public ServiceTest {
 protected:
  // "granted <name>" or "denied <name>", or nothing if no answer came.
  static std::optional<std::string> Request(Permissions& p, const std::string& name) {
    // Both callbacks hold a reference to this local, so the answer has to arrive during the pump
    // below, before the function returns.
    std::optional<std::string> answer;
    p.RequestPermission(
        name, [&](const std::string& n) { answer = "granted " + n; },
        [&](const std::string& n) { answer = "denied " + n; });
    EXPECT_FALSE(answer.has_value()) << "not inside the call";
    // Pumping exactly the configured latency also fixes the latest frame for the answer; one that
    // came later would leave the result empty.
    Pump(ServiceOutcomes::Get().latencyFrames);
    return answer;
  }

  // The application-details page, step by step as the game opens it. "" when it opened.
  static std::string OpenAppSettings() {
    ActivityBridge& b = ActivityBridge::Get();
    std::string error;
    // The handles are locals, destroyed in reverse order of declaration on each return path. That
    // gives the release order intent, uri, activity, so moving these declarations changes what the
    // release test sees.
    BridgeObject activity = b.CurrentActivity(&error);
    if (!activity) return error;
    // This step yields a plain string and not a handle, so failure is read from the error text,
    // and there is nothing to release for it.
    std::string package = b.PackageName(activity, &error);
    if (!error.empty()) return error;
    BridgeObject uri = b.UriFromParts("package", package, "", &error);
    if (!uri) return error;
    BridgeObject intent =
        b.NewIntent(ActivityBridge::kActionApplicationDetailsSettings, uri, &error);
    if (!intent) return error;
    if (!b.AddCategory(intent, ActivityBridge::kCategoryDefault, &error)) return error;
    if (!b.SetFlags(intent, ActivityBridge::kFlagActivityNewTask, &error)) return error;
    if (!b.StartActivity(activity, intent, &error)) return error;
    return "";
  }
};

TEST_F(PermissionsTest, DesktopHasEveryPermission) {
  SimulatedPermissions p;
  EXPECT_EQ(p.Platform(), PlatformKind::Desktop);
  EXPECT_FALSE(p.IsAndroid());
  EXPECT_TRUE(p.HasPermission(kStorage));
  Option("permission=deny");  // no dialog on the desktop: nothing to deny
  EXPECT_EQ(Request(p, kStorage), std::string("granted ") + kStorage);
}

TEST_F(PermissionsTest, AndroidAsksAndRemembersTheGrant) {
  Option("platform=android");
  // The first two requests are denied and the third is granted, which matches the three calls
  // below.
  Option("permission=deny:2");
  ServiceOutcomes::Get().latencyFrames = 3;
  {
    SimulatedPermissions p;
    EXPECT_TRUE(p.IsAndroid());
    EXPECT_FALSE(p.HasPermission(kStorage));
    EXPECT_EQ(Request(p, kStorage), std::string("denied ") + kStorage);
    EXPECT_EQ(Request(p, kStorage), std::string("denied ") + kStorage);
    EXPECT_FALSE(p.HasPermission(kStorage));
    EXPECT_EQ(Request(p, kStorage), std::string("granted ") + kStorage);
    EXPECT_TRUE(p.HasPermission(kStorage));
    EXPECT_FALSE(p.HasPermission("android.permission.CAMERA"));
    // An empty name is denied although both configured denials are already used up, so this answer
    // does not come from the option.
    EXPECT_EQ(Request(p, ""), "denied ");
  }
  // A second object made after the first is destroyed has only the saved grants to go by.
  SimulatedPermissions nextRun;
  EXPECT_TRUE(nextRun.HasPermission(kStorage)) << "the device remembers";
  Option("permission=deny");
  EXPECT_EQ(Request(nextRun, kStorage), std::string("granted ") + kStorage)
      << "a held permission is granted without asking";
  // The count stays at the two denials from "deny:2"; the later "permission=deny" adds none
  // because the permission is already held.
  EXPECT_EQ(ServiceLines("permissions request android.permission.READ_EXTERNAL_STORAGE: denied"),
            2);
}

TEST_F(PermissionsTest, DamagedGrantsAreKeptAsideNeverWrittenOver) {
  Option("platform=android");
  const std::string path = root_ + "/services/permissions.json";
  {
    SimulatedPermissions p;
    ASSERT_EQ(Request(p, kStorage), std::string("granted ") + kStorage);
  }
  // A file of zero bytes counts as damaged, not as a valid record without grants.
  ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("")));
  SimulatedPermissions next;
  EXPECT_FALSE(next.HasPermission(kStorage));
  EXPECT_TRUE(Transcript::Get().Has("log", "permissions.json is damaged (empty); kept it as"));
  EXPECT_EQ(Request(next, kStorage), std::string("granted ") + kStorage) << "asked again";
  EXPECT_EQ(Files::ReadAll(path + ".damaged-1"), Bytes{}) << "kept as it was";
  // A third object reads the file written after the damage, showing that the new grant was saved
  // under the usual name.
  EXPECT_TRUE(SimulatedPermissions().HasPermission(kStorage));
}

TEST_F(PermissionsTest, PermissionHeldBeforeAsking) {
  Option("platform=android");
  Option("permission=granted");
  SimulatedPermissions p;
  EXPECT_TRUE(p.HasPermission(kStorage));
}

TEST_F(PermissionsTest, SettingsPageCanSwitchThePermissionOn) {
  Option("platform=android");
  Option("permission=deny");
  // OpenAppSettings() is not given a permissions object, so the test works on the installed one
  // for the page to have something to change.
  Permissions::Install(std::make_unique<SimulatedPermissions>());
  Permissions& p = Permissions::Get();
  ActivityBridge::Get().SetPackageName("org.example.game");

  EXPECT_EQ(OpenAppSettings(), "");
  // Opening the page succeeds but grants nothing by itself; the permission-settings option decides
  // that.
  EXPECT_FALSE(p.HasPermission(kStorage)) << "the player changed nothing there";

  Option("permission-settings=grant");
  EXPECT_EQ(OpenAppSettings(), "");
  EXPECT_TRUE(p.HasPermission(kStorage));
  // "permission=deny" is still set here, yet the request is granted because the settings page has
  // already switched the permission on.
  EXPECT_EQ(Request(p, kStorage), std::string("granted ") + kStorage);

  const auto& started = ActivityBridge::Get().Started();
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0].action, "android.settings.APPLICATION_DETAILS_SETTINGS");
  EXPECT_EQ(started[0].uri, "package:org.example.game");
  EXPECT_EQ(started[0].categories, std::vector<std::string>{"android.intent.category.DEFAULT"});
  // This is the value of the new-task flag that OpenAppSettings() passes, 0x10000000 in
  // hexadecimal.
  EXPECT_EQ(started[0].flags, 268435456);
  EXPECT_TRUE(Transcript::Get().Has(
      "service", "activity start android.settings.APPLICATION_DETAILS_SETTINGS package:"));
  // Removes the installed object so that it does not stay for later tests; the reference p must
  // not be used after this.
  Permissions::Install(nullptr);
}

TEST_F(PermissionsTest, BridgeObjectsAreReleasedInReverseOrderEvenWhenAStepFails) {
  Option("platform=android");
  EXPECT_EQ(OpenAppSettings(), "");
  EXPECT_EQ(ActivityBridge::Get().Releases(),
            (std::vector<std::string>{"intent", "uri", "activity"}));

  // Each row names the failing step and the handles made before it, newest first. If "intent"
  // fails, uri and activity exist and are released in that order; if "package" fails, there is
  // only the activity.
  struct Case {
    const char* step;
    std::vector<std::string> released;
  };
  const Case cases[] = {
      {"activity", {}},
      {"package", {"activity"}},
      {"uri", {"activity"}},
      {"intent", {"uri", "activity"}},
      {"category", {"intent", "uri", "activity"}},
      {"flags", {"intent", "uri", "activity"}},
      {"start", {"intent", "uri", "activity"}},
  };
  for (const Case& c : cases) {
    // Clears the releases and started activities of the previous pass, which would otherwise be
    // compared with this row.
    ActivityBridge::Get().ClearRecord();
    Option(std::string("intent=fail:") + c.step);
    std::string error = OpenAppSettings();
    EXPECT_NE(error.find(c.step), std::string::npos) << c.step << ": " << error;
    EXPECT_EQ(ActivityBridge::Get().Releases(), c.released) << c.step;
    EXPECT_EQ(ActivityBridge::Get().Alive(), 0);
    EXPECT_TRUE(ActivityBridge::Get().Started().empty());
  }

  Option("intent=ok");
  // With the failure switched off, the error has to come from the platform itself: on the desktop
  // there is no activity to start from.
  Option("platform=desktop");
  EXPECT_NE(OpenAppSettings().find("no Android activity"), std::string::npos);
}

TEST_F(PermissionsTest, BrowserOpensOnlyWebAddressesAndOnlyInteractively) {
  std::vector<std::string> opened;
  // The opener refers to the local vector, so it has to be taken out again before the test ends.
  Browser::Get().SetOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  struct Case {
    const char* url;
    bool accepted;
  };
  const Case cases[] = {
      {"https://example.com/terms-and-conditions", true},
      {"http://example.com/privacy-policy", true},
      {"HTTPS://Example.com", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.com/with space", false},
      {"https://example.com/\nsecond line", false},
      {"", false},
      {"example.com", false},
  };
  for (bool interactive : {false, true}) {
    // The session kind changes whether the opener is called, not what OpenURL() returns: an
    // accepted address gives true in both passes.
    ServiceOutcomes::Get().interactiveSession = interactive;
    opened.clear();
    Transcript::Get().Clear();
    int expectedOpened = 0;
    for (const Case& c : cases) {
      EXPECT_EQ(Browser::Get().OpenURL(c.url), c.accepted) << c.url;
      // An accepted address is looked up with its full text. For a refused one only the prefix is
      // compared, since the address may hold a line break that must not reach the transcript.
      std::string line = std::string(c.accepted ? "browser open " : "browser refused ") + c.url;
      EXPECT_TRUE(c.accepted ? Transcript::Get().Has("service", line)
                             : Transcript::Get().Has("service", "browser refused"))
          << c.url;
      if (c.accepted) ++expectedOpened;
    }
    // Three rows are accepted, so the opener runs three times in an interactive session and not at
    // all otherwise.
    EXPECT_EQ(static_cast<int>(opened.size()), interactive ? expectedOpened : 0);
    for (const auto& e : Transcript::Get().Entries())
      EXPECT_EQ(e.text.find('\n'), std::string::npos) << "one line each";
  }
  Browser::Get().SetOpener(nullptr);
}

TEST_F(PermissionsTest, PlatformNames) {
  EXPECT_STREQ(PlatformName(PlatformKind::Android), "android");
  EXPECT_STREQ(PlatformName(PlatformKind::Desktop), "desktop");
  EXPECT_EQ(ParsePlatformKind("android"), PlatformKind::Android);
  EXPECT_FALSE(ParsePlatformKind("Android").has_value());
}

}  // namespace
}  // namespace krl
