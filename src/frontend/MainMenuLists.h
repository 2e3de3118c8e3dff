#pragma once
// The menu's lists as tables over its named fields: the tiles of each screen in navigation order
// (transform, focus effect, focus flag), how each step of a row slides its holder, the robot ring
// of the exhibition pickers, and the steps shared by every list (a focus step, focus to a tile).
// Only the menu's own sources include this.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/RobotNames.h"
#include "frontend/MainMenu.h"
#include "platform/engine/Math.h"

namespace krl {

// The robots in the exhibition pickers' ring order: a left move takes the previous one, and the
// first follows the last. Each shows under its display name, the one the robot names give its key.
struct RingRobot {
  std::string_view key;  // robot key of the match
  Ref<GameObject> MainMenu::*left;
  Ref<GameObject> MainMenu::*right;
  Ref<GameObject> MainMenu::*vsLeft;
  Ref<GameObject> MainMenu::*vsRight;
};
inline constexpr std::string_view kRingOrder[] = {"iRobot", "Shawo",  "Rebel", "Sonic",
                                                  "Rhyno",  "Buster", "Piret", "Purple",
                                                  "Soman",  "White",  "Blue"};
// Each robot's pictures in ring order.
constexpr std::array<RingRobot, std::size(kRingOrder)> RingInOrder() {
  using M = MainMenu;
#define KRL_RING_ROW(key, name, picture) \
  RingRobot{#key, &M::picture##PicL, &M::picture##PicR, &M::picture##PicVSFL, &M::picture##PicVSFR},
  constexpr RingRobot kRows[] = {KRL_ROBOTS(KRL_RING_ROW)};
#undef KRL_RING_ROW
  std::array<RingRobot, std::size(kRingOrder)> ring{};
  for (size_t i = 0; i < ring.size(); ++i)
    for (const RingRobot& r : kRows)
      if (r.key == kRingOrder[i]) ring[i] = r;
  return ring;
}
// Every robot stands in the ring once: a key that is no robot, or one given twice, stops the build.
constexpr bool RingHoldsEachRobotOnce() {
  const auto ring = RingInOrder();
  if (ring.size() != RobotNames::kAll.size()) return false;
  for (size_t i = 0; i < ring.size(); ++i) {
    if (!ring[i].left) return false;
    for (size_t j = 0; j < i; ++j)
      if (ring[j].key == ring[i].key) return false;
  }
  return true;
}
static_assert(RingHoldsEachRobotOnce());

struct MainMenuLists {
  using M = MainMenu;

  struct Tile {
    Ref<Transform> M::*index;
    Ref<Animation> M::*effect;  // null for a list without focus effects
    bool M::*on;
  };
  using List = std::span<const Tile>;

  // What one step of a row does to the x of its slide target.
  enum class Slide : uint8_t { Keep, Minus, Plus, ToLeftBound, ToRightBound };

  struct Row {
    List tiles;
    Vec3 M::*target;  // null: the row does not slide
    Ref<Transform> M::*rightBound;
    float pitch;
    std::span<const Slide> right;  // step k -> k+1
    std::span<const Slide> left;   // step k+1 -> k
  };

  // The screens that replace one another: at most one of these is set.
  static constexpr bool M::*kScreens[] = {
      &M::AtMainMenu,
      &M::AtMyCareer,
      &M::AtFightOffers,
      &M::AtExtras,
      &M::AtMMTrainingCenter,
      &M::AtMCTrainingCenter,
      &M::AtExShop,
      &M::AtMCShop,
      &M::AtExStore,
      &M::AtMCStore,
      &M::AtExhibitionPlayer,
      &M::AtExhibitionCPU,
      &M::AtExhibitionCity,
      &M::AtExhibitionPlay,
      &M::AtSettings,
      &M::AtGraphics,
      &M::AtGamePlay,
      &M::AtControls,
      &M::AtVS,
  };

  // --- the lists ------------------------------------------------------------------------------
  static constexpr Tile kMainMenu[] = {
      {&M::MyCareerIndex, &M::EffectMyCareerIndex, &M::OnMyCareerIndex},
      {&M::ExhibitionIndex, &M::EffectExhibitionIndex, &M::OnExhibitionIndex},
      {&M::MMTrainingIndex, &M::EffectMMTrainingIndex, &M::OnMMTrainingIndex},
      {&M::TournomentIndex, &M::EffectTournomentIndex, &M::OnTournomentIndex},
      {&M::ExtrasIndex, &M::EffectExtrasIndex, &M::OnExtrasIndex},
      {&M::SettingsIndex, &M::EffectSettingsIndex, &M::OnSettingsIndex},
      {&M::AchievementsIndex, &M::EffectAchievementsIndex, &M::OnAchievementsIndex},
  };
  static constexpr Tile kCareer[] = {
      {&M::UpcomingFightIndex, &M::EffectUpcomingFightIndex, &M::OnUpcomingFightIndex},
      {&M::MCTraningIndex, &M::EffectMCTraningIndex, &M::OnMCTraningIndex},
      {&M::FightOffersIndex, &M::EffectFightOffersIndex, &M::OnFightOffersIndex},
      {&M::MyRankIndex, &M::EffectMyRankIndex, &M::OnMyRankIndex},
      {&M::ContractIndex, &M::EffectContractIndex, &M::OnContractIndex},
      {&M::MCStoreIndex, &M::EffectMCStoreIndex, &M::OnMCStoreIndex},
  };
  static constexpr Tile kOffers[] = {
      {&M::FOIIndex, &M::EffectFOIIndex, &M::OnFOIIndex},
      {&M::FOIIIndex, &M::EffectFOIIIndex, &M::OnFOIIIndex},
      {&M::FOIIIIndex, &M::EffectFOIIIIndex, &M::OnFOIIIIndex},
      {&M::FOIVIndex, &M::EffectFOIVIndex, &M::OnFOIVIndex},
  };
  static constexpr Tile kExtras[] = {
      {&M::MoreGamesIndex, &M::EffectMoreGamesIndex, &M::OnMoreGamesIndex},
      {&M::CommunityIndex, &M::EffectCommunityIndex, &M::OnCommunityIndex},
      {&M::ExStoreIndex, &M::EffectExStoreIndex, &M::OnExStoreIndex},
      {&M::SupportIndex, &M::EffectSupportIndex, &M::OnSupportIndex},
  };
  static constexpr Tile kCities[] = {
      {&M::TorontoIndex, &M::EffectTorontoIndex, &M::OnTorontoIndex},
      {&M::VancouverIndex, &M::EffectVancouverIndex, &M::OnVancouverIndex},
      {&M::CalgaryIndex, &M::EffectCalgaryIndex, &M::OnCalgaryIndex},
      {&M::MontrealIndex, &M::EffectMontrealIndex, &M::OnMontrealIndex},
  };
  static constexpr Tile kSettings[] = {
      {&M::GraphicsIndex, &M::EffectGraphicsIndex, &M::OnGraphicsIndex},
      {&M::GameplayIndex, &M::EffectGameplayIndex, &M::OnGameplayIndex},
      {&M::ControlsIndex, &M::EffectControlsIndex, &M::OnControlsIndex},
  };
  static constexpr Tile kShop[] = {
      {&M::CreditIndex, &M::EffectCreditIndex, &M::OnCreditIndex},
      {&M::AvatarIndex, &M::EffectAvatarIndex, &M::OnAvatarIndex},
      {&M::DLCIndex, &M::EffectDLCIndex, &M::OnDLCIndex},
  };
  static constexpr Tile kDesk[] = {
      {&M::TCSlot1, nullptr, &M::OnTCSlot1},   {&M::TCSlot2, nullptr, &M::OnTCSlot2},
      {&M::TCSlot3, nullptr, &M::OnTCSlot3},   {&M::TCSlot4, nullptr, &M::OnTCSlot4},
      {&M::TCSlot5, nullptr, &M::OnTCSlot5},   {&M::TCSlot6, nullptr, &M::OnTCSlot6},
      {&M::TCSlot7, nullptr, &M::OnTCSlot7},   {&M::TCSlot8, nullptr, &M::OnTCSlot8},
      {&M::TCSlot9, nullptr, &M::OnTCSlot9},   {&M::TCSlot10, nullptr, &M::OnTCSlot10},
      {&M::TCSlot11, nullptr, &M::OnTCSlot11}, {&M::TCSlot12, nullptr, &M::OnTCSlot12},
  };
  static constexpr Tile kStore[] = {
      {&M::StoreSlot1, nullptr, &M::OnStoreSlot1},
      {&M::StoreSlot2, nullptr, &M::OnStoreSlot2},
      {&M::StoreSlot3, nullptr, &M::OnStoreSlot3},
  };
  // Picker rows, top to bottom.
  static constexpr Tile kGraphics[] = {
      {&M::LowIndex, nullptr, &M::OnLow},
      {&M::MediumIndex, nullptr, &M::OnMedium},
      {&M::HighIndex, nullptr, &M::OnHigh},
  };
  static constexpr Tile kDifficulty[] = {
      {&M::EasyIndex, nullptr, &M::OnEasy},
      {&M::NormalIndex, nullptr, &M::OnNormal},
      {&M::HardIndex, nullptr, &M::OnHard},
  };
  static constexpr Tile kControls[] = {
      {&M::SelectBIndex, nullptr, &M::OnSelectB},   {&M::BackBIndex, nullptr, &M::OnBackB},
      {&M::ReverseBIndex, nullptr, &M::OnReverseB}, {&M::PauseBIndex, nullptr, &M::OnPauseB},
      {&M::RTDIndex, nullptr, &M::OnRTD},
  };

  // --- the rows and their slides ----------------------------------------------------------------
  static constexpr float kRowPitch = 0.603f;   // one tile of the main-menu and career rows
  static constexpr float kOfferPitch = 1.0f;   // one offer card
  static constexpr float kDeskPitch = 0.25f;   // one desk slot
  static constexpr float kDeskBottom = 2.25f;  // the column's lowest stop

  using S = Slide;
  static constexpr Slide kMainMenuRight[] = {S::Keep,  S::Keep,  S::Minus,
                                             S::Minus, S::Minus, S::ToRightBound};
  static constexpr Slide kMainMenuLeft[] = {S::ToLeftBound, S::Plus, S::Plus,
                                            S::Plus,        S::Keep, S::Keep};
  static constexpr Slide kCareerRight[] = {S::Keep, S::Minus, S::Minus, S::Keep, S::ToRightBound};
  static constexpr Slide kCareerLeft[] = {S::ToLeftBound, S::Plus, S::Keep, S::Keep, S::Keep};
  static constexpr Slide kExtrasRight[] = {S::Keep, S::Keep, S::ToRightBound};
  static constexpr Slide kExtrasLeft[] = {S::ToLeftBound, S::Keep, S::Keep};
  static constexpr Slide kCitiesRight[] = {S::Keep, S::Keep, S::ToRightBound};
  static constexpr Slide kCitiesLeft[] = {S::ToLeftBound, S::Keep, S::ToRightBound};
  static constexpr Slide kOffersRight[] = {S::Minus, S::Minus, S::Minus};
  static constexpr Slide kOffersLeft[] = {S::ToLeftBound, S::Plus, S::Plus};

  static constexpr Row kMainMenuRow{kMainMenu, &M::MainMenuDesiredPos, &M::MainMenuRightBound,
                                    kRowPitch, kMainMenuRight,         kMainMenuLeft};
  static constexpr Row kCareerRow{kCareer,   &M::OtherDesiredPos, &M::MyCareerRightBound,
                                  kRowPitch, kCareerRight,        kCareerLeft};
  static constexpr Row kExtrasRow{kExtras,   &M::OtherDesiredPos, &M::ExtraRightBound,
                                  kRowPitch, kExtrasRight,        kExtrasLeft};
  static constexpr Row kCitiesRow{kCities,   &M::OtherDesiredPos, &M::ExtraRightBound,
                                  kRowPitch, kCitiesRight,        kCitiesLeft};
  static constexpr Row kOffersRow{
      kOffers,    &M::FightOffersDesiredPos, &M::FightOffersRightBound, kOfferPitch, kOffersRight,
      kOffersLeft};
  static constexpr Row kSettingsRow{kSettings, nullptr, nullptr, 0.0f, {}, {}};
  static constexpr Row kShopRow{kShop, nullptr, nullptr, 0.0f, {}, {}};
  static constexpr Row kStoreRow{kStore, nullptr, nullptr, 0.0f, {}, {}};

  // One step of the desk's column: the target's y set or moved, and the week label at a border.
  struct DeskStep {
    bool set;  // set to `y`, or move by it
    float y;
    const char* week;  // null: the label stays
  };
  // Down from slot k (1..11) to k+1.
  static constexpr DeskStep kDeskDown[] = {
      {true, 0.0f, nullptr},        {false, kDeskPitch, nullptr}, {false, kDeskPitch, "2nd Week"},
      {false, kDeskPitch, nullptr}, {false, kDeskPitch, nullptr}, {false, kDeskPitch, "3rd Week"},
      {false, kDeskPitch, nullptr}, {false, kDeskPitch, nullptr}, {false, kDeskPitch, "4th Week"},
      {false, kDeskPitch, nullptr}, {false, kDeskPitch, nullptr},
  };
  // Up from slot k (2..12) to k-1.
  static constexpr DeskStep kDeskUp[] = {
      {true, 0.0f, nullptr},
      {false, -kDeskPitch, nullptr},
      {false, -kDeskPitch, "1st Week"},
      {false, -kDeskPitch, nullptr},
      {false, -kDeskPitch, nullptr},
      {false, -kDeskPitch, "2nd Week"},
      {false, -kDeskPitch, nullptr},
      {false, -kDeskPitch, nullptr},
      {false, -kDeskPitch, "3rd Week"},
      {false, -kDeskPitch, nullptr},
      {true, kDeskBottom, nullptr},
  };

  // --- the exhibition ring ----------------------------------------------------------------------
  using Robot = RingRobot;
  static constexpr std::array<Robot, std::size(kRingOrder)> kRing = RingInOrder();

  // --- select and back ---------------------------------------------------------------------------
  // A row of a dispatch table: the first row whose condition holds acts, and no other.
  struct Rule {
    bool (*when)(const M&);
    void (*act)(M&);
  };
  static const Rule kSelectMainMenu[10];  // by the focused main-menu tile
  static const Rule kSelectScreens[19];   // by the screen shown
  static const Rule kSelectCareer[6];     // by the focused career tile
  static const Rule kBack[19];
  // True when a row acted.
  static bool RunFirst(M& m, std::span<const Rule> rules) {
    for (const Rule& r : rules) {
      if (r.when(m)) {
        r.act(m);
        return true;
      }
    }
    return false;
  }

  // --- steps over a list
  // -------------------------------------------------------------------------- The first focused
  // tile, or -1.
  static int Focused(const M& m, List l) {
    for (size_t i = 0; i < l.size(); ++i)
      if (m.*(l[i].on)) return static_cast<int>(i);
    return -1;
  }
  // A focus step from tile `from` to tile `to`, with their effects.
  static void Step(M& m, List l, int from, int to);
  // Every other focused tile loses the focus (with "RedEffectOut"), then `k` takes it.
  static void FocusTo(M& m, List l, int k);
  // Only `k` focused, no effects played (picker rows and lists without effects).
  static void FocusOnly(M& m, List l, int k);
  // One step of a row in `dir` (+1 right, -1 left), with its slide; false at an end.
  static bool StepRow(M& m, const Row& r, int dir);
  // One row up (+1) or down (-1) of a picker, its highlight moved to the row's height.
  static void StepRows(M& m, List l, Ref<Transform> M::*highlight, int dir);
};

}  // namespace krl
