/*
 * A small state machine that turns keys, taps and swipes into one focused entry and one select
 * action. MakeAvailable opens it, at once or after a notice, and MakeUnavailable shuts it; in
 * between, Update sends each choice to SelectQ, which reads the At flags to decide what the choice
 * means. An accepted question goes on to QAccept, which leaves for the main menu or starts a timed
 * routine that ends in a call to the director.
 */
#pragma once
// The result panel of a training session on the object "ResultPannelNew": Continue, Try Again and
// Main Menu, each confirmed by a yes/no question; the weekly payment question when continuing
// into a new week; the level-up notice and, after the first pass of session 9, the first contract
// letter.
#include <optional>
#include <string>

#include "match/kernel/Swipe.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace krl {

class GameObject;
class Animation;
class AudioSource;
class TextMesh;
class BoxCollider;
class Camera;
class TCGM;

class TrainingResultPannl : public Component {
 public:
  Ref<GameObject> ContinueIndex, TryAgainIndex, MainMenuIndex;
  Ref<GameObject> BlueBG;
  bool OnContinueIndex = false, OnTryAgainIndex = false, OnMainMenuIndex = false;
  bool OnAccept = false, OnCancel = false;
  // Latch of the select key: cleared when a press is taken and set again on release, so holding
  // the key down answers one page and not the next one too.
  bool CanSelect = true;
  // SelectQ tests the pages as question, menu, notification, OK and stops at the first match, so
  // neither notice can be answered while AtMenu is set.
  bool AtMenu = true;
  bool AtQuestion = false;
  bool AtOK = false;
  bool AtNotification = false;
  bool CanMoveV = false;
  Ref<TCGM> gameManager;
  Ref<AudioSource> IndexFx1, SelectFx;
  Ref<Animation> MembershipQuestion;
  Ref<TextMesh> QestioneText;
  Ref<GameObject> BlueBGAccept, BlueBGCancel;
  // Gates input through Acts; an accepted question clears it at once, so a second press during the
  // leaving delay cannot repeat the choice.
  bool Available = false;
  Ref<Animation> NotificationPannel;
  Ref<Animation> LevelUpPannle;
  Ref<TextMesh> NotificationText, LevelText, DoneObejctive, ReachedLevel, NotText;
  // Set by ContinueTraining when its question names a weekly fee. QAccept then starts the next
  // bout only if UserWealth covers weeklyCost, and clears the flag either way.
  bool Payable = false;
  Ref<BoxCollider> SelectButton, B1Button, B2Button, B3Button, AcceptButton, CancelButton,
      NotifButton, RankButton, SwipeBox;
  Ref<GameObject> SelectButtonShadow;
  bool SelectButtonTouched = false, B1ButtonTouched = false, B2ButtonTouched = false,
       B3ButtonTouched = false, AcceptButtonTouched = false, CancelButtonTouched = false,
       NotifButtonTouched = false, RankButtonTouched = false;
  bool Swiping = false;
  Ref<Camera> Cam;
  float maxTime = 0.5f;
  float minSwipeDist = 25.0f;
  float startTime = 0.0f, endTime = 0.0f;
  Vec3 startPos, endPos;
  float swipeDistance = 0.0f, swipeTime = 0.0f;

  void Start() override;
  void Update() override;

  void MakeAvailable();
  void MakeUnavailable();
  void TouchEnded();
  void ShowNotification();
  void Move();
  void MoveUp();
  void MoveDown();
  void SelectQ();
  void QAccept();
  void ContinueTraining();
  void GetLevelInfo();
  void SelectNotification();
  void ResolveConflicts();
  Routine WaitContinue();
  // Waits 1.5 s, sends the panel off and starts WaitContinue with its own 1.0 s, so a paid bout
  // begins about 2.5 s after the answer.
  Routine WaitContinuePay();
  Routine WaitRetry();
  Routine WaitMakeAvailable();
  Routine WaitOffer();

  KRL_OPS(TrainingResultPannl, Component, KRL_OP(TrainingResultPannl, MakeAvailable),
          KRL_OP(TrainingResultPannl, MakeUnavailable), KRL_OP(TrainingResultPannl, TouchEnded),
          KRL_OP(TrainingResultPannl, ShowNotification), KRL_OP(TrainingResultPannl, WaitContinue),
          KRL_OP(TrainingResultPannl, WaitContinuePay), KRL_OP(TrainingResultPannl, WaitRetry),
          KRL_OP(TrainingResultPannl, WaitMakeAvailable), KRL_OP(TrainingResultPannl, WaitOffer))

  KRL_REFS(TrainingResultPannl, Component, KRL_REF(ContinueIndex), KRL_REF(TryAgainIndex),
           KRL_REF(MainMenuIndex), KRL_REF(BlueBG), KRL_REF(IndexFx1), KRL_REF(SelectFx),
           KRL_REF(MembershipQuestion), KRL_REF(QestioneText), KRL_REF(BlueBGAccept),
           KRL_REF(BlueBGCancel), KRL_REF(NotificationPannel), KRL_REF(LevelUpPannle),
           KRL_REF(NotificationText), KRL_REF(LevelText), KRL_REF(DoneObejctive),
           KRL_REF(ReachedLevel), KRL_REF(NotText), KRL_REF(SelectButton), KRL_REF(B1Button),
           KRL_REF(B2Button), KRL_REF(B3Button), KRL_REF(AcceptButton), KRL_REF(CancelButton),
           KRL_REF(NotifButton), KRL_REF(RankButton), KRL_REF(SwipeBox),
           KRL_REF(SelectButtonShadow), KRL_REF(Cam), KRL_FINDS(gameManager, "GameManager"),
           KRL_PLAYS(MembershipQuestion, "FOPannelIn", "FOPannelOut", "NotificationPannelIn",
                     "NotificationPannelOut"),
           KRL_PLAYS(LevelUpPannle, "LevelUpIN", "LevelUpOUT"),
           KRL_PLAYS(NotificationPannel, "ContractOffer"))

 private:
  template <class Panel>
  friend std::optional<matchkernel::SwipeDirection> TrackPanelSwipe(Panel& p);
  // Opens with Cancel focused, so pressing select again without moving declines instead of
  // confirming.
  void OpenQuestion(std::string_view text);
  void FocusEntry(int entry);  // 0 Continue, 1 Try Again, 2 Main Menu
  void FocusAnswer(bool accept);
  // Input is taken only while no session is live, no tutorial is up and the panel is available.
  bool Acts() const;
  void TouchStep();
  void TapEntry(int entry);
  void TapAnswer(bool accept);
  void SwipeStep();
  void LeaveForMainMenu();
  void LeaveForNextBout();
};

}  // namespace krl
