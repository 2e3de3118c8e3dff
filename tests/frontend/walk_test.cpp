// A seeded random walk of a player's inputs over the menu: keys, the stick, taps, swipes, typing
// and stray keys, from several starts. At every frame at most one screen of those that replace
// one another is shown, none under the nickname entry, and every list has at most one focused
// tile.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "MenuWorld.h"

namespace krl::menutest {
namespace {

// Plays random input against the menu and looks for states that must not occur together. Each walk
// builds the scene from one of the starts, makes up to 500 seeded steps, and calls Broken after
// each of the two frames that follow a step; the first fault text ends that walk, and the next
// seed goes on. The screens seen and the walks that end with a name are gathered over all walks
// and checked last, so a walk that gets stuck early cannot pass unnoticed.
class Walk : public MenuTest {
 protected:
  // A fault found, with the step that showed it; empty while the menu holds together.
  std::string Broken() const {
    int screens = 0;
    for (bool MainMenu::*f : A::kScreens) screens += (mm->*f) ? 1 : 0;
    // No screen at all is allowed, as under the nickname entry or at the contract; only a second
    // one is a fault.
    if (screens > 1) return "screens " + Join(Screens());
    // The nickname entry holds the screen alone.
    if (screens > 0 && A::AtNickName(*mm))
      return "a screen under the nickname entry: " + Join(Screens());
    // The flag arrays differ in length, so they are copied into vectors to share one loop. A list
    // without a row below is not checked.
    struct List {
      const char* name;
      std::vector<bool MainMenu::*> flags;
    };
    const List lists[] = {
        {"main menu", {std::begin(A::kMainMenu), std::end(A::kMainMenu)}},
        {"career", {std::begin(A::kCareer), std::end(A::kCareer)}},
        {"offers", {std::begin(A::kOffers), std::end(A::kOffers)}},
        {"extras", {std::begin(A::kExtras), std::end(A::kExtras)}},
        {"cities", {std::begin(A::kCities), std::end(A::kCities)}},
        {"settings", {std::begin(A::kSettings), std::end(A::kSettings)}},
        {"shop", {std::begin(A::kShop), std::end(A::kShop)}},
        {"desk", {std::begin(A::kDesk), std::end(A::kDesk)}},
        {"store", {std::begin(A::kStore), std::end(A::kStore)}},
        {"graphics", {std::begin(A::kGraphics), std::end(A::kGraphics)}},
        {"difficulty", {std::begin(A::kDifficulty), std::end(A::kDifficulty)}},
        {"controls", {std::begin(A::kControls), std::end(A::kControls)}},
        {"question", {std::begin(A::kQuestion), std::end(A::kQuestion)}},
    };
    for (const List& l : lists) {
      int on = 0;
      for (bool MainMenu::*f : l.flags) on += (mm->*f) ? 1 : 0;
      // A list with no focus is fine. Only the first fault found is reported, with screens tested
      // before lists.
      if (on > 1) return std::string("two focused tiles in the ") + l.name + " list";
    }
    return {};
  }
  static std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += x + " ";
    return s;
  }
};

TEST_F(Walk, AtMostOneScreenAndOneFocusPerListAtEveryFrame) {
  struct Start {
    const char* name;
    std::function<void(UserPref&)> record;
  };
  // Two of these starts clear the name and so begin under the nickname entry, one of them with the
  // desk resumed beneath it.
  const Start starts[] = {
      {"a named player",
       [](UserPref& r) {
         r.Loaned = true;
         r.UserLevel = 2.0f;
         r.ExhibitionUnlocked = true;
         r.CalgaryUnlocked = true;
         r.BasicMembership = true;
         r.ContractName = "Rookie Contract";
         r.FOIOpponent = "Soman";
         r.FOIIOpponent = "Pelog";
       }},
      {"a first start", [](UserPref& r) { r.UserName = ""; }},
      {"back from a career match",
       [](UserPref& r) {
         r.Loaned = true;
         r.AtMyCareer = true;
         r.MatchIsDone = true;
         r.UpcomingFighter = "Rebel";
       }},
      {"back from training",
       [](UserPref& r) {
         r.Loaned = true;
         r.UserLevel = 3.0f;
         r.AtTCMyCareer = true;
       }},
      {"a first start resumed at the desk",
       [](UserPref& r) {
         r.UserName = "";
         r.AtTCMainMenu = true;
       }},
  };
  const Vec3 taps[] = {kSelectAt,      kBackAt,    kAcceptAt, kCancelAt, kAfterMatchAt,
                       kConfirmNameAt, kTextBoxAt, kLoanAt,   kLoan1At,  kST1At,
                       kST2At,         kST3At,     kSkipCAt,  kSwipeAt,  kNothingAt};
  const KeyCode keys[] = {kSelect,
                          KeyCode::Return,
                          kBack,
                          KeyCode::Tab,
                          KeyCode::K,
                          KeyCode::JoystickButton3,
                          KeyCode::Joystick1Button0};
  // Shared by all 30 walks, so a screen has to be reached in just one of them.
  std::set<std::string> seen;
  // Three starts keep their name and two begin without one: with six seeds, 18 walks start named
  // and 12 do not. The final bound of 24 therefore needs about half of the unnamed walks to get
  // through the entry.
  int named = 0;  // walks that end with a name
  for (const Start& s : starts) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(std::string(s.name) + ", seed " + std::to_string(seed));
      std::mt19937 rng(seed);
      // A plain remainder instead of a standard distribution, whose results differ between
      // libraries; the engine's own sequence is fixed by the standard, so a seed replays the same
      // walk. Adding or removing a draw changes all the steps after it.
      auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
      Build({s.record});
      std::string fault;
      for (int step = 0; step < 500 && fault.empty(); ++step) {
        // Nine equal draws: the stick and the keys have two each, the other kinds of step one
        // each, and 8 falls to the default.
        switch (pick(9)) {
          case 0:
          case 1: {  // the stick, pushed and let go
            const char* axis = pick(2) ? "Horizontal" : "Vertical";
            InputSystem::Get().SetAxis(axis, pick(2) ? 1.0f : -1.0f);
            w->RunFrames(1 + pick(2));
            // Let go within the step, so that a pushed stick does not carry over into the next
            // one.
            InputSystem::Get().SetAxis(axis, 0.0f);
            break;
          }
          case 2:
          case 3: {  // a key, pressed for a frame or two
            const KeyCode k = keys[pick(static_cast<int>(std::size(keys)))];
            InputSystem::Get().PressKey(k);
            w->RunFrames(1 + pick(2));
            InputSystem::Get().ReleaseKey(k);
            break;
          }
          case 4: {  // a tap
            const Vec3 at = taps[pick(static_cast<int>(std::size(taps)))];
            Touch(0, TouchPhase::Began, at);
            w->RunFrames(1 + pick(2));
            Touch(0, TouchPhase::Ended, at);
            break;
          }
          case 5: {  // a swipe
            const float d = 80.0f;
            // One draw picks a direction from both tables: 0 ends at (980, 600), 3 at (900, 520).
            const float dx[] = {d, -d, 0, 0}, dy[] = {0, 0, d, -d};
            const int k = pick(4);
            InputSystem::Get().TouchEvent(0, TouchPhase::Began, {900, 600});
            w->RunFrames(1 + pick(3));
            InputSystem::Get().TouchEvent(0, TouchPhase::Ended, {900 + dx[k], 600 + dy[k]});
            break;
          }
          case 6: {  // typing
            const char* texts[] = {"Ko", "b", "\b", "\r", " ", "|"};
            InputSystem::Get().TypeText(texts[pick(6)]);
            if (pick(4) == 0) InputSystem::Get().FinishKeyboard();
            break;
          }
          case 7: {  // a name typed and confirmed
            Touch(0, TouchPhase::Began, kTextBoxAt);
            w->Frame();
            Touch(0, TouchPhase::Ended, kTextBoxAt);
            w->Frame();
            // The backspaces first remove up to six characters left by earlier typing. Two draws
            // in three then type a plain name, the third one with a space inside.
            InputSystem::Get().TypeText(pick(3) ? "\b\b\b\b\b\bKat" : "\b\b\b\b\b\bK t");
            w->Frame();
            Touch(0, TouchPhase::Began, kConfirmNameAt);
            w->Frame();
            Touch(0, TouchPhase::Ended, kConfirmNameAt);
            break;
          }
          default:
            // Waits 0 to 0.6 s, so the nickname entry's delay of 1 s runs out only over several
            // steps.
            w->RunFor(0.2 * pick(4));  // waits and clips run out
            break;
        }
        // These frames also let the menu see the key or touch release that a step ends with, since
        // no frame follows it there.
        for (int f = 0; f < 2 && fault.empty(); ++f) {
          w->Frame();
          fault = Broken();
          for (const std::string& screen : Screens()) seen.insert(screen);
        }
        if (!fault.empty()) ADD_FAILURE() << "step " << step << ": " << fault;
      }
      named += rec->UserName.empty() ? 0 : 1;
    }
  }
  // The walk reached the screens it is meant to hold together, and the first starts got through.
  EXPECT_GE(named, 3 * 6 + 6);
  // Guards the walk's coverage: a change to the keys, the taps or the mix of steps can stop it
  // from reaching a screen without any fault showing.
  for (const char* screen :
       {"AtMainMenu", "AtMyCareer", "AtSettings", "AtGraphics", "AtGamePlay", "AtControls",
        "AtExtras", "AtMCTrainingCenter", "AtFightOffers", "AtExhibitionPlayer"})
    EXPECT_TRUE(seen.count(screen)) << screen << " was never reached";
}

}  // namespace
}  // namespace krl::menutest
