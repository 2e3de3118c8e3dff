// The nickname entry of a first start: the name rules, the touch path with the on-screen
// keyboard, the mouse and typed path, the confirmation and its save, and the wait for the run's
// first cloud read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuWorld.h"
#include "core/SaveText.h"
#include "frontend/kernel/NickNameRules.h"
#include "platform/text/Utf8.h"
#include "support/CloudCopy.h"

namespace krl::menutest {
namespace {

using NickName = MenuTest;
using Names = std::vector<std::string>;

TEST(NickNameRules, OneTableOfNames) {
  struct Case {
    const char* name;
    int refusals;
  };
  const Case cases[] = {
      {"", 1},
      {"A", 1},
      {"Ab", 0},
      {"Robotic", 0},
      {"Robotics", 1},
      {"Ro bo", 1},
      {"Robo tics", 2},  // a space and too long: two refusals
      {" ", 2},
      {"Ro|bo", 1},  // the save's separator
      {"|", 2},
      {"Ro\tbo", 1},  // control characters, tab and newline included
      {"Ro\nbo", 1},
      {"Ro\x01", 1},
      {"Ro\x7F", 1},
      {"Ro\xC2\x85", 1},  // U+0085, a control character and a line break
      {"Ro\xC2\xA0"
       "bo",
       1},                    // a no-break space
      {"Ro\xE3\x80\x80", 1},  // an ideographic space
      {"\xC3\x89milie", 0},   // six letters in seven bytes
      {"\xC3\xA9", 1},        // one letter in two bytes is too short
      {"\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89", 0},  // seven letters
      {"\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89", 1},
      {"\xE5\xAE\x87\xE5\xAE\x99", 0},          // two ideographs
      {"\xF0\x9F\xA4\x96\xF0\x9F\xA4\x96", 0},  // two robots beyond the basic plane
      {"Ro\xFF", 1},                            // a byte that is no character
      {"Ro\xC3", 1},                            // a character cut short
      {"Ro\xC0\xAF", 1},                        // an overlong "/"
      {"Ro\xED\xA0\x80", 1},                    // a lone surrogate
  };
  for (const Case& c : cases) {
    const frontendkernel::NameCheck check = frontendkernel::CheckNickName(c.name);
    EXPECT_EQ(check.refusals(), c.refusals) << '"' << c.name << '"';
    EXPECT_EQ(check.accepted(), c.refusals == 0) << '"' << c.name << '"';
  }
  EXPECT_EQ(frontendkernel::CharacterCount("\xC3\x89milie"), 6u);
  EXPECT_EQ(frontendkernel::WithoutLastCharacter("Ab\xE5\xAE\x87"), "Ab");
  EXPECT_EQ(frontendkernel::WithoutLastCharacter(""), "");
}

class Entry : public MenuTest {
 protected:
  // A first start whose entry has come in.
  void FirstStart(bool keyboard = true) {
    Build({[](UserPref& r) { r.UserName = ""; }, false, keyboard});
    w->RunFor(1.1);
    ASSERT_TRUE(A::AtNickName(*mm));
  }
  void MouseClick(Vec3 at) {
    InputSystem::Get().MoveMouse(Pixel(at));
    InputSystem::Get().PressKey(KeyCode::Mouse0);
    w->Frame();
    InputSystem::Get().ReleaseKey(KeyCode::Mouse0);
    w->Frame();
  }
  void Type(const std::string& text) {
    InputSystem::Get().TypeText(text);
    w->Frame();
  }
  int Commits() { return Lines("service", "saved-games commit KRL_Player1: "); }
};

TEST_F(Entry, NothingAnswersTheEntryBeforeItComesIn) {
  Build({[](UserPref& r) { r.UserName = ""; }});
  Tap(kConfirmNameAt);
  Tap(kTextBoxAt);
  EXPECT_EQ(Sounds("BlockFx"), 0);
  EXPECT_FALSE(A::keyboard(*mm));
  w->RunFor(1.0);
  EXPECT_TRUE(A::AtNickName(*mm));
  Tap(kConfirmNameAt);
  EXPECT_EQ(Sounds("BlockFx"), 1) << "the empty name is refused once it shows";
}

TEST_F(Entry, TheTouchPathWithTheOnScreenKeyboard) {
  FirstStart();
  // The entry's clip opens the keyboard, with six characters at most.
  w->RunFor(0.6);
  ASSERT_TRUE(A::keyboard(*mm));
  EXPECT_EQ(A::keyboard(*mm)->characterLimit(), 6);
  EXPECT_TRUE(Shown(mm->EGText));
  Type("Robotic");
  EXPECT_EQ(TextOf(mm->NickNameText), "Roboti");
  EXPECT_FALSE(Shown(mm->EGText));
  // Done: the keyboard lets go, the text stays; the text box opens a new one on that text.
  InputSystem::Get().FinishKeyboard();
  w->Frame();
  EXPECT_FALSE(A::keyboard(*mm));
  EXPECT_EQ(TextOf(mm->NickNameText), "Roboti");
  Tap(kTextBoxAt);
  ASSERT_TRUE(A::keyboard(*mm));
  EXPECT_EQ(A::keyboard(*mm)->text(), "Roboti");
  // Dismissed, it lets go too, so that the entry is never left without one.
  InputSystem::Get().CancelKeyboard();
  w->Frame();
  EXPECT_FALSE(A::keyboard(*mm));
  Tap(kTextBoxAt);
  ASSERT_TRUE(A::keyboard(*mm));
  Type("\b\b\b\b");
  EXPECT_EQ(TextOf(mm->NickNameText), "Ro");

  Tap(kConfirmNameAt);
  EXPECT_FALSE(A::AtNickName(*mm));
  EXPECT_EQ(rec->UserName, "Ro");
  EXPECT_EQ(TextOf(mm->UserName), "Ro");
  EXPECT_FALSE(A::keyboard(*mm));
  EXPECT_EQ(ClipLines("NickNameEntry NickNameOut"), 1);
  EXPECT_TRUE(Shown(mm->MainMenuHolder));
  EXPECT_TRUE(Shown(mm->MeunHeader));
  EXPECT_TRUE(Shown(mm->InputButtons));
  EXPECT_TRUE(mm->AtSwipeTutorial);
  EXPECT_FALSE(mm->AtMainMenu);
  EXPECT_EQ(FocusOf(A::kMainMenu), 0);
  EXPECT_FLOAT_EQ(mm->MainMenuDesiredPos.z, kLeftBound.z);
  EXPECT_EQ(Sounds("SelectFx"), 1);
}

TEST_F(Entry, TheMenuTakesCommandsOnlyAfterTheFirstMoveLeftOrRight) {
  FirstStart();
  Tap(kTextBoxAt);
  Type("Kat");
  Tap(kConfirmNameAt);
  // The hint comes in near the end of the entry's out-clip, and holds the menu again 1 s later.
  w->RunFor(1.0);
  EXPECT_EQ(ClipLines("SwipeTutorialAnim SwipeLeftRightIn"), 1);
  Press(kSelect);
  Tap(kSelectAt);
  EXPECT_EQ(Screens(), Names{});
  Right();
  EXPECT_EQ(Screens(), Names{"AtMainMenu"});
  EXPECT_EQ(FocusOf(A::kMainMenu), 1) << "the move that ends the hint also steps";
  w->RunFor(1.0);
  EXPECT_TRUE(mm->AtSwipeTutorial) << "raised again, as the hint comes in";
  Left();
  EXPECT_FALSE(mm->AtSwipeTutorial);
  EXPECT_EQ(FocusOf(A::kMainMenu), 0);
}

TEST_F(Entry, TheHintRaisedAgainOverAnotherScreenEndsWithoutOpeningTheMainMenuUnderIt) {
  struct Case {
    int tile;  // the main-menu tile selected before the hint comes back
    Names screens;
  } cases[] = {{0, {}}, {5, {"AtSettings"}}};  // the first career letter; the settings
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile);
    FirstStart();
    Tap(kTextBoxAt);
    Type("Kat");
    Tap(kConfirmNameAt);
    w->RunFor(1.0);
    Right();
    SetFocus(A::kMainMenu, c.tile);
    Press(kSelect);
    ASSERT_EQ(Screens(), c.screens);
    w->RunFor(1.0);
    ASSERT_TRUE(mm->AtSwipeTutorial);
    Right();
    EXPECT_FALSE(mm->AtSwipeTutorial);
    EXPECT_EQ(Screens(), c.screens);
  }
}

