#pragma once
// The front end: the one component on the object "MainMenu" of the scene "MainMenu". It runs
// every screen of the menu by flags, one per screen shown (At...) and one per focused tile (On...):
// the main menu, the career, the fight offers, the training desk, the exhibition set-up, extras,
// the shop and the credit store, settings with their pickers and the controller rebinding, the
// nickname entry, the first-run hints and one shared question panel. The focus moves with the
// axes and swipes in the physics step; keys act in the physics step, touches and typing every
// frame; every wait counts real time. The career, credits, exhibition, store and desk work of the
// menu lives in this class too, under the same fields.
#include <memory>
#include <string>

#include "core/WebLinks.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace krl {

class Animation;
class AudioSource;
class BoxCollider;
class Camera;
class Collider;
class ControlsMenu;
class FightOfferSync;
class GameObject;
class IAPCenter;
class TextMesh;
class TouchScreenKeyboard;
class Transform;
class UserPref;
struct Touch;

struct MainMenuLists;
struct MainMenuTestAccess;
struct CareerSlots;

class MainMenu : public Component {
 public:
  // The menu holds its screens back for a name, from the prompt until a name is kept.
  bool HoldsForNickName() const { return nameHeld_; }
  // The object of the scene that holds the menu; the store object finds it by this name.
  static constexpr const char* kObjectName = "MainMenu";
  // The scene data the menu reads: the table is in MainMenuRefs.cpp, beside the sources.
  static const RefTable* DeclaredRefs();
  const RefTable* Refs() const override { return DeclaredRefs(); }

  // --- 1. Screen flags --------------------------------------------------------------------------
  // These replace one another: at most one is set, and none while the nickname entry, the first
  // swipe hint, the career letters or the contract notice holds the screen.
  bool AtMainMenu = true;
  bool AtMyCareer = false;
  bool AtFightOffers = false;
  bool AtExtras = false;
  bool AtMMTrainingCenter = false;  // the desk, opened from the main menu
  bool AtMCTrainingCenter = false;  // the desk, opened from the career
  bool AtExShop = false;
  bool AtMCShop = false;
  bool AtExStore = false;
  bool AtMCStore = false;
  bool AtExhibitionPlayer = false;
  bool AtExhibitionCPU = false;
  bool AtExhibitionCity = false;
  bool AtExhibitionPlay = false;
  bool AtSettings = false;
  bool AtGraphics = false;
  bool AtGamePlay = false;
  bool AtControls = false;
  bool AtVS = false;
  // Raised over a screen, with its flag.
  bool AtQuestion = false;
  bool AtSwipeTutorial1 = false;  // the desk's up/down hint
  bool AtSwipeTutorial2 = false;  // the desk's left/right hint
  // Holds the screen alone: the first swipe hint after the nickname.
  bool AtSwipeTutorial = false;

