// The arena's match director and every reference the arena gives it.
#include <string>

#include "core/RobotNames.h"
#include "match/EntranceShow.h"
#include "match/GameManager.h"
#include "scenes/ArenaParts.h"

namespace krl::scenes::arena {

namespace {

struct Binding {
  const char* field;
  const char* path;
};

// Field, then the object it is given.
constexpr Binding kDirectorRefs[] = {
    // The HUD
    {"GPAC", "GamePlayMenu"},
    {"LiveH", "GamePlayMenu/LiveH"},
    {"PBH", "GamePlayMenu/LiveH/PlayerSide/PBH"},
    {"CPH", "GamePlayMenu/LiveH/CPUSide/CPH"},
    {"PlayerHealth", "GamePlayMenu/LiveH/PlayerSide/PBH/PlayerHealth"},
    {"PlayerSTA", "GamePlayMenu/LiveH/PlayerSide/PBH/PlayerSTA"},
    {"CPUHealth", "GamePlayMenu/LiveH/CPUSide/CPH/CPUHealth"},
    {"CPUSTA", "GamePlayMenu/LiveH/CPUSide/CPH/CPUSTA"},
    {"TimerText", "GamePlayMenu/LiveH/TimerText"},
    {"RoundText", "GamePlayMenu/LiveH/RoundText"},
    {"PlayerName", "GamePlayMenu/LiveH/PlayerSide/PBH/PlayerName"},
    {"OponentName", "GamePlayMenu/LiveH/CPUSide/CPH/OponentName"},
    {"INPlayerName", "GamePlayMenu/LiveH/PlayerSide/PBH/INPlayerName"},
    {"INOponentName", "GamePlayMenu/LiveH/CPUSide/CPH/INOponentName"},
    {"KDTimerText", "GamePlayMenu/LiveH/KDTimerText"},
    {"EORIcon", "EndRoundIconHolder/EORIcon"},
    {"UserName1", "GamePlayMenu/LiveH/UserName1"},
    {"LvLNum1", "GamePlayMenu/LiveH/LvLNum1"},
    {"UserWealth1", "GamePlayMenu/LiveH/UserWealth1"},
    // The on-screen controls and the camera their touches are cast from
    {"Buttons", "GamePlayMenu/Buttons"},
    {"PunchButton", "GamePlayMenu/Buttons/PunchButton"},
    {"GrabButton", "GamePlayMenu/Buttons/GrabButton"},
    {"ReverseButton", "GamePlayMenu/Buttons/ReverseButton"},
    {"PauseButton", "GamePlayMenu/PauseButton"},
    {"SRButton", "GamePlayMenu/SRButton"},
    {"SkipDemoButton", "GamePlayMenu/SkipDemoButton"},
    {"SkipCreditsButton", "GamePlayMenu/SkipCreditsButton"},
    {"JYHolder", "GamePlayMenu/JYHolder"},
    {"JYBG", "GamePlayMenu/JYHolder/JYBG"},
    {"JoystickButton", "GamePlayMenu/JYHolder/JYBG/JoystickButton"},
    {"Cam", "HUDCam"},
    // The holds' HUD
    {"ActionUI", "GamePlayMenu/ActionUI"},
    {"ActionUITimerAnim", "GamePlayMenu/ActionUI/ActionUITimer"},
    {"GrabUITimerAnim", "GamePlayMenu/GrabUI/GrabUITimer"},
    // Sound
    {"SingleHorn", "AudioListiner/SingleHorn"},
    {"CRPower", "AudioListiner/CRPower"},
    {"CRHoHa", "AudioListiner/CRHoHa"},
    {"CRLook", "AudioListiner/CRLook"},
    {"SelectFx", "AudioListiner/SelectFx"},
    {"GPMusicHolder", "AudioListiner/GPMusicHolder"},
    {"GPMusic", "AudioListiner/GPMusicHolder"},
    {"MusicLoopHolder", "AudioListiner/MusicLoopHolder"},
    {"MusicLoop", "AudioListiner/MusicLoopHolder"},
    {"MusicACGroup", "AudioListiner/MusicACGroup"},
    {"MusicAC", "AudioListiner/MusicACGroup"},
    // The fight camera
    {"CT", "CameraRig/Camera Switcher"},
    {"GPCam", "CameraRig/Camera Switcher"},
    // The ring and the start places
    {"BattleGroundDemo", "BattleGroundDemo"},
    {"BattleGround", "BattleGround"},
    {"PlayerPos", "PlayerPos"},
    {"OponentPos", "OponentPos"},
    // The knock-down count: the get-up panel and its sounds
    {"FillUpBox", "GamePlayMenu/LiveH/FillUpBox"},
    {"FillUpBar", "GamePlayMenu/LiveH/FillUpBox/FillUpBar"},
    {"Stage2", "GamePlayMenu/LiveH/FillUpBox/Stage2"},
    {"Stage3", "GamePlayMenu/LiveH/FillUpBox/Stage3"},
    {"KDStartFx", "AudioListiner/KDStartFx"},
    {"SecFx", "AudioListiner/SecFx"},
    {"KDGetUpFx", "AudioListiner/KDGetUpFx"},
    {"CrowdClap", "AudioListiner/CrowdClap"},
    // The DJ's lines
    {"DjSNR", "AudioListiner/DjSNR"},
    {"DjClap", "AudioListiner/DjClap"},
    {"DjCTO", "AudioListiner/DjCTO"},
    // The entrance show
    {"DemoCamIntro", "DemoCamIntro"},
    {"SDBAnim", "GamePlayMenu/SkipDemoButton"},
    {"SkipDemoAnim", "SkipDemo"},
    // The round panels, the pause panel and their texts
    {"EORAC", "EndRoundIconHolder"},
    {"PauseMenu", "PauseMenu"},
    {"PMPlayerName", "PauseMenu/PMPlayerName"},
    {"PMCPUName", "PauseMenu/PMCPUName"},
    {"PMRoundText", "PauseMenu/PMRoundText"},
    {"Round", "ResultPannelNew/Round"},
    {"LTotal", "ResultPannelNew/LTotal"},
    {"LGrappler", "ResultPannelNew/LGrappler"},
    {"LReverse", "ResultPannelNew/LReverse"},
    {"LLanded", "ResultPannelNew/LLanded"},
    {"RTotal", "ResultPannelNew/RTotal"},
    {"RGrappler", "ResultPannelNew/RGrappler"},
    {"RReverse", "ResultPannelNew/RReverse"},
    {"RLanded", "ResultPannelNew/RLanded"},
    {"WinnerMark", "ResultPannelNew/WinnerMark"},
};

}  // namespace

Obj Director(bool hasCredits) {
  Comp<GameManager> gm;
  gm.Set(&GameManager::HasCredits, hasCredits);
  for (const Binding& b : kDirectorRefs) gm.Ref(b.field, b.path);
  // Each robot, its entrance robot, studio robot and the studio set shown with it.
  for (const RobotName& robot : RobotNames::kAll) {
    const std::string k(robot.key);
    gm.Ref(k, "Robots/" + k)
        .Ref(k + "Demo", RefSource("EntranceRobots/" + k + "Demo"))
        .Ref(k + "Idle", RefSource("StudioRobots/" + k + "Idle"))
        .Ref(k + "IdleBS", RefSource("StudioRobots/" + k + "IdleBS"));
  }
  if (hasCredits) {
    gm.Ref("CreditsMusic", "Credits/CreditsMusicHolder/CreditsMusic");
    gm.Ref("CelPS", "CelPS");
  }
  // The entrance show beside the director: the clips' show steps reach it by name.
  return std::move(Obj("GameManager").With(std::move(gm), Comp<EntranceShow>()));
}

}  // namespace krl::scenes::arena