TEST_F(Entry, EachRefusalShowsOnce) {
  FirstStart();
  Tap(kTextBoxAt);
  InputSystem::Get().FinishKeyboard();
  w->Frame();
  mm->NickNameText->SetText("Robo tics");
  Tap(kConfirmNameAt);
  EXPECT_EQ(Sounds("BlockFx"), 2);
  EXPECT_EQ(ClipLines("NickNameText TextError"), 2);
  EXPECT_TRUE(A::AtNickName(*mm));
  EXPECT_EQ(rec->UserName, "");
  mm->NickNameText->SetText("Ro|bo");
  Tap(kConfirmNameAt);
  EXPECT_EQ(Sounds("BlockFx"), 3);
  EXPECT_EQ(rec->UserName, "");
  // A name of letters beyond ASCII counts its characters.
  mm->NickNameText->SetText("\xC3\x89milie");
  Tap(kConfirmNameAt);
  EXPECT_EQ(rec->UserName, "\xC3\x89milie");
}

TEST_F(Entry, TheMouseAndTypedPath) {
  FirstStart(false);
  w->RunFor(1.0);  // past the entry clip's keyboard event: no keyboard to open here
  EXPECT_FALSE(A::keyboard(*mm));
  EXPECT_FALSE(InputSystem::Get().keyboard());
  mm->NickNameText->SetText("old");
  MouseClick(kTextBoxAt);
  EXPECT_TRUE(A::CanType(*mm));
  EXPECT_EQ(TextOf(mm->NickNameText), "");
  EXPECT_FALSE(Shown(mm->EGText)) << "typing under way";
  Type("\b");
  EXPECT_EQ(TextOf(mm->NickNameText), "") << "backspace on nothing";
  Type("\xC3\x89lectronic");
  EXPECT_EQ(TextOf(mm->NickNameText), "\xC3\x89lectro") << "seven characters at most";
  Type("\b");
  EXPECT_EQ(TextOf(mm->NickNameText), "\xC3\x89lectr");
  Type(" \r");  // a space: refused, and typing goes on
  EXPECT_EQ(Lines("log", "User entered their name: \xC3\x89lectr "), 1);
  EXPECT_TRUE(A::CanType(*mm));
  EXPECT_TRUE(A::AtNickName(*mm));
  Type("\b\n");
  EXPECT_FALSE(A::CanType(*mm));
  EXPECT_FALSE(A::AtNickName(*mm));
  EXPECT_EQ(rec->UserName, "\xC3\x89lectr");
}