  // --- 2. Tiles (transform, focus effect) in navigation order -----------------------------------
  Ref<Transform> MyCareerIndex, ExhibitionIndex, MMTrainingIndex, TournomentIndex, ExtrasIndex,
      SettingsIndex, AchievementsIndex;
  Ref<Animation> EffectMyCareerIndex, EffectExhibitionIndex, EffectMMTrainingIndex,
      EffectTournomentIndex, EffectExtrasIndex, EffectSettingsIndex, EffectAchievementsIndex;
  Ref<Transform> UpcomingFightIndex, MCTraningIndex, FightOffersIndex, MyRankIndex, ContractIndex,
      MCStoreIndex;
  Ref<Animation> EffectUpcomingFightIndex, EffectMCTraningIndex, EffectFightOffersIndex,
      EffectMyRankIndex, EffectContractIndex, EffectMCStoreIndex;
  Ref<Transform> FOIIndex, FOIIIndex, FOIIIIndex, FOIVIndex;
  Ref<Animation> EffectFOIIndex, EffectFOIIIndex, EffectFOIIIIndex, EffectFOIVIndex;
  Ref<Transform> MoreGamesIndex, CommunityIndex, ExStoreIndex, SupportIndex;
  Ref<Animation> EffectMoreGamesIndex, EffectCommunityIndex, EffectExStoreIndex, EffectSupportIndex;
  Ref<Transform> TorontoIndex, VancouverIndex, CalgaryIndex, MontrealIndex;
  Ref<Animation> EffectTorontoIndex, EffectVancouverIndex, EffectCalgaryIndex, EffectMontrealIndex;
  Ref<Transform> GraphicsIndex, GameplayIndex, ControlsIndex;
  Ref<Animation> EffectGraphicsIndex, EffectGameplayIndex, EffectControlsIndex;
  Ref<Transform> CreditIndex, AvatarIndex, DLCIndex;
  Ref<Animation> EffectCreditIndex, EffectAvatarIndex, EffectDLCIndex;
  // Lists without focus effects.
  Ref<Transform> TCSlot1, TCSlot2, TCSlot3, TCSlot4, TCSlot5, TCSlot6, TCSlot7, TCSlot8, TCSlot9,
      TCSlot10, TCSlot11, TCSlot12;
  Ref<Transform> StoreSlot1, StoreSlot2, StoreSlot3;
  Ref<Transform> LowIndex, MediumIndex, HighIndex, GraphicsBlueBG;
  Ref<Transform> EasyIndex, NormalIndex, HardIndex, GameplayBlueBG;
  Ref<Transform> SelectBIndex, BackBIndex, ReverseBIndex, PauseBIndex, RTDIndex, ControlsBlueBG;
  Ref<Animation> ControlsBlueBGAnim;
  Ref<GameObject> BlueBGYes, BlueBGNo, BlueBGAccept, BlueBGCancel;

  // --- 3. Holders, bounds and slide targets -----------------------------------------------------
  Ref<Transform> MainMenuHolder, MyCareer, FightOffers, Extras, CityIndex;
  Ref<Transform> TrainingCeneterHolder;
  Ref<Transform> TCSilder;  // the desk's slot column, slid along y
  Ref<Transform> StoreHolder, SettingsMenu, GraphicsMenu, GamePlayMenu, ControlsMenu, VSIndex;
  Ref<GameObject> ShopMenuHolder, VSPannel, VSFIndex, StatusReport;
  Ref<GameObject> MeunHeader;
  Ref<GameObject> InputButtons;  // the on-screen select and back buttons
  // The largest x a row holder may reach, and the smallest of each row.
  Ref<Transform> LeftBound;
  Ref<Transform> MainMenuRightBound, MyCareerRightBound, ExtraRightBound, FightOffersRightBound;
  Vec3 MainMenuDesiredPos;
  Vec3 OtherDesiredPos;  // shared by the career, extras and city rows (one shows at a time)
  Vec3 FightOffersDesiredPos;
  Vec3 TCSliderDesiredPos;  // y in 0 .. 2.25
  Vec3 IndexScaleIn;        // a focused tile
  Vec3 IndexScaleIn1;       // a focused large tile: UpcomingFight, Contract, the offer cards
  Vec3 TCSlotScaleIn;       // a focused desk slot
  Vec3 IndexScaleOut;       // every other tile

  // --- 4. Input latches, touch and swipe --------------------------------------------------------
  bool CanMoveH = true;  // one step per push of the axis, re-armed at exactly 0
  bool CanMoveV = true;
  bool CMCanDo = false;  // the select key went up while the rebinding waits for a key
  Ref<TextMesh> TipText;
  Ref<Camera> Cam;  // touches are ray-cast through it
  Ref<BoxCollider> SelectButton, BackButton, AcceptButton, CancelButton, SwipeBox, AfterMatchButton,
      ConfirmNameButton, TextBoxButton, AtLoanButton, AtLoanButton1, ST1Button, ST2Button,
      ST3Button, SkipCButton;
  Ref<GameObject> SelectButtonShadow, BackButtonShadow;
  float maxTime = 0.5f;        // longest swipe, seconds of the game clock
  float minSwipeDist = 50.0f;  // shortest swipe, pixels

  // --- 5. Header, titles and sounds -------------------------------------------------------------
  Ref<TextMesh> MenuTitle, SelectButtonText;
  Ref<TextMesh> UserName, LvLNum, UserWealth;  // the header labels
  Ref<AudioSource> IndexFx, IndexFx1, SelectFx, BackFx, BlockFx;

