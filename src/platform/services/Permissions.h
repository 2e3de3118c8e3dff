#pragma once
// Runtime permissions. Only Android asks the player; every other platform has every permission.
// A request answers through one of its two callbacks on a later frame, on the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace krl {

enum class PlatformKind { Desktop, Android };

const char* PlatformName(PlatformKind kind);  // "desktop", "android"
std::optional<PlatformKind> ParsePlatformKind(std::string_view name);

class Permissions {
 public:
  using Callback = std::function<void(const std::string& permission)>;

  virtual ~Permissions() = default;

  virtual PlatformKind Platform() const = 0;
  bool IsAndroid() const { return Platform() == PlatformKind::Android; }
  virtual bool HasPermission(const std::string& permission) = 0;
  virtual void RequestPermission(const std::string& permission, Callback granted,
                                 Callback denied) = 0;
  // Told by the activity bridge when the application's settings page has been shown; the
  // player may have switched permissions on there.
  virtual void OnAppSettingsShown() = 0;

  static Permissions& Get();
  static void Install(std::unique_ptr<Permissions> service);
};

}  // namespace krl
