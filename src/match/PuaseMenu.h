#pragma once
// The pause panel of a match: three rows (resume, try again, main menu), the last two behind a
// question whose answer starts with cancel. It is driven by the vertical axis and the select
// binding, by touch buttons and by vertical swipes, and only while the director holds the fight
// paused and the panel's clips have made it available. Its exits wait in real time, since game
// time stands still while the panel is open.
#include <optional>

#include "match/PausePanel.h"
#include "match/kernel/Swipe.h"
#include "platform/engine/Routine.h"

namespace krl {

class GameManager;
class PuaseMenu;

extern template class PausePanel<PuaseMenu, GameManager>;

class PuaseMenu : public PausePanel<PuaseMenu, GameManager> {
 public:
  static constexpr const char* kTryAgainQuestion =
      "Are you sure you want to restart your current match?";

  void Update() override;

  // Back to the rows with resume highlighted (and no other row).
  void Reset();
  void TouchEnded();
  void ResolveConflicts();
  // Called by the panel's clips.
  Routine WaitMakeAvailable();
  // The match's audio comes back in as the rematch starts.
  Routine WaitRetry();
  void StartRetry();

  bool OnAcceptAnswer() const { return OnAccept; }
  bool OnCancelAnswer() const { return OnCancel; }

  KRL_OPS(PuaseMenu, Component, KRL_OP(PuaseMenu, Reset), KRL_OP(PuaseMenu, SelectQ),
          KRL_OP(PuaseMenu, Move), KRL_OP(PuaseMenu, MoveUp), KRL_OP(PuaseMenu, MoveDown),
          KRL_OP(PuaseMenu, TouchEnded), KRL_OP(PuaseMenu, ResolveConflicts),
          KRL_OP(PuaseMenu, MakeAvailable), KRL_OP(PuaseMenu, MakeUnavailable),
          KRL_OP(PuaseMenu, WaitMakeAvailable), KRL_OP(PuaseMenu, WaitResume),
          KRL_OP(PuaseMenu, WaitRetry))
  KRL_REFS(PuaseMenu, Component, KRL_REF(ResumeIndex), KRL_REF(TryAgainIndex),
           KRL_REF(MainMenuIndex), KRL_REF(BlueBG), KRL_REF(IndexFx1), KRL_REF(SelectFx),
           KRL_REF(QestioneText), KRL_REF(BlueBGAccept), KRL_REF(BlueBGCancel),
           KRL_REF(SelectButton), KRL_REF(B1Button), KRL_REF(B2Button), KRL_REF(B3Button),
           KRL_REF(AcceptButton), KRL_REF(CancelButton), KRL_REF(SwipeBox),
           KRL_REF(SelectButtonShadow), KRL_REF(Cam),
           KRL_PLAYS_OWN("PauseMenuIn", "PMQIn", "PMQOut", "PauseMenuOut", "PauseMenuQOut"))

 private:
  template <class Panel>
  friend std::optional<matchkernel::SwipeDirection> TrackPanelSwipe(Panel& p);
  template <class Panel>
  friend void StepPanelAxis(Panel& p, float v);
  void TouchPass();
  void SwipePass();
};

}  // namespace krl
