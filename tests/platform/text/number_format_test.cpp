/*
 * Pins down the exact text of formatted floats, integers and booleans and which texts the parsers
 * accept. The tables compare literal strings and values, and a parser reports refusal with an
 * empty optional. Cultures are passed as arguments, so no test changes shared state. One test
 * joins both directions by formatting a value, parsing the text and formatting it again.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/text/NumberFormat.h"

namespace krl::text {
namespace {

// Swaps the roles of point and comma, so a separator fixed in the code instead of taken from the
// culture shows up at once.
Culture CommaCulture() {
  Culture c;
  c.decimalSeparator = ",";
  c.groupSeparator = ".";
  return c;
}

TEST(FormatFloat, GeneralFormWithSevenDigits) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0"},
      {-0.0f, "0"},  // no "-0"
      {1.0f, "1"},
      {-1.5f, "-1.5"},
      {12.5f, "12.5"},
      {100.0f, "100"},
      {0.1f, "0.1"},
      {33.33333f, "33.33333"},
      {123456.7f, "123456.7"},
      {1234567.0f, "1234567"},
      {9999999.0f, "9999999"},
      // Ties exactly representable in a float round away from zero (half-to-even would not).
      {12345.125f, "12345.13"},
      {-12345.125f, "-12345.13"},
      {1234.5625f, "1234.563"},
      {1234568.5f, "1234569"},
      // Exponent form from 10^7 up and below 10^-4, with at least two exponent digits.
      {10000000.0f, "1E+07"},
      {12345678.0f, "1.234568E+07"},
      {16777216.0f, "1.677722E+07"},
      {-25000000.0f, "-2.5E+07"},
      {1e38f, "1E+38"},
      {FLT_MAX, "3.402823E+38"},
      {0.0001f, "0.0001"},  // 9.99999997e-5: the rounding carries into the exponent
      {0.00012345f, "0.00012345"},
      {0.00009f, "9E-05"},
      {0.00001f, "1E-05"},
      {-1.5e-10f, "-1.5E-10"},
      {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  // Comparing texts also covers NaN, which would not be equal to itself as a number. For the ties,
  // 12345.125 lies exactly between 12345.12 and 12345.13, and the seventh digit must go up.
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;
}

TEST(FormatFloat, UsesTheCulturesSeparatorAndSigns) {
  Culture comma = CommaCulture();
  EXPECT_EQ(FormatFloat(-1.5f, comma), "-1,5");
  EXPECT_EQ(FormatFloat(1234567.0f, comma), "1234567");  // never grouped
  EXPECT_EQ(FormatFloat(0.00009f, comma), "9E-05");
  Culture odd;
  odd.negativeSign = "~";
  odd.positiveSign = "p";
  // Both signs are replaced in the exponent as well: -2e7 takes "~" in front and "p" after the E.
  EXPECT_EQ(FormatFloat(-2e7f, odd), "~2Ep07");
  EXPECT_EQ(FormatFloat(1e-5f, odd), "1E~05");
}

TEST(ParseFloat, AcceptsTheFloatStyleWithGroups) {
  struct Case {
    const char* text;
    float value;
  } cases[] = {
      {"12.5", 12.5f},
      {"  -1.5  ", -1.5f},
      {"\t\n7\r\v\f", 7.0f},
      {"+3", 3.0f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"-.25", -0.25f},
      {"0001.5000", 1.5f},
      {"1,234.5", 1234.5f},
      {"1,2,3", 123.0f},  // group positions are not checked
      {"1,,000", 1000.0f},
      {"1,", 1.0f},
      {"1e5", 1e5f},
      {"1E+07", 1e7f},
      {"9E-05", 9e-5f},
      {"2.5e-3", 0.0025f},
      {"1e-50", 0.0f},  // below the float range
      {"1e-99999999", 0.0f},
      {"0e999999", 0.0f},
      {"3.402823E+38", 3.402823e38f},
      {"3.4028235e38", FLT_MAX},  // rounds down to the largest float
      {"33.33333", 33.33333f},
  };
  for (const auto& c : cases) {
    std::optional<float> v = ParseFloat(c.text);
    // Stop here on a refused text, since the next line reads the value.
    ASSERT_TRUE(v.has_value()) << c.text;
    // Exact equality is intended: the parser must give the same nearest float as the compiler does
    // for the literal.
    EXPECT_EQ(*v, c.value) << c.text;
  }
  // Negative zero equals zero in a comparison, so the sign bit has to be looked at directly.
  EXPECT_FALSE(std::signbit(*ParseFloat("-0")));
}

TEST(ParseFloat, RejectsEverythingElse) {
  const char* cases[] = {
      "",
      "   ",
      ".",
      "-",
      "+",
      "e5",
      "1e",
      "1e+",
      "1E-",
      "1.5e",
      "NaN",
      "Infinity",
      "-Infinity",
      ",5",     // a group separator needs a digit before it
      "1.2,3",  // and stands before the decimal point only
      "1..2",
      "1.2.3",
      "- 5",
      "+-5",
      "--5",
      "1 2",
      "0x10",
      "5-",
      "(5)",
      "1f",
      "1e5.5",
      "1e39",          // beyond the float range
      "3.4028236e38",  // rounds to infinity
      "-1e39",
      "1e400",
      "\xD9\xA1",  // an Arabic-Indic digit
      "\xC2\xA0"
      "1",  // no-break space is not white space here
  };
  for (const char* c : cases) EXPECT_FALSE(ParseFloat(c).has_value()) << c;
  // The length is given explicitly because a plain C string would end at the zero byte and be read
  // as a valid "1".
  EXPECT_FALSE(ParseFloat(std::string_view("1\0", 2)).has_value());
  EXPECT_FALSE(ParseFloat(std::string(5000, '9')).has_value());  // 10^5000
  // Too small is not an error, unlike too large: the value becomes zero however many digits come
  // before the first one that counts.
  EXPECT_EQ(ParseFloat("0." + std::string(5000, '0') + "1"), 0.0f);
}

TEST(ParseFloat, FollowsTheCommaCulture) {
  Culture comma = CommaCulture();
  EXPECT_EQ(ParseFloat("1,5", comma), 1.5f);
  EXPECT_EQ(ParseFloat("1.234,5", comma), 1234.5f);
  // A point-culture text read under the comma culture: the point is taken as a group separator.
  EXPECT_EQ(ParseFloat("1.5", comma), 15.0f);
  // A second decimal separator is refused, whereas the same text is 123 in the default culture. In
  // the next line the point is a group separator with no digit before it.
  EXPECT_FALSE(ParseFloat("1,2,3", comma).has_value());
  EXPECT_FALSE(ParseFloat(".5", comma).has_value());
}

TEST(Float, EveryFormattedValueReadsBackWithinSevenDigits) {
  const float values[] = {
      0.0f,   -1.5f,           33.33333f,  1e7f, 9e-5f,       0.0001f,  FLT_MAX, -FLT_MAX,
      1e-45f, 1.17549435e-38f, 12345.125f, 0.3f, 8.589973e9f, 123.456f, -7e-20f, 16777217.0f};
  for (float v : values) {
    for (const Culture& culture : {FixedCulture(), CommaCulture()}) {
      std::string text = FormatFloat(v, culture);
      std::optional<float> back = ParseFloat(text, culture);
      ASSERT_TRUE(back.has_value()) << text;
      // Rounding to seven digits changes a value by at most five parts in ten million, so one part
      // in a million leaves room for the parser's own rounding. For 1e-45 that product underflows
      // to zero, hence the lower bound of one smallest step.
      float tolerance = std::max(std::fabs(v) * 1e-6f, std::numeric_limits<float>::denorm_min());
      EXPECT_LE(std::fabs(*back - v), tolerance) << text;
      // One trip may lose digits, but a second must lose nothing more, so saving a value
      // repeatedly cannot make it drift.
      EXPECT_EQ(FormatFloat(*back, culture), text);
    }
  }
}

TEST(FormatInt, DecimalWithTheNegativeSign) {
  EXPECT_EQ(FormatInt(0), "0");
  EXPECT_EQ(FormatInt(12500), "12500");
  EXPECT_EQ(FormatInt(-5), "-5");
  EXPECT_EQ(FormatInt(-2147483648LL), "-2147483648");
  // The magnitude of this value does not fit in int64_t, so negating it before taking the digits
  // would overflow.
  EXPECT_EQ(FormatInt(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
  Culture odd;
  odd.negativeSign = "\xE2\x88\x92";  // minus sign
  // The literal is split because a hex escape takes in all hex digits that follow, and "\x9242"
  // would not be the intended byte.
  EXPECT_EQ(FormatInt(-42, odd),
            "\xE2\x88\x92"
            "42");
}

TEST(ParseInt, IntegerStyleOnly) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {
      {"0", 0},
      {"-0", 0},
      {"  42 ", 42},
      {"\t-12\n", -12},
      {"+7", 7},
      {"007", 7},
      {"00000000000000000000000001", 1},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"4294967296", std::nullopt},  // would wrap to 0 in 32 bits
      {"", std::nullopt},
      {" ", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"1.0", std::nullopt},
      {"1,000", std::nullopt},
      {"1e3", std::nullopt},
      {"- 1", std::nullopt},
      {"+-1", std::nullopt},
      {"--1", std::nullopt},
      {"1 2", std::nullopt},
      {"12a", std::nullopt},
      {"0x1", std::nullopt},
      {"(1)", std::nullopt},
      {"1-", std::nullopt},
  };
  // The limits are tested on both sides: 2147483647 and -2147483648 are accepted and their
  // neighbours refused, not clamped. Leading zeros do not count towards the length.
  for (const auto& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
  Culture odd;
  odd.negativeSign = "neg";
  EXPECT_EQ(ParseInt("neg5", odd), -5);
  // The culture's sign replaces the usual minus; it is not accepted in addition to it.
  EXPECT_FALSE(ParseInt("-5", odd).has_value());
}

// Formatting always gives a capital first letter, while parsing ignores case. Trimming goes
// further than for numbers: it also takes Unicode spaces and zero bytes at the end, but nothing
// inside the word.
TEST(Bool, TrueFalseAnyCaseTrimmed) {
  EXPECT_EQ(FormatBool(true), "True");
  EXPECT_EQ(FormatBool(false), "False");
  struct Case {
    // A std::string and not a C string, so that the sample with zero bytes at its end keeps them.
    std::string text;
    std::optional<bool> value;
  } cases[] = {
      {"True", true},
      {"true", true},
      {"FALSE", false},
      {"FaLsE", false},
      {" True ", true},
      {"\t\nfalse\r", false},
      {"\xC2\xA0True\xE3\x80\x80", true},  // Unicode white space
      {std::string("True\0\0", 6), true},
      {"", std::nullopt},
      {"1", std::nullopt},
      {"0", std::nullopt},
      {"yes", std::nullopt},
      {"Tru", std::nullopt},
      {"Truee", std::nullopt},
      {"T rue", std::nullopt},
      {"True!", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseBool(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace krl::text