TEST_F(Entry, AClickOnConfirmEndsTypingWhateverTheOutcome) {
  FirstStart(false);
  MouseClick(kTextBoxAt);
  Type("A");
  MouseClick(kConfirmNameAt);
  EXPECT_FALSE(A::CanType(*mm));
  EXPECT_TRUE(A::AtNickName(*mm));
  EXPECT_EQ(Sounds("BlockFx"), 1);
  EXPECT_TRUE(Shown(mm->EGText) == false) << "the refused text stays";
  Type("b");
  EXPECT_EQ(TextOf(mm->NickNameText), "A") << "not typing any more";
  MouseClick(kTextBoxAt);
  EXPECT_EQ(TextOf(mm->NickNameText), "") << "a new click starts over";
  EXPECT_FALSE(Shown(mm->EGText));
}

TEST_F(Entry, TheConfirmedNameIsSavedOnce) {
  // Signed in, with a first read that found nothing in the cloud.
  Build({[](UserPref& r) { r.UserName = ""; }});
  SignIn(*w);
  rec->OpenSave(false);
  w->RunFor(1.5);
  ASSERT_TRUE(rec->cloudCopyRead());
  ASSERT_TRUE(A::AtNickName(*mm));
  Type("Kat");
  Tap(kConfirmNameAt);
  w->RunFor(0.5);
  EXPECT_EQ(Commits(), 1);
  auto stored = sim_->Stored("KRL_Player1");
  ASSERT_TRUE(stored);
  UserPref saved;
  SaveText::Apply(saved, text::DecodeUtf8(stored->data));
  EXPECT_EQ(saved.UserName, "Kat");
}

