/*
 * Checks that UTF-8 encoding and decoding keep well-formed text byte for byte and put U+FFFD where
 * bytes are ill-formed.
 */
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace krl::text {
namespace {

constexpr const char* kFFFD = "\xEF\xBF\xBD";

TEST(Utf8, EncodesWithoutByteOrderMark) {
  EXPECT_EQ(EncodeUtf8("Robo"), (std::vector<uint8_t>{'R', 'o', 'b', 'o'}));
  EXPECT_EQ(EncodeUtf8("\xC3\xA9"), (std::vector<uint8_t>{0xC3, 0xA9}));
  EXPECT_TRUE(EncodeUtf8("").empty());
  // Bad bytes in the text never reach the file as they are.
  EXPECT_EQ(EncodeUtf8("a\xFF"), (std::vector<uint8_t>{'a', 0xEF, 0xBF, 0xBD}));
}

// A truncated but so far legal prefix shares one replacement, while a byte that cannot continue
// its lead gets its own: 80 may not follow E0, so E0 80 80 gives three.
TEST(Utf8, DecodeReplacesEachIllFormedPart) {
  struct Case {
    // A std::string, not a char pointer, so the row with an embedded NUL keeps all three bytes.
    std::string bytes;
    std::string text;
  } cases[] = {
      {"False|12500", "False|12500"},
      {"\xC3\xA9", "\xC3\xA9"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // four bytes
      {"\xEF\xBB\xBF"
       "a",
       "\xEF\xBB\xBF"
       "a"},  // a byte-order mark stays a character
      {"\xFF", kFFFD},
      {"a\x80z", std::string("a") + kFFFD + "z"},
      {"\xE2\x82", kFFFD},  // cut short: one replacement
      {"\xE2\x82"
       "A",
       std::string(kFFFD) + "A"},
      {"\xC0\xAF", std::string(kFFFD) + kFFFD},  // overlong
      {"\xE0\x80\x80", std::string(kFFFD) + kFFFD + kFFFD},
      {"\xED\xA0\x80", std::string(kFFFD) + kFFFD + kFFFD},              // surrogate
      {"\xF4\x90\x80\x80", std::string(kFFFD) + kFFFD + kFFFD + kFFFD},  // above U+10FFFF
      {"\xF0\x9F\x98", kFFFD},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeUtf8(c.bytes), c.text) << c.bytes;
    std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
    EXPECT_EQ(DecodeUtf8(bytes), c.text);
    // Decoding changes a row exactly when it is ill-formed, so comparing the two columns gives the
    // expected validity without a third.
    EXPECT_EQ(IsValidUtf8(c.bytes), c.bytes == c.text);
  }
}

}  // namespace
}  // namespace krl::text
