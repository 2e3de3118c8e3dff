#pragma once
// The bridge to the current Android activity, as far as the game uses it: get the activity and
// its package name, build a URI and an intent, and start it. Each step hands back a bridge
// object that is released when it goes out of scope (the releases are recorded, in order, so
// tests can see that every object was let go, also after a failed step). Off Android there is
// no activity: the first step fails. The activity belongs to the package the game names
// (SetPackageName), as an installed app's activity belongs to the package its manifest names.
#include <string>
#include <string_view>
#include <vector>

namespace krl {

class BridgeObject {
 public:
  BridgeObject() = default;
  BridgeObject(BridgeObject&& other) noexcept;
  BridgeObject& operator=(BridgeObject&& other) noexcept;
  BridgeObject(const BridgeObject&) = delete;
  BridgeObject& operator=(const BridgeObject&) = delete;
  ~BridgeObject();

  explicit operator bool() const { return id_ != 0; }
  const std::string& Kind() const { return kind_; }  // "activity", "uri", "intent"
  void Release();

 private:
  friend class ActivityBridge;
  int id_ = 0;
  std::string kind_;
  std::string text_;  // the URI's text, the intent's action
  std::string uri_;   // an intent's data URI
  std::vector<std::string> categories_;
  int flags_ = 0;
};

class ActivityBridge {
 public:
  static constexpr std::string_view kActionApplicationDetailsSettings =
      "android.settings.APPLICATION_DETAILS_SETTINGS";
  static constexpr std::string_view kCategoryDefault = "android.intent.category.DEFAULT";
  static constexpr int kFlagActivityNewTask = 268435456;

  struct StartedIntent {
    std::string action;
    std::string uri;
    std::vector<std::string> categories;
    int flags = 0;
  };

  static ActivityBridge& Get();

  // The package the app's activity belongs to ("" until named).
  void SetPackageName(std::string_view name) { packageName_ = name; }

  // Each step answers an empty object (or false) and sets *error when it fails.
  BridgeObject CurrentActivity(std::string* error);
  std::string PackageName(const BridgeObject& activity, std::string* error);
  // "scheme:ssp" or "scheme:ssp#fragment".
  BridgeObject UriFromParts(std::string_view scheme, std::string_view ssp,
                            std::string_view fragment, std::string* error);
  BridgeObject NewIntent(std::string_view action, const BridgeObject& uri, std::string* error);
  bool AddCategory(BridgeObject& intent, std::string_view category, std::string* error);
  bool SetFlags(BridgeObject& intent, int flags, std::string* error);
  bool StartActivity(const BridgeObject& activity, const BridgeObject& intent, std::string* error);

  // What happened so far: objects released (by kind, in order), intents started, objects alive.
  const std::vector<std::string>& Releases() const { return releases_; }
  const std::vector<StartedIntent>& Started() const { return started_; }
  int Alive() const { return alive_; }
  void ClearRecord();

 private:
  friend class BridgeObject;
  BridgeObject Make(std::string kind, std::string text);
  bool Failing(std::string_view step, std::string* error);
  void Released(const std::string& kind);

  std::string packageName_;
  int nextId_ = 1;
  int alive_ = 0;
  std::vector<std::string> releases_;
  std::vector<StartedIntent> started_;
};

}  // namespace krl
