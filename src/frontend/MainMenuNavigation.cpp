// The focus of the menu: one step per push of an axis (or per swipe) in the list of the screen
// shown, the focus effects, the rows' slide targets, the desk's tabs and column, the exhibition
// robot ring, the highlights of the pickers and the question panel; and at every physics step
// the focused tile grows, the others shrink and the row holders slide toward their targets.
#include <string>

#include "core/UserPref.h"
#include "frontend/ControlsMenu.h"
#include "frontend/FightOfferSync.h"
#include "frontend/MainMenu.h"
#include "frontend/MainMenuLists.h"
#include "frontend/MenuParts.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"

namespace krl {

using namespace menu;
using L = MainMenuLists;

namespace {

// A missing card counts as not playing, so it never blocks a step in the offers.
bool SyncPlaying(const Ref<FightOfferSync>& card) { return card && Playing(card->SyncAnim); }
void Sync(const Ref<FightOfferSync>& card) {
  if (card) Play(card->SyncAnim, "Synchronizing");
}

}  // namespace

// ------------------------------------------------------------------------------ list steps

void MainMenuLists::Step(M& m, List l, int from, int to) {
  // Neither index is checked here: StepRow has already refused a step past either end. Just these
  // two tiles are touched, so a third tile left on would stay on.
  const Tile& a = l[static_cast<size_t>(from)];
  const Tile& b = l[static_cast<size_t>(to)];
  m.*a.on = false;
  m.*b.on = true;
  if (a.effect) Play(m.*a.effect, "RedEffectOut");
  if (b.effect) Play(m.*b.effect, "RedEffectIn");
}

// Unlike Step, this needs no known starting tile: it clears whichever others are on and fades out
// just those. The k-th tile gets its fade-in even if it was on already. k must be a valid index,
// as it is used unchecked after the loop.
void MainMenuLists::FocusTo(M& m, List l, int k) {
  for (size_t i = 0; i < l.size(); ++i) {
    if (static_cast<int>(i) == k || !(m.*l[i].on)) continue;
    m.*l[i].on = false;
    if (l[i].effect) Play(m.*l[i].effect, "RedEffectOut");
  }
  const Tile& t = l[static_cast<size_t>(k)];
  m.*t.on = true;
  if (t.effect) Play(m.*t.effect, "RedEffectIn");
}

// Sets the flags alone and plays no effect, which suits lists that show their focus by a
// highlight. A k outside the list leaves nothing focused.
void MainMenuLists::FocusOnly(M& m, List l, int k) {
  for (size_t i = 0; i < l.size(); ++i) m.*l[i].on = static_cast<int>(i) == k;
}

// Returns true when the focus moved, even if the row has no slide target, and false with nothing
// changed when there is no focus or no tile on that side. StepOffers relies on this to know that
// the next card exists.
bool MainMenuLists::StepRow(M& m, const Row& r, int dir) {
  const int from = Focused(m, r.tiles);
  const int to = from + dir;
  if (from < 0 || to < 0 || to >= static_cast<int>(r.tiles.size())) return false;
  Step(m, r.tiles, from, to);
  if (!r.target) return true;
  Vec3& target = m.*r.target;
  // Both tables are indexed by the left tile of the pair being crossed. Going right from tile 2 to
  // 3 reads right[2]; going back from 3 to 2 reads left[2]. An entry therefore describes a gap
  // between tiles, not the tile that has the focus.
  switch (dir > 0 ? r.right[static_cast<size_t>(from)] : r.left[static_cast<size_t>(to)]) {
    case Slide::Keep:
      break;
    case Slide::Minus:
      target.x -= r.pitch;
      break;
    case Slide::Plus:
      target.x += r.pitch;
      break;
    case Slide::ToLeftBound:
      // The bounds replace the target instead of shifting it, so pitches added up earlier cannot
      // leave the row short of its end or past it. Only the target changes here; MenuSlider moves
      // the holder.
      target.x = LocalPos(m.LeftBound).x;
      break;
    case Slide::ToRightBound:
      // This is the one place where rightBound is read, so a row whose tables use this slide must
      // have it set.
      target.x = LocalPos(m.*r.rightBound).x;
      break;
  }
  return true;
}

// Row 0 is the top one and dir is +1 for up, hence the subtraction: up from row 2 gives 2 - 1 = 1,
// and up from row 0 gives -1, which is refused. The highlight moves only after a step that was
// accepted.
void MainMenuLists::StepRows(M& m, List l, Ref<Transform> M::*highlight, int dir) {
  const int from = Focused(m, l);
  const int to = from - dir;  // up is toward the top row
  if (from < 0 || to < 0 || to >= static_cast<int>(l.size())) return;
  FocusOnly(m, l, to);
  ToRowHeight(m.*highlight, m.*l[static_cast<size_t>(to)].index);
}

// ------------------------------------------------------------------------------ the axes

void MainMenu::Move() {
  const float v = Input::GetAxisRaw("Vertical");
  const float h = Input::GetAxisRaw("Horizontal");
  // One step per push: the axis must be back at exactly 0 before the next.
  if (h > 0 && CanMoveH) {
    MoveRight();
    // The sound and the latch follow the push, not its result: a push at the end of a row sounds
    // too and must also be released before the next.
    Sound(IndexFx);
    CanMoveH = false;
  } else if (h < 0 && CanMoveH) {
    // An axis that flips straight from right to left without a reading of 0 gives no second step,
    // because the latch is still down.
    MoveLeft();
    Sound(IndexFx);
    CanMoveH = false;
  } else if (h == 0 && !CanMoveH) {
    CanMoveH = true;
  }
  // The vertical axis has its own latch, so a diagonal push can step both ways in one call,
  // sideways first.
  if (v > 0 && CanMoveV) {
    MoveUp();
    Sound(IndexFx1);
    CanMoveV = false;
  } else if (v < 0 && CanMoveV) {
    MoveDown();
    Sound(IndexFx1);
    CanMoveV = false;
  } else if (v == 0 && !CanMoveV) {
    CanMoveV = true;
  }
}

void MainMenu::MoveRight() { MoveSideways(+1); }
void MainMenu::MoveLeft() { MoveSideways(-1); }
void MainMenu::MoveUp() { MoveUpDown(+1); }
void MainMenu::MoveDown() { MoveUpDown(-1); }

// ------------------------------------------------------------------------------ left and right

void MainMenu::MoveSideways(int dir) {
  if (AtSwipeTutorial) {
    // The first swipe hint ends, and this same move steps the main menu.
    Play(SwipeTutorialAnim, "SwipeLeftRightOut");
    // The hint comes back a second after the entry closes, whatever the player did meanwhile:
    // by then a letter or another screen may be up, and the main menu must not open under it.
    bool covered = AtLoan || AtLoan1 || AtNickName;
    for (bool MainMenu::*f : L::kScreens) covered = covered || this->*f;
    if (!covered) AtMainMenu = true;
    AtSwipeTutorial = false;
  }
  if (AtSwipeTutorial2) {
    Play(SwipeTutorial2, "SwipeLeftRightOut");
    AtSwipeTutorial2 = false;
  }
  // These are separate tests, not a chain: each screen whose flag is on takes the move, so the
  // flags must be kept exclusive wherever screens are opened and closed.
  if (AtMainMenu) L::StepRow(*this, L::kMainMenuRow, dir);
  if (AtMyCareer) L::StepRow(*this, L::kCareerRow, dir);
  if (AtExtras) L::StepRow(*this, L::kExtrasRow, dir);
  if (AtExhibitionCity) L::StepRow(*this, L::kCitiesRow, dir);
  if (AtFightOffers && !AtQuestion) StepOffers(dir);
  if (AtSettings) L::StepRow(*this, L::kSettingsRow, dir);
  if (AtExShop || AtMCShop) L::StepRow(*this, L::kShopRow, dir);
  if (AtExStore || AtMCStore) L::StepRow(*this, L::kStoreRow, dir);
  const UserPref* rec = Record();
  // StepDeskTabs dereferences the record without a check of its own, so the null test has to stay
  // here.
  if ((AtMCTrainingCenter || AtMMTrainingCenter) && !AtQuestion && rec && rec->BasicMembership)
    StepDeskTabs(dir);
  if (AtExhibitionPlayer) StepRing(true, dir);
  if (AtExhibitionCPU) StepRing(false, dir);
}

void MainMenu::StepOffers(int dir) {
  // Both arrays run parallel to the offers list and are indexed by its focused tile; a change in
  // the order of one must be made in all three.
  const Ref<FightOfferSync>* cards[] = {&FOISync, &FOIISync, &FOIIISync, &FOIVSync};
  bool* changed[] = {&FOIOponentChanged, &FOIIOponentChanged, &FOIIIOponentChanged,
                     &FOIVOponentChanged};
  const int from = L::Focused(*this, L::kOffers);
  // A card takes no input while it synchronizes.
  if (from < 0 || SyncPlaying(*cards[from])) return;
  // StepRow comes first in the test so that the focus moves in both directions; only a step to the
  // right goes on to synchronize. Its success also keeps from + 1 inside the arrays.
  if (!L::StepRow(*this, L::kOffersRow, dir) || dir < 0) return;
  const int to = from + 1;
  // The flag is used up here, so a changed offer synchronizes on the first arrival from the left
  // and not again until the flag is set anew.
  if (*changed[to]) {
    Sync(*cards[to]);
    *changed[to] = false;
  }
}

void MainMenu::StepRing(bool player, int dir) {
  const Ref<Animation>& clip = player ? PicL : PicR;
  // Only a left step waits for the running clip; a right step goes through and restarts it.
  if (dir < 0 && Playing(clip)) return;
  std::string& pick = player ? ExPlayer : ExCPU;
  const Ref<TextMesh>& label = player ? ExPlayerName : ExCPUName;
  constexpr int n = static_cast<int>(std::size(L::kRing));
  // The ring keeps no index of its own: the position is found again from the stored display name.
  // A name that matches no entry counts as entry 0.
  int k = 0;
  for (int i = 0; i < n; ++i)
    if (RobotNames::DisplayName(L::kRing[i].key) == pick) k = i;
  auto step = [&] {
    // Adding n keeps the remainder from going negative: left from entry 0 gives (0 - 1 + n) % n =
    // n - 1, the last entry, where -1 % n would stay -1.
    k = (k + dir + n) % n;
    for (int i = 0; i < n; ++i)
      Show(this->*(player ? L::kRing[i].left : L::kRing[i].right), i == k);
    pick = std::string(RobotNames::DisplayName(L::kRing[k].key));
    Text(label, pick);
  };
  // For the opponent, a landing on the player's robot is followed by a second step in the same
  // direction, so it is passed over. The clip is replayed once, after the final pick.
  step();
  // The opponent is never the player's robot.
  if (!player && pick == ExPlayer) step();
  Replay(clip, dir > 0 ? "ExPicRight" : "ExPicLeft");
}

// The three flags in the record act as one position, Basic, Advanced, Pro, with no wrap at the
// ends. The caller must have made sure that a record exists.
void MainMenu::StepDeskTabs(int dir) {
  UserPref& rec = *Record();
  bool changed = true;
  if (dir > 0) {
    // The else matters: with separate tests, one push would carry Basic to Advanced and straight
    // on to Pro.
    if (rec.BasicScadual) {
      rec.BasicScadual = false;
      rec.AdvancedScadual = true;
    } else if (rec.AdvancedScadual) {
      rec.AdvancedScadual = false;
      rec.ProScadual = true;
    } else {
      changed = false;
    }
    if (changed) {
      Play(TCMenu, "TCMenuInIn");
      GymDesk();
    }
  } else {
    if (rec.AdvancedScadual) {
      rec.AdvancedScadual = false;
      rec.BasicScadual = true;
    } else if (rec.ProScadual) {
      rec.ProScadual = false;
      rec.AdvancedScadual = true;
    } else {
      changed = false;
    }
    if (changed) {
      GymDesk();
      Play(TCMenu, "TCMenuInIn");
    }
  }
}

// ------------------------------------------------------------------------------ up and down

void MainMenu::MoveUpDown(int dir) {
  if (AtSwipeTutorial1) {
    Play(SwipeTutorial1, "SwipeLeftRightOut");
    AtSwipeTutorial1 = false;
  }
  if ((AtMCTrainingCenter || AtMMTrainingCenter) && !AtQuestion) StepDesk(dir);
  if (AtQuestion) StepQuestionChoice(dir);
  if (AtGraphics) L::StepRows(*this, L::kGraphics, &MainMenu::GraphicsBlueBG, dir);
  if (AtGamePlay) L::StepRows(*this, L::kDifficulty, &MainMenu::GameplayBlueBG, dir);
  // While a binding waits for its key the rows hold still, so the focus stays on the row being
  // rebound. A missing CM counts as not waiting.
  if (AtControls && !(CM && CM->waitingForKey))
    L::StepRows(*this, L::kControls, &MainMenu::ControlsBlueBG, dir);
}

void MainMenu::StepDesk(int dir) {
  const int k = L::Focused(*this, L::kDesk);  // slot k + 1
  if (k < 0) return;
  const L::DeskStep* step = nullptr;
  if (dir < 0) {
    // The last of the twelve slots has index 11. Down from there moves no focus and uses no table
    // entry, but the target is still set to the lowest stop at the end.
    if (k < 11) {
      L::FocusOnly(*this, L::kDesk, k + 1);
      step = &L::kDeskDown[k];
    }
  } else if (k == 0) {
    // Up from the first slot keeps the focus and just returns the column to its top.
    TCSliderDesiredPos.y = 0.0f;
  } else {
    L::FocusOnly(*this, L::kDesk, k - 1);
    // Both tables are indexed by the upper slot of the pair: down from index 3 to 4 reads
    // kDeskDown[3], and up from 4 to 3 reads kDeskUp[3].
    step = &L::kDeskUp[k - 1];
  }
  if (step) {
    // With set, y is a stop to go to; otherwise it is a shift. From a target of 100, a y of 40
    // gives 40 with set and 140 without.
    TCSliderDesiredPos.y = step->set ? step->y : TCSliderDesiredPos.y + step->y;
    // A step without a week leaves the label alone.
    if (step->week && TextOf(WeekCounter) != step->week) Text(WeekCounter, step->week);
  }
  // The last slot always sits at the column's lowest stop.
  if (dir < 0 && OnTCSlot12) TCSliderDesiredPos.y = L::kDeskBottom;
}

// Yes/No and Accept/Cancel are handled as two separate pairs, up choosing the first and down the
// second. A push toward the choice already made changes nothing, and neither does a notice with
// only OK, which has all four flags off.
void MainMenu::StepQuestionChoice(int dir) {
  if (dir > 0) {
    if (OnQNo) {
      OnQNo = false;
      OnQYes = true;
      Show(BlueBGNo, false);
      Show(BlueBGYes, true);
    }
    if (OnCancel) {
      OnCancel = false;
      OnAccept = true;
      Show(BlueBGAccept, true);
      Show(BlueBGCancel, false);
    }
  } else {
    if (OnQYes) {
      OnQYes = false;
      OnQNo = true;
      Show(BlueBGYes, false);
      Show(BlueBGNo, true);
    }
    if (OnAccept) {
      OnAccept = false;
      OnCancel = true;
      Show(BlueBGAccept, false);
      Show(BlueBGCancel, true);
    }
  }
}

// ------------------------------------------------------------------------------ scale and slide

void MainMenu::IndexScaler() {
  // The step's own length: this runs in the physics step.
  const float t = 8.0f * Time::deltaTime();
  // in1 is read only for a focused tile listed in large, so a caller that passes large must pass
  // in1 as well.
  auto scale = [&](L::List l, const Vec3& in, const Vec3* in1 = nullptr,
                   std::initializer_list<int> large = {}) {
    for (size_t i = 0; i < l.size(); ++i) {
      Transform* tile = (this->*l[i].index).get();
      if (!tile) continue;
      Vec3 target = IndexScaleOut;
      if (this->*l[i].on) {
        target = in;
        for (int j : large)
          if (j == static_cast<int>(i)) target = *in1;
      }
      // Each step covers the fraction t of the distance left, so a tile eases in: with a step of
      // 0.02 s, t is 0.16.
      tile->localScale = Vec3::Lerp(tile->localScale, target, t);
    }
  };
  if (AtMainMenu) scale(L::kMainMenu, IndexScaleIn);
  // The upcoming fight and the contract are the career's large tiles.
  if (AtMyCareer) scale(L::kCareer, IndexScaleIn, &IndexScaleIn1, {0, 4});
  if (AtExtras) scale(L::kExtras, IndexScaleIn);
  if (AtFightOffers) scale(L::kOffers, IndexScaleIn1);
  if (AtMMTrainingCenter || AtMCTrainingCenter) scale(L::kDesk, TCSlotScaleIn);
  if (AtExStore || AtMCStore) scale(L::kStore, IndexScaleIn);
  if (AtExhibitionCity) scale(L::kCities, IndexScaleIn);
  if (AtSettings) scale(L::kSettings, IndexScaleIn);
  if (AtExShop || AtMCShop) scale(L::kShop, IndexScaleIn);
}

void MainMenu::MenuSlider() {
  const float t = 6.0f * Time::deltaTime();
  // A target beyond its bounds holds the row still; the clamps bring it back in the same step.
  auto slideRow = [&](const Ref<Transform>& holder, const Vec3& target,
                      const Ref<Transform>& right) {
    if (!holder || !LeftBound || !right) return;
    // The row moves left as the focus goes right, so the left bound is the larger x. Both ends are
    // included, since StepRow can set the target exactly on a bound.
    if (right->localPosition.x <= target.x && target.x <= LeftBound->localPosition.x)
      holder->localPosition = Vec3::Lerp(holder->localPosition, target, t);
  };
  if (AtMainMenu) slideRow(MainMenuHolder, MainMenuDesiredPos, MainMenuRightBound);
  // The career, extras and city rows share OtherDesiredPos, so a target left by one applies to the
  // next until it is set again.
  if (AtMyCareer) slideRow(MyCareer, OtherDesiredPos, MyCareerRightBound);
  if (AtExtras) slideRow(Extras, OtherDesiredPos, ExtraRightBound);
  if (AtFightOffers) slideRow(FightOffers, FightOffersDesiredPos, FightOffersRightBound);
  // The desk is a column and is limited on y instead, from 0 to its lowest stop, both included.
  if ((AtMMTrainingCenter || AtMCTrainingCenter) && TCSilder && TCSliderDesiredPos.y >= 0.0f &&
      TCSliderDesiredPos.y <= L::kDeskBottom)
    TCSilder->localPosition = Vec3::Lerp(TCSilder->localPosition, TCSliderDesiredPos, t);
  if (AtExhibitionCity) slideRow(CityIndex, OtherDesiredPos, ExtraRightBound);
}

// Plays the fade-in for a tile that is already on and changes no flag, so it can be called without
// moving the focus.
void MainMenu::MainMenuPlayEffect() {
  // This order, not the row's.
  const std::pair<bool MainMenu::*, Ref<Animation> MainMenu::*> order[] = {
      {&MainMenu::OnMyCareerIndex, &MainMenu::EffectMyCareerIndex},
      {&MainMenu::OnMMTrainingIndex, &MainMenu::EffectMMTrainingIndex},
      {&MainMenu::OnExhibitionIndex, &MainMenu::EffectExhibitionIndex},
      {&MainMenu::OnTournomentIndex, &MainMenu::EffectTournomentIndex},
      {&MainMenu::OnExtrasIndex, &MainMenu::EffectExtrasIndex},
      {&MainMenu::OnSettingsIndex, &MainMenu::EffectSettingsIndex},
      {&MainMenu::OnAchievementsIndex, &MainMenu::EffectAchievementsIndex},
  };
  for (const auto& [on, effect] : order)
    if (this->*on) Play(this->*effect, "RedEffectIn");
}

}  // namespace krl
