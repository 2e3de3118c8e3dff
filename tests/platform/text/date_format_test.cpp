/*
 * Checks how dates and times become text through culture patterns, how the clock can be fixed for
 * tests, and how seconds become minutes and seconds. Most cases pass their fields in directly and
 * do not depend on the current time; only the clock test reads Now and Today.
 */
#include <gtest/gtest.h>

#include "platform/text/DateFormat.h"

namespace krl::text {
namespace {

TEST(FormatGeneralDateTime, ShortDateAndLongTime) {
  struct Case {
    DateTimeFields t;
    const char* text;
  } cases[] = {
      {{2026, 12, 18, 14, 5, 9}, "12/18/2026 2:05:09 PM"},
      {{2026, 1, 1, 0, 0, 0}, "1/1/2026 12:00:00 AM"},    // midnight is 12 AM
      {{2026, 7, 4, 12, 30, 0}, "7/4/2026 12:30:00 PM"},  // noon is 12 PM
      {{2026, 7, 4, 11, 59, 59}, "7/4/2026 11:59:59 AM"},
      {{5, 3, 9, 23, 0, 1}, "3/9/0005 11:00:01 PM"},  // the year is padded to four digits
  };
  for (const auto& c : cases) EXPECT_EQ(FormatGeneralDateTime(c.t), c.text);
}

TEST(FormatDateTime, PatternsAndSeparatorsOfTheCulture) {
  DateTimeFields t{2026, 3, 8, 9, 7, 5};
  Culture german;
  german.shortDatePattern = "dd.MM.yyyy";
  german.longTimePattern = "HH:mm:ss";
  // The dots are literal characters of the pattern, and HH counts to 24 hours, so no AM or PM
  // follows.
  EXPECT_EQ(FormatGeneralDateTime(t, german), "08.03.2026 09:07:05");

  Culture dashes;
  dashes.dateSeparator = "-";
  dashes.timeSeparator = ".";
  dashes.amDesignator = "am";
  // The default patterns stay in use here; only their slash, colon and designator are replaced by
  // the culture's.
  EXPECT_EQ(FormatGeneralDateTime(t, dashes), "3-8-2026 9.07.05 am");

  // One or two y give the year modulo 100; more give the full year, padded with zeros to that
  // width.
  EXPECT_EQ(FormatDateTime(t, "yy y yyyyy"), "26 26 02026");
  // Quoted or escaped letters are copied as they are, and a single t gives just the first letter
  // of the designator.
  EXPECT_EQ(FormatDateTime(t, "h 'h' \"m\" \\s t"), "9 h m s A");
  EXPECT_EQ(FormatDateTime(t, "%d"), "8");
}

TEST(Clock, OverrideAndToday) {
  SetClockOverride(DateTimeFields{2026, 12, 18, 14, 5, 9});
  EXPECT_EQ(Now(), (DateTimeFields{2026, 12, 18, 14, 5, 9}));
  EXPECT_EQ(Today(), (DateTimeFields{2026, 12, 18, 0, 0, 0}));
  EXPECT_EQ(FormatGeneralDateTime(Today()), "12/18/2026 12:00:00 AM");
  // The override is global, so it is removed before later tests ask for the time.
  SetClockOverride(std::nullopt);
  DateTimeFields now = Now();
  EXPECT_GE(now.year, 2024);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
  EXPECT_TRUE(now.hour >= 0 && now.hour <= 23);
}

TEST(FormatMinSec, MinutesAndTwoDigitSeconds) {
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {
      {104, "1:44"}, {65, "1:05"},  {9, "0:09"},   {60, "1:00"},   {59, "0:59"},
      {0, "0:00"},   {105, "1:45"}, {180, "3:00"}, {600, "10:00"}, {-3, "0:00"},
  };
  // Minutes are not carried into hours, so 600 gives 10:00, and negative input is shown as zero.
  for (const auto& c : cases) EXPECT_EQ(FormatMinSec(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace krl::text
