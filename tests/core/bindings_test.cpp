// The controller bindings: defaults, stored names, bad names, reloads and the one live holder.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/InputManager.h"
#include "scenes/Scenes.h"

namespace krl {
namespace {

// Each test builds an InputManager in a World on top of the fresh store from CoreTest and reads
// the bindings back through its getters. Stored names are picked up while the object is being
// built, before any frame runs, so a test writes them to Preferences before calling Make. A later
// change to the store reaches a living manager only through RTD.
class Bindings : public CoreTest {
 protected:
  // The callback runs before Build returns, so m is set by the time it is dereferenced. The World
  // owns the object: the reference dies with it, which for a second holder means after the next
  // frame.
  InputManager& Make(World& w, const std::string& name = "InputManager") {
    InputManager* m = nullptr;
    w.Build([&] { m = &w.CreateObject(name).AddComponent<InputManager>(); });
    return *m;
  }
};

// The cases fill this by position, so the order select, back, reverse, pause must stay as it is.
struct Expect {
  KeyCode select, back, reverse, pause;
};
void Check(const InputManager& m, const Expect& e, const char* what) {
  EXPECT_EQ(m.select(), e.select) << what;
  EXPECT_EQ(m.back(), e.back) << what;
  EXPECT_EQ(m.reverse(), e.reverse) << what;
  EXPECT_EQ(m.pause(), e.pause) << what;
}

TEST_F(Bindings, LoadFromTheStore) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> stored;
    Expect want;
    // Log lines expected, one for each stored text that names no key. "bad names" gives 3 (Banana,
    // k and " P") because Space is valid. A missing entry logs nothing, while a stored empty text
    // counts as a bad name.
    int logged;
  } cases[] = {
      {"empty store",
       {},
       {KeyCode::JoystickButton0, KeyCode::JoystickButton1, KeyCode::JoystickButton2,
        KeyCode::JoystickButton7},
       0},
      {"one stored name",
       {{"backKey", "JoystickButton3"}},
       {KeyCode::JoystickButton0, KeyCode::JoystickButton3, KeyCode::JoystickButton2,
        KeyCode::JoystickButton7},
       0},
      {"all four",
       {{"selectKey", "K"}, {"backKey", "L"}, {"reverseKey", "J"}, {"pauseKey", "Escape"}},
       {KeyCode::K, KeyCode::L, KeyCode::J, KeyCode::Escape},
       0},
      // A name that is no key (letter case counts, no trimming) takes that binding's default and
      // the bindings after it still load.
      {"bad names",
       {{"selectKey", "Banana"}, {"backKey", "k"}, {"reverseKey", "Space"}, {"pauseKey", " P"}},
       {KeyCode::JoystickButton0, KeyCode::JoystickButton1, KeyCode::Space,
        KeyCode::JoystickButton7},
       3},
      {"empty text",
       {{"reverseKey", ""}, {"pauseKey", "P"}},
       {KeyCode::JoystickButton0, KeyCode::JoystickButton1, KeyCode::JoystickButton2, KeyCode::P},
       1},
  };
  for (const auto& c : cases) {
    // The cases share one store and one transcript, so both are emptied first. Otherwise names and
    // log lines from the previous case would leak into this one.
    Preferences::Get().DeleteAll();
    for (const auto& [k, v] : c.stored) Preferences::Get().SetString(k, v);
    Transcript::Get().Clear();
    World w;
    InputManager& m = Make(w);
    Check(m, c.want, c.what);
    EXPECT_EQ(Lines("log", "controller bindings"), c.logged) << c.what;
  }
}

TEST_F(Bindings, SettersChangeOnlyTheLiveBindingUntilRTD) {
  Preferences::Get().SetString("pauseKey", "P");
  World w;
  InputManager& m = Make(w);
  m.back(KeyCode::B);
  m.pause(KeyCode::Return);
  EXPECT_EQ(m.back(), KeyCode::B);
  EXPECT_FALSE(Preferences::Get().HasKey("backKey"));
  // RTD reads all four bindings again and drops the live changes: back has no stored name and
  // returns to its default, pause returns to the stored P.
  m.RTD();
  EXPECT_EQ(m.back(), KeyCode::JoystickButton1);
  EXPECT_EQ(m.pause(), KeyCode::P);
  // What the rebinding screen does: set the binding and write its name.
  Preferences::Get().SetString("selectKey", "JoystickButton5");
  m.RTD();
  EXPECT_EQ(m.select(), KeyCode::JoystickButton5);
}

TEST_F(Bindings, SecondHolderLeavesTheFirst) {
  World w;
  InputManager& first = Make(w, "First");
  first.select(KeyCode::X);
  w.Frame();
  Preferences::Get().SetString("selectKey", "Y");
  InputManager& second = Make(w, "Second");
  // The Ref is taken before the frame that removes the second holder, as it can be tested
  // afterwards while the plain reference cannot.
  Ref<InputManager> secondRef(second);
  w.Frame();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(InputManager::GM.get(), &first);
  // Y was stored after the first holder had loaded, so X here shows that the second one's arrival
  // neither reloads nor replaces the first one's live bindings.
  EXPECT_EQ(first.select(), KeyCode::X);
  EXPECT_TRUE(first.gameObject().kept());
}

TEST_F(Bindings, ScriptsResolveBindingsThroughTheHolder) {
  // Without a holder a known name gives KeyCode::None, whereas a name that is no binding gives
  // nullopt. Callers can tell the two apart.
  EXPECT_EQ(scenes::ResolveBinding("pause"), KeyCode::None);  // no holder yet
  World w;
  InputManager& m = Make(w);
  m.reverse(KeyCode::R);
  EXPECT_EQ(scenes::ResolveBinding("select"), KeyCode::JoystickButton0);
  EXPECT_EQ(scenes::ResolveBinding("reverse"), KeyCode::R);
  EXPECT_EQ(scenes::ResolveBinding("pause"), KeyCode::JoystickButton7);
  EXPECT_EQ(scenes::ResolveBinding("Select"), std::nullopt);
  EXPECT_EQ(scenes::ResolveBinding("jump"), std::nullopt);
}

}  // namespace
}  // namespace krl