  // --- 6. Exhibition ----------------------------------------------------------------------------
  Ref<GameObject> iRobotPicL, PelogPicL, WreckPicL, RhynoPicL, SomanPicL, SonicPicL, ShawoPicL,
      RebelPicL, BusterPicL, BluePicL, PiretPicL;
  Ref<GameObject> iRobotPicR, PelogPicR, WreckPicR, RhynoPicR, SomanPicR, SonicPicR, ShawoPicR,
      RebelPicR, BusterPicR, BluePicR, PiretPicR;
  Ref<GameObject> iRobotPicVSFL, PelogPicVSFL, WreckPicVSFL, RhynoPicVSFL, SomanPicVSFL,
      SonicPicVSFL, ShawoPicVSFL, RebelPicVSFL, BusterPicVSFL, BluePicVSFL, PiretPicVSFL;
  Ref<GameObject> iRobotPicVSFR, PelogPicVSFR, WreckPicVSFR, RhynoPicVSFR, SomanPicVSFR,
      SonicPicVSFR, ShawoPicVSFR, RebelPicVSFR, BusterPicVSFR, BluePicVSFR, PiretPicVSFR;
  Ref<Animation> PicL, PicR;    // "ExPicRight", "ExPicLeft"
  Ref<Animation> LineL, LineR;  // "ExLineLoop", "ExLineLoopOut"
  Ref<Animation> ExhibitionMenu;
  Ref<TextMesh> ExPlayerName, ExCPUName, ExCityPlayerName, ExCityCPUName, CityNameVSF, PlayerVSF,
      CPUVSF;
  Ref<GameObject> ExLockIcon, ExPlayerLockIcon, ExCPULockIcon, ExVanLockIcon, ExMontLockIcon,
      ExCalLockIcon;

  // --- 7. Career --------------------------------------------------------------------------------
  // A card whose content changed plays "Synchronizing" the next time it takes the focus.
  bool FOIOponentChanged = false;
  bool FOIIOponentChanged = false;
  bool FOIIIOponentChanged = false;
  bool FOIVOponentChanged = false;
  bool UpcomingFighterChanged = true;
  Ref<TextMesh> ContractName, ContractGoal;
  Ref<Transform> ContractBar, ContractBarFill;
  Ref<Animation> ContractNotification;
  Ref<TextMesh> CNContractName;
  Ref<TextMesh> UCFCityText;
  Ref<Animation> AfterMatchPannel;
  Ref<TextMesh> XP, Money, Message, Damage;
  Ref<TextMesh> SRDamageText;
  Ref<Transform> StatusHealth, StatusSTA;
  Ref<Animation> AtLoanPannel, AtLoanPannel1;  // pages two and one of the first career letter
  Ref<TextMesh> LoanText;
  Ref<GameObject> FightOfferNotification;  // badge: new fight offers can be taken
  Ref<GameObject> TCNotification;          // badge: go and train

  // --- 8. Training desk -------------------------------------------------------------------------
  Ref<GameObject> TrainingPannel, StartTrainingButton, MembershipPannel, PurchaseButton;
  bool CanTrain = false;  // the schedule is shown (true) or the membership offer (false)
  Ref<TextMesh> WeekCounter;
  Ref<TextMesh> TrainingTitle, MembershipLevelText, TCPriceText, TCWeeklyPayText, PMText,
      PMButtonText;
  Ref<TextMesh> TCSlot1Text, TCSlot2Text, TCSlot3Text, TCSlot4Text, TCSlot5Text, TCSlot6Text,
      TCSlot7Text, TCSlot8Text, TCSlot9Text, TCSlot10Text, TCSlot11Text, TCSlot12Text;
  Ref<GameObject> TCSlot1Done, TCSlot2Done, TCSlot3Done, TCSlot4Done, TCSlot5Done, TCSlot6Done,
      TCSlot7Done, TCSlot8Done, TCSlot9Done, TCSlot10Done, TCSlot11Done, TCSlot12Done;
  Ref<Animation> TCMenu;  // "TCMenuInIn"
  Ref<GameObject> TCMMLock;
  Ref<Animation> SwipeTutorial1, SwipeTutorial2;

