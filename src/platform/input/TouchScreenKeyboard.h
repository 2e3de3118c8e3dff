#pragma once
// The platform's on-screen keyboard. The game opens one with a text and a character limit, reads
// its text every frame and watches for the player to finish; the input source (a script, later a
// person) types into the open one and finishes or cancels it.
//
// Lengths and the character limit count characters (UTF-8 code points), not bytes, and a
// backspace removes one whole character. Only the most recently opened keyboard receives typing;
// opening another one takes the focus from it.
#include <memory>
#include <string>
#include <string_view>

namespace krl {

enum class TouchScreenKeyboardType { Default, ASCIICapable, NumberPad, EmailAddress, URL };

class TouchScreenKeyboard {
 public:
  enum class Status { Visible, Done, Canceled, LostFocus };

  // Opens a keyboard through the process-wide input and makes it the one that receives typing.
  // A characterLimit of 0 (or less) means no limit.
  static std::shared_ptr<TouchScreenKeyboard> Open(
      std::string_view text, TouchScreenKeyboardType type = TouchScreenKeyboardType::Default,
      bool autocorrection = true, bool multiline = false, bool secure = false, bool alert = false,
      std::string_view textPlaceholder = {}, int characterLimit = 0);
  // Whether the platform offers an on-screen keyboard (a setting of the input; true by default,
  // false for a desktop run).
  static bool isSupported();

  TouchScreenKeyboard(std::string_view text, TouchScreenKeyboardType type, bool multiline,
                      bool secure, std::string_view textPlaceholder, int characterLimit);

  const std::string& text() const { return text_; }
  // Cut to the character limit.
  void set_text(std::string_view text);
  int characterLimit() const { return characterLimit_; }
  // Also cuts the present text to the new limit.
  void set_characterLimit(int limit);

  // Shown and taking typing.
  bool active() const { return status_ == Status::Visible; }
  // false hides it (status LostFocus unless it was already done or canceled); true shows it again.
  void set_active(bool active);
  Status status() const { return status_; }
  bool done() const { return status_ == Status::Done; }
  bool wasCanceled() const { return status_ == Status::Canceled; }

  TouchScreenKeyboardType type() const { return type_; }
  bool multiline() const { return multiline_; }
  bool secure() const { return secure_; }
  const std::string& placeholder() const { return placeholder_; }

  // The source's side. Typed characters while visible: '\b' removes the last character; '\n' or
  // '\r' finishes a single-line keyboard (the rest of the typing is dropped) and is a line break in
  // a multi-line one; other control characters are dropped; characters beyond the limit are
  // dropped.
  void Receive(std::string_view typed);
  void Finish();  // the player pressed done: status Done
  void Cancel();  // the player dismissed it: status Canceled

 private:
  std::string text_;
  std::string placeholder_;
  TouchScreenKeyboardType type_;
  bool multiline_;
  bool secure_;
  int characterLimit_ = 0;
  Status status_ = Status::Visible;
};

}  // namespace krl
