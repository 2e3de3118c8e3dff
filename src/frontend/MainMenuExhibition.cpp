// The exhibition's set-up: the two robot pickers, the city stage and the match card. It writes
// only the robot keys of the next match into the record and saves nothing.
#include <iterator>
#include <string>
#include <string_view>

#include "core/RobotNames.h"
#include "core/UserPref.h"
#include "frontend/MainMenu.h"
#include "frontend/MainMenuLists.h"
#include "frontend/MenuParts.h"

namespace krl {

using namespace menu;
using M = MainMenu;

namespace {

using ExRobot = RingRobot;
constexpr const auto& kRobots = MainMenuLists::kRing;
constexpr int kRobotCount = static_cast<int>(std::size(kRobots));

struct ExArena {
  std::string_view scene;
  std::string_view card;  // the match card's line
};
constexpr ExArena kArenas[] = {
    {"TorontoStage", "Forge Center, Toronto"},
    {"CalgaryStage", "Forge Center, Calgary"},
    {"MontrealStage", "Forge Center, Montreal"},
    {"VancouverStage", "Forge Center, Vancouver"},
};

// The player's own robot has no lock.
bool Open(const UserPref& rec, const ExRobot& r) {
  bool UserPref::*unlocked = UserPref::UnlockFlag(r.key);
  return !unlocked || rec.*unlocked;
}
std::string_view NameOf(const ExRobot& r) { return RobotNames::DisplayName(r.key); }

}  // namespace

// The robot whose picture is shown on one side; the side's display name when no picture is
// shown (scene data without pictures), and -1 when neither names a robot.
int MainMenu::ExShownRobot(bool player) const {
  for (int i = 0; i < kRobotCount; ++i)
    if (Shown(this->*(player ? kRobots[i].left : kRobots[i].right))) return i;
  const std::string& name = player ? ExPlayer : ExCPU;
  for (int i = 0; i < kRobotCount; ++i)
    if (NameOf(kRobots[i]) == name) return i;
  return -1;
}

void MainMenu::ExSelectPlayer() {
  UserPref* rec = Record();
  const int k = ExShownRobot(true);
  if (!rec || k < 0 || !Open(*rec, kRobots[k])) {
    Sound(BlockFx);
    return;
  }
  ExSelectPlayerProceed();
  rec->IRPlayer = std::string(kRobots[k].key);
}

void MainMenu::ExSelectPlayerProceed() {
  Text(SelectButtonText, "Select your Opponent");
  const int mine = ExShownRobot(true);
  const int theirs = ExShownRobot(false);
  // The opponent's side never starts on the player's pick: it steps back one robot.
  if (mine >= 0 && mine == theirs) {
    const int prev = (theirs + kRobotCount - 1) % kRobotCount;
    Show(this->*kRobots[theirs].right, false);
    Show(this->*kRobots[prev].right, true);
    ExCPU = std::string(NameOf(kRobots[prev]));
    Text(ExCPUName, ExCPU);
    Play(PicR, "ExPicLeft");
  }
  AtExhibitionPlayer = false;
  AtExhibitionCPU = true;
  Play(LineL, "ExLineLoopOut");
}

void MainMenu::ExSelectCPU() {
  UserPref* rec = Record();
  const int k = ExShownRobot(false);
  if (!rec || k < 0 || !Open(*rec, kRobots[k])) {
    Sound(BlockFx);
    return;
  }
  ExSelectCPUProceed();
  rec->IRCPU = std::string(kRobots[k].key);
}

void MainMenu::ExSelectCPUProceed() {
  OtherDesiredPos = LocalPos(LeftBound);
  SetLocalPos(CityIndex, OtherDesiredPos);
  Show(VSIndex, false);
  Show(CityIndex, true);
  AtExhibitionCPU = false;
  AtExhibitionCity = true;
  Text(SelectButtonText, "Select a city");
  // The city focus starts on Toronto.
  struct Other {
    bool M::*on;
    Ref<Animation> M::*effect;
  };
  static constexpr Other kOthers[] = {
      {&M::OnVancouverIndex, &M::EffectVancouverIndex},
      {&M::OnMontrealIndex, &M::EffectMontrealIndex},
      {&M::OnCalgaryIndex, &M::EffectCalgaryIndex},
  };
  for (const Other& o : kOthers) {
    if (!(this->*o.on)) continue;
    Play(this->*o.effect, "RedEffectOut");
    this->*o.on = false;
  }
  OnTorontoIndex = true;
  Play(EffectTorontoIndex, "RedEffectIn");
  Text(ExCityPlayerName, ExPlayer);
  Text(ExCityCPUName, ExCPU);
}

void MainMenu::GetMatchInfoEX() {
  const UserPref* rec = Record();
  for (const ExRobot& r : kRobots) {
    Show(this->*r.vsLeft, false);
    Show(this->*r.vsRight, false);
  }
  if (rec) {
    for (const ExRobot& r : kRobots) {
      if (r.key == rec->IRPlayer) Show(this->*r.vsLeft, true);
      if (r.key == rec->IRCPU) Show(this->*r.vsRight, true);
    }
  }
  Text(PlayerVSF, ExPlayer);
  Text(CPUVSF, ExCPU);
  for (const ExArena& a : kArenas)
    if (a.scene == ExCity) Text(CityNameVSF, a.card);
}

void MainMenu::CheckExUnlockIcons() {
  const UserPref* rec = Record();
  if (!rec || !(AtExhibitionPlayer || AtExhibitionCPU)) return;
  auto lock = [&](bool player, const Ref<GameObject>& icon) {
    const int k = ExShownRobot(player);
    if (k >= 0) Show(icon, !Open(*rec, kRobots[k]));
  };
  lock(true, ExPlayerLockIcon);
  lock(false, ExCPULockIcon);
}

}  // namespace krl