  // --- 9. The question panel and the money flashes ----------------------------------------------
  Ref<Animation> MembershipQuestion;  // the one panel of every question and notice
  Ref<TextMesh> MembershipQuestionText, FOQuestionText, NotificationText;
  Ref<Animation> PayMoney;
  Ref<TextMesh> PayMoneyText;
  Ref<Animation> EarnMoney;
  Ref<TextMesh> EarnMoneyText;

  // --- 10. Nickname entry and the first hint ----------------------------------------------------
  Ref<Animation> NickNameAnim, NickNameTextAnim;
  Ref<TextMesh> NickNameText;  // the name as typed
  Ref<GameObject> EGText;      // example text while the name is empty and nothing is typed
  Ref<Animation> SwipeTutorialAnim;

  // --- 11. Components of the menu ---------------------------------------------------------------
  Ref<krl::ControlsMenu> CM;
  Ref<krl::IAPCenter> CenterIAP;

  // --- 12. Fields that nothing reads
  // --------------------------------------------------------------
  Ref<GameObject> BuyButton;
  Ref<Transform> MembershipQuestionYes, MembershipQuestionNo, RightBIndex, LeftBIndex, UpBIndex,
      DownBIndex;
  bool OnRightB = false, OnLeftB = false, OnUpB = false, OnDownB = false;
  Ref<AudioSource> MusicTheme1;
  bool CanDoAMB = false;
  std::string MembershipLevel = "Basic";
  std::string FOIOpponent, FOIIOpponent, FOIIIOpponent, FOIVOpponent, UpcomingFighter;

  // --- Texts the menu shows
  // -----------------------------------------------------------------------
  static constexpr const char* kFightOfferQuestion =
      "Are you sure you want to accept this Fight Offer?";
  static constexpr const char* kAlreadyAccepted = "You have already accepted a fight offer!";
  static constexpr const char* kLevelTooLow =
      "You need to increase your fighting level before starting this match!";
  static constexpr const char* kRebindTip =
      "Tip: Now press the button you would like to replce with\nor tap the return button to "
      "cancel.";

  // --- Operations: start-up and the physics step ------------------------------------------------
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  // 3 s of real time, then the logo screen's object goes and its handle is empty.
  Routine DestroyLS();
  void CheckMenuHistory();
  void CheckPref();
  // Called as the scene is built, before its first picture: the looks the start will give it.
  void SetFirstLooks();

  // --- Navigation and focus ---------------------------------------------------------------------
  void Move();
  void MoveRight();
  void MoveLeft();
  void MoveUp();
  void MoveDown();
  void IndexScaler();
  void MenuSlider();
  void MainMenuPlayEffect();

  // --- Input and dispatch -----------------------------------------------------------------------
  void Select();
  void Back();
  void SelectQ();
  // Whether the on-screen select and back buttons act: not while the after-match panel or the
  // contract notice holds the menu, from the menu's return until their own OK.
  bool OnScreenButtonsAct() const;
  void TouchEnded();
  void ResolveConflicts();

  // --- Nickname entry ---------------------------------------------------------------------------
  // 1 s of real time, then the entry comes in, once the run's first cloud read has answered.
  Routine WaitNickName();
  void ShowKeyboard();
  void ConfirmName();

  // --- Settings: the pickers and their touch rows -----------------------------------------------
  void Low();
  void Medium();
  void High();
  void Easy();
  void Normal();
  void Hard();
  void ST1Methode();
  void ST2Methode();
  void ST3Methode();

