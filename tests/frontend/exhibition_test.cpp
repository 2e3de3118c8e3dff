// The exhibition's set-up: the two pickers, their locks, the city stage and the match card.
#include <gtest/gtest.h>

#include "MenuWorld.h"

namespace krl::menutest {
namespace {

// Tests here jump straight to a stage instead of walking the menu, so the helpers have to set what
// the earlier selects would have left: the screen flag, the menu object, the pictures and the
// chosen names.
class Exhibition : public MenuTest {
 protected:
  // The pictures by display name, written out here: the player's side, the opponent's side and
  // the match card's two.
  struct Pics {
    const char* name;
    Ref<GameObject> MainMenu::*left;
    Ref<GameObject> MainMenu::*right;
    Ref<GameObject> MainMenu::*vsLeft;
    Ref<GameObject> MainMenu::*vsRight;
  };
  // These are display names. The record's keys differ for three of them: iRobo is kept as iRobot,
  // Wreck as White and Pelog as Purple. The order is not that of the pickers' ring, so rows are
  // matched by name.
  static constexpr Pics kPics[] = {
      {"iRobo", &MainMenu::iRobotPicL, &MainMenu::iRobotPicR, &MainMenu::iRobotPicVSFL,
       &MainMenu::iRobotPicVSFR},
      {"Shawo", &MainMenu::ShawoPicL, &MainMenu::ShawoPicR, &MainMenu::ShawoPicVSFL,
       &MainMenu::ShawoPicVSFR},
      {"Pelog", &MainMenu::PelogPicL, &MainMenu::PelogPicR, &MainMenu::PelogPicVSFL,
       &MainMenu::PelogPicVSFR},
      {"Wreck", &MainMenu::WreckPicL, &MainMenu::WreckPicR, &MainMenu::WreckPicVSFL,
       &MainMenu::WreckPicVSFR},
      {"Blue", &MainMenu::BluePicL, &MainMenu::BluePicR, &MainMenu::BluePicVSFL,
       &MainMenu::BluePicVSFR},
      {"Soman", &MainMenu::SomanPicL, &MainMenu::SomanPicR, &MainMenu::SomanPicVSFL,
       &MainMenu::SomanPicVSFR},
  };
  static const Pics& PicsOf(const std::string& name) {
    for (const Pics& p : kPics)
      if (name == p.name) return p;
    ADD_FAILURE() << "no pictures for " << name;
    return kPics[0];
  }
  // The names whose picture is shown on a side.
  std::vector<std::string> ShownOn(Ref<GameObject> MainMenu::*Pics::*side) {
    std::vector<std::string> out;
    for (const Pics& p : kPics)
      if (Shown(mm->*(p.*side))) out.emplace_back(p.name);
    return out;
  }
  // Sets the picture and the name string together, since the menu keeps both and a test that
  // changed only one would start from a state that disagrees with itself.
  void ShowPick(bool player, const std::string& name) {
    for (const Pics& p : kPics) {
      Ref<GameObject> MainMenu::*side = player ? p.left : p.right;
      (mm->*side)->SetActive(name == p.name);
    }
    (player ? A::ExPlayer(*mm) : A::ExCPU(*mm)) = name;
  }
  void AtStage(bool MainMenu::*stage) {
    OnlyScreen(stage);
    ShowObjectOf(mm->ExhibitionMenu, true);
  }
  static void ShowObjectOf(const Ref<Animation>& a, bool on) { a->gameObject().SetActive(on); }
  // Every robot open.
  static void AllOpen(UserPref& r) {
    r.ExhibitionUnlocked = r.ShawoUnlocked = r.RebelUnlocked = r.SonicUnlocked = r.RhynoUnlocked =
        r.BusterUnlocked = r.PiretUnlocked = r.PurpleUnlocked = r.SomanUnlocked = r.WhiteUnlocked =
            r.BlueUnlocked = true;
  }
};

TEST_F(Exhibition, TheOpponentsSideNeverStartsOnThePlayersPick) {
  struct Case {
    const char* player;
    const char* cpuShown;
    const char* cpuAfter;
    bool moved;
    const char* key;  // the player's robot key
  };
  // On a clash the opponent moves one step back round the ring: iRobo goes to Blue, Shawo to
  // iRobo, Wreck to Soman. With Pelog against iRobo there is no clash, so the picture stays and no
  // slide is played.
  for (const Case& c : {Case{"iRobo", "iRobo", "Blue", true, "iRobot"},
                        Case{"Shawo", "Shawo", "iRobo", true, "Shawo"},
                        Case{"Wreck", "Wreck", "Soman", true, "White"},
                        Case{"Pelog", "iRobo", "iRobo", false, "Purple"}}) {
    SCOPED_TRACE(std::string(c.player) + " / " + c.cpuShown);
    Build({AllOpen});
    AtStage(&MainMenu::AtExhibitionPlayer);
    ShowPick(true, c.player);
    ShowPick(false, c.cpuShown);
    mm->ExSelectPlayer();
    EXPECT_EQ(Screens(), std::vector<std::string>{"AtExhibitionCPU"});
    EXPECT_EQ(ShownOn(&Pics::right), std::vector<std::string>{c.cpuAfter});
    EXPECT_EQ(A::ExCPU(*mm), c.cpuAfter);
    EXPECT_EQ(ClipLines("PicR ExPicLeft"), c.moved ? 1 : 0);
    EXPECT_EQ(TextOf(mm->SelectButtonText), "Select your Opponent");
    EXPECT_EQ(ClipLines("LineL ExLineLoopOut"), 1);
    // The record takes the key, not the display name, so picking Wreck must write White.
    EXPECT_EQ(rec->IRPlayer, c.key);
  }
}

TEST_F(Exhibition, ALockedRobotShowsItsLockAndCannotBeConfirmed) {
  Build();  // nothing unlocked
  AtStage(&MainMenu::AtExhibitionPlayer);
  // The icons are brought up to date by running frames, not by ShowPick, so frames must pass
  // before they are read.
  w->RunFrames(2);
  EXPECT_FALSE(Shown(mm->ExPlayerLockIcon));  // "iRobo" is always open
  EXPECT_TRUE(Shown(mm->ExCPULockIcon));      // "Pelog" is locked
  ShowPick(true, "Shawo");
  w->RunFrames(2);
  EXPECT_TRUE(Shown(mm->ExPlayerLockIcon));
  mm->ExSelectPlayer();
  EXPECT_EQ(Sounds("BlockFx"), 1);
  EXPECT_EQ(Screens(), std::vector<std::string>{"AtExhibitionPlayer"});
  EXPECT_EQ(rec->IRPlayer, "");

  // The opponent's side in the same way; its lock follows the record as it changes.
  ShowPick(true, "iRobo");
  // iRobo does not clash with the opponent's Pelog, so that side stays on the locked robot the
  // next select needs.
  mm->ExSelectPlayer();
  ASSERT_EQ(Screens(), std::vector<std::string>{"AtExhibitionCPU"});
  mm->ExSelectCPU();
  EXPECT_EQ(Sounds("BlockFx"), 2);
  EXPECT_EQ(Screens(), std::vector<std::string>{"AtExhibitionCPU"});
  EXPECT_EQ(rec->IRCPU, "");
  // Purple is Pelog's key, so this opens the robot now shown. The icon has to clear without the
  // picker being moved.
  rec->PurpleUnlocked = true;
  w->RunFrames(2);
  EXPECT_FALSE(Shown(mm->ExCPULockIcon));
  mm->ExSelectCPU();
  EXPECT_EQ(Screens(), std::vector<std::string>{"AtExhibitionCity"});
  EXPECT_EQ(rec->IRCPU, "Purple");
  // Off the pickers the icons are left alone.
  rec->PurpleUnlocked = false;
  w->RunFrames(2);
  EXPECT_FALSE(Shown(mm->ExCPULockIcon));
}

TEST_F(Exhibition, TheCityStageStartsOnTorontoWithBothNames) {
  Build({AllOpen});
  AtStage(&MainMenu::AtExhibitionCPU);
  ShowPick(true, "Wreck");
  ShowPick(false, "Blue");
  // The marker and flags start on another city, so the return to Toronto has to be made by the
  // select. It must also fade out the city left behind, not only light the new one.
  mm->CityIndex->localPosition = {-1.0f, 0.0f, 0.0f};
  A::OnTorontoIndex(*mm) = false;
  A::OnMontrealIndex(*mm) = true;
  mm->ExSelectCPU();
  EXPECT_EQ(Screens(), std::vector<std::string>{"AtExhibitionCity"});
  EXPECT_EQ(rec->IRCPU, "Blue");
  EXPECT_TRUE(Shown(mm->CityIndex));
  EXPECT_FALSE(Shown(mm->VSIndex));
  EXPECT_EQ(mm->CityIndex->localPosition, kLeftBound);
  EXPECT_EQ(mm->OtherDesiredPos, kLeftBound);
  EXPECT_TRUE(A::OnTorontoIndex(*mm));
  EXPECT_FALSE(A::OnMontrealIndex(*mm));
  EXPECT_EQ(ClipLines("MontrealIndex RedEffectOut"), 1);
  EXPECT_EQ(ClipLines("TorontoIndex RedEffectIn"), 1);
  EXPECT_EQ(TextOf(mm->ExCityPlayerName), "Wreck");
  EXPECT_EQ(TextOf(mm->ExCityCPUName), "Blue");
  EXPECT_EQ(TextOf(mm->SelectButtonText), "Select a city");
}

TEST_F(Exhibition, TheMatchCardShowsTheKeysPicturesAndALockedCityStillRefillsIt) {
  Build({AllOpen});
  // Going straight to the city stage skips the two picker selects that write these keys, so they
  // are set by hand and must agree with the display names below.
  rec->IRPlayer = "White";  // Wreck
  rec->IRCPU = "Purple";    // Pelog
  A::ExPlayer(*mm) = "Wreck";
  A::ExCPU(*mm) = "Pelog";
  A::ExCity(*mm) = "TorontoStage";
  AtStage(&MainMenu::AtExhibitionCity);
  SetFocus(A::kCities, 2);  // Calgary, locked
  Press(kSelect);
  EXPECT_EQ(Sounds("BlockFx"), 1);
  EXPECT_EQ(Screens(), std::vector<std::string>{"AtExhibitionCity"});
  // The select was refused, yet the card is filled. Its city line reads Toronto although the focus
  // is on Calgary, because it follows the arena already chosen.
  EXPECT_EQ(ShownOn(&Pics::vsLeft), std::vector<std::string>{"Wreck"});
  EXPECT_EQ(ShownOn(&Pics::vsRight), std::vector<std::string>{"Pelog"});
  EXPECT_EQ(TextOf(mm->PlayerVSF), "Wreck");
  EXPECT_EQ(TextOf(mm->CPUVSF), "Pelog");
  EXPECT_EQ(TextOf(mm->CityNameVSF), "Forge Center, Toronto");

  rec->CalgaryUnlocked = true;
  // Same focus, now unlocked. The arena has to change before the card is filled, or the city line
  // would still read Toronto.
  Press(kSelect);
  EXPECT_EQ(Screens(), std::vector<std::string>{"AtExhibitionPlay"});
  EXPECT_EQ(A::ExCity(*mm), "CalgaryStage");
  EXPECT_EQ(TextOf(mm->CityNameVSF), "Forge Center, Calgary");
}

TEST_F(Exhibition, AWholeSetUpByKeysLoadsTheArenaAndWritesOnlyTheRobotKeys) {
  // Opens only what this route confirms. Pelog stays locked: the opponent's side starts on it and
  // can still be moved off it.
  Build({[](UserPref& r) {
    r.ExhibitionUnlocked = r.SomanUnlocked = r.BlueUnlocked = r.VancouverUnlocked = true;
  }});
  SetFocus(A::kMainMenu, 1);
  Press(kSelect);
  ASSERT_EQ(Screens(), std::vector<std::string>{"AtExhibitionPlayer"});
  Left();  // from "iRobo" back round the ring to "Blue"
  Press(kSelect);
  ASSERT_EQ(Screens(), std::vector<std::string>{"AtExhibitionCPU"});
  Right();  // from "Pelog" on to "Soman"
  Press(kSelect);
  ASSERT_EQ(Screens(), std::vector<std::string>{"AtExhibitionCity"});
  Right();  // Vancouver
  Press(kSelect);
  ASSERT_EQ(Screens(), std::vector<std::string>{"AtExhibitionPlay"});
  // Both keys are read after the city was chosen, so the later stages must not have overwritten
  // them.
  EXPECT_EQ(rec->IRPlayer, "Blue");
  EXPECT_EQ(rec->IRCPU, "Soman");
  EXPECT_EQ(ShownOn(&Pics::vsLeft), std::vector<std::string>{"Blue"});
  EXPECT_EQ(ShownOn(&Pics::vsRight), std::vector<std::string>{"Soman"});
  EXPECT_EQ(TextOf(mm->CityNameVSF), "Forge Center, Vancouver");
  Down(kSelect);
  EXPECT_TRUE(loading->LoadIn);
  EXPECT_EQ(loading->SceneName, "VancouverStage");
  // The robot keys change in the record only; starting the match sends no commit to the
  // saved-games service.
  EXPECT_EQ(Lines("service", "saved-games commit"), 0);
}

}  // namespace
}  // namespace krl::menutest
