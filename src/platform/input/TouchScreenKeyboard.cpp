/*
 * Holds the text of an on-screen keyboard and edits it by whole UTF-8 characters. Typing goes
 * through Receive(), which works only while the status is Visible and can itself end the session
 * through Finish(). The setters and the constructor share one cutting helper, so the character
 * limit holds for given text as well as for typed text.
 */
#include "platform/input/TouchScreenKeyboard.h"

#include <cstddef>

#include "platform/input/InputSystem.h"

namespace krl {
namespace {

// Continuation bytes have the bit form 10xxxxxx: 0xA9 & 0xC0 is 0x80, while 'a' (0x61) gives 0x40.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length in bytes of the character starting at s[i] (a lead byte and its continuation bytes).
std::size_t CharLength(std::string_view s, std::size_t i) {
  std::size_t n = 1;
  while (i + n < s.size() && IsContinuation(static_cast<unsigned char>(s[i + n]))) ++n;
  return n;
}

std::size_t CountChars(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) {
    if (!IsContinuation(static_cast<unsigned char>(c))) ++n;
  }
  return n;
}

// Strips the trailing continuation bytes, then the lead byte: "aé" (61 C3 A9) loses A9, then C3,
// and "a" stays. Empty text stays empty.
void RemoveLastChar(std::string& s) {
  while (!s.empty() && IsContinuation(static_cast<unsigned char>(s.back()))) s.pop_back();
  if (!s.empty()) s.pop_back();
}

// The first `limit` characters of s (all of it for limit <= 0).
std::string_view CutToLimit(std::string_view s, int limit) {
  if (limit <= 0) return s;
  std::size_t chars = 0;
  // Steps from lead byte to lead byte, so the cut falls between characters. For "aéb" with limit
  // 2, i goes 0, 1, 3; at 3 two characters are counted and the first 3 bytes are returned.
  for (std::size_t i = 0; i < s.size(); i += CharLength(s, i)) {
    if (chars == static_cast<std::size_t>(limit)) return s.substr(0, i);
    ++chars;
  }
  return s;
}

}  // namespace

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(
    std::string_view text, TouchScreenKeyboardType type, bool /*autocorrection*/, bool multiline,
    bool secure, bool /*alert*/, std::string_view textPlaceholder, int characterLimit) {
  return InputSystem::Get().OpenKeyboard(text, type, multiline, secure, textPlaceholder,
                                         characterLimit);
}

bool TouchScreenKeyboard::isSupported() { return InputSystem::Get().keyboardSupported(); }

TouchScreenKeyboard::TouchScreenKeyboard(std::string_view text, TouchScreenKeyboardType type,
                                         bool multiline, bool secure,
                                         std::string_view textPlaceholder, int characterLimit)
    : placeholder_(textPlaceholder),
      type_(type),
      multiline_(multiline),
      secure_(secure),
      characterLimit_(characterLimit > 0 ? characterLimit : 0) {
  // Needs characterLimit_, which the initializer list has already set.
  set_text(text);
}

void TouchScreenKeyboard::set_text(std::string_view text) {
  // The cut copy is complete before text_ is replaced, so the argument may be a view of text_
  // itself.
  text_ = std::string(CutToLimit(text, characterLimit_));
}

void TouchScreenKeyboard::set_characterLimit(int limit) {
  characterLimit_ = limit > 0 ? limit : 0;
  // The cut is a prefix of text_, so shrinking to its byte size is enough.
  text_.resize(CutToLimit(text_, characterLimit_).size());
}

void TouchScreenKeyboard::set_active(bool active) {
  if (active) {
    status_ = Status::Visible;
  } else if (status_ == Status::Visible) {
    status_ = Status::LostFocus;
  }
}

void TouchScreenKeyboard::Receive(std::string_view typed) {
  // active() is tested again for each character: with "ab\ncd" on a single-line keyboard, Finish()
  // ends the loop and "cd" is dropped.
  for (std::size_t i = 0; i < typed.size() && active();) {
    std::size_t n = CharLength(typed, i);
    unsigned char c = static_cast<unsigned char>(typed[i]);
    if (c == '\b') {
      RemoveLastChar(text_);
    } else if (c == '\n' || c == '\r') {
      if (multiline_) {
        // A line break uses up one character of the limit like any other.
        if (characterLimit_ == 0 || CountChars(text_) < static_cast<std::size_t>(characterLimit_)) {
          text_ += '\n';
        }
      } else {
        Finish();
      }
    } else if (c < 0x20 || c == 0x7F) {
      // other control characters have no key on the keyboard
    } else if (characterLimit_ == 0 ||
               CountChars(text_) < static_cast<std::size_t>(characterLimit_)) {
      text_.append(typed.substr(i, n));
    }
    i += n;
  }
}

void TouchScreenKeyboard::Finish() {
  // Only a visible keyboard can finish, so an earlier Canceled or LostFocus is not overwritten.
  if (status_ == Status::Visible) status_ = Status::Done;
}

void TouchScreenKeyboard::Cancel() {
  if (status_ == Status::Visible) status_ = Status::Canceled;
}

}  // namespace krl