  // --- Career, credits, exhibition and desk -----------------------------------------------------
  void FetchFightOffers();        // career: new offers when no slot or fight is held
  Routine WaitCN();               // career: the contract notice
  void SelectOffer();             // career: accept the contract notice
  void CheckContract();           // career: continue from the after-match panel
  void QAccept(std::string tag);  // career, match and desk: the accepted question
  Routine WaitCAM();              // career match: the after-match panel
  void AfterMatch();              // career match: settles the match
  void LoanContinue();            // career match: the first letter, page two
  void LoanContinue1();           // career match: the first letter, page one
  void StatusReportSync();        // career match: the condition report
  void StartVS();                 // career match: starts the match
  void PayEntryQuestion();        // career match: the entry fee asked again
  void QYes();                    // career match and desk: yes to a yes/no question
  void QNo();                     // career match: no to a yes/no question
  void Pay();                     // credits: pays MembershipCost, or the not-enough notice
  Routine WaitNotEnough();        // credits: the not-enough notice, 0.75 s of real time later
  void Earn();                    // credits: the earning flash
  void ExSelectPlayer();          // exhibition: the player's pick
  void ExSelectCPU();             // exhibition: the opponent's pick
  void GetMatchInfoEX();          // exhibition: the match card
  void CheckExUnlockIcons();      // exhibition: the pickers' locks
  void GymDesk();                 // desk: draws the schedule or the membership offer
  void CheckScadual();            // desk: books the focused session
  void PurchaseMembership();      // desk: the membership question

  // The branches of the shared answers: the career's and the desk's.
  void QYesRepair();                          // career match: yes to the repair question
  void QYesMembership();                      // desk: yes to the membership question
  void QAcceptOffer(const std::string& tag);  // career: a fight offer "I".."IV"
  void QAcceptEntryFee();                     // career match: "PayEntryFee"
  void QAcceptWeekly();                       // desk: "Payee", the weekly payment

  // --- Exhibition, store and desk: the steps their operations share ---------------------------
  void ExSelectPlayerProceed();  // exhibition: on to the opponent's picker
  void ExSelectCPUProceed();     // exhibition: on to the city stage
  void Trainner();               // desk: done marks and the three level-completion flags
  void TrainingScadual();        // desk: the schedule's title and slot texts
  void TrainingCenterReset();    // desk: focus back to slot 1 of week 1
  void PayQuestion();            // desk: the weekly payment question
  void ShowNotification();       // desk: the previous session is still to be passed
  void GoToTC();                 // desk: the training scene loads with the record's session
  Routine WaitTC();              // desk: 1 s, then the training scene
  Routine ShowST();              // desk: 0.7 s, then the up/down hint
  Routine ShowST2();             // desk: 0.7 s, then the left/right hint
  // Store: a bought pack credited, its notice shown and the record saved; a failure's notice.
  void IAPSuccesed(std::string ID);
  void IAPFailed();
  // Store: the notice of a pack already credited to the record (bought while no menu was up).
  void IAPNotice(const std::string& ID);
  // --- Career: offers, contracts and the career match -----------------------------------------
  void CheckFightOffers();  // the batch of the signed contract and its band of fights done
  void SetRandomMatches();  // the batch of the series
  // One offer slot, or the upcoming fight, written whole; `Changed` marks its card for a redraw.
  void SetFOI(bool Changed, std::string Name, std::string City, std::string Mode, int LvL, int Fee);
  void SetFOII(bool Changed, std::string Name, std::string City, std::string Mode, int LvL,
               int Fee);
  void SetFOIII(bool Changed, std::string Name, std::string City, std::string Mode, int LvL,
                int Fee);
  void SetFOIV(bool Changed, std::string Name, std::string City, std::string Mode, int LvL,
               int Fee);
  void SetUpcomingFight(bool Changed, std::string Name, std::string City, std::string Mode, int LvL,
                        int Fee);
  void SelectAM();                   // CheckContract by name, for a clip (no menu clip calls it)
  void SelectAM2();                  // closes the after-match panel
  void CheckContractAchievements();  // the achievement of the contract just announced
  Routine WaitCongradulations();     // the career-finished notice, 1 s of real time later
  void RepairMyRobot();              // yes to the repair question
  Routine ContinueStatusReport();    // 0.7 s, then the match card
  Routine WaitStatusReport();        // 1 s, then the condition report goes
  Routine WaitVS();                  // 1 s, then the match starts
  void CalculateReward();            // reputation and credits of the match just fought
  Routine WaitLoaned();              // 0.4 s, then the letter's second page

