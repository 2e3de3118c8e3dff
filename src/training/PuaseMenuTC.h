#pragma once
// The training center's pause menu: Resume, Try Again and Main Menu, the last two behind a
// question that opens on Cancel. Chosen with the select key, moved with the vertical axis, by
// touching the rows, the answers or the on-screen select button, or by a vertical swipe; it acts
// only while the director holds the bout paused and the menu's clips have made it available.
// Its waits count real time: the game's time stands still while the menu is open.
#include <optional>

#include "match/PausePanel.h"
#include "match/kernel/Swipe.h"
#include "platform/engine/Routine.h"

namespace krl {

class PuaseMenuTC;
class TCGM;

extern template class PausePanel<PuaseMenuTC, TCGM>;

class PuaseMenuTC : public PausePanel<PuaseMenuTC, TCGM> {
 public:
  // The training's own code and its tests read the answer, the touch and swipe state and the
  // director straight from the menu.
  using PausePanel::OnAccept, PausePanel::OnCancel, PausePanel::CanMoveV, PausePanel::gameManager,
      PausePanel::ThisAnim;
  using PausePanel::SelectButtonTouched, PausePanel::B1ButtonTouched, PausePanel::B2ButtonTouched,
      PausePanel::B3ButtonTouched, PausePanel::AcceptButtonTouched, PausePanel::CancelButtonTouched,
      PausePanel::Swiping;
  using PausePanel::startTime, PausePanel::endTime, PausePanel::startPos, PausePanel::endPos,
      PausePanel::swipeDistance, PausePanel::swipeTime;

  static constexpr const char* kTryAgainQuestion =
      "Are you sure you want to try your Current training Session Again?";

  void Update() override;

  void Reset();
  Routine WaitMakeAvailable();
  void TouchEnded();
  void ResolveConflicts();
  Routine WaitRetry();
  void StartRetry();

  KRL_OPS(PuaseMenuTC, Component, KRL_OP(PuaseMenuTC, Reset), KRL_OP(PuaseMenuTC, MakeAvailable),
          KRL_OP(PuaseMenuTC, MakeUnavailable), KRL_OP(PuaseMenuTC, WaitMakeAvailable),
          KRL_OP(PuaseMenuTC, Move), KRL_OP(PuaseMenuTC, MoveUp), KRL_OP(PuaseMenuTC, MoveDown),
          KRL_OP(PuaseMenuTC, SelectQ), KRL_OP(PuaseMenuTC, TouchEnded),
          KRL_OP(PuaseMenuTC, ResolveConflicts), KRL_OP(PuaseMenuTC, WaitResume),
          KRL_OP(PuaseMenuTC, WaitRetry))
  KRL_REFS(PuaseMenuTC, Component, KRL_REF(ResumeIndex), KRL_REF(TryAgainIndex),
           KRL_REF(MainMenuIndex), KRL_REF(BlueBG), KRL_REF(IndexFx1), KRL_REF(SelectFx),
           KRL_REF(QestioneText), KRL_REF(BlueBGAccept), KRL_REF(BlueBGCancel),
           KRL_REF(SelectButton), KRL_REF(B1Button), KRL_REF(B2Button), KRL_REF(B3Button),
           KRL_REF(AcceptButton), KRL_REF(CancelButton), KRL_REF(SwipeBox),
           KRL_REF(SelectButtonShadow), KRL_REF(Cam), KRL_FINDS(gameManager, "GameManager"),
           KRL_PLAYS_OWN("PauseMenuIn", "PauseMenuOut", "PauseMenuQOut", "PMQIn", "PMQOut"))

 private:
  template <class Panel>
  friend std::optional<matchkernel::SwipeDirection> TrackPanelSwipe(Panel& p);
  void TouchPass();
  void SwipePass();
};

}  // namespace krl
