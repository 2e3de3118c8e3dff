#pragma once
// The training center's pause menu: Resume, Try Again and Main Menu, the last two behind a
// question that opens on Cancel. Chosen with the select key, moved with the vertical axis, by
// touching the rows, the answers or the on-screen select button, or by a vertical swipe; it acts
// only while the director holds the bout paused and the menu's clips have made it available.
// Its waits count real time: the game's time stands still while the menu is open.
#include <optional>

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
class GameObject;
class TCGM;
class TextMesh;
class Transform;

class PuaseMenuTC : public Component {
 public:
  Ref<Transform> ResumeIndex, TryAgainIndex, MainMenuIndex;
  Ref<Transform> BlueBG;
  bool OnResumeIndex = false, OnTryAgainIndex = false, OnMainMenuIndex = false;
  bool OnAccept = false, OnCancel = false;
  bool CanSelect = true;
  bool AtMenu = true;
  bool AtQuestion = false;
  bool CanMoveV = false;
  Ref<TCGM> gameManager;
  Ref<AudioSource> IndexFx1, SelectFx;
  Ref<Animator> ThisAnim;
  Ref<TextMesh> QestioneText;
  Ref<GameObject> BlueBGAccept, BlueBGCancel;
  bool Available = false;
  Ref<BoxCollider> SelectButton, B1Button, B2Button, B3Button, AcceptButton, CancelButton, SwipeBox;
  Ref<GameObject> SelectButtonShadow;
  bool SelectButtonTouched = false, B1ButtonTouched = false, B2ButtonTouched = false,
       B3ButtonTouched = false, AcceptButtonTouched = false, CancelButtonTouched = false;
  bool Swiping = false;
  Ref<Camera> Cam;
  float maxTime = 0.5f;
  float minSwipeDist = 25.0f;
  float startTime = 0.0f, endTime = 0.0f;
  Vec3 startPos, endPos;
  float swipeDistance = 0.0f, swipeTime = 0.0f;

  static constexpr const char* kTryAgainQuestion =
      "Are you sure you want to try your Current training Session Again?";
  static constexpr const char* kMainMenuQuestion = "Are you sure you want to go Back to Main Menu?";

  void Start() override;
  void Update() override;

  void Reset();
  void MakeAvailable();
  void MakeUnavailable();
  Routine WaitMakeAvailable();
  void Move();
  void MoveUp();
  void MoveDown();
  void SelectQ();
  void TouchEnded();
  void ResolveConflicts();
  Routine WaitResume();
  Routine WaitRetry();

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
};

}  // namespace krl
