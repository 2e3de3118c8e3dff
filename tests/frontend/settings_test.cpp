// Settings: the graphics and difficulty pickers and their touch rows, and the rebinding screen
// (idle, waiting, armed; the capture, the refusals, the cancel and the reload).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "MenuWorld.h"
#include "core/PlayerLocalData.h"
#include "platform/store/Files.h"
#include "platform/store/Preferences.h"

namespace krl::menutest {
namespace {

using Names = std::vector<std::string>;

class Settings : public MenuTest {
 protected:
  // The settings screen with the focus on one of its tiles.
  void AtSettingsTile(int tile) {
    Build();
    OnlyScreen(&MainMenu::AtSettings);
    mm->SettingsMenu->gameObject().SetActive(true);
    SetFocus(A::kSettings, tile);
  }
  std::optional<PlayerLocalData> LocalFile() {
    std::optional<Bytes> bytes = Files::ReadAll(PlayerLocalData::FilePath());
    return bytes ? PlayerLocalData::Read(*bytes) : std::nullopt;
  }
};

TEST_F(Settings, APickerOpensOnTheStoredKey) {
  struct Case {
    int tile;
    const char* key;
    int row;
    float height;
  };
  const Case cases[] = {
      {0, "Low", 0, 1.0f},    {0, "Normal", 1, 0.0f}, {0, "High", 2, -1.0f},
      {0, "Ultra", 1, 0.0f},  {0, "", 1, 0.0f},       {1, "Easy", 0, 1.5f},
      {1, "Normal", 1, 0.5f}, {1, "Hard", 2, -0.5f},  {1, "Insane", 1, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tile) + " " + c.key);
    AtSettingsTile(c.tile);
    if (c.tile == 0) rec->ResSelected = c.key;
    if (c.tile == 1) rec->OverallDifficalty = c.key;
    Press(kSelect);
    EXPECT_EQ(Screens(), Names{c.tile == 0 ? "AtGraphics" : "AtGamePlay"});
    EXPECT_EQ(FocusOf(c.tile == 0 ? A::kGraphics : A::kDifficulty), c.row);
    const Ref<Transform>& bg = c.tile == 0 ? mm->GraphicsBlueBG : mm->GameplayBlueBG;
    EXPECT_FLOAT_EQ(bg->localPosition.y, c.height);
    EXPECT_FLOAT_EQ(bg->localPosition.x, 0.3f) << "x and z stay";
    EXPECT_TRUE(Shown(c.tile == 0 ? mm->GraphicsMenu : mm->GamePlayMenu));
  }
}

TEST_F(Settings, ASelectAppliesTheFocusedRowAndWritesTheLocalFile) {
  struct Case {
    int tile, row;
    const char* written;
  };
  for (const Case& c : {Case{0, 0, "Low"}, Case{0, 1, "Normal"}, Case{0, 2, "High"},
                        Case{1, 0, "Easy"}, Case{1, 1, "Normal"}, Case{1, 2, "Hard"}}) {
    SCOPED_TRACE(c.written);
    AtSettingsTile(c.tile);
    rec->ResSelected = "Low";
    rec->RTAA = 4;
    Press(kSelect);
    SetFocus(c.tile == 0 ? A::kGraphics : A::kDifficulty, c.row);
    Transcript::Get().Clear();
    Press(kSelect);
    EXPECT_EQ(Screens(), Names{"AtSettings"});
    EXPECT_FALSE(Shown(c.tile == 0 ? mm->GraphicsMenu : mm->GamePlayMenu));
    EXPECT_EQ(c.tile == 0 ? rec->ResSelected : rec->OverallDifficalty, c.written);
    std::optional<PlayerLocalData> file = LocalFile();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->ResSelected, c.tile == 0 ? c.written : "Low");
    EXPECT_EQ(file->RTAA, 4);
    EXPECT_EQ(FocusOf(A::kSettings), c.tile) << "the focus stays on the tile";
    EXPECT_EQ(ClipLines("RedEffectIn"), 0) << "no effect replayed";
  }
}

TEST_F(Settings, TheTouchRowsFocusTheShownPicker) {
  AtSettingsTile(1);
  Press(kSelect);  // the difficulty picker
  Tap(kST1At);
  EXPECT_EQ(FocusOf(A::kDifficulty), 0);
  EXPECT_FLOAT_EQ(mm->GameplayBlueBG->localPosition.y, 1.5f);
  Tap(kST3At);
  EXPECT_EQ(FocusOf(A::kDifficulty), 2);
  EXPECT_EQ(Screens(), Names{"AtGamePlay"}) << "a touch row only moves the focus";
  Press(kBack);
  SetFocus(A::kSettings, 0);
  Press(kSelect);  // the graphics picker
  Tap(kST2At);
  EXPECT_EQ(FocusOf(A::kGraphics), 1);
  EXPECT_EQ(FocusOf(A::kDifficulty), 2) << "the hidden picker is left alone";
  Press(kBack);
  Tap(kST1At);  // neither picker: nothing, not even the sound
  EXPECT_EQ(FocusOf(A::kGraphics), 1);
  EXPECT_EQ(Sounds("SelectFx"), 2 + 1 + 1 + 1);
}

