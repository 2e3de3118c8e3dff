#pragma once
// The rules of a nickname, on its UTF-8 text. Lengths count characters (code points), never
// bytes. A name is one field of the cloud save, whose fields are joined by "|": a "|" or a
// control character inside it would damage the save, so they are refused with the spaces.
#include <cstddef>
#include <string_view>

namespace krl::frontendkernel {

inline constexpr std::size_t kNameShortest = 2;
inline constexpr std::size_t kNameLongest = 7;
inline constexpr int kKeyboardNameLimit = 6;  // the on-screen keyboard's character limit
inline constexpr std::size_t kTypedNameLimit = 7;

// The byte length of the character that starts `text` (1 for a stray or ill-formed byte), and
// whether it is a well-formed character.
struct CharacterSpan {
  std::size_t bytes = 0;
  char32_t codePoint = 0;
  bool wellFormed = false;
};
CharacterSpan FirstCharacter(std::string_view text);

// Characters in the text; each ill-formed byte counts as one.
std::size_t CharacterCount(std::string_view text);
// The text without its last character.
std::string_view WithoutLastCharacter(std::string_view text);

// A character a name may not hold: any space, "|", a control character, or an ill-formed byte.
bool RefusedInName(const CharacterSpan& c);

// The three checks of a name, each refusal shown on its own.
struct NameCheck {
  bool refusedCharacter = false;  // a space, "|", a control character or a bad byte
  bool tooShort = false;          // fewer than 2 characters
  bool tooLong = false;           // 8 characters or more
  int refusals() const { return int(refusedCharacter) + int(tooShort) + int(tooLong); }
  bool accepted() const { return refusals() == 0; }
};
NameCheck CheckNickName(std::string_view name);

}  // namespace krl::frontendkernel
