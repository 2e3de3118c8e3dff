#include "scenes/MainMenuScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/CamTargetTexture.h"
#include "core/CameraAspectRatio.h"
#include "core/Kuwuhara.h"
#include "core/LoadingManager.h"
#include "core/OrthoCam.h"
#include "core/RobotNames.h"
#include "core/SimpleChromaticAberration.h"
#include "frontend/ControlsMenu.h"
#include "frontend/FightOfferSync.h"
#include "frontend/IAPCenter.h"
#include "frontend/MainMenu.h"
#include "frontend/NickNameInput.h"
#include "frontend/SyncCal.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/KeyFocusable.h"
#include "platform/input/Screen.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/PostEffects.h"
#include "platform/media/RenderTexture.h"
#include "platform/media/Shader.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"
#include "scenes/SceneLook.h"
#include "scenes/SceneWords.h"
#include "scenes/glue/ContractGoalText.h"
#include "scenes/glue/FocusTint.h"
#include "scenes/glue/MakeRoom.h"
#include "scenes/glue/MenuFirstPicture.h"

namespace krl::scenes {

namespace {

using P = CurveProperty;

const std::vector<ClipDef>& LoadingScreenClipTable() {
  static const std::vector<ClipDef> kClips = {
      {"LoadingIn",
       0.5f,
       WrapMode::Once,
       {{0.5f, "StartLoading"}},  // the panel covers the view from here
       {{"LoadingPanel", P::Active, {{0, 1}}},
        {"LoadingPanel", P::LocalScaleY, {{0, 0}, {0.5f, 1}}}}},
      {"LoadingOut",
       0.5f,
       WrapMode::Once,
       {},
       {{"LoadingPanel", P::Active, {{0, 1}, {0.5f, 0}}},
        {"LoadingPanel", P::LocalScaleY, {{0, 1}, {0.5f, 0}}}}},
  };
  return kClips;
}

}  // namespace

const ClipLibrary& LoadingScreenClips() {
  ClipLibrary& lib = ClipLibrary::Get("LoadingScreen");
  if (!lib.Has("LoadingIn")) {
    auto states = lib.AddController("LoadingScreen");
    for (const ClipDef& c : LoadingScreenClipTable())
      states->AddState(c.name, lib.Add(MakeClip(c)));
  }
  return lib;
}

Obj LoadingScreen() {
  auto music = AudioClip::Create("LoadingMusic", 12.0f);
  return std::move(
      // Far below every scene, so that its camera sees only its own panel and tip.
      Obj("LoadingScreen")
          .At({0.0f, -200.0f, 0.0f})
          .With(Comp<Animator>().Do([](Animator& a) {
            a.SetController(LoadingScreenClips().FindController("LoadingScreen"));
            // The pause menu starts a load while time stands still.
            a.updateMode = AnimatorUpdateMode::RealTime;
          }))
          .Holds({
              std::move(
                  Obj("LoadingCamera")
                      .At({0, 0, -10})
                      .Inactive()
                      .With(
                          Comp<Camera>()
                              .Set(&Camera::orthographic, true)
                              .Set(&Camera::depth,
                                   20.0f),  // over every scene camera and the logo's
                          Comp<CameraAspectRatio>(),
                          // A painterly blur over whatever the screen showed when the load began.
                          Comp<Kuwuhara>().Set(&ShaderEffect::shader, Shader::Find("KRL/Kuwuhara")),
                          // Plays while the loading camera is up: from the covered view to the
                          // close.
                          Comp<AudioSource>(music)
                              .Set(&AudioSource::loop, true)
                              .Set(&AudioSource::playOnAwake, true))),
              // The panel covers the view while a scene loads; the tip stands in front of it.
              std::move(
                  Obj("LoadingPanel")
                      .With(look::QuadVisual({24.0f, 12.0f, 1.0f}, look::kOverlay, look::kBack),
                            look::Caption("LOADING", look::kTextBig, look::kTextGold))
                      .Inactive()),
              std::move(Obj("TipText")
                            .At({0, -2, -0.1f})
                            .With(look::Caption({}, look::kTextSmall, look::kTextDim))),
          })
          .ThenWith(Comp<LoadingManager>()
                        .Ref("ThisCam", "./LoadingCamera")
                        .Ref("TipText", "./TipText")
                        .Ref("LoadingMusic", "./LoadingCamera")));
}

void BuildLoadingScreen(World& w) { BuildDefinition(w, {LoadingScreen()}); }

namespace {

// Where every reference of the menu points, by its field name. The menu's screens are root
// objects named after the holder fields; a tile's focus effect is the clip player on the tile.
struct MenuRef {
  const char* field;
  const char* path;
};
constexpr MenuRef kMenuRefs[] = {
    {"MyCareerIndex", "MenuRows/MainMenuHolder/MyCareerIndex"},
    {"ExhibitionIndex", "MenuRows/MainMenuHolder/ExhibitionIndex"},
    {"MMTrainingIndex", "MenuRows/MainMenuHolder/MMTrainingIndex"},
    {"TournomentIndex", "MenuRows/MainMenuHolder/TournomentIndex"},
    {"ExtrasIndex", "MenuRows/MainMenuHolder/ExtrasIndex"},
    {"SettingsIndex", "MenuRows/MainMenuHolder/SettingsIndex"},
    {"AchievementsIndex", "MenuRows/MainMenuHolder/AchievementsIndex"},
    {"EffectMyCareerIndex", "MenuRows/MainMenuHolder/MyCareerIndex"},
    {"EffectExhibitionIndex", "MenuRows/MainMenuHolder/ExhibitionIndex"},
    {"EffectMMTrainingIndex", "MenuRows/MainMenuHolder/MMTrainingIndex"},
    {"EffectTournomentIndex", "MenuRows/MainMenuHolder/TournomentIndex"},
    {"EffectExtrasIndex", "MenuRows/MainMenuHolder/ExtrasIndex"},
    {"EffectSettingsIndex", "MenuRows/MainMenuHolder/SettingsIndex"},
    {"EffectAchievementsIndex", "MenuRows/MainMenuHolder/AchievementsIndex"},
    {"UpcomingFightIndex", "MenuRows/MyCareer/UpcomingFightIndex"},
    {"MCTraningIndex", "MenuRows/MyCareer/MCTraningIndex"},
    {"FightOffersIndex", "MenuRows/MyCareer/FightOffersIndex"},
    {"MyRankIndex", "MenuRows/MyCareer/MyRankIndex"},
    {"ContractIndex", "MenuRows/MyCareer/ContractIndex"},
    {"MCStoreIndex", "MenuRows/MyCareer/MCStoreIndex"},
    {"EffectUpcomingFightIndex", "MenuRows/MyCareer/UpcomingFightIndex"},
    {"EffectMCTraningIndex", "MenuRows/MyCareer/MCTraningIndex"},
    {"EffectFightOffersIndex", "MenuRows/MyCareer/FightOffersIndex"},
    {"EffectMyRankIndex", "MenuRows/MyCareer/MyRankIndex"},
    {"EffectContractIndex", "MenuRows/MyCareer/ContractIndex"},
    {"EffectMCStoreIndex", "MenuRows/MyCareer/MCStoreIndex"},
    {"FOIIndex", "MenuRows/FightOffers/FOIIndex"},
    {"FOIIIndex", "MenuRows/FightOffers/FOIIIndex"},
    {"FOIIIIndex", "MenuRows/FightOffers/FOIIIIndex"},
    {"FOIVIndex", "MenuRows/FightOffers/FOIVIndex"},
    {"EffectFOIIndex", "MenuRows/FightOffers/FOIIndex"},
    {"EffectFOIIIndex", "MenuRows/FightOffers/FOIIIndex"},
    {"EffectFOIIIIndex", "MenuRows/FightOffers/FOIIIIndex"},
    {"EffectFOIVIndex", "MenuRows/FightOffers/FOIVIndex"},
    {"MoreGamesIndex", "MenuRows/Extras/MoreGamesIndex"},
    {"CommunityIndex", "MenuRows/Extras/CommunityIndex"},
    {"ExStoreIndex", "MenuRows/Extras/ExStoreIndex"},
    {"SupportIndex", "MenuRows/Extras/SupportIndex"},
    {"EffectMoreGamesIndex", "MenuRows/Extras/MoreGamesIndex"},
    {"EffectCommunityIndex", "MenuRows/Extras/CommunityIndex"},
    {"EffectExStoreIndex", "MenuRows/Extras/ExStoreIndex"},
    {"EffectSupportIndex", "MenuRows/Extras/SupportIndex"},
    {"TorontoIndex", "MenuRows/CityIndex/TorontoIndex"},
    {"VancouverIndex", "MenuRows/CityIndex/VancouverIndex"},
    {"CalgaryIndex", "MenuRows/CityIndex/CalgaryIndex"},
    {"MontrealIndex", "MenuRows/CityIndex/MontrealIndex"},
    {"EffectTorontoIndex", "MenuRows/CityIndex/TorontoIndex"},
    {"EffectVancouverIndex", "MenuRows/CityIndex/VancouverIndex"},
    {"EffectCalgaryIndex", "MenuRows/CityIndex/CalgaryIndex"},
    {"EffectMontrealIndex", "MenuRows/CityIndex/MontrealIndex"},
    {"GraphicsIndex", "MenuRows/SettingsMenu/GraphicsIndex"},
    {"GameplayIndex", "MenuRows/SettingsMenu/GameplayIndex"},
    {"ControlsIndex", "MenuRows/SettingsMenu/ControlsIndex"},
    {"EffectGraphicsIndex", "MenuRows/SettingsMenu/GraphicsIndex"},
    {"EffectGameplayIndex", "MenuRows/SettingsMenu/GameplayIndex"},
    {"EffectControlsIndex", "MenuRows/SettingsMenu/ControlsIndex"},
    {"CreditIndex", "MenuRows/ShopMenuHolder/CreditIndex"},
    {"AvatarIndex", "MenuRows/ShopMenuHolder/AvatarIndex"},
    {"DLCIndex", "MenuRows/ShopMenuHolder/DLCIndex"},
    {"EffectCreditIndex", "MenuRows/ShopMenuHolder/CreditIndex"},
    {"EffectAvatarIndex", "MenuRows/ShopMenuHolder/AvatarIndex"},
    {"EffectDLCIndex", "MenuRows/ShopMenuHolder/DLCIndex"},
    {"TCSlot1", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot1"},
    {"TCSlot2", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot2"},
    {"TCSlot3", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot3"},
    {"TCSlot4", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot4"},
    {"TCSlot5", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot5"},
    {"TCSlot6", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot6"},
    {"TCSlot7", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot7"},
    {"TCSlot8", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot8"},
    {"TCSlot9", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot9"},
    {"TCSlot10", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot10"},
    {"TCSlot11", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot11"},
    {"TCSlot12", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot12"},
    {"StoreSlot1", "StoreHolder/StoreSlot1"},
    {"StoreSlot2", "StoreHolder/StoreSlot2"},
    {"StoreSlot3", "StoreHolder/StoreSlot3"},
    {"LowIndex", "GraphicsMenu/LowIndex"},
    {"MediumIndex", "GraphicsMenu/MediumIndex"},
    {"HighIndex", "GraphicsMenu/HighIndex"},
    {"GraphicsBlueBG", "GraphicsMenu/GraphicsBlueBG"},
    {"EasyIndex", "GamePlayMenu/EasyIndex"},
    {"NormalIndex", "GamePlayMenu/NormalIndex"},
    {"HardIndex", "GamePlayMenu/HardIndex"},
    {"GameplayBlueBG", "GamePlayMenu/GameplayBlueBG"},
    {"SelectBIndex", "ControlsMenu/SelectBIndex"},
    {"BackBIndex", "ControlsMenu/BackBIndex"},
    {"ReverseBIndex", "ControlsMenu/ReverseBIndex"},
    {"PauseBIndex", "ControlsMenu/PauseBIndex"},
    {"RTDIndex", "ControlsMenu/RTDIndex"},
    {"ControlsBlueBG", "ControlsMenu/ControlsBlueBG"},
    {"ControlsBlueBGAnim", "ControlsMenu/ControlsBlueBG"},
    {"BlueBGYes", "MembershipQuestion/QuestionBody/BlueBGYes"},
    {"BlueBGNo", "MembershipQuestion/QuestionBody/BlueBGNo"},
    {"BlueBGAccept", "MembershipQuestion/QuestionBody/BlueBGAccept"},
    {"BlueBGCancel", "MembershipQuestion/QuestionBody/BlueBGCancel"},
    {"MainMenuHolder", "MenuRows/MainMenuHolder"},
    {"MyCareer", "MenuRows/MyCareer"},
    {"FightOffers", "MenuRows/FightOffers"},
    {"Extras", "MenuRows/Extras"},
    {"CityIndex", "MenuRows/CityIndex"},
    {"TrainingCeneterHolder", "TrainingCeneterHolder"},
    {"TCSilder", "TrainingCeneterHolder/TrainingPannel/TCSilder"},
    {"StoreHolder", "StoreHolder"},
    {"SettingsMenu", "MenuRows/SettingsMenu"},
    {"GraphicsMenu", "GraphicsMenu"},
    {"GamePlayMenu", "GamePlayMenu"},
    {"ControlsMenu", "ControlsMenu"},
    {"VSIndex", "VSIndex"},
    {"ShopMenuHolder", "MenuRows/ShopMenuHolder"},
    {"VSPannel", "VSPannel"},
    {"VSFIndex", "VSFIndex"},
    {"StatusReport", "StatusReport"},
    {"MeunHeader", "MeunHeader"},
    {"InputButtons", "InputButtons"},
    {"LeftBound", "Bounds/LeftBound"},
    {"MainMenuRightBound", "Bounds/MainMenuRightBound"},
    {"MyCareerRightBound", "Bounds/MyCareerRightBound"},
    {"ExtraRightBound", "Bounds/ExtraRightBound"},
    {"FightOffersRightBound", "Bounds/FightOffersRightBound"},
    {"TipText", "ControlsMenu/TipText"},
    {"Cam", "MenuCam"},
    {"SelectButton", "InputButtons/SelectButton"},
    {"BackButton", "InputButtons/BackButton"},
    {"AcceptButton", "MembershipQuestion/QuestionBody/AcceptButton"},
    {"CancelButton", "MembershipQuestion/QuestionBody/CancelButton"},
    {"SwipeBox", "SwipeBox"},
    {"AfterMatchButton", "AfterMatchPannel/AMBody/AfterMatchButton"},
    {"ConfirmNameButton", "NickNameEntry/NickNameBody/ConfirmNameButton"},
    {"TextBoxButton", "NickNameEntry/NickNameBody/TextBoxButton"},
    {"AtLoanButton", "AtLoanPannel/LoanBody/AtLoanButton"},
    {"AtLoanButton1", "AtLoanPannel1/Loan1Body/AtLoanButton1"},
    {"ST1Button", "ST1Button"},
    {"ST2Button", "ST2Button"},
    {"ST3Button", "ST3Button"},
    {"SkipCButton", "ContractNotification/CNBody/SkipCButton"},
    {"SelectButtonShadow", "InputButtons/SelectButtonShadow"},
    {"BackButtonShadow", "InputButtons/BackButtonShadow"},
    {"MenuTitle", "MeunHeader/MenuTitle"},
    {"SelectButtonText", "InputButtons/SelectButtonText"},
    {"UserName", "MeunHeader/UserName"},
    {"LvLNum", "MeunHeader/LvLNum"},
    {"UserWealth", "MeunHeader/UserWealth"},
    {"IndexFx", "MenuSounds/IndexFx"},
    {"IndexFx1", "MenuSounds/IndexFx1"},
    {"SelectFx", "MenuSounds/SelectFx"},
    {"BackFx", "MenuSounds/BackFx"},
    {"BlockFx", "MenuSounds/BlockFx"},
    {"PicL", "PicL"},
    {"PicR", "PicR"},
    {"LineL", "LineL"},
    {"LineR", "LineR"},
    {"ExhibitionMenu", "ExhibitionMenu"},
    {"ExPlayerName", "ExhibitionMenu/ExPlayerName"},
    {"ExCPUName", "ExhibitionMenu/ExCPUName"},
    {"ExCityPlayerName", "MenuRows/CityIndex/ExCityPlayerName"},
    {"ExCityCPUName", "MenuRows/CityIndex/ExCityCPUName"},
    {"CityNameVSF", "VSFIndex/CityNameVSF"},
    {"PlayerVSF", "VSFIndex/PlayerVSF"},
    {"CPUVSF", "VSFIndex/CPUVSF"},
    {"ExLockIcon", "MenuRows/MainMenuHolder/ExhibitionIndex/ExLockIcon"},
    {"ExPlayerLockIcon", "ExhibitionMenu/ExPlayerLockIcon"},
    {"ExCPULockIcon", "ExhibitionMenu/ExCPULockIcon"},
    {"ExVanLockIcon", "MenuRows/CityIndex/VancouverIndex/ExVanLockIcon"},
    {"ExMontLockIcon", "MenuRows/CityIndex/MontrealIndex/ExMontLockIcon"},
    {"ExCalLockIcon", "MenuRows/CityIndex/CalgaryIndex/ExCalLockIcon"},
    {"ContractName", "MenuRows/MyCareer/ContractIndex/ContractName"},
    {"ContractGoal", "MenuRows/MyCareer/ContractIndex/ContractGoal"},
    {"ContractBar", "MenuRows/MyCareer/ContractIndex/ContractBar"},
    {"ContractBarFill", "MenuRows/MyCareer/ContractIndex/ContractBarFill"},
    {"ContractNotification", "ContractNotification"},
    {"CNContractName", "ContractNotification/CNBody/CNContractName"},
    {"UCFCityText", "VSPannel/UCFCityText"},
    {"AfterMatchPannel", "AfterMatchPannel"},
    {"XP", "AfterMatchPannel/AMBody/XP"},
    {"Money", "AfterMatchPannel/AMBody/Money"},
    {"Message", "AfterMatchPannel/AMBody/Message"},
    {"Damage", "AfterMatchPannel/AMBody/Damage"},
    {"SRDamageText", "StatusReport/SRDamageText"},
    {"StatusHealth", "StatusReport/StatusHealth"},
    {"StatusSTA", "StatusReport/StatusSTA"},
    {"AtLoanPannel", "AtLoanPannel"},
    {"AtLoanPannel1", "AtLoanPannel1"},
    {"LoanText", "AtLoanPannel1/Loan1Body/LoanText"},
    {"FightOfferNotification", "MenuRows/MyCareer/FightOffersIndex/FightOfferNotification"},
    {"TCNotification", "MenuRows/MyCareer/MCTraningIndex/TCNotification"},
    {"TrainingPannel", "TrainingCeneterHolder/TrainingPannel"},
    {"StartTrainingButton", "TrainingCeneterHolder/TrainingPannel/StartTrainingButton"},
    {"MembershipPannel", "TrainingCeneterHolder/MembershipPannel"},
    {"PurchaseButton", "TrainingCeneterHolder/MembershipPannel/PurchaseButton"},
    {"WeekCounter", "TrainingCeneterHolder/TrainingPannel/WeekCounter"},
    {"TrainingTitle", "TrainingCeneterHolder/TrainingPannel/TrainingTitle"},
    {"MembershipLevelText", "TrainingCeneterHolder/MembershipLevelText"},
    {"TCPriceText", "TrainingCeneterHolder/TCPriceText"},
    {"TCWeeklyPayText", "TrainingCeneterHolder/TCWeeklyPayText"},
    {"PMText", "TrainingCeneterHolder/MembershipPannel/PMText"},
    {"PMButtonText", "TrainingCeneterHolder/MembershipPannel/PMButtonText"},
    {"TCSlot1Text", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot1/TCSlot1Text"},
    {"TCSlot2Text", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot2/TCSlot2Text"},
    {"TCSlot3Text", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot3/TCSlot3Text"},
    {"TCSlot4Text", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot4/TCSlot4Text"},
    {"TCSlot5Text", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot5/TCSlot5Text"},
    {"TCSlot6Text", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot6/TCSlot6Text"},
    {"TCSlot7Text", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot7/TCSlot7Text"},
    {"TCSlot8Text", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot8/TCSlot8Text"},
    {"TCSlot9Text", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot9/TCSlot9Text"},
    {"TCSlot10Text", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot10/TCSlot10Text"},
    {"TCSlot11Text", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot11/TCSlot11Text"},
    {"TCSlot12Text", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot12/TCSlot12Text"},
    {"TCSlot1Done", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot1/TCSlot1Done"},
    {"TCSlot2Done", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot2/TCSlot2Done"},
    {"TCSlot3Done", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot3/TCSlot3Done"},
    {"TCSlot4Done", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot4/TCSlot4Done"},
    {"TCSlot5Done", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot5/TCSlot5Done"},
    {"TCSlot6Done", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot6/TCSlot6Done"},
    {"TCSlot7Done", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot7/TCSlot7Done"},
    {"TCSlot8Done", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot8/TCSlot8Done"},
    {"TCSlot9Done", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot9/TCSlot9Done"},
    {"TCSlot10Done", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot10/TCSlot10Done"},
    {"TCSlot11Done", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot11/TCSlot11Done"},
    {"TCSlot12Done", "TrainingCeneterHolder/TrainingPannel/TCSilder/TCSlot12/TCSlot12Done"},
    {"TCMenu", "TrainingCeneterHolder"},
    {"TCMMLock", "MenuRows/MainMenuHolder/MMTrainingIndex/TCMMLock"},
    {"SwipeTutorial1", "TrainingCeneterHolder/SwipeTutorial1"},
    {"SwipeTutorial2", "TrainingCeneterHolder/SwipeTutorial2"},
    {"MembershipQuestion", "MembershipQuestion"},
    {"MembershipQuestionText", "MembershipQuestion/QuestionBody/MembershipQuestionText"},
    {"FOQuestionText", "MembershipQuestion/QuestionBody/FOQuestionText"},
    {"NotificationText", "MembershipQuestion/QuestionBody/NotificationText"},
    {"PayMoney", "MeunHeader/PayMoney"},
    {"PayMoneyText", "MeunHeader/PayMoney/PayMoneyText"},
    {"EarnMoney", "MeunHeader/EarnMoney"},
    {"EarnMoneyText", "MeunHeader/EarnMoney/EarnMoneyText"},
    {"NickNameAnim", "NickNameEntry"},
    {"NickNameTextAnim", "NickNameEntry/NickNameBody/NickNameText"},
    {"NickNameText", "NickNameEntry/NickNameBody/NickNameText"},
    {"EGText", "NickNameEntry/NickNameBody/EGText"},
    {"SwipeTutorialAnim", "SwipeTutorialAnim"},
    {"CM", "ControlsMenu"},
    {"CenterIAP", "IAPCenter"},
};

// --- Geometry --------------------------------------------------------------------------------
// The HUD (the header, the panels and every touch button) lies on a plane 10 units in front of
// its camera, whose view is 10 units high there: on the 1920 x 1080 screen one unit is 108
// pixels, and the point kHud is the screen's centre. It stands high above the menu's 3D view, so
// that no other camera of the scene sees its buttons. The swipe area lies behind the buttons
// (1 unit further), so that a touch on a button reaches the button first.
constexpr Vec3 kHud{0.0f, 100.0f, 0.0f};
constexpr float kHudCameraDistance = 10.0f;
constexpr float kHudFieldOfView = 53.130102f;  // 2 atan(1/2): 10 units high at 10 units
// The rows slide along x in steps of 0.603 from the left bound to their right bounds; every row
// holder starts at the left bound, and so does every slide target.
constexpr Vec3 kLeftBound{0.0f, 0.25f, 0.5f};
constexpr float kRowPitch = 0.603f;
constexpr float kOfferPitch = 1.0f;
// A row may slide only as far as keeps its first tile on the screen: two tile steps, or one card
// step of the offers. Every row fits the screen whole, so the focus never leaves it either. The
// bounds stand at the left bound's height and depth, since a clamp takes a bound's whole position.
constexpr float kMainMenuRight = -1.206f;
constexpr float kCareerRight = -1.206f;
constexpr float kExtraRight = -1.206f;
constexpr float kOffersRight = -1.0f;
// The desk's column: twelve slots 0.25 apart downward; sliding it up by 0.25 shows the next.
constexpr float kDeskPitch = 0.25f;
// The menu's 3D view: its camera, and the point of the view the desk is centred on.
constexpr Vec3 kMenuCamera{0.0f, 0.4f, -10.0f};
constexpr float kMenuFieldOfView = 34.0f;
constexpr Vec3 kDeskView{0.0f, 0.4f, 0.0f};
// Where a point of the 3D view (on the plane 10 units before its camera, where the pickers
// stand) shows on the HUD's plane: both cameras see the same screen, the HUD 10 units high.
float ViewToHudScale() {
  return 5.0f / (-kMenuCamera.z * std::tan(kMenuFieldOfView * 0.5f * 3.14159265f / 180.0f));
}
Vec3 ViewToHud(Vec3 p) {
  return {(p.x - kMenuCamera.x) * ViewToHudScale(), (p.y - kMenuCamera.y) * ViewToHudScale(), 0};
}
Vec3 ViewSizeToHud(Vec3 size) { return {size.x * ViewToHudScale(), size.y * ViewToHudScale(), 0}; }

constexpr Vec3 kButton{1.6f, 0.8f, 0.1f};
// The select button carries the longest labels ("Purchase Membership").
constexpr Vec3 kSelectButton{3.4f, 0.8f, 0.1f};
constexpr Vec3 kSelectAt{6.5f, -4.0f, 0.0f};
// The question panel: wide enough for the longest question on one line of the medium size.
constexpr Vec3 kQuestionPanel{15.4f, 6.0f, 1.0f};
// The condition report and the repair question side by side across the 16:9 screen (17.8 units
// wide): the report on the left, the question narrowed to hold its longest line, the repair
// question; the two meet, so that nothing of the career view shows between them.
constexpr float kReportWidth = 5.6f;
constexpr float kReportX = -5.8f;
constexpr float kQuestionBesideWidth = 11.6f;
constexpr float kQuestionBesideX = 2.8f;
// The report's bars: 4 units long at full health, whose x scale is 1.25.
constexpr float kFullCondition = 1.25f;
// The contract notice, clear of the header (its lower edge at 4) and of the on-screen buttons
// (their upper edge at -3.6).
constexpr Vec3 kContractNotice{11.0f, 6.8f, 1.0f};
constexpr float kContractNoticeY = 0.2f;
constexpr float kReportBar = 4.0f;

// The colours of the robots a card can show, in the cards' order, read from the robots' own.
consteval std::array<Color, std::size(kCardPictures)> CardColors() {
  std::array<Color, std::size(kCardPictures)> colors{};
  for (size_t i = 0; i < colors.size(); ++i)
    colors[i] = RobotNames::OfName(kCardPictures[i].name).color;
  return colors;
}
constexpr auto kCardColors = CardColors();

// --- Clips -----------------------------------------------------------------------------------
// A panel's body (and the buttons on it) is switched on as its in-clip starts and off as its
// out-clip ends: nothing on a panel can be touched while the panel is away.
std::vector<ClipDef> PanelClips(const std::string& body,
                                std::vector<std::pair<std::string, std::string>> inOut,
                                float length = 0.5f) {
  std::vector<ClipDef> clips;
  for (auto& [in, out] : inOut) {
    clips.push_back({in, length, WrapMode::Once, {}, {{body, P::Active, {{0, 1}}}}});
    clips.push_back({out, length, WrapMode::Once, {}, {{body, P::Active, {{0, 1}, {length, 0}}}}});
  }
  return clips;
}

// A panel's look: drawn from one of its in-clips, and gone the moment one of its out-clips
// starts, so that it visibly leaves and is never drawn over the screen that comes up behind it
// as it goes (its body, and the buttons on it, stay until that clip ends, as above).
Comp<LookSwitch> PanelLook(const std::vector<std::pair<std::string, std::string>>& inOut) {
  std::vector<std::string> in, out;
  for (const auto& [i, o] : inOut) {
    in.push_back(i);
    out.push_back(o);
  }
  return look::ShownBetween(std::move(in), std::move(out));
}

std::vector<ClipDef> FocusEffect() { return {{"RedEffectIn", 0.25f}, {"RedEffectOut", 0.25f}}; }

// The words a choice of the question panel shows, one at a time: its clips choose which.
struct ChoiceWord {
  const char* button;
  const char* word;  // the object
  const char* text;
};
constexpr ChoiceWord kChoiceWords[] = {{"AcceptButton", "YesWord", "YES"},
                                       {"AcceptButton", "AcceptWord", "ACCEPT"},
                                       {"CancelButton", "NoWord", "NO"},
                                       {"CancelButton", "CancelWord", "CANCEL"},
                                       {"CancelButton", "OkWord", "OK"}};

// The one question panel's three kinds: each in-clip shows its own text and the words of its
// own buttons, and hides the other kinds' texts and highlights (a notice has only its OK, on the
// lower button). The body comes and goes as with every panel.
struct QuestionKind {
  const char* in;
  const char* out;
  const char* text;
  std::vector<const char*> words;       // the button words of this kind
  std::vector<const char*> highlights;  // the other kinds' highlights, off
  bool accept;                          // the upper button shown
};
const std::vector<QuestionKind>& QuestionKinds() {
  static const std::vector<QuestionKind> kKinds = {
      {"QuestionPannelIn",
       "QuestionPannelOut",
       "MembershipQuestionText",
       {"YesWord", "NoWord"},
       {"BlueBGAccept", "BlueBGCancel"},
       true},
      {"FOPannelIn",
       "FOPannelOut",
       "FOQuestionText",
       {"AcceptWord", "CancelWord"},
       {"BlueBGYes", "BlueBGNo"},
       true},
      {"NotificationPannelIn",
       "NotificationPannelOut",
       "NotificationText",
       {"OkWord"},
       {"BlueBGYes", "BlueBGNo", "BlueBGAccept", "BlueBGCancel"},
       false},
  };
  return kKinds;
}
std::vector<std::pair<std::string, std::string>> QuestionInOut() {
  std::vector<std::pair<std::string, std::string>> inOut;
  for (const QuestionKind& k : QuestionKinds()) inOut.emplace_back(k.in, k.out);
  return inOut;
}
std::vector<ClipDef> QuestionClips() {
  const char* texts[] = {"MembershipQuestionText", "FOQuestionText", "NotificationText"};
  constexpr float kLength = 0.5f;
  std::vector<ClipDef> clips;
  for (const QuestionKind& k : QuestionKinds()) {
    ClipDef in{k.in, kLength, WrapMode::Once, {}, {{"QuestionBody", P::Active, {{0, 1}}}}};
    auto set = [&in](std::string path, bool on) {
      in.curves.push_back({"QuestionBody/" + path, P::Active, {{0, on ? 1.0f : 0.0f}}});
    };
    for (const char* t : texts) set(t, std::string_view(t) == k.text);
    for (const ChoiceWord& w : kChoiceWords)
      set(std::string(w.button) + "/" + w.word,
          std::find(k.words.begin(), k.words.end(), std::string_view(w.word)) != k.words.end());
    for (const char* h : k.highlights) set(h, false);
    set("AcceptButton", k.accept);
    set("OkFace", !k.accept);  // a notice: its OK alone, the main choice
    clips.push_back(std::move(in));
    clips.push_back({k.out,
                     kLength,
                     WrapMode::Once,
                     {},
                     {{"QuestionBody", P::Active, {{0, 1}, {kLength, 0}}}}});
  }
  return clips;
}

// --- Building blocks -------------------------------------------------------------------------

// --- Looks ----------------------------------------------------------------------------------
// The captions of the rows' tiles and of the pickers' rows.
struct TileCaption {
  const char* tile;
  const char* caption;
};
constexpr TileCaption kCaptions[] = {
    {"MyCareerIndex", "MY\nCAREER"},
    {"ExhibitionIndex", "EXHI-\nBITION"},
    {"MMTrainingIndex", "TRAINING"},
    {"TournomentIndex", "TOURNA-\nMENT"},
    {"ExtrasIndex", "EXTRAS"},
    {"SettingsIndex", "SETTINGS"},
    {"AchievementsIndex", "ACHIEVE-\nMENTS"},
    {"MCTraningIndex", "TRAINING\nCENTER"},
    {"FightOffersIndex", "FIGHT\nOFFERS"},
    {"MyRankIndex", "MY RANK"},
    {"MCStoreIndex", "STORE"},
    {"MoreGamesIndex", "MORE\nGAMES"},
    {"CommunityIndex", "COMMU-\nNITY"},
    {"ExStoreIndex", "STORE"},
    {"SupportIndex", "SUPPORT"},
    {"TorontoIndex", "TORONTO"},
    {"VancouverIndex", "VANCOUVER"},
    {"CalgaryIndex", "CALGARY"},
    {"MontrealIndex", "MONTREAL"},
    {"GraphicsIndex", "GRAPHICS"},
    {"GameplayIndex", "GAMEPLAY"},
    {"ControlsIndex", "CONTROLS"},
    {"CreditIndex", "CREDITS"},
    {"AvatarIndex", "AVATAR"},
    {"DLCIndex", "DLC"},
    {"LowIndex", "LOW"},
    {"MediumIndex", "MEDIUM"},
    {"HighIndex", "HIGH"},
    {"EasyIndex", "EASY"},
    {"NormalIndex", "NORMAL"},
    {"HardIndex", "HARD"},
    {"SelectBIndex", "SELECT"},
    {"BackBIndex", "BACK"},
    {"ReverseBIndex", "REVERSE"},
    {"PauseBIndex", "PAUSE"},
    {"RTDIndex", "RELOAD\nSAVED KEYS"},
};
const char* CaptionOf(const std::string& tile) {
  for (const TileCaption& c : kCaptions)
    if (tile == c.tile) return c.caption;
  return "";
}

// The menu's rows stand in the 3D view, about 10 units from its camera (7.6 units high there); a
// text's em is 0.4 x its character size, so a tile's caption is 0.084 units (14 pixels at 720,
// the least any text of the menu is drawn at). A tile is as wide as the rows' pitch allows, so a
// word of nine letters or more breaks in two, to keep clear of the tile's edges.
constexpr float kTileText = 0.21f;
constexpr Vec3 kTileSize{0.55f, 0.5f, 1.0f};
// The cities' tiles are a little wider, so that a city's name of nine letters stands whole.
constexpr float kCityPitch = 0.7f;
constexpr Vec3 kCityTileSize{0.64f, 0.5f, 1.0f};
// The offer cards: five lines of that height down the face, the opponent's picture above them.
constexpr Vec3 kCardFace{0.55f, 0.8f, 1.0f};
// The match card's face: from under the name's line (0.22) to over the picture (0.32), in a
// card's units, drawn kMatchCardScale times larger.
constexpr Vec3 kMatchCardFace{0.55f, 0.34f, 1.0f};
constexpr float kMatchCardFaceY = 0.27f;
constexpr float kMatchCardScale = 3.5f;
constexpr float kCardText = 0.21f;
constexpr float kPanelZ = 0.3f;  // a HUD panel's card, behind its texts and buttons

// A panel's card. One that the career view comes up behind as it goes (its out-clip keeps it a
// moment) is solid, so that no tile shows through its texts and buttons.
Comp<Visual> PanelCard(Vec3 size, Color color = look::kPanel, Vec3 at = {}) {
  return look::QuadVisual(size, color, look::kBack, at + Vec3{0.0f, 0.0f, kPanelZ});
}

// A fixed text of a panel.
Obj Words(const char* words, Vec3 at, float size = look::kTextSmall, Color color = look::kTextDim) {
  return std::move(
      Obj(std::string("Words ") + words).At(at).With(look::Caption(words, size, color)));
}
// A mark (a lock, a notice, a highlight) that the game switches on and off.
Obj Mark(std::string name, Vec3 at, Vec3 size, Color color, const char* caption = "",
         float text = kTileText) {
  Obj o(std::move(name));
  o.At(at).With(look::QuadVisual(size, color, look::kTop));
  if (*caption) o.With(look::Caption(caption, text, look::kText));
  return o;
}
// One of the words a button shows, the panel's clips choosing which.
Obj ButtonWord(std::string name, const char* word) {
  return std::move(Obj(std::move(name))
                       .At({0.0f, 0.0f, -0.05f})
                       .With(look::Caption(word, look::kTextSmall))
                       .Inactive());
}
// A lock over a tile the player cannot choose yet, low on it: clear of a caption of two lines.
Obj LockIcon(std::string name) {
  return Mark(std::move(name), {0.0f, -0.175f, -0.01f}, {0.44f, 0.13f, 1.0f}, look::kLock, "LOCKED",
              kCardText);
}
// A notice on a tile: something new waits there.
Obj Notice(std::string name) {
  return Mark(std::move(name), {0.22f, 0.2f, -0.01f}, {0.12f, 0.12f, 1.0f}, look::kNotice, "!",
              kTileText);
}
// A pack of the credit store: its credits. The price is the platform store's own, shown by its
// purchase sheet; the game holds none, so the tile names only what the pack gives.
Obj StoreSlot(std::string name, Vec3 at, const char* credits) {
  return std::move(Obj(std::move(name))
                       .At(at)
                       .With(look::QuadVisual({1.6f, 2.0f, 1.0f}, look::kTile, look::kMid),
                             look::FocusWhenScaled())
                       .Holds({Words(credits, {0, 0.45f, -0.01f}, 0.55f, look::kTextGold),
                               Words("CREDITS", {0, 0.1f, -0.01f}, 0.34f, look::kText)}));
}
constexpr Color kBackdrop{0.05f, 0.07f, 0.13f};

// A row of a picker or of the rebinding screen: a quad with its caption.
Obj PickRow(std::string name, Vec3 at) {
  const char* caption = CaptionOf(name);
  return std::move(Obj(std::move(name))
                       .At(at)
                       .With(look::QuadVisual({1.6f, 0.6f, 1.0f}, look::kTile, look::kMid),
                             look::Caption(caption, look::kTextSmall)));
}
// A tile of a row, with its focus effect; the game scales the chosen tile up, and its quad wears
// the focus colour from its effect's in-clip to its out-clip, also where the tile is not grown.
Obj Tile(std::string name, int k, float pitch = kRowPitch, Vec3 size = kTileSize) {
  const char* caption = CaptionOf(name);
  Obj o(std::move(name));
  o.At({static_cast<float>(k) * pitch, 0.0f, 0.0f})
      .With(Clips(FocusEffect()), look::QuadVisual(size, look::kTile, look::kMid),
            Comp<FocusTint>().Set(&FocusTint::FocusColor, look::kFocus));
  if (*caption) o.With(look::Caption(caption, kTileText));
  return o;
}
Obj Row(std::string name, const std::vector<const char*>& tiles, bool shown,
        float pitch = kRowPitch, Vec3 size = kTileSize) {
  std::vector<Obj> children;
  for (size_t k = 0; k < tiles.size(); ++k)
    children.push_back(Tile(tiles[k], static_cast<int>(k), pitch, size));
  Obj row(std::move(name));
  row.At(kLeftBound).Holds(std::move(children));
  if (!shown) row.Inactive();
  return row;
}

// A career card: an offer slot, the upcoming fight or the opponent's side of the match card. It
// refreshes itself through its "Synchronizing" clip; its texts, availability marks and the
// opponent's pictures are its children. `face` and `faceY` give the part of it that shows the
// offer, which its clip's look covers.
Obj Card(Obj tile, bool FightOfferSync::*slot, bool syncOnShow = false, Vec3 face = kCardFace,
         float faceY = 0.0f) {
  std::vector<Obj> parts;
  // The card's lines down its face, the opponent's picture above them.
  float line = 0.22f;
  for (const char* t : {"Name", "City", "Fee", "Mode", "Level"}) {
    parts.push_back(Text(t, {}, {0.0f, line, -0.01f}, kCardText));
    line -= 0.105f;
  }
  parts.push_back(Node("Available"));
  // The card's one message when it holds no fight, covering all its lines (an empty slot keeps
  // the texts it last showed, under this face); "AVAILABLE" as wide as the face allows.
  parts.push_back(Mark("NotAvailable", {0.0f, 0.0f, -0.02f}, {0.55f, 0.56f, 1.0f}, look::kLock,
                       "NOT\nAVAILABLE", 0.2f)
                      .Inactive());
  // The upcoming fight's card writes no lines: its pictures carry the robot's name under them,
  // where an offer card's name line stands, so that the card says whom the fight is against.
  const bool named = slot == &FightOfferSync::UpcomingFight;
  for (size_t i = 0; i < std::size(kCardPictures); ++i) {
    Obj pic = Mark(std::string(kCardPictures[i].name) + "Pic", {0.0f, 0.32f, -0.005f},
                   {0.14f, 0.08f, 1.0f}, kCardColors[i]);
    if (named)
      pic.Holds({std::move(
          Obj("PicName")
              .At({0.0f, -0.1f, -0.005f})
              .With(look::Caption(std::string(kCardPictures[i].name), kCardText, look::kText)))});
    parts.push_back(std::move(pic.Inactive()));
  }
  // The card's faces of its own clip, over everything else on it and a little inside its edge
  // (the focus colour shows round them): until its first refresh (a slot card refreshes only
  // when the focus reaches it) it says that it waits, and while the clip runs that it is
  // refreshing.
  const Vec3 cover{face.x - 0.08f, face.y - 0.08f, 1.0f};
  if (slot != &FightOfferSync::VS)
    parts.push_back(std::move(
        Mark("SyncWaiting", {0.0f, faceY, -0.03f}, cover, look::kTile, "WAITING\nTO SYNC", 0.2f)
            .With(std::move(look::ShownBetween({}, {"Synchronizing"})
                                .Set(&LookSwitch::ShownAtStart, true)
                                .Ref("StatesOf", "..")))));
  parts.push_back(std::move(
      Mark("Syncing", {0.0f, faceY, -0.035f}, cover, look::kButton, "SYNCING", 0.2f)
          .With(std::move(look::ShownWhilePlaying({"Synchronizing"}).Ref("StatesOf", "..")))));
  // The clip blanks the card early and redraws it near its end, through the relay beside it.
  std::shared_ptr<AnimationClip> sync =
      MakeClip({"Synchronizing", 0.5f, WrapMode::Once, {{0.05f, "SyncStart"}, {0.4f, "SyncCall"}}});
  Comp<Animation> player = Clips({sync}, syncOnShow);
  if (syncOnShow) player.Do([sync](Animation& a) { a.SetDefaultClip(sync); });
  tile.With(
          std::move(player),
          Comp<SyncCal>()
              .Set(&SyncCal::UpComing, slot == &FightOfferSync::UpcomingFight)
              .Derive([](SyncCal& s, const SceneView&) {
                s.FOIParent = s.gameObject().GetComponent<FightOfferSync>();
              }),
          Comp<FightOfferSync>().Set(slot, true).Derive([](FightOfferSync& c, const SceneView& v) {
            GameObject& go = c.gameObject();
            // The card's own player, beside the tile's focus effect.
            for (Animation* a : go.GetComponents<Animation>())
              if ((*a)["Synchronizing"]) c.SyncAnim = a;
            auto text = [&](const char* n) -> Ref<TextMesh> {
              GameObject* o = v.One(std::string("./") + n, go);
              return o ? o->GetComponent<TextMesh>() : nullptr;
            };
            auto object = [&](const char* n) -> Ref<GameObject> {
              return v.One(std::string("./") + n, go);
            };
            c.Name = text("Name");
            c.City = text("City");
            c.Fee = text("Fee");
            c.Mode = text("Mode");
            c.Level = text("Level");
            c.Available = object("Available");
            c.NotAvailable = object("NotAvailable");
            for (const CardPicture& p : kCardPictures)
              c.*p.pic = object((std::string(p.name) + "Pic").c_str());
          }))
      .Holds(std::move(parts));
  return tile;
}

Obj Sounds() {
  Obj sounds("MenuSounds");
  std::vector<Obj> fx;
  for (const auto& [name, length] :
       {std::pair{"IndexFx", 0.2f}, std::pair{"IndexFx1", 0.2f}, std::pair{"SelectFx", 0.3f},
        std::pair{"BackFx", 0.3f}, std::pair{"BlockFx", 0.3f}})
    fx.push_back(std::move(Obj(name).With(Sound(name, length))));
  sounds.Holds(std::move(fx));
  return sounds;
}

// The rows of tiles stand under one parent kRowScale larger than their own units, where the
// slide steps, bounds and pitches are counted, so that their captions read.
constexpr float kRowScale = 1.6f;
constexpr float kRowsX = -2.9f;
// A tile grown by the focus (1.2 times, 0.66 wide) with room to spare beside its neighbour.
constexpr float kSettingsPitch = 0.75f;
// Beside a kept condition report (its right edge a third of the way across the screen): the
// career's row at rest, its grown first card included, in the middle of the screen's rest.
constexpr float kRowsBesideReportX = -0.5f;
std::vector<Obj> Rows() {
  std::vector<Obj> out, rows;
  // The main menu, with the exhibition's and the desk's locks on their tiles.
  Obj main = Row("MainMenuHolder",
                 {"MyCareerIndex", "ExhibitionIndex", "MMTrainingIndex", "TournomentIndex",
                  "ExtrasIndex", "SettingsIndex", "AchievementsIndex"},
                 true);
  rows.push_back(std::move(main));
  out.push_back(std::move(
      Obj::Extend("MenuRows/MainMenuHolder/ExhibitionIndex").Holds({LockIcon("ExLockIcon")})));
  out.push_back(std::move(
      Obj::Extend("MenuRows/MainMenuHolder/MMTrainingIndex").Holds({LockIcon("TCMMLock")})));
  // The tiles that always refuse wear a lock for good, as a locked tile does.
  out.push_back(std::move(Obj::Extend("MenuRows/MainMenuHolder/TournomentIndex")
                              .Holds({LockIcon("TournomentLockIcon")})));

  // The career: the upcoming fight is a card; the contract tile carries its name, goal and bar.
  std::vector<Obj> career;
  const char* careerTiles[] = {"UpcomingFightIndex", "MCTraningIndex", "FightOffersIndex",
                               "MyRankIndex",        "ContractIndex",  "MCStoreIndex"};
  for (int k = 0; k < 6; ++k)
    career.push_back(Tile(careerTiles[k], k, kRowPitch, k ? kTileSize : kCardFace));
  career[0] = Card(std::move(career[0]), &FightOfferSync::UpcomingFight);
  career[1].Holds({Notice("TCNotification")});
  career[2].Holds({std::move(Notice("FightOfferNotification").Inactive())});
  // The contract's name, its fights and its bar. The name stands over the tile, growing upward,
  // and breaks at its spaces to stay within the tile's width: the longest of the career's names
  // keeps clear of the neighbours, grown or not.
  constexpr float kEm = kCardText * 0.4f;  // the caption's em, in the tile's units
  Obj contractName("ContractName");
  contractName.At({0, 0.29f, -0.01f})
      .With(look::Caption({}, kCardText)
                .Set(&TextMesh::anchor, TextAnchor::LowerCenter)
                .Set(&TextMesh::wrapEms, 0.5f / kEm));
  career[4].Holds({std::move(contractName), Text("ContractGoal", {}, {0, 0.0f, -0.01f}, kTileText),
                   std::move(Node("ContractBar", {-0.25f, -0.15f, -0.01f})
                                 .Scaled({2.0f, 0.5f, 1.0f})
                                 .With(look::QuadVisual({0.25f, 0.12f, 1.0f}, look::kBarBack,
                                                        look::kMid, {0.125f, 0.0f, 0.0f}))),
                   std::move(Node("ContractBarFill", {-0.25f, -0.15f, -0.02f})
                                 .Scaled({0.0f, 0.4f, 1.0f})
                                 .With(look::QuadVisual({0.25f, 0.12f, 1.0f}, look::kHealth,
                                                        look::kTop, {0.125f, 0.0f, 0.0f})))});
  Obj careerRow("MyCareer");
  careerRow.At(kLeftBound).Holds(std::move(career)).Inactive();
  rows.push_back(std::move(careerRow));

  // The four offer cards, one unit apart.
  std::vector<Obj> offers;
  const char* offerTiles[] = {"FOIIndex", "FOIIIndex", "FOIIIIndex", "FOIVIndex"};
  bool FightOfferSync::*slots[] = {&FightOfferSync::FOI, &FightOfferSync::FOII,
                                   &FightOfferSync::FOIII, &FightOfferSync::FOIV};
  for (int k = 0; k < 4; ++k)
    offers.push_back(Card(Tile(offerTiles[k], k, kOfferPitch, kCardFace), slots[k]));
  Obj offerRow("FightOffers");
  offerRow.At(kLeftBound).Holds(std::move(offers)).Inactive();
  rows.push_back(std::move(offerRow));

  rows.push_back(
      Row("Extras", {"MoreGamesIndex", "CommunityIndex", "ExStoreIndex", "SupportIndex"}, false));
  // The cities, with their locks and the two names of the coming exhibition match.
  Obj cities = Row("CityIndex", {"TorontoIndex", "VancouverIndex", "CalgaryIndex", "MontrealIndex"},
                   false, kCityPitch, kCityTileSize);
  cities.Holds({Text("ExCityPlayerName", {}, {0.2f, 0.9f, 0}, look::kTextSmall, look::kPlayerFists),
                Text("ExCityCPUName", {}, {1.6f, 0.9f, 0}, look::kTextSmall, look::kOponentFists)});
  rows.push_back(std::move(cities));
  out.push_back(std::move(
      Obj::Extend("MenuRows/CityIndex/VancouverIndex").Holds({LockIcon("ExVanLockIcon")})));
  out.push_back(
      std::move(Obj::Extend("MenuRows/CityIndex/CalgaryIndex").Holds({LockIcon("ExCalLockIcon")})));
  out.push_back(std::move(
      Obj::Extend("MenuRows/CityIndex/MontrealIndex").Holds({LockIcon("ExMontLockIcon")})));
  // The settings' three tiles never slide: they stand centred on the screen, spaced so that the
  // focused one, grown, keeps within its own tile's space.
  Obj settings = Row("SettingsMenu", {"GraphicsIndex", "GameplayIndex", "ControlsIndex"}, false,
                     kSettingsPitch);
  settings.At({-kRowsX / kRowScale - kSettingsPitch, kLeftBound.y, kLeftBound.z});
  rows.push_back(std::move(settings));
  rows.push_back(Row("ShopMenuHolder", {"CreditIndex", "AvatarIndex", "DLCIndex"}, false));
  out.push_back(std::move(
      Obj::Extend("MenuRows/ShopMenuHolder/AvatarIndex").Holds({LockIcon("AvatarLockIcon")})));
  out.push_back(
      std::move(Obj::Extend("MenuRows/ShopMenuHolder/DLCIndex").Holds({LockIcon("DLCLockIcon")})));
  Obj store("StoreHolder");
  store.At(kLeftBound)
      .Holds({StoreSlot("StoreSlot1", {-2, 0, 0}, "@6,500"),
              StoreSlot("StoreSlot2", {0, 0, 0}, "@12,500"),
              StoreSlot("StoreSlot3", {2, 0, 0}, "@27,500")})
      .Inactive();
  out.push_back(std::move(store));
  // Left of the middle, so that a whole row starts on the screen; the slides keep its focus there.
  // A condition report kept over the career view takes the screen's left: the career's row then
  // stands to its right, still, whole and clear of it wherever the focus goes (it fits there
  // without a slide).
  out.insert(out.begin(), std::move(Obj("MenuRows")
                                        .At({kRowsX, 0.0f, 0.0f})
                                        .Scaled({kRowScale, kRowScale, 1.0f})
                                        .With(Clips({{"RowsAside", 0.3f}, {"RowsHome", 0.3f}}),
                                              Comp<MakeRoom>()
                                                  .Ref("Beside", "StatusReport")
                                                  .Ref("Slides", "MenuRows/MyCareer")
                                                  .Set(&MakeRoom::ShiftedX, kRowsBesideReportX)
                                                  .Set(&MakeRoom::SlidesRestX, kLeftBound.x)
                                                  .Set(&MakeRoom::AsideClip, "RowsAside")
                                                  .Set(&MakeRoom::HomeClip, "RowsHome"))
                                        .Holds(std::move(rows))));
  return out;
}

// The training desk: the tabs' panels, the texts, the column of twelve sessions and its hints.
// The whole desk stands kDeskScale larger than its own units (the column's slide steps of 0.25
// included), so that the goal texts read; the column shows only the slots inside its window,
// the focused one always among them. The schedule (the column, its title and week, the start
// button) is the training panel, shown only to members; the offer's texts are on its panel.
constexpr float kDeskScale = 1.6f;
constexpr float kDeskTop = 0.7f;  // slot 1, with the column at rest
Obj Desk() {
  std::vector<Obj> slots;
  for (int i = 1; i <= 12; ++i) {
    const std::string n = "TCSlot" + std::to_string(i);
    Comp<LookSwitch> look = look::FocusWhenScaled();
    look.Set(&LookSwitch::ClipsToBand, true)
        .Set(&LookSwitch::BandBottom, kDeskView.y + (-1.15f) * kDeskScale)
        .Set(&LookSwitch::BandTop, kDeskView.y + 0.75f * kDeskScale);
    slots.push_back(std::move(
        Node(n, {0, kDeskTop - static_cast<float>(i - 1) * kDeskPitch, 0})
            .With(look::QuadVisual({2.7f, 0.22f, 1.0f}, look::kTile, look::kMid), std::move(look))
            // The goal in the row's middle; its longest lines keep clear of the done mark.
            .Holds({Text(n + "Text", {}, {0.0f, 0.0f, -0.01f}, 0.2f),
                    std::move(Mark(n + "Done", {1.2f, 0.0f, -0.01f}, {0.2f, 0.16f, 1.0f},
                                   look::kHealth, "OK", 0.2f)
                                  .Inactive())})));
  }
  // A hint over the column, from its in-clip to its out-clip.
  auto hint = [](const char* name, const char* words) {
    return std::move(
        Obj(name)
            .At({0.0f, -1.35f, -0.3f})
            .With(Clips({{"SwipeLeftRightIn", 0.5f}, {"SwipeLeftRightOut", 0.5f}}),
                  look::QuadVisual({3.4f, 0.32f, 1.0f}, look::kNotice, look::kTop, {0, 0, 0.01f}),
                  look::Caption(words, 0.22f, kBackdrop),
                  look::ShownBetween({"SwipeLeftRightIn"}, {"SwipeLeftRightOut"})));
  };
  auto caption = [](const char* words, Vec3 at) {
    return std::move(Obj(std::string("Caption ") + words)
                         .At(at)
                         .With(look::Caption(words, 0.2f, look::kTextDim)));
  };
  // The desk's two buttons stand nearest the screen's sides: on the widest screens the desk's
  // camera spreads them past the sides of the question panel that opens over the desk, so they
  // are not drawn while it stands there.
  auto underQuestions = [](Obj button) {
    return std::move(button.With(
        std::move(Comp<LookSwitch>().Refs("HiddenWhile", {RefSource("MembershipQuestion")}))));
  };
  Obj desk("TrainingCeneterHolder");
  desk.At(kDeskView)
      .Scaled({kDeskScale, kDeskScale, 1.0f})
      .With(Clips({{"TCMenuInIn", 0.5f}}))
      .Holds(
          {std::move(Node("TrainingPannel")
                         .Holds({std::move(Node("TCSilder").Holds(std::move(slots))),
                                 underQuestions(Mark("StartTrainingButton", {2.45f, -0.5f, 0.0f},
                                                     {1.3f, 0.4f, 1.0f}, look::kButtonHot, "START",
                                                     0.29f)),
                                 Text("WeekCounter", {}, {0, 1.0f, 0}, 0.3f, look::kTextGold),
                                 Text("TrainingTitle", {}, {0, 1.4f, 0}, 0.4f)})),
           std::move(
               Hidden(Node("MembershipPannel"))
                   .Holds({underQuestions(Mark("PurchaseButton", {2.45f, -0.5f, 0.0f},
                                               {1.3f, 0.4f, 1.0f}, look::kButtonHot, "", 0.29f)),
                           Text("PMText", {}, {2.45f, 0.1f, 0.0f}, 0.2f),
                           Text("PMButtonText", {}, {2.45f, -0.5f, -0.05f}, 0.24f)})),
           Text("MembershipLevelText", {}, {-2.45f, 0.5f, 0.0f}, 0.24f),
           std::move(Text("TCPriceText", {}, {-2.45f, -0.1f, 0.0f}, 0.24f)
                         .Holds({caption("PRICE", {0, 0.17f, 0})})),
           Text("TCWeeklyPayText", {}, {-2.45f, -0.7f, 0.0f}, 0.24f),
           caption("MEMBERSHIP", {-2.45f, 0.67f, 0.0f}), caption("WEEKLY", {-2.45f, -0.53f, 0.0f}),
           hint("SwipeTutorial1", "SWIPE UP OR DOWN (OR USE UP / DOWN) TO PICK A SESSION"),
           hint("SwipeTutorial2", "SWIPE LEFT OR RIGHT (OR USE LEFT / RIGHT) FOR ANOTHER LEVEL")})
      .Inactive();
  return desk;
}

// The three pickers of the settings: rows from top to bottom, the highlight a frame around the
// chosen row, and an opaque card under them all that covers the settings' tiles behind.
constexpr float kPickerRowY[] = {1.0f, 0.0f, -1.0f};
constexpr Vec3 kPickRowSize{1.6f, 0.6f, 1.0f};
Comp<Visual> PickerCard(Vec3 size, Vec3 at = {}) {
  return look::QuadVisual(size, look::kPanelSolid, look::kBack, at + Vec3{0.0f, 0.0f, 0.3f});
}
Obj Picker(std::string name, std::vector<const char*> rows, const char* highlight) {
  std::vector<Obj> children;
  for (size_t k = 0; k < rows.size(); ++k)
    children.push_back(PickRow(rows[k], {0, kPickerRowY[k], 0}));
  // The highlight: the game moves it to the chosen row's height; it stands behind the rows.
  children.push_back(Mark(highlight, {0.0f, kPickerRowY[0], 0.05f},
                          kPickRowSize + Vec3{0.2f, 0.2f, 0.0f}, look::kFocus));
  Obj picker(std::move(name));
  picker.With(PickerCard({7.4f, 3.4f, 1.0f})).Holds(std::move(children)).Inactive();
  return picker;
}

// The rebinding screen, shown only with it; its component starts at the first showing. Each row
// names its binding on the left and the bound key on the right, the highlight framing both.
// The rebinding rows, a little closer than the pickers', so that the rows, the tip under them
// and the card all stand above the on-screen BACK and select buttons.
constexpr float kBindRowY[] = {1.9f, 1.2f, 0.5f, -0.2f, -0.9f};
Obj Rebinding() {
  auto row = [](const char* name, int k) { return PickRow(name, {-1.0f, kBindRowY[k], 0}); };
  auto key = [](const char* name, int k) {
    return Text(name, {}, {1.1f, kBindRowY[k], 0}, look::kTextSmall, look::kTextGold);
  };
  Obj controls("ControlsMenu");
  controls.With(PickerCard({7.4f, 4.2f, 1.0f}, {0.0f, 0.32f, 0.0f}))
      .Holds({row("SelectBIndex", 0), row("BackBIndex", 1), row("ReverseBIndex", 2),
              row("PauseBIndex", 3), row("RTDIndex", 4),
              std::move(
                  Obj("ControlsBlueBG")
                      .At({0.0f, kBindRowY[0], 0.05f})
                      .With(Clips({{"BlueBGLoop", 1.0f, WrapMode::Loop}, {"BlueBGLoopOut", 0.3f}}),
                            look::QuadVisual({4.4f, 0.7f, 1.0f}, look::kFocus, look::kTop))),
              key("SelectText", 0), key("BackText", 1), key("ReverseText", 2), key("PauseText", 3),
              // The screen opens on the idle tip, before any row is chosen.
              Text("TipText", ControlsMenu::kDefaultTip, {0, -1.5f, 0}, 0.4f, look::kTextDim)})
      .ThenWith(Comp<ControlsMenu>()
                    .Ref("SelectText", "./SelectText")
                    .Ref("BackText", "./BackText")
                    .Ref("ReverseText", "./ReverseText")
                    .Ref("PauseText", "./PauseText")
                    .Ref("TipText", "./TipText")
                    .Ref("BlueBG", "./ControlsBlueBG")
                    .Ref("MM", "MainMenu"))
      .Inactive();
  return controls;
}

// The exhibition: the pickers' pictures (the player's iRobo and the opponent's Pelog shown first),
// their slides and line loops, the set-up screen and the match card's pictures.
constexpr const RobotName& kFirstPlayerPick = RobotNames::OfKey("iRobot");
constexpr const RobotName& kFirstOpponentPick = RobotNames::OfKey("Purple");
std::vector<Obj> Exhibition() {
  // The name over each picker's picture, drawn only with the pickers (not over the city stage and
  // the match card that follow them), and the first picture's name from the first open on: the
  // menu writes it only as the picture changes.
  auto pickName = [](const char* name, float x, const RobotName& first, Color color) {
    return std::move(
        Obj(name)
            .At({x, 1.5f, 0})
            .With(look::Caption(std::string(first.displayName), look::kTextSmall, color)));
  };
  std::vector<Obj> left, right, vs;
  for (const RobotName& robot : RobotNames::kAll) {
    const std::string stem(robot.picture);
    // A robot's picture: a plate of its colour with its name, dark on the light plates.
    const bool light =
        0.2126f * robot.color.r + 0.7152f * robot.color.g + 0.0722f * robot.color.b > 0.5f;
    auto picture = [&](std::string name, Vec3 at) {
      Obj o(std::move(name));
      o.At(at).With(look::QuadVisual({1.6f, 2.0f, 1.0f}, robot.color, look::kMid),
                    look::Caption(std::string(robot.displayName), look::kTextSmall,
                                  light ? kBackdrop : look::kText));
      return o;
    };
    Obj l = picture(stem + "PicL", {}), r = picture(stem + "PicR", {});
    if (robot.key != kFirstPlayerPick.key) l.Inactive();
    if (robot.key != kFirstOpponentPick.key) r.Inactive();
    left.push_back(std::move(l));
    right.push_back(std::move(r));
    vs.push_back(std::move(picture(stem + "PicVSFL", {-3, 0, 0}).Inactive()));
    vs.push_back(std::move(picture(stem + "PicVSFR", {3, 0, 0}).Inactive()));
  }
  // The arena's name under the header, the robots' names under their pictures, above the
  // on-screen buttons.
  vs.push_back(Text("CityNameVSF", {}, {0, 2.3f, 0}, look::kTextMedium, look::kTextGold));
  vs.push_back(Text("PlayerVSF", {}, {-3, -1.45f, 0}, look::kTextSmall, look::kPlayerFists));
  vs.push_back(Text("CPUVSF", {}, {3, -1.45f, 0}, look::kTextSmall, look::kOponentFists));
  vs.push_back(
      std::move(Obj("VSCaption").With(look::Caption("VS", look::kTextBig, look::kTextGold))));
  auto slides = [] { return Clips({{"ExPicRight", 0.3f}, {"ExPicLeft", 0.3f}}); };
  auto lines = [] {
    return Clips({{"ExLineLoop", 1.0f, WrapMode::Loop}, {"ExLineLoopOut", 0.3f}});
  };
  std::vector<Obj> out;
  // The pictures and their lines show while the pickers do (the menu shows "VSIndex" with them),
  // not over the first screen.
  out.push_back(std::move(Obj("PicL")
                              .At({-3, 0, 0})
                              .With(slides(), look::ShownWhileActive("VSIndex"))
                              .Holds(std::move(left))));
  out.push_back(std::move(Obj("PicR")
                              .At({3, 0, 0})
                              .With(slides(), look::ShownWhileActive("VSIndex"))
                              .Holds(std::move(right))));
  out.push_back(std::move(
      Obj("LineL")
          .At({-3, -1.2f, 0})
          .With(lines(), look::QuadVisual({1.6f, 0.06f, 1.0f}, look::kPlayerFists, look::kTop),
                look::ShownWhileActive("VSIndex"))));
  out.push_back(std::move(
      Obj("LineR")
          .At({3, -1.2f, 0})
          .With(lines(), look::QuadVisual({1.6f, 0.06f, 1.0f}, look::kOponentFists, look::kTop),
                look::ShownWhileActive("VSIndex"))));
  out.push_back(std::move(
      Obj("ExhibitionMenu")
          .With(Clips({{"ExhibitionMenuInPlay", 0.5f}}), look::ShownWhileActive("VSIndex"))
          .Holds({pickName("ExPlayerName", -3, kFirstPlayerPick, look::kPlayerFists),
                  pickName("ExCPUName", 3, kFirstOpponentPick, look::kOponentFists),
                  std::move(Mark("ExPlayerLockIcon", {-3, -0.5f, -0.05f}, {1.0f, 0.3f, 1.0f},
                                 look::kLock, "LOCKED", 0.36f)
                                .Inactive()),
                  std::move(Mark("ExCPULockIcon", {3, -0.5f, -0.05f}, {1.0f, 0.3f, 1.0f},
                                 look::kLock, "LOCKED", 0.36f)
                                .Inactive())})
          .Inactive()));
  // The career match card and the exhibition's versus screen.
  out.push_back(Hidden(Node("VSIndex")));
  Obj vsPanel("VSPannel");
  vsPanel
      .Holds({Text("UCFCityText", {}, {0, 2.3f, 0}, look::kTextMedium, look::kTextGold),
              // The opponent's card: the top of an offer card's face, which holds its picture
              // and name (the only lines the match card writes), grown and centred under the
              // arena's name.
              Card(std::move(Node("VSOponent", {0.0f, -kMatchCardFaceY * kMatchCardScale, 0.0f})
                                 .Scaled({kMatchCardScale, kMatchCardScale, 1.0f})
                                 .With(look::QuadVisual(kMatchCardFace, look::kTile, look::kMid,
                                                        {0.0f, kMatchCardFaceY, 0.0f}))),
                   &FightOfferSync::VS, true, kMatchCardFace, kMatchCardFaceY)})
      .Inactive();
  out.push_back(std::move(vsPanel));
  Obj vsf("VSFIndex");
  vsf.Holds(std::move(vs)).Inactive();
  out.push_back(std::move(vsf));
  return out;
}

// --- Panels ----------------------------------------------------------------------------------
// What stands on a panel's body, one row a thing: fixed words, a text the game writes, the
// contract's goal line, a highlight the game switches on behind a choice, a face a clip switches
// on over a button, or a button.
struct PanelRow {
  enum class Is : uint8_t { Words, Text, Goal, Focus, Face, Button };
  Is is;
  const char* name;  // the object's name; for fixed words, the words themselves
  Vec3 at;
  float size = look::kTextSmall;  // a text's character size
  Color color = look::kText;      // a text's colour, or a button's
  const char* caption = "";       // a button's word
  bool hidden = false;            // switched on by the game or a clip
};
using Is = PanelRow::Is;

// The question panel: its three texts in one place over its two choices, one over the other, as
// the up and down keys move between them; each choice's highlight stands behind it.
constexpr float kQuestionTextY = 1.3f;
constexpr float kUpperChoiceY = -0.9f;
constexpr float kLowerChoiceY = -2.2f;
constexpr float kFocusZ = 0.1f;   // a highlight, behind its button
constexpr float kFaceZ = -0.01f;  // a face, over its button and under its word
// One of the texts, hidden until its kind's in-clip shows it.
constexpr PanelRow QuestionText(const char* name) {
  return {Is::Text, name, {0, kQuestionTextY, 0}, look::kTextMedium, look::kText, "", true};
}
constexpr PanelRow kQuestionRows[] = {
    QuestionText("MembershipQuestionText"),
    QuestionText("FOQuestionText"),
    QuestionText("NotificationText"),
    {Is::Focus, "BlueBGYes", {0, kUpperChoiceY, kFocusZ}},
    {Is::Focus, "BlueBGNo", {0, kLowerChoiceY, kFocusZ}},
    {Is::Focus, "BlueBGAccept", {0, kUpperChoiceY, kFocusZ}},
    {Is::Focus, "BlueBGCancel", {0, kLowerChoiceY, kFocusZ}},
    {Is::Button, "AcceptButton", {0, kUpperChoiceY, 0}, look::kTextSmall, look::kButtonHot},
    {Is::Button, "CancelButton", {0, kLowerChoiceY, 0}, look::kTextSmall, look::kButton},
    // A notice's one choice, its OK, wears the main choice's colour, as the other panels' OK do.
    {Is::Face, "OkFace", {0, kLowerChoiceY, kFaceZ}, look::kTextSmall, look::kButtonHot, "", true},
};

// A notice's heading, and the one button of a notice or letter page, its main choice.
constexpr float kHeadingY = 2.9f;
constexpr float kNoticeOkY = -2.5f;
constexpr PanelRow kContractNoticeRows[] = {
    {Is::Words, "NEW CONTRACT SIGNED", {0, kHeadingY, 0}, look::kTextMedium, look::kTextGold},
    {Is::Text, "CNContractName", {0, 1.8f, 0}, look::kTextBig},
    {Is::Goal, "CNGoal", {0, 0.6f, 0}, look::kTextMedium, look::kTextGold},
    {Is::Words,
     "Accept the career's fight offers and fight them to reach it:\n"
     "reaching it signs you to the next contract.",
     {0, -0.4f, 0},
     look::kTextSmall,
     look::kTextDim},
    {Is::Words, "OK accepts the contract and opens the career.", {0, -1.5f, 0}},
    {Is::Button, "SkipCButton", {0, kNoticeOkY, 0}, look::kTextSmall, look::kButtonHot, "OK"},
};

// The after-match panel: the contract's name over three columns, each a heading over its figure.
constexpr float kResultsX = 3.0f;
constexpr float kResultsHeadingY = 1.9f;
constexpr float kResultsY = 1.2f;
constexpr PanelRow kAfterMatchRows[] = {
    {Is::Text, "Message", {0, 2.8f, 0}, look::kTextMedium},
    {Is::Words, "REPUTATION", {-kResultsX, kResultsHeadingY, 0}, look::kTextSmall, look::kTextDim},
    {Is::Words, "CREDITS", {0, kResultsHeadingY, 0}, look::kTextSmall, look::kTextDim},
    {Is::Words, "DAMAGE", {kResultsX, kResultsHeadingY, 0}, look::kTextSmall, look::kTextDim},
    {Is::Text, "XP", {-kResultsX, kResultsY, 0}, look::kTextMedium},
    {Is::Text, "Money", {0, kResultsY, 0}, look::kTextMedium, look::kTextGold},
    {Is::Text, "Damage", {kResultsX, kResultsY, 0}, look::kTextMedium},
    {Is::Button, "AfterMatchButton", {0, -0.3f, 0}, look::kTextSmall, look::kButtonHot, "OK"},
};

// The first career letter's two pages: a heading, the letter's words, the page's button at its
// lower right.
constexpr Vec3 kLetter{16.0f, 7.0f, 1.0f};
constexpr float kLetterY = 0.1f;
constexpr float kLetterText = 0.6f;
constexpr Vec3 kLetterButton{6.6f, -2.7f, 0.0f};
constexpr PanelRow kLetterPage1Rows[] = {
    {Is::Words, "A LETTER FROM THE LEAGUE", {0, kHeadingY, 0}, look::kTextMedium, look::kTextGold},
    {Is::Text, "LoanText", {0, 2.0f, 0}, look::kTextMedium},
    {Is::Words,
     "Welcome to the KRL, the league of fighting robots. The league offers\n"
     "its fighters contracts of fights in the Forge Centers of Toronto,\n"
     "Calgary, Montreal and Vancouver: each contract done brings the next,\n"
     "from the Rookie Contract to the KRL tournament, the Playoffs and the\n"
     "Finals. Every fight earns reputation for the league's ranking, and\n"
     "every win earns credits for repairs, training and fees.",
     {0, 0.1f, 0},
     kLetterText},
    {Is::Button, "AtLoanButton1", kLetterButton, look::kTextSmall, look::kButtonHot, "NEXT"},
};
constexpr PanelRow kLetterPage2Rows[] = {
    {Is::Words, "WHAT TO DO NEXT", {0, kHeadingY, 0}, look::kTextMedium, look::kTextGold},
    {Is::Words,
     "1. Train in the Training Center: its sessions teach punches,\n"
     "blocks, holds, reversals and getting up, and raise your level.\n"
     "2. Pass the ninth basic session: the league signs you to the\n"
     "Rookie Contract.\n"
     "3. Accept a fight from the Fight Offers, then choose the upcoming\n"
     "fight to enter its arena. A worn robot is repaired before the match.\n"
     "Good luck in the ring!",
     {0, 0.3f, 0},
     kLetterText},
    {Is::Button, "AtLoanButton", kLetterButton, look::kTextSmall, look::kButtonHot, "OK"},
};

Obj PanelPart(const PanelRow& r) {
  switch (r.is) {
    case Is::Words:
      return Words(r.name, r.at, r.size, r.color);
    case Is::Text: {
      Obj o = Text(r.name, {}, r.at, r.size, r.color);
      if (r.hidden) o.Inactive();
      return o;
    }
    case Is::Goal:
      return std::move(
          Obj(r.name).At(r.at).With(look::Caption({}, r.size, r.color), Comp<ContractGoalText>()));
    case Is::Focus:
      return std::move(Highlight(r.name, r.at, kButton, 0.2f, look::kTop).Inactive());
    case Is::Face:
      return std::move(Mark(r.name, r.at, kButton, r.color).Inactive());
    case Is::Button: {
      Obj b = Button(r.name, r.at, kButton, r.caption, {.color = r.color, .solid = true});
      std::vector<Obj> words;
      for (const ChoiceWord& w : kChoiceWords)
        if (std::string_view(w.button) == r.name) words.push_back(ButtonWord(w.word, w.text));
      b.Holds(std::move(words));
      return b;
    }
  }
  return Obj(r.name);
}
template <size_t N>
std::vector<Obj> PanelParts(const PanelRow (&rows)[N]) {
  std::vector<Obj> parts;
  for (const PanelRow& r : rows) parts.push_back(PanelPart(r));
  return parts;
}

// The panels of the career and the one question panel, each with its buttons on its body.
std::vector<Obj> Panels() {
  std::vector<Obj> out;
  // The question stands over whatever screen it opens on: a little nearer the camera than the
  // screens, so that it draws over them and takes the touches that land on it.
  Obj question("MembershipQuestion");
  question.At(kHud + Vec3{0.0f, 0.0f, -0.5f})
      .With(Clips(QuestionClips()), PanelLook(QuestionInOut()))
      .Holds({std::move(Hidden(Node("QuestionBody"))
                            .With(PanelCard(kQuestionPanel, look::kPanelSolid, {0.0f, -0.3f, 0.0f}),
                                  Comp<MakeRoom>()
                                      .Ref("Beside", "StatusReport")
                                      .Set(&MakeRoom::ShiftedX, kQuestionBesideX)
                                      .Set(&MakeRoom::NarrowWidth, kQuestionBesideWidth))
                            .Holds(PanelParts(kQuestionRows)))});
  out.push_back(std::move(question));

  // The contract notice: what was signed, what it asks, and that OK takes it, its OK on the
  // panel between the header and the on-screen buttons. Those buttons do nothing while it is up
  // (the select key and OK accept it, back is ignored), so they are not drawn meanwhile (see
  // Hud()).
  Obj notice("ContractNotification");
  notice.At(kHud)
      .With(Clips(PanelClips("CNBody", {{"ContractOffer", "ContractOfferOut"}})),
            PanelLook({{"ContractOffer", "ContractOfferOut"}}))
      .Holds({std::move(
          Hidden(Node("CNBody"))
              .With(PanelCard(kContractNotice, look::kPanelSolid, {0.0f, kContractNoticeY, 0.0f}))
              .Holds(PanelParts(kContractNoticeRows)))});
  out.push_back(std::move(notice));

  // The after-match panel: while it is up only its OK and the select key go on, so the
  // on-screen buttons are not drawn meanwhile either (see Hud()).
  Obj afterMatch("AfterMatchPannel");
  afterMatch.At(kHud)
      .With(Clips(PanelClips("AMBody", {{"AMResults", "AMResultsOut"}})),
            PanelLook({{"AMResults", "AMResultsOut"}}))
      .Holds({std::move(
          Hidden(Node("AMBody"))
              .With(PanelCard({10.0f, 5.0f, 1.0f}, look::kPanelSolid, {0.0f, 1.0f, 0.0f}))
              .Holds(PanelParts(kAfterMatchRows)))});
  out.push_back(std::move(afterMatch));

  // The condition report stands on the HUD at the question's depth, left of the repair question,
  // which makes room for it (see kReportWidth). The game sets each bar's x scale to its length,
  // up to 1.25 for a robot in full health; a bar grows rightward from its start, over a track as
  // long as the full bar. A worn-out robot's stamina bar reads -0.1, a stub left of its start.
  auto bar = [](const char* name, float y, Color color) {
    return std::move(
        Node(name, {-kReportBar / 2, y, -0.02f})
            .Scaled({kFullCondition, 1.0f, 1.0f})
            .With(look::QuadVisual({kReportBar / kFullCondition, 0.3f, 1.0f}, color, look::kTop,
                                   {kReportBar / kFullCondition / 2, 0.0f, 0.0f})));
  };
  auto track = [](float y) {
    return look::QuadVisual({kReportBar + 0.1f, 0.4f, 1.0f}, look::kBarBack, look::kMid,
                            {0.0f, y, -0.01f});
  };
  // It is the career view's: drawn only while that view shows, not over the match card that
  // opens from it before the report's own wait takes it away.
  Obj report("StatusReport");
  report.At(kHud + Vec3{kReportX, -0.3f, -0.5f})
      .With(PanelCard({kReportWidth, kQuestionPanel.y, 1.0f}, look::kPanelSolid), track(-1.0f),
            track(-2.3f), look::ShownWhileActive("MenuRows/MyCareer"))
      .Holds({Words("ROBOT CONDITION", {0, 2.3f, -0.05f}, look::kTextMedium, look::kTextGold),
              Words("DAMAGE", {0, 1.3f, -0.05f}),
              Text("SRDamageText", {}, {0, 0.5f, -0.05f}, look::kTextBig, look::kNotice),
              Words("HEALTH", {0, -0.45f, -0.05f}), bar("StatusHealth", -1.0f, look::kHealth),
              Words("STAMINA", {0, -1.75f, -0.05f}), bar("StatusSTA", -2.3f, look::kStamina)})
      .Inactive();
  out.push_back(std::move(report));

  // The first career letter, shown once as the player first opens the career: page one greets
  // the player by name and says what the league offers, page two what to do next. Each page
  // stands clear of the header and the on-screen buttons, its own button at its lower right.
  auto letter = [](const char* name, const char* body, const char* in, const char* outClip,
                   std::vector<Obj> parts) {
    Obj page(name);
    page.At(kHud + Vec3{0.0f, kLetterY, 0.0f})
        .With(Clips(PanelClips(body, {{in, outClip}})), PanelLook({{in, outClip}}))
        .Holds({std::move(Hidden(Node(body)).With(PanelCard(kLetter)).Holds(std::move(parts)))});
    return page;
  };
  out.push_back(letter("AtLoanPannel1", "Loan1Body", "ContractOffer", "ContractOfferOut",
                       PanelParts(kLetterPage1Rows)));
  out.push_back(letter("AtLoanPannel", "LoanBody", "AMResults", "AMResultsOut",
                       PanelParts(kLetterPage2Rows)));
  return out;
}

// The nickname entry: "NickName" brings it in and opens the keyboard half-way; "NickNameOut"
// takes it away and brings in the first swipe hint near its end.
std::vector<Obj> NickNameEntry() {
  ClipDef in{"NickName",
             1.0f,
             WrapMode::Once,
             {{0.5f, "ShowKeyboard"}},
             {{"NickNameBody", P::Active, {{0, 1}}}}};
  ClipDef out{"NickNameOut",
              1.0f,
              WrapMode::Once,
              {{0.9f, "ShowTutorial"}},
              {{"NickNameBody", P::Active, {{0, 1}, {1.0f, 0}}}}};
  Obj entry("NickNameEntry");
  entry.At(kHud)
      .With(Clips({in, out}), PanelLook({{in.name, out.name}}))
      .Holds({std::move(
          Hidden(Node("NickNameBody"))
              .With(PanelCard({10.0f, 3.6f, 1.0f}, look::kPanel, {0.0f, 0.2f, 0.0f}))
              .Holds(
                  {std::move(Obj("NickNameText")
                                 .At({-3, 0, -0.05f})
                                 .With(look::Caption({}, look::kTextMedium),
                                       Clips({{"TextError", 1.5f}}))),
                   // The example shows in the empty box, dimmed, until the player types.
                   std::move(
                       Obj("EGText")
                           .At({-3, 0, -0.05f})
                           .With(look::Caption("e.g. Robo", look::kTextMedium, look::kTextDim))),
                   // The refusal, under the box, while its clip plays.
                   std::move(
                       Obj("NameRule")
                           .At({0, -1.0f, -0.05f})
                           .With(look::Caption("2 to 7 characters, no spaces", look::kTextSmall,
                                               look::kNotice),
                                 std::move(look::ShownWhilePlaying({"TextError"})
                                               .Ref("StatesOf",
                                                    "NickNameEntry/NickNameBody/NickNameText")))),
                   Words("YOUR NAME", {0, 1.3f, 0}, look::kTextMedium, look::kTextGold),
                   // Reached by the keys too where there is no touch screen.
                   Button("TextBoxButton", {-3, 0, 0}, {3.0f, 0.8f, 0.1f}, "",
                          {.color = look::kTile, .solid = true})
                       .With(Comp<KeyFocusable>()),
                   Button("ConfirmNameButton", {3, 0, 0}, kButton, "OK",
                          {.color = look::kButtonHot, .solid = true})
                       .With(Comp<KeyFocusable>().Set(&KeyFocusable::main, true))}))})
      .ThenWith(
          Comp<NickNameInput>().Ref("Menu", "MainMenu").Ref("SwipeTutorial", "SwipeTutorialAnim"));
  std::vector<Obj> v;
  v.push_back(std::move(entry));
  // The first swipe hint: it holds the menu until the first left or right move, so it says so.
  v.push_back(std::move(
      Obj("SwipeTutorialAnim")
          .At(kHud + Vec3{0.0f, -2.2f, -0.2f})
          .With(Clips({{"SwipeLeftRightIn", 0.5f}, {"SwipeLeftRightOut", 0.5f}}),
                look::QuadVisual({11.0f, 0.9f, 1.0f}, look::kNotice, look::kTop, {0, 0, 0.05f}),
                look::Caption("SWIPE LEFT OR RIGHT (OR PRESS LEFT / RIGHT) TO BEGIN",
                              look::kTextSmall, kBackdrop),
                look::ShownBetween({"SwipeLeftRightIn"}, {"SwipeLeftRightOut"}))));
  return v;
}

// The header, the on-screen buttons, the picker rows for touch, the swipe area and the camera
// the touches are cast from.
std::vector<Obj> Hud() {
  std::vector<Obj> out;
  auto flash = [](const char* name, const char* text) {
    // Drawn only while its clip plays: the amount leaves the header with it.
    return std::move(Obj(name)
                         .At({2.6f, 0, 0})
                         .With(Clips({{"PayAnim", 1.0f}}), look::ShownWhilePlaying({"PayAnim"}))
                         .Holds({Text(text, {}, {}, look::kTextSmall, look::kTextGold)}));
  };
  out.push_back(std::move(
      Obj("MeunHeader")
          .At(kHud + Vec3{0, 4.5f, 0})
          .With(look::QuadVisual({20.0f, 1.0f, 1.0f}, look::kPanel, look::kBack, {0, 0, 0.3f}))
          // The menu comes up on the main menu unless it resumes another screen, which names
          // itself.
          .Holds({std::move(Obj("MenuTitle")
                                .With(look::Caption("Main Menu", look::kTextBig, look::kTextGold))),
                  Text("UserName", {}, {-6, 0, 0}, look::kTextSmall), Words("LEVEL", {-4.5f, 0, 0}),
                  Text("LvLNum", {}, {-3.8f, 0, 0}, look::kTextSmall),
                  Text("UserWealth", {}, {5, 0, 0}, look::kTextSmall, look::kTextGold),
                  flash("PayMoney", "PayMoneyText"), flash("EarnMoney", "EarnMoneyText")})));
  out.push_back(std::move(
      Obj("InputButtons")
          .At(kHud)
          // Not drawn while they do nothing: from the return after a career match to the
          // after-match panel's OK, and while a signed contract waits for its notice's OK (each
          // takes only its own OK and the select key).
          .With(Comp<LookSwitch>().Ref("WhileButtonsAct", "MainMenu"))
          .Holds(
              {Button("SelectButton", kSelectAt, kSelectButton, "",
                      {.color = look::kButtonHot, .solid = true}),
               Button("BackButton", {-6.5f, -4, 0}, kButton, "BACK", {.solid = true}),
               std::move(Mark("SelectButtonShadow", kSelectAt + Vec3{0, 0, 0.05f},
                              kSelectButton + Vec3{0.2f, 0.2f, 0.0f}, look::kFocus)
                             .Inactive()),
               std::move(
                   Highlight("BackButtonShadow", {-6.5f, -4, 0.05f}, kButton, 0.2f, look::kTop)
                       .Inactive()),
               Text("SelectButtonText", {}, kSelectAt + Vec3{0, 0, -0.05f}, look::kTextSmall)})));
  // The picker rows for touch, each over the row the pickers draw (seen through the menu's 3D
  // camera, brought onto the HUD's plane); they act only while a picker is shown, and draw
  // nothing (the pickers' own rows show). The swipe area is unseen.
  const char* rows[] = {"ST1Button", "ST2Button", "ST3Button"};
  for (int k = 0; k < 3; ++k)
    out.push_back(Button(rows[k], kHud + ViewToHud({0.0f, kPickerRowY[k], 0.0f}),
                         ViewSizeToHud(kPickRowSize) + Vec3{0.0f, 0.0f, 0.1f}, "",
                         {.color = Color::clear(), .solid = true}));
  out.push_back(Button("SwipeBox", kHud + Vec3{0, 1.5f, 1}, {10.0f, 6.0f, 0.1f}, "",
                       {.color = Color::clear(), .solid = true}));
  out.push_back(std::move(Obj("MenuCam")
                              .At(kHud + Vec3{0, 0, -kHudCameraDistance})
                              .With(Comp<Camera>()
                                        .Set(&Camera::fieldOfView, kHudFieldOfView)
                                        .Set(&Camera::depth, 1.0f))));
  return out;
}

Obj Bounds() {
  Obj b("Bounds");
  auto right = [](float x) { return Vec3{x, kLeftBound.y, kLeftBound.z}; };
  b.Holds({Node("LeftBound", kLeftBound), Node("MainMenuRightBound", right(kMainMenuRight)),
           Node("MyCareerRightBound", right(kCareerRight)),
           Node("ExtraRightBound", right(kExtraRight)),
           Node("FightOffersRightBound", right(kOffersRight))});
  return b;
}

Comp<MainMenu> Menu() {
  Comp<MainMenu> menu;
  for (const MenuRef& r : kMenuRefs) menu.Ref(r.field, r.path);
  // Each robot's four pictures: the two pickers' and the match card's two sides.
  for (const RobotName& robot : RobotNames::kAll) {
    const std::string p(robot.picture);
    menu.Ref(p + "PicL", "PicL/" + p + "PicL")
        .Ref(p + "PicR", "PicR/" + p + "PicR")
        .Ref(p + "PicVSFL", "VSFIndex/" + p + "PicVSFL")
        .Ref(p + "PicVSFR", "VSFIndex/" + p + "PicVSFR");
  }
  return std::move(menu.Set(&MainMenu::IndexScaleIn, {1.2f, 1.2f, 1.2f})
                       .Set(&MainMenu::IndexScaleIn1, {1.1f, 1.1f, 1.1f})
                       .Set(&MainMenu::TCSlotScaleIn, {1.05f, 1.05f, 1.05f})
                       .Set(&MainMenu::IndexScaleOut, {1.0f, 1.0f, 1.0f})
                       // Every row holder starts at the left bound: a resumed screen that sets no
                       // target of its own slides nowhere.
                       .Set(&MainMenu::MainMenuDesiredPos, kLeftBound)
                       .Set(&MainMenu::OtherDesiredPos, kLeftBound)
                       .Set(&MainMenu::FightOffersDesiredPos, kLeftBound));
}

}  // namespace

Definition MainMenuScene() {
  Definition scene;
  auto add = [&scene](Obj o) { scene.push_back(std::move(o)); };
  auto addAll = [&scene](std::vector<Obj> objects) {
    for (Obj& o : objects) scene.push_back(std::move(o));
  };
  add(LoadingScreen());
  // Before the tiles, whose focus looks read the focus it sets.
  add(std::move(
      Obj("MenuFirstPicture").With(Comp<MenuFirstPicture>().Ref("menu", MainMenu::kObjectName))));
  // The menu camera: fitted to the screen's shape, its effects cut back on small devices.
  add(std::move(
      Obj(LoadingManager::kSceneCameraHolder)
          .Tag("MainCamera")
          // Level with the rows and narrow enough that their tiles read: the desk's column and the
          // pickers' rows still fit, top to bottom.
          .At(kMenuCamera)
          .With(Comp<Camera>().Set(&Camera::fieldOfView, kMenuFieldOfView))
          // The backdrop behind the menu's rows.
          .Holds({std::move(
              Obj("MenuBackdrop")
                  .At({0, 0, 12})
                  .With(look::QuadVisual({40.0f, 24.0f, 1.0f}, kBackdrop, look::kBack)))})
          .ThenWith(Comp<VignetteAndChromaticAberration>(), Comp<DepthOfField>(),
                    Comp<SimpleChromaticAberration>().Set(
                        &ShaderEffect::shader, Shader::Find("KRL/SimpleChromaticAberration")),
                    Comp<OrthoCam>().Ref("CamQuad", "./MenuBackdrop"))));
  // The robot showcase renders into a texture sized by the graphics setting. Each visit makes
  // its own, at the screen's size then: the definition is kept from one visit to the next, and
  // the graphics setting resizes the texture it finds.
  add(std::move(Obj("ShowcaseCamera")
                    .At({0, 1, -6})
                    .With(Comp<Camera>().Set(&Camera::depth, -1.0f).Do([](Camera& cam) {
                      cam.targetTexture = RenderTexture::Create(Screen::width(), Screen::height());
                    }),
                          Comp<CamTargetTexture>().Ref("Cam", "."))));
  add(Bounds());
  addAll(Rows());
  add(Desk());
  add(Picker("GraphicsMenu", {"LowIndex", "MediumIndex", "HighIndex"}, "GraphicsBlueBG"));
  add(Picker("GamePlayMenu", {"EasyIndex", "NormalIndex", "HardIndex"}, "GameplayBlueBG"));
  add(Rebinding());
  addAll(Exhibition());
  addAll(Panels());
  addAll(NickNameEntry());
  addAll(Hud());
  add(Sounds());
  // The purchase listener finds the menu by its object's name when it starts.
  add(std::move(Obj("IAPCenter").With(Comp<IAPCenter>())));
  // The menu last: every object it names exists when its references are bound.
  add(std::move(Obj(MainMenu::kObjectName).With(Menu())));
  return scene;
}

}  // namespace krl::scenes
