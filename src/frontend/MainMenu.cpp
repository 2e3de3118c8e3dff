// The menu's start-up and the parts of its physics step that keep the header, the badges, the
// locks and the slide targets current.
#include "frontend/MainMenu.h"

#include "core/LoadingManager.h"
#include "core/LogoScreen.h"
#include "core/UserPref.h"
#include "frontend/FightOfferSync.h"
#include "frontend/MainMenuLists.h"
#include "frontend/MenuParts.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/TouchScreenKeyboard.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberPattern.h"

namespace krl {

using namespace menu;
using L = MainMenuLists;

namespace {

constexpr const char* kNoContract = "No signed Contract";
constexpr float kDeskTop = 0.0f;

Ref<FightOfferSync> CardOf(const Ref<Transform>& tile) {
  return tile ? tile->gameObject().GetComponent<FightOfferSync>() : nullptr;
}

}  // namespace

UserPref* MainMenu::Record() const { return UserPref::control.get(); }

// ------------------------------------------------------------------------------ scene start

void MainMenu::Start() {
  if (LoadingManager* loading = LoadingManager::GMLoad.get(); loading && loading->LoadIn)
    loading->EndLoading();
  if (LogoScreen* logo = LogoScreen::LogoLoad.get(); logo && logo->LoadIn) {
    logo->EndLoading();
    StartRoutine(DestroyLS(), "DestroyLS");
  }
  UserPref* rec = Record();
  if (!rec) {
    idle_ = true;
    Debug::Log("MainMenu: there is no player record; the menu takes no input");
    return;
  }
  if (!rec->AtContract && !rec->AtTCMyCareer && !rec->AtTCMainMenu && !rec->AtMyCareer) {
    OnMyCareerIndex = true;
    MainMenuDesiredPos = OtherDesiredPos = LocalPos(LeftBound);
    Play(EffectMyCareerIndex, "RedEffectIn");
  }
  FOISync = CardOf(FOIIndex);
  FOIISync = CardOf(FOIIIndex);
  FOIIISync = CardOf(FOIIIIndex);
  FOIVSync = CardOf(FOIVIndex);
  UpSync = CardOf(UpcomingFightIndex);
  readsDrawn_ = rec->readsApplied();
  DrawContract();
  if (!rec->MatchIsDone) FetchFightOffers();
  CheckMenuHistory();
  CheckPref();
  Text(SelectButtonText, "Select to proceed");
  if (rec->UserName.empty()) HoldForNickName();
}

// A load draws the scene it builds in the same frame, and the start comes only at the next one.
// So that this picture is the start's, it gets the looks the start then gives it again, changing
// nothing: the header, the contract, the select caption, the rows and title of the screen resumed
// and the main menu's focus. All else waits for the start, in its own order: the loading and logo
// screens, the offers, the waits, the after-match panel and its rewards, which change the header
// and the contract (these wait too then), and the desk with its schedule.
void MainMenu::SetFirstLooks() {
  const UserPref* rec = Record();
  if (!rec) return;
  const bool toCareer =
      !rec->AtContract && !rec->AtTCMyCareer && !rec->AtTCMainMenu && rec->AtMyCareer;
  if (!(toCareer && rec->MatchIsDone)) {
    DrawContract();
    CheckPref();
  }
  Text(SelectButtonText, "Select to proceed");
  if (rec->UserName.empty()) {
    // The nickname entry holds the screen alone.
    Show(MainMenuHolder, false);
    Show(MeunHeader, false);
    Show(InputButtons, false);
    return;
  }
  if (rec->AtContract) {
    Show(MainMenuHolder, false);
  } else if (rec->AtTCMyCareer || rec->AtTCMainMenu) {
    Show(MainMenuHolder, false);
    Text(MenuTitle, "Training Center");
  } else if (toCareer) {
    Show(MainMenuHolder, false);
    Text(MenuTitle, "Career Mode");
    if (!rec->MatchIsDone) {
      SetLocalPos(MyCareer, LocalPos(LeftBound));
      Show(MyCareer, true);
    }
  } else {
    Play(EffectMyCareerIndex, "RedEffectIn");
  }
}

Routine MainMenu::DestroyLS() {
  co_await RealSeconds(3);
  GameObject* logo = world().Find(LogoScreen::kObjectName);
  if (!logo && LogoScreen::LogoLoad) logo = &LogoScreen::LogoLoad->gameObject();
  if (logo) world().Destroy(*logo);
  LogoScreen::LogoLoad.Reset();
}

void MainMenu::DrawContract() {
  const UserPref* rec = Record();
  if (!rec) return;
  Text(ContractName, rec->ContractName);
  Text(ContractGoal,
       text::FormatInt(rec->ContractGoalDone) + " / " + text::FormatInt(rec->ContractGoal));
  if (Transform* fill = ContractBarFill.get()) {
    // A contract without a goal shows an empty bar.
    fill->localScale.SetX(rec->ContractGoal != 0 && ContractBar
                              ? ContractBar->localScale.x / static_cast<float>(rec->ContractGoal) *
                                    static_cast<float>(rec->ContractGoalDone)
                              : 0.0f);
  }
}

void MainMenu::CheckMenuHistory() {
  UserPref* rec = Record();
  if (!rec) return;
  UpcomingFighterChanged = FOIOponentChanged = FOIIOponentChanged = FOIIIOponentChanged =
      FOIVOponentChanged = true;
  if (rec->AtContract) {
    Show(MainMenuHolder, false);
    AtMainMenu = false;
    Text(CNContractName, rec->ContractName);
    StartRoutine(WaitCN(), "WaitCN");
  } else if (rec->AtTCMyCareer) {
    Show(MainMenuHolder, false);
    TCSliderDesiredPos = {};
    SetLocalPos(TCSilder, {});
    OnMCTraningIndex = true;
    OnMyCareerIndex = true;
    ChooseSchedule();
    GymDesk();
    Text(MenuTitle, "Training Center");
    Show(TrainingCeneterHolder, true);
    AtMainMenu = false;
    AtMyCareer = false;
    AtMCTrainingCenter = true;
  } else if (rec->AtTCMainMenu) {
    TCSliderDesiredPos = {};
    SetLocalPos(TCSilder, {});
    OnMMTrainingIndex = true;
    ChooseSchedule();
    GymDesk();
    Text(MenuTitle, "Training Center");
    Show(MainMenuHolder, false);
    Show(TrainingCeneterHolder, true);
    AtMainMenu = false;
    AtMMTrainingCenter = true;
  } else if (rec->AtMyCareer) {
    if (rec->MatchIsDone) {
      AtAM = true;
      StartRoutine(WaitCAM(), "WaitCAM");
      AfterMatch();
      Show(MyCareer, false);
    }
    OnMyCareerIndex = true;
    SlideInCareer(!rec->MatchIsDone);
    AtMyCareer = true;
    OnUpcomingFightIndex = true;
    Play(EffectUpcomingFightIndex, "RedEffectIn");
  }
}

void MainMenu::ChooseSchedule() {
  UserPref* rec = Record();
  if (!rec) return;
  if (!rec->BasicTrainingDone) rec->BasicScadual = true;
  if (rec->BasicTrainingDone) {
    rec->BasicScadual = false;
    rec->AdvancedScadual = true;
  }
  if (rec->BasicTrainingDone && rec->advancedTrainingDone) {
    rec->BasicScadual = false;
    rec->AdvancedScadual = false;
    rec->ProScadual = true;
  }
}

void MainMenu::OpenDesk() {
  TCSliderDesiredPos = {};
  SetLocalPos(TCSilder, {});
  ChooseSchedule();
  GymDesk();
  Text(MenuTitle, "Training Center");
  Show(TrainingCeneterHolder, true);
}

void MainMenu::CheckPref() {
  const UserPref* rec = Record();
  if (!rec) return;
  Text(UserName, rec->UserName);
  Text(LvLNum, text::FormatFloat(rec->UserLevel));
  Text(UserWealth, Credits(rec->UserWealth));
}

void MainMenu::RedrawAfterCloudRead() {
  UserPref* rec = Record();
  if (!rec || !rec->CopyAppliedSince(readsDrawn_)) return;
  // The copy came after the entry had asked for a name (its first reads failed): the career it
  // brings has one, so the entry goes and the menu comes back under that name.
  if (AtNickName && !rec->UserName.empty()) {
    if (keyboard && keyboard->active()) keyboard->set_active(false);
    keyboard.reset();
    CanType = false;
    AtNickName = false;
    Play(NickNameAnim, "NickNameOut");
    ResumeWithCloudName();
    return;
  }
  // A copy without a name leaves the career nameless: the entry asks for one at once, as at a
  // start without a name, and no screen stays open under it.
  if (!nameHeld_ && rec->UserName.empty()) {
    CheckPref();
    DrawContract();
    if (AtSwipeTutorial) Play(SwipeTutorialAnim, "SwipeLeftRightOut");
    if (AtSwipeTutorial1) Play(SwipeTutorial1, "SwipeLeftRightOut");
    if (AtSwipeTutorial2) Play(SwipeTutorial2, "SwipeLeftRightOut");
    AtSwipeTutorial = AtSwipeTutorial1 = AtSwipeTutorial2 = false;
    HideScreens();
    HoldForNickName();
    return;
  }
  CheckPref();
  DrawContract();
  if (rec->AtContract) Text(CNContractName, rec->ContractName);
  if (!rec->MatchIsDone) FetchFightOffers();
  // Every card shows the record's offer again at its next showing; the ones on screen at once.
  UpcomingFighterChanged = FOIOponentChanged = FOIIOponentChanged = FOIIIOponentChanged =
      FOIVOponentChanged = true;
  auto sync = [](const Ref<FightOfferSync>& card, bool& changed) {
    if (card) Play(card->SyncAnim, "Synchronizing");
    changed = false;
  };
  if (AtMyCareer) sync(UpSync, UpcomingFighterChanged);
  if (AtFightOffers) {
    const int on = L::Focused(*this, L::kOffers);
    const Ref<FightOfferSync>* cards[] = {&FOISync, &FOIISync, &FOIIISync, &FOIVSync};
    bool* changed[] = {&FOIOponentChanged, &FOIIOponentChanged, &FOIIIOponentChanged,
                       &FOIVOponentChanged};
    if (on >= 0 && on < 4) sync(*cards[on], *changed[on]);
  }
  if (AtMCTrainingCenter || AtMMTrainingCenter) GymDesk();
}

void MainMenu::ClearScreens() {
  for (bool MainMenu::*flag : L::kScreens) this->*flag = false;
}

bool MainMenu::SceneChangeUnderWay() const {
  const LoadingManager* loading = LoadingManager::GMLoad.get();
  return sceneWaitPending_ || (loading && (loading->LoadIn || loading->changing()));
}

// ------------------------------------------------------------------------------ the physics step

void MainMenu::FixedUpdate() {
  if (idle_) return;
  RedrawAfterCloudRead();
  Badges();
  Locks();
  Move();
  IndexScaler();
  MenuSlider();
  KeyInput();
  ClampTargets();
  ExhibitionLineLoops();
  CheckExUnlockIcons();
}

void MainMenu::Badges() {
  const UserPref& rec = *Record();
  const bool contract = rec.ContractName != kNoContract;
  if (contract && rec.UpcomingFighter.empty()) Show(FightOfferNotification, true);
  if (!rec.UpcomingFighter.empty()) Show(FightOfferNotification, false);
  if (contract) {
    // The badge asks for training up to the required level itself, though the match may start
    // one level below it.
    Show(TCNotification,
         !rec.UpcomingFighter.empty() && rec.UserLevel < static_cast<float>(rec.UCFRequiredLevel));
  } else {
    Show(TCNotification, true);
  }
}

void MainMenu::Locks() {
  const UserPref& rec = *Record();
  Show(ExLockIcon, !rec.ExhibitionUnlocked);
  Show(TCMMLock, rec.UserLevel < 1.0f);
  Show(ExVanLockIcon, !rec.VancouverUnlocked);
  Show(ExCalLockIcon, !rec.CalgaryUnlocked);
  Show(ExMontLockIcon, !rec.MontrealUnlocked);
}

void MainMenu::ClampTargets() {
  if (LeftBound) {
    const Vec3 left = LeftBound->localPosition;
    // The whole position of the bound is taken, not only its x.
    auto clamp = [&](Vec3& target, const Ref<Transform>& right) {
      if (target.x > left.x) target = left;
      if (right && target.x < right->localPosition.x) target = right->localPosition;
    };
    if (AtMainMenu) clamp(MainMenuDesiredPos, MainMenuRightBound);
    if (AtMyCareer) clamp(OtherDesiredPos, MyCareerRightBound);
    if (AtExtras) clamp(OtherDesiredPos, ExtraRightBound);
    if (AtExhibitionCity) clamp(OtherDesiredPos, ExtraRightBound);
    if (AtFightOffers) clamp(FightOffersDesiredPos, FightOffersRightBound);
  }
  if ((AtMCTrainingCenter || AtMMTrainingCenter) && TCSilder) {
    // The column's present height decides, not its target.
    if (TCSilder->localPosition.y > L::kDeskBottom)
      TCSliderDesiredPos = {0.0f, L::kDeskBottom, 0.0f};
    if (TCSilder->localPosition.y < kDeskTop) TCSliderDesiredPos = {};
  }
}

void MainMenu::ExhibitionLineLoops() {
  if (AtExhibitionPlayer && !Playing(LineL) && !Playing(ExhibitionMenu)) Play(LineL, "ExLineLoop");
  if (AtExhibitionCPU && !Playing(LineR) && !Playing(ExhibitionMenu)) Play(LineR, "ExLineLoop");
}

// ------------------------------------------------------------------------------ the frame

void MainMenu::Update() {
  if (idle_) return;
  NickNameFrame();
  if (Input::touchCount() > 0) {
    for (const Touch& t : Input::touches()) {
      const Collider* hit = HitAt(t);
      if (hit) TouchPress(hit);
      const bool ended = t.phase == TouchPhase::Ended;
      if (!hit && ended) TouchEnded();
      // Cast again: the press may have switched the panel under the finger.
      if (ended) {
        if (const Collider* now = HitAt(t)) TouchRelease(now);
      }
    }
    Swipe();
  }
  ResolveConflicts();
  // A report kept after a repair that could not be paid belongs to the career view: it goes
  // when the player leaves the view for another screen.
  if (AtStatusReport && !AtMyCareer) CloseReport();
}

}  // namespace krl