  KRL_OPS(MainMenu, Component, KRL_OP(MainMenu, DestroyLS), KRL_OP(MainMenu, CheckMenuHistory),
          KRL_OP(MainMenu, CheckPref), KRL_OP(MainMenu, Move), KRL_OP(MainMenu, MoveRight),
          KRL_OP(MainMenu, MoveLeft), KRL_OP(MainMenu, MoveUp), KRL_OP(MainMenu, MoveDown),
          KRL_OP(MainMenu, IndexScaler), KRL_OP(MainMenu, MenuSlider),
          KRL_OP(MainMenu, MainMenuPlayEffect), KRL_OP(MainMenu, Select), KRL_OP(MainMenu, Back),
          KRL_OP(MainMenu, SelectQ), KRL_OP(MainMenu, TouchEnded),
          KRL_OP(MainMenu, ResolveConflicts), KRL_OP(MainMenu, WaitNickName),
          KRL_OP(MainMenu, ShowKeyboard), KRL_OP(MainMenu, ConfirmName), KRL_OP(MainMenu, Low),
          KRL_OP(MainMenu, Medium), KRL_OP(MainMenu, High), KRL_OP(MainMenu, Easy),
          KRL_OP(MainMenu, Normal), KRL_OP(MainMenu, Hard), KRL_OP(MainMenu, ST1Methode),
          KRL_OP(MainMenu, ST2Methode), KRL_OP(MainMenu, ST3Methode),
          KRL_OP(MainMenu, FetchFightOffers), KRL_OP(MainMenu, WaitCN),
          KRL_OP(MainMenu, SelectOffer), KRL_OP(MainMenu, CheckContract), KRL_OP(MainMenu, QAccept),
          KRL_OP(MainMenu, WaitCAM), KRL_OP(MainMenu, AfterMatch), KRL_OP(MainMenu, LoanContinue),
          KRL_OP(MainMenu, LoanContinue1), KRL_OP(MainMenu, StatusReportSync),
          KRL_OP(MainMenu, StartVS), KRL_OP(MainMenu, PayEntryQuestion), KRL_OP(MainMenu, QYes),
          KRL_OP(MainMenu, QNo), KRL_OP(MainMenu, Pay), KRL_OP(MainMenu, WaitNotEnough),
          KRL_OP(MainMenu, Earn), KRL_OP(MainMenu, ExSelectPlayer), KRL_OP(MainMenu, ExSelectCPU),
          KRL_OP(MainMenu, GetMatchInfoEX), KRL_OP(MainMenu, CheckExUnlockIcons),
          KRL_OP(MainMenu, GymDesk), KRL_OP(MainMenu, CheckScadual),
          KRL_OP(MainMenu, PurchaseMembership), KRL_OP(MainMenu, ExSelectPlayerProceed),
          KRL_OP(MainMenu, ExSelectCPUProceed), KRL_OP(MainMenu, Trainner),
          KRL_OP(MainMenu, TrainingScadual), KRL_OP(MainMenu, TrainingCenterReset),
          KRL_OP(MainMenu, PayQuestion), KRL_OP(MainMenu, ShowNotification),
          KRL_OP(MainMenu, GoToTC), KRL_OP(MainMenu, WaitTC), KRL_OP(MainMenu, ShowST),
          KRL_OP(MainMenu, ShowST2), KRL_OP(MainMenu, IAPSuccesed), KRL_OP(MainMenu, IAPFailed),
          KRL_OP(MainMenu, PurchaseMembership),
          // The career's.
          KRL_OP(MainMenu, CheckFightOffers), KRL_OP(MainMenu, SetRandomMatches),
          KRL_OP(MainMenu, SelectAM), KRL_OP(MainMenu, SelectAM2),
          KRL_OP(MainMenu, CheckContractAchievements), KRL_OP(MainMenu, WaitCongradulations),
          KRL_OP(MainMenu, RepairMyRobot), KRL_OP(MainMenu, ContinueStatusReport),
          KRL_OP(MainMenu, WaitStatusReport), KRL_OP(MainMenu, WaitVS),
          KRL_OP(MainMenu, CalculateReward), KRL_OP(MainMenu, WaitLoaned))

 private:
  friend struct MainMenuLists;
  friend struct MainMenuTestAccess;
  friend struct CareerSlots;

  // --- Raised flags of the menu's own ---------------------------------------------------------
  bool AtAM = false;            // the after-match result panel
  bool AtStatusReport = false;  // the condition report
  bool AtNickName = false;      // the nickname entry; raised as it comes in
  bool AtLoan1 = false;         // the first career letter, page one
  bool AtLoan = false;          // page two

