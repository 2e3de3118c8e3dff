#pragma once
// The system browser. Every request is recorded in the transcript; only http and https addresses
// are accepted, and the browser really opens only in an interactive session (never headless).
#include <functional>
#include <string>
#include <string_view>

namespace krl {

class Browser {
 public:
  // Hands the address to the system; true when that worked.
  using Opener = std::function<bool(const std::string& url)>;

  static Browser& Get();

  // True when the address was accepted (and, in an interactive session, opened).
  bool OpenURL(std::string_view url);
  // Replaces the way an interactive session opens a page (default: xdg-open, without a shell).
  void SetOpener(Opener opener) { opener_ = std::move(opener); }

  // http:// or https:// with a host, and no blanks or control characters.
  static bool IsWebAddress(std::string_view url);

 private:
  Opener opener_;
};

}  // namespace krl
