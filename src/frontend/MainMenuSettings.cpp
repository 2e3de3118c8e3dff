// Settings: the graphics and difficulty pickers (opened on the stored key, applied by select,
// focused by the touch rows) and the rows of the rebinding screen.
#include <optional>
#include <string_view>

#include "core/InputManager.h"
#include "core/PlayerLocalData.h"
#include "core/UserPref.h"
#include "frontend/ControlsMenu.h"
#include "frontend/MainMenu.h"
#include "frontend/MainMenuLists.h"
#include "frontend/MenuParts.h"
#include "platform/engine/Transcript.h"
#include "platform/store/Files.h"

namespace krl {

using namespace menu;
using L = MainMenuLists;

namespace {

// The picker row of a stored key. A key the picker does not know (a damaged save) opens on the
// middle row, so that a controller can still pick.
int PickerRow(std::string_view key, std::string_view top, std::string_view bottom) {
  if (key == top) return 0;
  if (key == bottom) return 2;
  return 1;
}

}  // namespace

void MainMenu::SelectSettings() {
  const UserPref& rec = *Record();
  if (OnGraphicsIndex) {
    AtSettings = false;
    AtGraphics = true;
    Show(GraphicsMenu, true);
    const int row = PickerRow(rec.ResSelected, "Low", "High");
    L::FocusOnly(*this, L::kGraphics, row);
    ToRowHeight(GraphicsBlueBG, this->*L::kGraphics[row].index);
  }
  if (OnGameplayIndex) {
    AtSettings = false;
    AtGamePlay = true;
    Show(GamePlayMenu, true);
    const int row = PickerRow(rec.OverallDifficalty, "Easy", "Hard");
    L::FocusOnly(*this, L::kDifficulty, row);
    ToRowHeight(GameplayBlueBG, this->*L::kDifficulty[row].index);
  }
  if (OnControlsIndex) {
    AtSettings = false;
    AtControls = true;
    Show(ControlsMenu, true);
    // The rebinding screen always opens on the select row.
    L::FocusOnly(*this, L::kControls, 0);
    OnLeftB = OnUpB = OnDownB = false;
    ToRowHeight(ControlsBlueBG, SelectBIndex);
  }
}

void MainMenu::SelectGraphics() {
  if (OnLow) Low();
  if (OnHigh) High();
  if (OnMedium) Medium();
}

void MainMenu::SelectGamePlay() {
  if (OnEasy) Easy();
  if (OnNormal) Normal();
  if (OnHard) Hard();
}

void MainMenu::SelectControls() {
  krl::ControlsMenu* cm = CM.get();
  if (!cm || cm->waitingForKey) return;
  struct Row {
    bool MainMenu::*on;
    const char* binding;
  };
  static constexpr Row kRows[] = {
      {&MainMenu::OnSelectB, "select"},
      {&MainMenu::OnBackB, "back"},
      {&MainMenu::OnReverseB, "reverse"},
      {&MainMenu::OnPauseB, "pause"},
  };
  for (const Row& r : kRows) {
    if (!(this->*r.on)) continue;
    Play(ControlsBlueBGAnim, "BlueBGLoop");
    cm->StartAssignment(r.binding);
    Text(TipText, kRebindTip);
    return;
  }
  if (OnRTD) {
    if (InputManager* bindings = InputManager::GM.get()) bindings->RTD();
    cm->RTD();
  }
}

// ------------------------------------------------------------------------------ apply

void MainMenu::ApplyGraphics(const char* key) {
  UserPref* rec = Record();
  if (!rec) return;
  rec->ResSelected = key;
  Show(GraphicsMenu, false);
  AtGraphics = false;
  AtSettings = true;
  rec->LocalSave();
  // Told only once the file holds the key (a failed write has been logged already).
  std::optional<Bytes> bytes = Files::ReadAll(PlayerLocalData::FilePath());
  std::optional<PlayerLocalData> onFile = bytes ? PlayerLocalData::Read(*bytes) : std::nullopt;
  if (onFile && onFile->ResSelected == key)
    Transcript::Get().Note(TranscriptKind::Save, "graphics ", key, " in /",
                           PlayerLocalData::kFileName);
}

// The local file is written as after the other picker, but it holds no difficulty: the
// difficulty lives in the record's cloud save, so that save is written too, or the choice would
// be gone at the next start unless some other save happened to follow.
void MainMenu::ApplyDifficulty(const char* key) {
  UserPref* rec = Record();
  if (!rec) return;
  rec->OverallDifficalty = key;
  Show(GamePlayMenu, false);
  AtGamePlay = false;
  AtSettings = true;
  rec->LocalSave();
  rec->OpenSave(true);
}

void MainMenu::Low() { ApplyGraphics("Low"); }
void MainMenu::Medium() { ApplyGraphics("Normal"); }  // the middle row is the key "Normal"
void MainMenu::High() { ApplyGraphics("High"); }
void MainMenu::Easy() { ApplyDifficulty("Easy"); }
void MainMenu::Normal() { ApplyDifficulty("Normal"); }
void MainMenu::Hard() { ApplyDifficulty("Hard"); }

// ------------------------------------------------------------------------------ touch rows

void MainMenu::ST1Methode() { FocusTouchRow(0); }
void MainMenu::ST2Methode() { FocusTouchRow(1); }
void MainMenu::ST3Methode() { FocusTouchRow(2); }

// A touch row only moves the focus and the highlight; a select applies it.
// Its sound plays only when a picker takes it: a touch on that part of any other screen is no
// choice, and says nothing.
void MainMenu::FocusTouchRow(int row) {
  if (Visible(GamePlayMenu)) {
    Sound(SelectFx);
    L::FocusOnly(*this, L::kDifficulty, row);
    ToRowHeight(GameplayBlueBG, this->*L::kDifficulty[row].index);
  } else if (Visible(GraphicsMenu)) {
    Sound(SelectFx);
    L::FocusOnly(*this, L::kGraphics, row);
    ToRowHeight(GraphicsBlueBG, this->*L::kGraphics[row].index);
  }
}

}  // namespace krl