class CloudFirst : public Entry {
 protected:
  // A career saved by an earlier run, and a player signed in.
  void StoreCareer() {
    UserPref donor;
    donor.UserWealth = 777;
    donor.UserName = "Kat";
    ASSERT_TRUE(test::StoreCloudCopy(*sim_, donor));
  }
  // The menu starts with the player signed in and the start-up's cloud read on its way, its
  // answer as slow as `option` makes it.
  void StartWithTheReadOnItsWay(const char* option) {
    Build({[](UserPref& r) { r.UserName = ""; }});
    SignIn(*w);
    ASSERT_EQ(ParseServiceOption(option), "");
    rec->OpenSave(false);
  }
};

TEST_F(CloudFirst, ThePromptWaitsForTheFirstCloudRead) {
  StoreCareer();
  StartWithTheReadOnItsWay("latency=60");
  w->RunFor(1.5);
  EXPECT_FALSE(A::AtNickName(*mm));
  EXPECT_EQ(ClipLines("NickNameEntry NickName"), 0);
  EXPECT_EQ(Screens(), Names{});
  // The cloud copy brings the name: the menu comes back without asking for one.
  ASSERT_TRUE(w->RunUntil([&] { return rec->cloudCopyRead(); }, 10));
  w->Frame();
  EXPECT_EQ(rec->UserName, "Kat");
  EXPECT_EQ(ClipLines("NickNameEntry NickName"), 0);
  EXPECT_EQ(Screens(), Names{"AtMainMenu"});
  EXPECT_EQ(FocusOf(A::kMainMenu), 0);
  EXPECT_EQ(TextOf(mm->UserName), "Kat");
  EXPECT_EQ(TextOf(mm->UserWealth), "@777");
  EXPECT_TRUE(Shown(mm->MainMenuHolder));
  EXPECT_TRUE(Shown(mm->MeunHeader));
  EXPECT_EQ(Commits(), 0) << "nothing written";
}

TEST_F(CloudFirst, AFailedReadLetsThePromptInAndHoldsItsSave) {
  StoreCareer();
  StartWithTheReadOnItsWay("read=InternalError:2");
  w->RunFor(1.5);
  ASSERT_TRUE(A::AtNickName(*mm)) << "a failed read is an answer";
  Type("Bo");
  Tap(kConfirmNameAt);
  w->RunFrames(5);
  EXPECT_TRUE(rec->writeHeld());
  EXPECT_EQ(Commits(), 0) << "the cloud career is not overwritten";
  // The read goes again by itself; the cloud career wins and is written back as it was.
  ASSERT_TRUE(w->RunUntil([&] { return rec->cloudCopyRead(); }, 10));
  w->RunFrames(5);
  EXPECT_EQ(Commits(), 1);
  EXPECT_EQ(rec->UserWealth, 777);
  EXPECT_EQ(rec->UserName, "Kat");
}

// A failed first read is an answer, also while the read it is tried again with is on its way.
TEST_F(CloudFirst, AFailedFirstReadCountsAsAnsweredUntilTheRetryBringsTheCopy) {
  StoreCareer();
  Build();
  SignIn(*w);
  ASSERT_EQ(ParseServiceOption("read=InternalError:1"), "");
  ASSERT_EQ(ParseServiceOption("latency=30"), "");
  rec->OpenSave(false);
  EXPECT_FALSE(rec->firstReadAnswered());
  ASSERT_TRUE(w->RunUntil([&] { return rec->firstReadAnswered(); }, 5));
  EXPECT_FALSE(rec->cloudCopyRead());
  // The retry has started its read and its wait is over; the copy is not in yet.
  ASSERT_TRUE(w->RunUntil([&] { return rec->RunningRoutines("RetryRead") == 0; }, 5));
  EXPECT_FALSE(rec->cloudCopyRead());
  EXPECT_TRUE(rec->firstReadAnswered());
  ASSERT_TRUE(w->RunUntil([&] { return rec->cloudCopyRead(); }, 5));
  EXPECT_TRUE(rec->firstReadAnswered());
  EXPECT_EQ(rec->UserName, "Kat");
}

}  // namespace
}  // namespace krl::menutest
