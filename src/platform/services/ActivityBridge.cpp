/*
 * Simulates the Android calls that open an activity, using plain strings in place of real platform
 * objects. Data flows from the activity's package name into a URI, from the URI into an intent,
 * and from the intent into a record of starts. Each handle carries a nonzero id while it is live,
 * and that id decides whether its release is counted. Steps that take handles check them first,
 * then ask the shared service outcomes whether this step is set to fail.
 */
#include "platform/services/ActivityBridge.h"

#include "platform/engine/RuntimeContext.h"
#include "platform/services/Permissions.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/ServiceOutcomes.h"

namespace krl {

BridgeObject::BridgeObject(BridgeObject&& other) noexcept { *this = std::move(other); }

// Gives up the handle already held, then takes over the other's id. Zeroing the source id keeps
// one object from being counted as released twice.
BridgeObject& BridgeObject::operator=(BridgeObject&& other) noexcept {
  if (this != &other) {
    Release();
    id_ = other.id_;
    kind_ = std::move(other.kind_);
    text_ = std::move(other.text_);
    uri_ = std::move(other.uri_);
    categories_ = std::move(other.categories_);
    flags_ = other.flags_;
    other.id_ = 0;
  }
  return *this;
}

BridgeObject::~BridgeObject() { Release(); }

// The zero id makes repeated calls harmless, so an explicit release followed by the destructor
// records one entry.
void BridgeObject::Release() {
  if (id_ == 0) return;
  id_ = 0;
  ActivityBridge::Get().Released(kind_);
}

ActivityBridge& ActivityBridge::Get() { return RuntimeContext::Current().Get<ActivityBridge>(); }

// Leaves the alive count and the next id alone, since handles may still be live.
void ActivityBridge::ClearRecord() {
  releases_.clear();
  started_.clear();
}

BridgeObject ActivityBridge::Make(std::string kind, std::string text) {
  BridgeObject o;
  o.id_ = nextId_++;
  o.kind_ = std::move(kind);
  o.text_ = std::move(text);
  ++alive_;
  return o;
}

void ActivityBridge::Released(const std::string& kind) {
  --alive_;
  releases_.push_back(kind);
}

bool ActivityBridge::Failing(std::string_view step, std::string* error) {
  if (ServiceOutcomes::Get().intentFailStep != step) return false;
  std::string message = "activity bridge: " + std::string(step) + " failed";
  ServiceLog::Note(message);
  if (error) *error = message;
  return true;
}

namespace {
// An empty or released handle fails as well as one of another kind.
bool Wrong(const BridgeObject& o, std::string_view kind, std::string* error) {
  if (o && o.Kind() == kind) return false;
  if (error) *error = "activity bridge: not a live " + std::string(kind);
  return true;
}
}  // namespace

// The handle keeps the package name as it is now; a later SetPackageName does not change it.
BridgeObject ActivityBridge::CurrentActivity(std::string* error) {
  if (ServiceOutcomes::Get().platform != PlatformKind::Android) {
    if (error) *error = "activity bridge: no Android activity on this platform";
    return {};
  }
  if (Failing("activity", error)) return {};
  return Make("activity", packageName_);
}

std::string ActivityBridge::PackageName(const BridgeObject& activity, std::string* error) {
  if (Wrong(activity, "activity", error) || Failing("package", error)) return {};
  return activity.text_;
}

BridgeObject ActivityBridge::UriFromParts(std::string_view scheme, std::string_view ssp,
                                          std::string_view fragment, std::string* error) {
  if (Failing("uri", error)) return {};
  if (scheme.empty()) {
    if (error) *error = "activity bridge: a URI needs a scheme";
    return {};
  }
  // For example, "package" and "com.example.app" with no fragment give "package:com.example.app".
  std::string text = std::string(scheme) + ":" + std::string(ssp);
  if (!fragment.empty()) text += "#" + std::string(fragment);
  return Make("uri", std::move(text));
}

BridgeObject ActivityBridge::NewIntent(std::string_view action, const BridgeObject& uri,
                                       std::string* error) {
  if (Wrong(uri, "uri", error) || Failing("intent", error)) return {};
  BridgeObject intent = Make("intent", std::string(action));
  intent.uri_ = uri.text_;
  return intent;
}

bool ActivityBridge::AddCategory(BridgeObject& intent, std::string_view category,
                                 std::string* error) {
  if (Wrong(intent, "intent", error) || Failing("category", error)) return false;
  intent.categories_.emplace_back(category);
  return true;
}

bool ActivityBridge::SetFlags(BridgeObject& intent, int flags, std::string* error) {
  if (Wrong(intent, "intent", error) || Failing("flags", error)) return false;
  intent.flags_ = flags;
  return true;
}

bool ActivityBridge::StartActivity(const BridgeObject& activity, const BridgeObject& intent,
                                   std::string* error) {
  if (Wrong(activity, "activity", error) || Wrong(intent, "intent", error) ||
      Failing("start", error))
    return false;
  // Copies the intent's fields, so the record outlives the handle.
  started_.push_back({intent.text_, intent.uri_, intent.categories_, intent.flags_});
  ServiceLog::Note("activity start " + intent.text_ + " " + intent.uri_ + " flags " +
                   std::to_string(intent.flags_));
  // Needs an exact match with the bridge's current package name, so a URI with a fragment does not
  // count as showing this app's settings.
  if (intent.text_ == kActionApplicationDetailsSettings && intent.uri_ == "package:" + packageName_)
    Permissions::Get().OnAppSettingsShown();
  return true;
}

}  // namespace krl