class Rebinding : public Settings {
 protected:
  // The rebinding screen, opened from the settings.
  void Open() {
    AtSettingsTile(2);
    Press(kSelect);
    ASSERT_EQ(Screens(), Names{"AtControls"});
  }
  // A row selected and the select key released: the screen listens for the new key.
  void Arm(int row) {
    SetFocus(A::kControls, row);
    Down(im->select());
    ASSERT_TRUE(cm->waitingForKey);
    ASSERT_FALSE(mm->CMCanDo) << "not before the select key is up";
    Up(im->select());
    ASSERT_TRUE(mm->CMCanDo);
  }
  std::string Stored(const char* key) { return Preferences::Get().GetString(key, "<none>"); }
};

TEST_F(Rebinding, TheScreenOpensOnTheSelectRowWithTheBoundKeys) {
  Build();
  OnlyScreen(&MainMenu::AtSettings);
  SetFocus(A::kSettings, 2);
  SetFocus(A::kControls, 3);
  Press(kSelect);
  EXPECT_EQ(FocusOf(A::kControls), 0);
  EXPECT_FLOAT_EQ(mm->ControlsBlueBG->localPosition.y, 2.0f);
  EXPECT_TRUE(Shown(mm->ControlsMenu));
  EXPECT_FALSE(cm->waitingForKey);
  EXPECT_EQ(TextOf(cm->SelectText), "JoystickButton0");
  EXPECT_EQ(TextOf(cm->BackText), "JoystickButton1");
  EXPECT_EQ(TextOf(cm->ReverseText), "JoystickButton2");
  EXPECT_EQ(TextOf(cm->PauseText), "JoystickButton7");
}

TEST_F(Rebinding, AFreeKeyIsBoundShownAndStored) {
  Open();
  Arm(0);
  EXPECT_EQ(ClipLines("ControlsBlueBG BlueBGLoop"), 1);
  EXPECT_EQ(TextOf(mm->TipText), MainMenu::kRebindTip);
  EXPECT_EQ(cm->LastName, "select");
  Press(KeyCode::JoystickButton5);
  EXPECT_EQ(im->select(), KeyCode::JoystickButton5);
  EXPECT_EQ(TextOf(cm->SelectText), "JoystickButton5");
  EXPECT_EQ(Stored("selectKey"), "JoystickButton5");
  EXPECT_EQ(TextOf(cm->TipText), ControlsMenu::kDefaultTip);
  EXPECT_EQ(ClipLines("ControlsBlueBG BlueBGLoopOut"), 1);
  EXPECT_FALSE(cm->waitingForKey);
  EXPECT_FALSE(mm->CMCanDo);
  // The new key selects from now on; the old one is free.
  Arm(3);
  Press(KeyCode::P);
  EXPECT_EQ(im->pause(), KeyCode::P);
  EXPECT_EQ(Stored("pauseKey"), "P");
  EXPECT_EQ(Stored("backKey"), "<none>") << "only the assigned binding is written";
}

