#pragma once
// What the match's pause panel and the training center's pause menu have in common: the rows,
// the question and its two answers, the buttons and the swipe; finding the director, whether the
// panel acts, the vertical axis and the moves it makes, the highlights, the taps, the choice, the
// clips' availability calls and the resume wait. `Self` is the panel itself (its retry is its
// own), `Director` the scene's director. Each panel keeps its operation table, its frame, its
// reset, its touch release, its retry and its other waits, which is where the two differ.
//
// The members are defined in PausePanelSteps.h and made once for each panel in its source file.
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
class TextMesh;
class Transform;
struct Touch;

template <class Self, class Director>
class PausePanel : public Component {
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
  float maxTime = 0.5f;        // longest swipe, in seconds of the game clock
  float minSwipeDist = 25.0f;  // shortest swipe, in screen pixels

  static constexpr const char* kMainMenuQuestion = "Are you sure you want to go Back to Main Menu?";

  void Start() override;
  // One step of the highlight a push of the vertical axis.
  void Move();
  // One row up or down at the rows (none past the ends), or to the other answer at the question.
  void MoveUp();
  void MoveDown();
  // The highlighted row or answer is chosen: resume, a question, or an answer to it. An accepted
  // try-again goes to the panel's own `StartRetry`, and its question is the panel's own
  // `kTryAgainQuestion`.
  void SelectQ();
  // Called by the panel's clips.
  void MakeAvailable();
  void MakeUnavailable();
  Routine WaitResume();

 protected:
  enum class Row { Resume, TryAgain, MainMenu };
  // Only while the director holds the fight paused and the panel's clips have made it available.
  bool Acts() const;
  void Highlight(Row row);
  void HighlightAnswer(bool accept);
  void OpenQuestion(const char* question);
  // A choice that leaves the panel: no input until the next pause opens it again.
  void Close();
  void PlayPanel(const char* state);
  // A touched row or answer is highlighted and chosen, with the select sound.
  void TapRow(Row row);
  void TapAnswer(bool accept);
  // Whether a touch later in a frame than a choice that closed the panel may still press.
  enum class AfterClose { Presses, PressesNothing };
  // Presses and releases the panel's button under one touch (PressPanelButton): the swipe area
  // always; the select button and the three rows at the menu and the two answers at the question,
  // none of them while a finger rests on the swipe area. False when the touch hits nothing.
  template <AfterClose kAfterClose>
  bool PressButtonUnder(const Touch& t);

  bool OnAccept = false;
  bool OnCancel = false;
  bool CanMoveV = false;
  Ref<Director> gameManager;
  Ref<Animator> ThisAnim;
  bool SelectButtonTouched = false, B1ButtonTouched = false, B2ButtonTouched = false,
       B3ButtonTouched = false, AcceptButtonTouched = false, CancelButtonTouched = false,
       Swiping = false;
  float startTime = 0.0f, endTime = 0.0f;
  Vec3 startPos, endPos;
  float swipeDistance = 0.0f, swipeTime = 0.0f;

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace krl
