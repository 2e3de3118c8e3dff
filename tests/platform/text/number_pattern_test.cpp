#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/text/NumberPattern.h"

namespace krl::text {
namespace {

constexpr const char* kCredits = "@#,##0;(@#,##0);''";

TEST(FormatPattern, Credits) {
  struct Case {
    int32_t value;
    const char* text;
  } cases[] = {
      {0, ""},  // the zero section is an empty literal
      {1, "@1"},
      {250, "@250"},
      {1250, "@1,250"},
      {6500, "@6,500"},
      {12500, "@12,500"},
      {1000000, "@1,000,000"},
      {2147483647, "@2,147,483,647"},
      {-1, "(@1)"},  // the negative section writes no minus sign
      {-1000, "(@1,000)"},
      {-2147483647 - 1, "(@2,147,483,648)"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPattern(c.value, kCredits), c.text) << c.value;
}

TEST(FormatPattern, PlaceholdersOnFloats) {
  struct Case {
    float value;
    const char* pattern;
    const char* text;
  } cases[] = {
      {3.5f, "0", "4"},
      {2.5f, "0", "3"},  // half away from zero, not to even
      {-2.5f, "0", "-3"},
      {0.4f, "0", "0"},
      {-0.4f, "0", "0"},  // rounds to zero: no minus sign
      {5.0f, "00", "05"},
      {123.0f, "00", "123"},
      {0.0f, "00", "00"},
      {1.25f, "0.0", "1.3"},
      {0.05f, "0.0", "0.1"},
      {-0.04f, "0.0", "0.0"},
      {12.0f, "0.0", "12.0"},
      {0.5f, "0.00", "0.50"},
      {3.14159f, "0.00", "3.14"},
      {1.005f, "0.00", "1.01"},  // 1.00499999f is first taken to 7 digits, 1.005000
      {99.996f, "0.00", "100.00"},
      {1234567.0f, "#,##0", "1,234,567"},
      {-1234.0f, "#,##0", "-1,234"},
      {999.0f, "#,##0", "999"},
      {0.0f, "#,##0", "0"},
      {1234567.5f, "#,##0.0", "1,234,568.0"},  // 7 significant digits first
      {0.0f, "#.##", ""},
      {0.5f, "#.##", ".5"},
      {2.0f, "#.##", "2"},
      {1.0f, "0.##", "1"},
      {0.25f, "0%", "25%"},
      {0.3f, "0;(0);zero", "zero"},  // rounds to zero: the zero section
      {-0.3f, "0;(0);zero", "zero"},
      {-0.3f, "0;(0)", "0"},
      {1.5f, "", "1.5"},  // the general form
      {1e7f, "G", "1E+07"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatPattern(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
  }
}

TEST(FormatPattern, IntegersAndLiterals) {
  struct Case {
    int64_t value;
    const char* pattern;
    const char* text;
  } cases[] = {
      {5, "'#'0", "#5"},
      {5, "\"x;y\"0", "x;y5"},  // a ";" inside quotes is no section break
      {5, "\\#0", "#5"},
      {5, "[0]", "[5]"},
      {5, "abc", "abc"},  // no placeholder, no digits
      {0, "#,###", ""},
      {1234567, "#,##0,", "1,235"},  // a comma before the point divides by 1000
      {1500000, "0,,", "2"},
      {-5, "#;;Z", "-5"},  // empty negative section: the first, with a minus sign
      {0, "#;;Z", "Z"},
      {-5, "0;", "-5"},
      {1250, "", "1250"},
      {-9223372036854775807LL - 1, "#,##0", "-9,223,372,036,854,775,808"},
      {42, "0000", "0042"},
      {42, "0,000", "0,042"},
      {12345, "0.00", "12345.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatPattern(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
  }
}

TEST(FormatPattern, FollowsTheCulture) {
  Culture comma;
  comma.decimalSeparator = ",";
  comma.groupSeparator = ".";
  EXPECT_EQ(FormatPattern(1234.5f, "#,##0.00", comma), "1.234,50");
  EXPECT_EQ(FormatPattern(1250, kCredits, comma), "@1.250");
  EXPECT_EQ(FormatPattern(-1000, kCredits, comma), "(@1.000)");

  Culture indian;
  indian.groupSizes = {3, 2};
  EXPECT_EQ(FormatPattern(int64_t{123456789}, "#,##0", indian), "12,34,56,789");
  Culture once;
  once.groupSizes = {3, 0};  // only the first group is split off
  EXPECT_EQ(FormatPattern(int64_t{123456789}, "#,##0", once), "123456,789");
  Culture none;
  none.groupSizes = {};
  EXPECT_EQ(FormatPattern(int64_t{123456789}, "#,##0", none), "123456789");
  Culture minus;
  minus.negativeSign = "~";
  EXPECT_EQ(FormatPattern(int64_t{-12}, "0", minus), "~12");
}

}  // namespace
}  // namespace krl::text