TEST_F(Rebinding, AKeyThatOnePressWouldShareWithAnotherBindingIsRefused) {
  struct Case {
    const char* name;
    int row;
    std::vector<KeyCode> keys;  // pressed together
  };
  const Case cases[] = {
      {"back to the select key", 1, {KeyCode::JoystickButton0}},
      {"the row's own key", 2, {KeyCode::JoystickButton2}},
      {"pause to Return, the menu's select", 3, {KeyCode::Return}},
      {"reverse to the first pad's select button", 2, {KeyCode::Joystick1Button0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    Arm(c.row);
    for (KeyCode k : c.keys) InputSystem::Get().PressKey(k);
    w->Frame();
    for (KeyCode k : c.keys) InputSystem::Get().ReleaseKey(k);
    w->RunFrames(2);
    EXPECT_EQ(im->select(), KeyCode::JoystickButton0);
    EXPECT_EQ(im->back(), KeyCode::JoystickButton1);
    EXPECT_EQ(im->reverse(), KeyCode::JoystickButton2);
    EXPECT_EQ(im->pause(), KeyCode::JoystickButton7);
    EXPECT_EQ(TextOf(cm->TipText), ControlsMenu::kInUseTip);
    EXPECT_FALSE(cm->waitingForKey);
    EXPECT_FALSE(mm->CMCanDo);
    EXPECT_EQ(Stored("selectKey") + Stored("backKey") + Stored("reverseKey") + Stored("pauseKey"),
              "<none><none><none><none>");
  }
  // Tab is the menu's back: with the back binding held (its press cancelled a wait, so that Tab
  // cancels nothing more), it is refused as select's new key.
  Open();
  Arm(0);
  Down(im->back());
  ASSERT_FALSE(cm->waitingForKey);
  Down(im->select());
  Up(im->select());
  ASSERT_TRUE(mm->CMCanDo);
  Down(KeyCode::Tab);
  EXPECT_EQ(TextOf(cm->TipText), ControlsMenu::kInUseTip);
  EXPECT_EQ(im->select(), KeyCode::JoystickButton0);
  Up(KeyCode::Tab);
  Up(im->back());
  // A button of the second pad is not the first pad's: it may be bound.
  Open();
  Arm(2);
  Press(KeyCode::Joystick2Button3);
  EXPECT_EQ(im->reverse(), KeyCode::Joystick2Button3);
}

TEST_F(Rebinding, OneKeyIsTakenOnlyWhenArmedAtRestAndTheLastInTheListWins) {
  Open();
  SetFocus(A::kControls, 1);
  Down(im->select());
  Press(KeyCode::K);  // waiting, not armed: the press that chose the row is still down
  EXPECT_EQ(im->back(), KeyCode::JoystickButton1);
  Up(im->select());
  // An axis off its rest, or a finger on the screen: no capture, and still armed.
  InputSystem::Get().SetAxis("Horizontal", 0.5f);
  Press(KeyCode::K);
  InputSystem::Get().SetAxis("Horizontal", 0.0f);
  Touch(0, TouchPhase::Began, kNothingAt);
  Press(KeyCode::K);
  Touch(0, TouchPhase::Ended, kNothingAt);
  w->RunFrames(2);
  EXPECT_EQ(im->back(), KeyCode::JoystickButton1);
  EXPECT_TRUE(mm->CMCanDo);
  // Two keys together: the later one in the key list.
  InputSystem::Get().PressKey(KeyCode::Z);
  InputSystem::Get().PressKey(KeyCode::A);
  w->Frame();
  EXPECT_EQ(im->back(), KeyCode::Z);
  EXPECT_EQ(Stored("backKey"), "Z");
}

TEST_F(Rebinding, BackCancelsTheWaitAndTheNextKeyChangesNothing) {
  Open();
  Arm(0);
  Press(im->back());
  EXPECT_FALSE(cm->waitingForKey);
  EXPECT_FALSE(mm->CMCanDo);
  EXPECT_EQ(TextOf(cm->TipText), ControlsMenu::kDefaultTip);
  EXPECT_EQ(ClipLines("ControlsBlueBG BlueBGLoopOut"), 1);
  EXPECT_EQ(Screens(), Names{"AtControls"});
  Press(KeyCode::K);
  EXPECT_EQ(im->select(), KeyCode::JoystickButton0);
  // Tab cancels as the back binding does.
  Arm(1);
  Press(KeyCode::Tab);
  EXPECT_FALSE(cm->waitingForKey);
  EXPECT_EQ(im->back(), KeyCode::JoystickButton1);
  // Idle again, back leaves the screen.
  Press(im->back());
  EXPECT_EQ(Screens(), Names{"AtSettings"});
  EXPECT_FALSE(Shown(mm->ControlsMenu));
}

TEST_F(Rebinding, TheSelectButtonsReleaseArmsTooAndSelectIsDeadWhileWaiting) {
  Open();
  SetFocus(A::kControls, 2);
  Touch(0, TouchPhase::Began, kSelectAt);
  w->Frame();
  ASSERT_TRUE(cm->waitingForKey);
  EXPECT_EQ(cm->LastName, "reverse");
  Touch(0, TouchPhase::Ended, kSelectAt);
  w->Frame();
  EXPECT_TRUE(mm->CMCanDo);
  w->Frame();
  // The select key while armed is only a key in use.
  Press(im->select());
  EXPECT_EQ(TextOf(cm->TipText), ControlsMenu::kInUseTip);
  EXPECT_EQ(cm->LastName, "reverse");
}

TEST_F(Rebinding, TheReloadRowBringsBackTheStoreAndRedrawsAQuarterSecondLater) {
  Open();
  im->select(KeyCode::K);  // live, not stored
  SetFocus(A::kControls, 4);
  Down(KeyCode::Return);
  EXPECT_EQ(im->select(), KeyCode::JoystickButton0) << "the defaults of an empty store";
  cm->SelectText->SetText("stale");
  w->RunFor(0.2);
  EXPECT_EQ(TextOf(cm->SelectText), "stale");
  w->RunFor(0.1);
  EXPECT_EQ(TextOf(cm->SelectText), "JoystickButton0");
}

}  // namespace
}  // namespace krl::menutest