  // --- Focus flags ------------------------------------------------------------------------------
  bool OnMyCareerIndex = false, OnExhibitionIndex = false, OnMMTrainingIndex = false,
       OnTournomentIndex = false, OnExtrasIndex = false, OnSettingsIndex = false,
       OnAchievementsIndex = false;
  bool OnUpcomingFightIndex = false, OnMCTraningIndex = false, OnFightOffersIndex = false,
       OnMyRankIndex = false, OnContractIndex = false, OnMCStoreIndex = false;
  bool OnFOIIndex = false, OnFOIIIndex = false, OnFOIIIIndex = false, OnFOIVIndex = false;
  bool OnMoreGamesIndex = false, OnCommunityIndex = false, OnExStoreIndex = false,
       OnSupportIndex = false;
  bool OnTorontoIndex = false, OnVancouverIndex = false, OnCalgaryIndex = false,
       OnMontrealIndex = false;
  bool OnGraphicsIndex = false, OnGameplayIndex = false, OnControlsIndex = false;
  bool OnCreditIndex = false, OnAvatarIndex = false, OnDLCIndex = false;
  bool OnTCSlot1 = false, OnTCSlot2 = false, OnTCSlot3 = false, OnTCSlot4 = false,
       OnTCSlot5 = false, OnTCSlot6 = false, OnTCSlot7 = false, OnTCSlot8 = false,
       OnTCSlot9 = false, OnTCSlot10 = false, OnTCSlot11 = false, OnTCSlot12 = false;
  bool OnStoreSlot1 = false, OnStoreSlot2 = false, OnStoreSlot3 = false;
  bool OnLow = false, OnMedium = false, OnHigh = false;
  bool OnEasy = false, OnNormal = false, OnHard = false;
  bool OnSelectB = false, OnBackB = false, OnReverseB = false, OnPauseB = false, OnRTD = false;
  bool OnQYes = false, OnQNo = false, OnAccept = false, OnCancel = false, OnOk = false;

  // --- Key latches, touch latches and the swipe --------------------------------------------
  bool CanSelect = true;
  bool CanBack = true;
  bool SelectButtonTouched = false, BackButtonTouched = false, AcceptButtonTouched = false,
       CancelButtonTouched = false, Swiping = false, AfterMatchButtonTouched = false,
       ConfirmNameButtonTouched = false, TextBoxButtonTouched = false, AtLoanButtonTouched = false,
       AtLoanButtonTouched1 = false, ST1ButtonTouched = false, ST2ButtonTouched = false,
       ST3ButtonTouched = false;
  float startTime = 0, endTime = 0;
  Vec3 startPos, endPos;
  float swipeDistance = 0, swipeTime = 0;         // written by the swipe, never read
  std::shared_ptr<TouchScreenKeyboard> keyboard;  // the nickname entry's open keyboard
  bool CanType = false;                           // the nickname text box takes typed keys

  // --- Exhibition -------------------------------------------------------------------------------
  std::string ExPlayer = "iRobo";
  std::string ExCPU = "Pelog";
  std::string ExCity = "TorontoStage";

  // --- Career -----------------------------------------------------------------------------------
  Ref<FightOfferSync> FOISync, FOIISync, FOIIISync, FOIVSync, UpSync;
  std::string LastFo;  // the open accept question: "I".."IV", "Payee", "PayEntryFee"
  bool YesNoQ = false;
  int MembershipCost = 0;
  int XPReceived = 0;
  int PayReceived = 0;
  bool NotificationIAPEarn = false;

  // --- Links ------------------------------------------------------------------------------------
  std::string MoreGamesURL = WebLinks::Page("/more-games");
  std::string SupportURL = WebLinks::Page("/support");
  std::string ComunityURL = WebLinks::Page("/community");

