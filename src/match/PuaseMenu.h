#pragma once
// The pause panel of a match: three rows (resume, try again, main menu), the last two behind a
// question whose answer starts with cancel. It is driven by the vertical axis and the select
// binding, by touch buttons and by vertical swipes, and only while the director holds the fight
// paused and the panel's clips have made it available. Its exits wait in real time, since game
// time stands still while the panel is open.
#include <optional>
#include <string>

#include "match/kernel/Swipe.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace krl {

class Animator;
class AudioSource;
class BoxCollider;
class Camera;
class GameManager;
class GameObject;
class TextMesh;
class Transform;

class PuaseMenu : public Component {
 public:
  Ref<Transform> ResumeIndex, TryAgainIndex, MainMenuIndex;
  Ref<Transform> BlueBG;
  bool OnResumeIndex = false, OnTryAgainIndex = false, OnMainMenuIndex = false;
  bool CanSelect = true;
  bool AtMenu = true;
  bool AtQuestion = false;
  Ref<AudioSource> IndexFx1, SelectFx;
  Ref<TextMesh> QestioneText;
  Ref<GameObject> BlueBGAccept, BlueBGCancel;
  bool Available = false;
  Ref<BoxCollider> SelectButton, B1Button, B2Button, B3Button, AcceptButton, CancelButton, SwipeBox;
  Ref<GameObject> SelectButtonShadow;
  Ref<Camera> Cam;
  float maxTime = 0.5f;     // longest swipe, in seconds of the game clock
  float minSwipeDist = 25;  // shortest swipe, in screen pixels

  static constexpr const char* kRestartQuestion =
      "Are you sure you want to restart your current match?";
  static constexpr const char* kMainMenuQuestion = "Are you sure you want to go Back to Main Menu?";

  void Start() override;
  void Update() override;

  // Back to the rows with resume highlighted (and no other row).
  void Reset();
  void SelectQ();
  void Move();
  void MoveUp();
  void MoveDown();
  void TouchEnded();
  void ResolveConflicts();
  // Called by the panel's clips.
  void MakeAvailable();
  void MakeUnavailable();
  Routine WaitMakeAvailable();
  Routine WaitResume();
  Routine WaitRetry();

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
  enum class Row { Resume, TryAgain, MainMenu };
  bool Acts() const;
  void Highlight(Row row);
  void HighlightAnswer(bool accept);
  // A choice that leaves the panel: no input until the next pause opens it again.
  void Close();
  void OpenQuestion(const char* question);
  void PlayPanel(const char* state);
  void TouchPass();
  void TapRow(Row row);
  void TapAnswer(bool accept);
  void SwipePass();

  bool OnAccept = false;
  bool OnCancel = false;
  bool CanMoveV = false;
  Ref<GameManager> gameManager;
  Ref<Animator> ThisAnim;
  bool SelectButtonTouched = false, B1ButtonTouched = false, B2ButtonTouched = false,
       B3ButtonTouched = false, AcceptButtonTouched = false, CancelButtonTouched = false,
       Swiping = false;
  float startTime = 0, endTime = 0;
  Vec3 startPos, endPos;
  float swipeDistance = 0, swipeTime = 0;
};

}  // namespace krl
