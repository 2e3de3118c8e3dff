/*
 * Builds a constant table pairing the identifiers with their names and hands it out as a span over
 * static storage.
 */
#include "core/KRLIds.h"

namespace krl {

namespace {
// One argument gives both the text and the value, so they cannot drift apart; a new constant needs
// its own entry below to appear in All.
#define KRL_ID(name) \
  KRLIds::Entry { #name, KRLIds::name }
constexpr KRLIds::Entry kIds[] = {
    KRL_ID(achievement_welcome_to_krl),
    KRL_ID(achievement_game_on),
    KRL_ID(achievement_win_or_go_home),
    KRL_ID(achievement_make_it_happen),
    KRL_ID(achievement_all_hail_the_champ),
    KRL_ID(achievement_on_my_way),
    KRL_ID(achievement_all_in),
    KRL_ID(achievement_show_stopper),
    KRL_ID(achievement_this_is_the_4th_round),
    KRL_ID(achievement_halfway_there),
    KRL_ID(leaderboard_krl_rankings),
};
#undef KRL_ID
}  // namespace

std::span<const KRLIds::Entry> KRLIds::All() { return kIds; }

}  // namespace krl
