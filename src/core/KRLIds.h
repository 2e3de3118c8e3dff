#pragma once
// The game-services identifiers of the achievements and the leaderboard. They belong to the
// game-services project of the build; the game passes them through unchanged.
#include <span>
#include <string_view>

namespace krl {

class KRLIds {
 public:
  static constexpr const char* achievement_welcome_to_krl = "CgkI_krl_welcome_to_krl";
  static constexpr const char* achievement_game_on = "CgkI_krl_game_on";
  static constexpr const char* achievement_win_or_go_home = "CgkI_krl_win_or_go_home";
  static constexpr const char* achievement_make_it_happen = "CgkI_krl_make_it_happen";
  static constexpr const char* achievement_all_hail_the_champ = "CgkI_krl_all_hail_the_champ";
  static constexpr const char* achievement_on_my_way = "CgkI_krl_on_my_way";
  static constexpr const char* achievement_all_in = "CgkI_krl_all_in";
  static constexpr const char* achievement_show_stopper = "CgkI_krl_show_stopper";
  static constexpr const char* achievement_this_is_the_4th_round = "CgkI_krl_this_is_the_4th_round";
  static constexpr const char* achievement_halfway_there = "CgkI_krl_halfway_there";
  static constexpr const char* leaderboard_krl_rankings = "CgkI_krl_rankings";

  struct Entry {
    std::string_view name;
    const char* id;
  };
  // Every constant above by its name, for tools and checks.
  static std::span<const Entry> All();
};

}  // namespace krl
