/*
 * Carries a pause panel from its rows, through a question if one is needed, to resume, retry or
 * the main menu. The axis, swipes and taps set a highlight, and SelectQ acts on whatever is
 * highlighted, so the highlight must be set before the choice. AtMenu and AtQuestion give the
 * stage, and both are false once a choice has closed the panel. The row flags outlive the step
 * into the question and tell an accepted answer what was asked. Start has to find the director
 * before Acts can be true.
 */
#pragma once
// The members of the pause panels' shared part (PausePanel.h). Only the panels' source files
// include this, where the panel and its director are complete.
#include "core/LoadingManager.h"
#include "match/PanelButton.h"
#include "match/PanelSwipe.h"
#include "match/PausePanel.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/media/AudioSource.h"
#include "platform/media/TextMesh.h"

namespace krl {

template <class Self, class Director>
void PausePanel<Self, Director>::Start() {
  // The panel's own sounds are heard while the game's audio is paused.
  for (AudioSource* s : {IndexFx1.get(), SelectFx.get()}) {
    if (!s) continue;
    s->ignoreListenerPause = true;
    s->ignoreListenerVolume = true;
  }
  if (GameObject* go = world().Find("GameManager"))
    gameManager = go->template GetComponent<Director>();
  ThisAnim = gameObject().template GetComponent<Animator>();
}

template <class Self, class Director>
bool PausePanel<Self, Director>::Acts() const {
  const Director* gm = gameManager.get();
  return gm && !gm->PlayTime && gm->Paused && Available;
}

// CanMoveV starts out false, so an axis already pushed when the panel is first stepped moves
// nothing until it has been seen at rest.
template <class Self, class Director>
void PausePanel<Self, Director>::Move() {
  StepPanelAxis(self(), Input::GetAxisRaw("Vertical"));
}

// The else branches keep this to one step: Highlight changes the flags at once, and separate tests
// would carry the highlight from the main menu row straight to resume.
template <class Self, class Director>
void PausePanel<Self, Director>::MoveUp() {
  if (AtMenu) {
    if (OnMainMenuIndex) {
      Highlight(Row::TryAgain);
    } else if (OnTryAgainIndex) {
      Highlight(Row::Resume);
    }
  } else if (AtQuestion && OnCancel) {
    HighlightAnswer(true);
  }
}

template <class Self, class Director>
void PausePanel<Self, Director>::MoveDown() {
  if (AtQuestion) {
    if (OnAccept) HighlightAnswer(false);
  } else if (AtMenu) {
    if (OnResumeIndex) {
      Highlight(Row::TryAgain);
    } else if (OnTryAgainIndex) {
      Highlight(Row::MainMenu);
    }
  }
}

// Exactly one row flag is true afterwards, even if the marker or the row's transform is unset.
// Only the marker's height changes.
template <class Self, class Director>
void PausePanel<Self, Director>::Highlight(Row row) {
  OnResumeIndex = row == Row::Resume;
  OnTryAgainIndex = row == Row::TryAgain;
  OnMainMenuIndex = row == Row::MainMenu;
  const Ref<Transform>& at = row == Row::Resume     ? ResumeIndex
                             : row == Row::TryAgain ? TryAgainIndex
                                                    : MainMenuIndex;
  if (BlueBG && at) BlueBG->localPosition.SetY(at->localPosition.y);
}

template <class Self, class Director>
void PausePanel<Self, Director>::HighlightAnswer(bool accept) {
  OnAccept = accept;
  OnCancel = !accept;
  SetActive(BlueBGAccept, accept);
  SetActive(BlueBGCancel, !accept);
}

template <class Self, class Director>
void PausePanel<Self, Director>::PlayPanel(const char* state) {
  if (ThisAnim) ThisAnim->Play(state);
}

// The row flags are left as they are, because SelectQ still reads them after this call. AtQuestion
// is the caller's to clear.
template <class Self, class Director>
void PausePanel<Self, Director>::Close() {
  AtMenu = false;
  Available = false;
  // The entry clip's timed wait may still be counting after a quick choice: left to run, it would
  // make the closed panel usable again, through the exit and into the next pause.
  StopRoutines("WaitMakeAvailable");
}

// The question opens on cancel.
template <class Self, class Director>
void PausePanel<Self, Director>::OpenQuestion(const char* question) {
  AtMenu = false;
  AtQuestion = true;
  if (QestioneText) QestioneText->SetText(question);
  PlayPanel("PMQIn");
  // A second select without a move therefore goes back to the rows instead of leaving the fight.
  HighlightAnswer(false);
}

template <class Self, class Director>
void PausePanel<Self, Director>::SelectQ() {
  if (AtQuestion) {
    if (OnAccept) {
      // Closed before the answer is carried out, so the panel already refuses input when the retry
      // or the load begins.
      Close();
      AtQuestion = false;
      if (OnTryAgainIndex) {
        PlayPanel("PauseMenuQOut");
        self().StartRetry();
      } else if (OnMainMenuIndex) {
        PlayPanel("PMQOut");
        // Leaving from the pause writes nothing into the player record; the menu must not start
        // with the pause's frozen time.
        LeaveForMainMenu(world());
      }
    } else if (OnCancel) {
      // The row flags were not touched by the question, so the highlight is still on the row that
      // asked it.
      AtMenu = true;
      AtQuestion = false;
      PlayPanel("PMQOut");
    }
    return;
  }
  if (!AtMenu) return;
  if (OnResumeIndex) {
    Close();
    PlayPanel("PauseMenuOut");
    // The fight does not resume here: the routine tells the director after its wait, while the
    // exit state plays.
    StartRoutine(self().WaitResume(), "WaitResume");
  } else if (OnTryAgainIndex) {
    OpenQuestion(Self::kTryAgainQuestion);
  } else if (OnMainMenuIndex) {
    OpenQuestion(kMainMenuQuestion);
  }
}

template <class Self, class Director>
void PausePanel<Self, Director>::MakeAvailable() {
  Available = true;
  CanSelect = true;
}

// CanSelect stays as it was; only MakeAvailable writes it here.
template <class Self, class Director>
void PausePanel<Self, Director>::MakeUnavailable() {
  Available = false;
}

template <class Self, class Director>
Routine PausePanel<Self, Director>::WaitResume() {
  // Real time: game time stands still while the panel is open.
  co_await RealSeconds(0.5);
  // The director is checked after the wait, at the moment it is used.
  if (gameManager) gameManager->PauseMenuOut();
}

// The highlight comes first because SelectQ takes no argument and reads the row flags. A tap on
// resume closes the panel, while one on the other rows opens their question.
template <class Self, class Director>
void PausePanel<Self, Director>::TapRow(Row row) {
  Highlight(row);
  PlaySource(SelectFx);
  self().SelectQ();
}

template <class Self, class Director>
void PausePanel<Self, Director>::TapAnswer(bool accept) {
  HighlightAnswer(accept);
  PlaySource(SelectFx);
  self().SelectQ();
}

template <class Self, class Director>
template <typename PausePanel<Self, Director>::AfterClose kAfterClose>
bool PausePanel<Self, Director>::PressButtonUnder(const Touch& t) {
  // With Presses, only the swipe latch is asked. With PressesNothing, Acts is asked again for each
  // row, and it turns false as soon as Close clears Available, so a second finger in the same
  // frame does nothing.
  static constexpr auto open = [](const Self& m) {
    return !m.Swiping && (kAfterClose == AfterClose::Presses || m.Acts());
  };
  // This asks only that no question is open, which also holds after Close; SelectQ's own test of
  // AtMenu then stops the choice.
  static constexpr auto atMenu = [](const Self& m) { return !m.AtQuestion && open(m); };
  static constexpr auto atQuestion = [](const Self& m) { return m.AtQuestion && open(m); };
  // The table holds only member pointers and functions, while the latches live in the panel, so
  // one constant table serves every instance. The swipe area has no gate and must latch freely,
  // since its latch is what holds the others off.
  static constexpr PanelButton<Self> kButtons[] = {
      {&Self::SwipeBox, &Self::Swiping},
      {&Self::SelectButton, &Self::SelectButtonTouched, atMenu,
       [](Self& m) {
         // The shadow shows while the button is held. Its release runs without asking the gate, so
         // it is hidden again even though the press has opened a question.
         SetActive(m.SelectButtonShadow, true);
         m.SelectQ();
         PlaySource(m.SelectFx);
       },
       [](Self& m) { SetActive(m.SelectButtonShadow, false); }},
      {&Self::B1Button, &Self::B1ButtonTouched, atMenu, [](Self& m) { m.TapRow(Row::Resume); }},
      {&Self::B2Button, &Self::B2ButtonTouched, atMenu, [](Self& m) { m.TapRow(Row::TryAgain); }},
      {&Self::B3Button, &Self::B3ButtonTouched, atMenu, [](Self& m) { m.TapRow(Row::MainMenu); }},
      {&Self::AcceptButton, &Self::AcceptButtonTouched, atQuestion,
       [](Self& m) { m.TapAnswer(true); }},
      {&Self::CancelButton, &Self::CancelButtonTouched, atQuestion,
       [](Self& m) { m.TapAnswer(false); }},
  };
  return PressPanelButton(self(), t, kButtons);
}

}  // namespace krl
