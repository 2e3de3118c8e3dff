#pragma once
// The maker's web site, shared by every link the game opens in the browser (the portal's terms
// and privacy pages; the menus' more games, support and community pages).
#include <string>
#include <string_view>

namespace krl {

class WebLinks {
 public:
  static constexpr std::string_view kSiteAddress = "https://www.krl-robotfighting.example";
  static constexpr std::string_view kTermsPath = "/terms-and-conditions";
  static constexpr std::string_view kPrivacyPath = "/privacy-policy";

  // The site's address followed by `path` ("/privacy-policy").
  static std::string Page(std::string_view path) {
    return std::string(kSiteAddress) + std::string(path);
  }
};

}  // namespace krl
