/*
 * Feeds typing to the on-screen keyboard, mostly through the process-wide InputSystem, and checks
 * whether it lands in the keyboard's text or in the frame's typed string. Those tests send typing,
 * a finish or a cancel, run Frame(), and only then read the outcome; the others call the keyboard
 * directly and need no frame. Open() gives the new keyboard the typing, and a keyboard that is
 * finished or hidden no longer takes it.
 */
#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/input/TouchScreenKeyboard.h"

namespace krl {
namespace {

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {}
  // The count goes up first, so the first frame is at 1/30 s and each later one has a greater
  // time.
  void Frame() { InputSystem::Get().BeginFrame(++frame / 30.0); }
  InputSystem& in() { return InputSystem::Get(); }
  int frame = 0;
};

TEST_F(KeyboardTest, TypingGoesIntoTheOpenKeyboardUpToItsLimit) {
  auto kb = TouchScreenKeyboard::Open("Ro");
  kb->set_characterLimit(6);
  ASSERT_EQ(in().keyboard(), kb);
  EXPECT_TRUE(kb->active());
  // "Ro" leaves room for four of these six characters, so "p" and "X" are dropped.
  in().TypeText("boCopX");
  Frame();
  EXPECT_EQ(kb->text(), "RoboCo");
  EXPECT_EQ(in().inputString(), "") << "the keyboard took the typing";
  // The backspaces act on the stored text, not on the dropped characters: "RoboCo" becomes "Robo",
  // then "Z" is added.
  in().TypeText("\b\bZ");
  Frame();
  EXPECT_EQ(kb->text(), "RoboZ");
  EXPECT_FALSE(kb->done());
}

TEST_F(KeyboardTest, ReturnOrDoneFinishesAndCancelDismisses) {
  auto a = TouchScreenKeyboard::Open("", TouchScreenKeyboardType::Default, true, false, false,
                                     false, "", 6);
  // The line break finishes a single-line keyboard and is not stored. What follows it in the same
  // typing is lost even though the limit of 6 would have room for three more characters.
  in().TypeText("Ann\nIgnored");
  Frame();
  EXPECT_EQ(a->text(), "Ann");
  EXPECT_TRUE(a->done());
  EXPECT_FALSE(a->active());
  EXPECT_EQ(a->status(), TouchScreenKeyboard::Status::Done);
  in().TypeText("x");
  Frame();
  EXPECT_EQ(a->text(), "Ann") << "a finished keyboard takes no more typing";
  EXPECT_EQ(in().inputString(), "x");

  auto b = TouchScreenKeyboard::Open("Bo");
  in().FinishKeyboard();
  Frame();
  EXPECT_TRUE(b->done());

  auto c = TouchScreenKeyboard::Open("Cy");
  in().CancelKeyboard();
  Frame();
  // Canceled and done exclude each other, so a caller can tell them apart; the text is kept either
  // way.
  EXPECT_TRUE(c->wasCanceled());
  EXPECT_FALSE(c->done());
  EXPECT_EQ(c->text(), "Cy");
}

TEST_F(KeyboardTest, ClosingByTheGameSendsTypingBackToTheTypedString) {
  auto kb = TouchScreenKeyboard::Open("Robo");
  kb->set_active(false);
  EXPECT_EQ(kb->status(), TouchScreenKeyboard::Status::LostFocus);
  in().TypeText("z");
  // Sent while the keyboard is hidden, so it must have no effect, neither now nor after the
  // keyboard is shown again.
  in().FinishKeyboard();
  Frame();
  EXPECT_EQ(kb->text(), "Robo");
  EXPECT_FALSE(kb->done()) << "a hidden keyboard cannot be finished";
  EXPECT_EQ(in().inputString(), "z");
  // A hidden keyboard that was not finished can be shown again and goes on from its old text. The
  // "z" typed meanwhile is not added later, so the result is "Robot".
  kb->set_active(true);
  in().TypeText("t");
  Frame();
  EXPECT_EQ(kb->text(), "Robot");
}

TEST_F(KeyboardTest, OpeningAnotherTakesTheFocus) {
  auto first = TouchScreenKeyboard::Open("one");
  auto second = TouchScreenKeyboard::Open("two");
  // Only one keyboard has the focus; the earlier one keeps its text but gets no more typing.
  EXPECT_FALSE(first->active());
  EXPECT_TRUE(second->active());
  in().TypeText("!");
  Frame();
  EXPECT_EQ(first->text(), "one");
  EXPECT_EQ(second->text(), "two!");
}

TEST_F(KeyboardTest, LimitAndBackspaceCountCharactersNotBytes) {
  auto kb = TouchScreenKeyboard::Open("", TouchScreenKeyboardType::Default, true, false, false,
                                      false, "", 3);
  // The first character takes two bytes and the second three, so a limit of 3 keeps six bytes here
  // and drops only "b". The literal is split because a hex escape would otherwise swallow the "ab"
  // after it.
  kb->Receive(
      "\xC3\xA9\xE2\x82\xAC"
      "ab");  // e-acute, euro sign, a, b
  EXPECT_EQ(kb->text(),
            "\xC3\xA9\xE2\x82\xAC"
            "a");
  // Each backspace must remove a whole character: first "a", then all three bytes of the euro
  // sign. Removing single bytes would leave broken UTF-8.
  kb->Receive("\b\b");
  EXPECT_EQ(kb->text(), "\xC3\xA9");
  kb->Receive("\b\b\b");  // backspace on an empty text does nothing
  EXPECT_EQ(kb->text(), "");
  kb->Receive(
      "\t\x01"
      "q");  // control characters have no key
  EXPECT_EQ(kb->text(), "q");
}

TEST_F(KeyboardTest, TextAndLimitSettersCutToTheLimit) {
  auto kb = TouchScreenKeyboard::Open("Roboticus");
  EXPECT_EQ(kb->text(), "Roboticus") << "no limit by default";
  // Lowering the limit cuts the text already there, from nine characters to six, without waiting
  // for the next typing.
  kb->set_characterLimit(6);
  EXPECT_EQ(kb->text(), "Roboti");
  kb->set_text("ABCDEFGH");
  EXPECT_EQ(kb->text(), "ABCDEF");
  // Zero means no limit, and a negative limit is stored as zero.
  kb->set_characterLimit(0);
  kb->set_text("ABCDEFGH");
  EXPECT_EQ(kb->text(), "ABCDEFGH");
  kb->set_characterLimit(-3);
  EXPECT_EQ(kb->characterLimit(), 0);
}

TEST_F(KeyboardTest, MultilineKeepsLineBreaks) {
  // The fourth argument makes the keyboard multiline, so a line break becomes text and does not
  // finish it.
  auto kb = TouchScreenKeyboard::Open("", TouchScreenKeyboardType::Default, true, true);
  kb->Receive("a\nb");
  EXPECT_EQ(kb->text(), "a\nb");
  EXPECT_TRUE(kb->active());
}

TEST_F(KeyboardTest, SupportIsAPlatformSetting) {
  EXPECT_TRUE(TouchScreenKeyboard::isSupported());
  in().SetKeyboardSupported(false);
  EXPECT_FALSE(TouchScreenKeyboard::isSupported());
}

}  // namespace
}  // namespace krl