  // --- Shared steps ---------------------------------------------------------------------------
  UserPref* Record() const;
  // Contract name, progress label and bar.
  void DrawContract();
  // The schedule the desk opens on, from the training completed.
  void ChooseSchedule();
  // The desk's column back at the top, the schedule chosen and drawn, the desk shown.
  void OpenDesk();
  // The first-block screen flags, cleared together.
  void ClearScreens();
  // Nothing may answer a select while a change of scene is on its way.
  bool SceneChangeUnderWay() const;
  // The run's first cloud read has answered, or none will come.
  bool CloudReadSettled() const;
  // A cloud copy read into the record since the menu drew it replaces what every screen shows:
  // the header, the contract, the offer cards, the desk are drawn again from the record, a name
  // entry still open gives way to the name the copy brought, and a copy without a name brings the
  // entry back at once.
  void RedrawAfterCloudRead();
  // Every screen's holder hidden: the name entry holds the screen alone.
  void HideScreens();

  // Navigation: the horizontal moves (+1 right, -1 left) and the vertical ones (+1 up, -1 down).
  void MoveSideways(int dir);
  void MoveUpDown(int dir);
  void StepOffers(int dir);
  void StepRing(bool player, int dir);
  void StepDeskTabs(int dir);
  void StepDesk(int dir);
  void StepQuestionChoice(int dir);

  void Badges();
  void Locks();
  void ClampTargets();
  void ExhibitionLineLoops();

  // Key input of the physics step.
  void KeyInput();
  // Frame input: touches with their two ray casts, then the swipe on the first touch.
  const Collider* HitAt(const Touch& t) const;
  void TouchPress(const Collider* hit);
  void TouchRelease(const Collider* hit);
  void Swipe();
  void AcceptTouched();
  void CancelTouched();

  // The three kinds of the question panel: each raises `AtQuestion` as its in-clip starts, so no
  // press can answer a panel before it shows.
  void OpenYesNo(const std::string& text, int cost);
  void OpenAcceptCancel(const std::string& tag);
  void OpenNotice(const std::string& text);

  // Select and back.
  void SelectSettings();
  void SelectGraphics();
  void SelectGamePlay();
  void SelectControls();
  void ApplyGraphics(const char* key);
  void ApplyDifficulty(const char* key);
  void FocusTouchRow(int row);
  void ExhibitionCity();
  void OfferQuestion();
  void OfferTaken();
  void UpcomingFight();

  // Nickname entry.
  void NickNameFrame();
  void TypedName();
  // The name check on the entry's text: refusals play their feedback; a good name is confirmed.
  // True when it was confirmed.
  bool CheckName();
  // The cloud copy brought a name: the main menu comes back without asking for one.
  void ResumeWithCloudName();
  // A first start: the menu waits behind the nickname entry, which holds the screen alone.
  void HoldForNickName();

  // --- Exhibition, store and desk ----------------------------------------------------------
  // The robot shown on the player's (true) or the opponent's side, as a ring position; -1 none.
  int ExShownRobot(bool player) const;
  // The level the desk shows (0 basic, 1 advanced, 2 pro), made the record's only schedule flag.
  int DeskLevel();
  // The level whose membership question is open, -1 when none is: a yes answers only that one.
  int membershipAsked_ = -1;
  // Career.
  // The career view opened with the upcoming fight focused (the contract notice, the after-match
  // panel and the first letter all close into it).
  void OpenCareerView();
  // The career view slid in from the left in place of the main menu, its title set and the
  // upcoming fight's synchronising shown if it changed; `showView` false leaves the view hidden
  // (the after-match panel covers it).
  void SlideInCareer(bool showView = true);
  // The match card of the upcoming fight.
  void OpenVS();
  // The repair question is the one on the panel: a later question, or a notice that took the
  // panel over, means it is not, whatever `AtStatusReport` still says.
  bool RepairAsked() const;
  // The repair question is gone: the report with it.
  void CloseReport();
  std::string repairQuestion_;  // the text the repair question was asked with

  bool idle_ = false;  // no player record: the menu does nothing
  // The record's count of cloud copies applied when the menu last drew its figures.
  uint64_t readsDrawn_ = 0;
  // The menu holds its screens back for a name: from the prompt until a name is kept.
  bool nameHeld_ = false;
  // A wait that ends in a change of scene is running (the match start, the desk's booking): like
  // a load under way, it turns every further select away.
  bool sceneWaitPending_ = false;
};

}  // namespace krl
