// The cloud save text: its exact form for a fresh record, round trips, and where a bad text stops.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "core/SaveText.h"
#include "core/UserPref.h"
#include "support/SaveFields.h"

namespace krl {
namespace {

// A fresh record's text, written out by hand from the field list: 36 training flags, credits,
// the empty nickname, level, reputation and condition, 23 flags, five empty opponents, five
// offer groups (fee, city, difficulty, level), then session, difficulty, contract, goals and the
// last three flags.
const std::string kFreshText =
    "False|False|False|False|False|False|False|False|False|False|False|False|"
    "False|False|False|False|False|False|False|False|False|False|False|False|"
    "False|False|False|False|False|False|False|False|False|False|False|False|"
    "12500||0|0|0|"
    "False|False|False|False|False|False|False|False|False|False|False|False|"
    "False|False|False|False|False|False|False|False|False|False|False|"
    "|||||"
    "0|||0|0|||0|0|||0|0|||0|0|||0|"
    "0|Normal|No signed Contract|0|0|False|False|False";

std::vector<std::string> Split(const std::string& s) { return test::SplitFields(s); }

std::string Join(const std::vector<std::string>& fields) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) out += (i ? "|" : "") + fields[i];
  return out;
}

// The fresh text with field i replaced.
std::string FreshWith(size_t i, const std::string& value) {
  auto f = Split(kFreshText);
  f.at(i) = value;
  return Join(f);
}

bool SameField(const UserPref& a, const UserPref& b, const SaveText::Field& f) {
  return std::visit([&](auto m) { return a.*m == b.*m; }, f.member);
}

// Every saved field set away from its start value, so that a stored field always shows.
void Mark(UserPref& r) {
  for (const auto& f : SaveText::Fields()) {
    std::visit(
        [&](auto m) {
          using T = std::decay_t<decltype(r.*m)>;
          if constexpr (std::is_same_v<T, bool>)
            r.*m = true;
          else if constexpr (std::is_same_v<T, std::string>)
            r.*m = "mark";
          else
            r.*m = static_cast<T>(77);
        },
        f.member);
  }
}

TEST(SaveText, FreshRecordWritesTheHandWrittenText) {
  UserPref fresh;
  EXPECT_EQ(SaveText::Write(fresh), kFreshText);
  ASSERT_EQ(Split(kFreshText).size(), 97u);
}

TEST(SaveText, TableFollowsTheFieldOrder) {
  // The places that are easy to get wrong: unlock order, city order, offer groups, the tail.
  struct Case {
    int index;
    std::string_view name;
  } cases[] = {{36, "UserWealth"},        {41, "PurpleUnlocked"},   {42, "RhynoUnlocked"},
               {48, "WhiteUnlocked"},     {50, "PiretUnlocked"},    {52, "CalgaryUnlocked"},
               {53, "VancouverUnlocked"}, {54, "MontrealUnlocked"}, {68, "UpcomingFighter"},
               {69, "FOIEntryFee"},       {72, "FOIRequiredLevel"}, {85, "UCFEntryFee"},
               {94, "EntryFeeVoided"},    {95, "Loaned"},           {96, "WeeklyCostPayed"}};
  auto fields = SaveText::Fields();
  ASSERT_EQ(fields.size(), 97u);
  for (const auto& c : cases) EXPECT_EQ(fields[c.index].name, c.name) << c.index;
}

TEST(SaveText, VariedRecordRoundTrips) {
  UserPref r;
  r.BasicTC3Done = true;
  r.ProTC12Done = true;
  r.UserWealth = -250;
  r.UserName =
      "R\xC3\xB6"
      "bo";  // "Röbo"
  r.UserLevel = 1e7f;
  r.UserXP = 9e-5f;
  r.UserCurrentPH = 33.33333f;
  r.SomanUnlocked = true;
  r.MontrealUnlocked = true;
  r.FOIIOpponent = "Pelog";
  r.FOIIEntryFee = 2147483647;
  r.FOIICityName = "Calgary";
  r.FOIIDifficaulty = "Hard";
  r.FOIVRequiredLevel = -2147483647 - 1;
  r.TCnum = 36;
  r.OverallDifficalty = "";
  r.ContractName = "KRL Finals";
  r.WeeklyCostPayed = true;

  std::string text = SaveText::Write(r);
  auto f = Split(text);
  ASSERT_EQ(f.size(), 97u);
  EXPECT_EQ(f[36], "-250");
  EXPECT_EQ(f[38], "1E+07");
  EXPECT_EQ(f[39], "9E-05");
  EXPECT_EQ(f[40], "33.33333");
  EXPECT_EQ(f[84], "-2147483648");
  EXPECT_EQ(f[90], "");

  UserPref back;
  EXPECT_EQ(SaveText::Apply(back, text), 97);
  for (const auto& field : SaveText::Fields()) EXPECT_TRUE(SameField(back, r, field)) << field.name;
}

TEST(SaveText, RoundTripsUnderAnotherCulture) {
  text::Culture comma;
  comma.decimalSeparator = ",";
  comma.groupSeparator = ".";
  UserPref r;
  r.UserLevel = 12.5f;
  r.UserXP = -0.25f;
  std::string text = SaveText::Write(r, comma);
  EXPECT_EQ(Split(text)[38], "12,5");
  UserPref back;
  EXPECT_EQ(SaveText::Apply(back, text, comma), 97);
  EXPECT_EQ(back.UserLevel, 12.5f);
  EXPECT_EQ(back.UserXP, -0.25f);
}

TEST(SaveText, ReadingStopsAtTheFirstMissingOrBadField) {
  auto first = [](size_t n) {
    auto f = Split(kFreshText);
    f.resize(n);
    return Join(f);
  };
  struct Case {
    const char* what;
    std::string text;
    int stored;            // fields 0 .. stored-1 take the text's values, the rest keep theirs
    int changed = -1;      // fields this case rewrote (their values are checked elsewhere) ...
    int changedLast = -1;  // ... up to this one (just `changed` when not given)
  } cases[] = {
      {"empty text (a slot never written)", "", 0},
      {"40 fields", first(40), 40},
      {"96 fields", first(96), 96},
      {"extra fields are ignored", kFreshText + "|junk|True|12", 97},
      {"bool 'yes' at 41", FreshWith(41, "yes"), 41},
      {"bool '1'", FreshWith(0, "1"), 0},
      {"bool ''", FreshWith(5, ""), 5},
      {"bool 'true'", FreshWith(0, "true"), 97, 0},
      {"bool 'FALSE'", FreshWith(0, "FALSE"), 97, 0},
      {"bool ' True ' with blanks", FreshWith(0, " True "), 97, 0},
      {"int beyond 32 bits", FreshWith(36, "2147483648"), 36},
      {"int at the 32-bit floor", FreshWith(36, "-2147483648"), 97, 36},
      {"int with blanks", FreshWith(36, " 12500 "), 97, 36},
      {"int with a group separator", FreshWith(36, "1,234"), 36},
      {"int empty", FreshWith(92, ""), 92},
      {"float with a group separator", FreshWith(38, "1,234.5"), 97, 38},
      {"float NaN", FreshWith(38, "NaN"), 38},
      {"float Infinity", FreshWith(39, "Infinity"), 39},
      {"float half exponent", FreshWith(40, "1e"), 40},
      {"float beyond the range", FreshWith(40, "1e39"), 40},
      {"float empty", FreshWith(38, ""), 38},
      // A "|" that reached the text inside the nickname: "5" lands in the level and the shifted
      // fields run on until a number meets a bool.
      {"'|' inside the nickname", FreshWith(37, "a|5"), 41, 37, 40},
  };
  UserPref fresh;
  for (const auto& c : cases) {
    UserPref r, before;
    Mark(r);
    Mark(before);
    EXPECT_EQ(SaveText::Apply(r, c.text), c.stored) << c.what;
    for (const auto& f : SaveText::Fields()) {
      int last = c.changedLast >= 0 ? c.changedLast : c.changed;
      if (f.index >= c.stored) {
        EXPECT_TRUE(SameField(r, before, f)) << c.what << ": " << f.name << " changed";
      } else if (f.index < c.changed || f.index > last) {
        EXPECT_TRUE(SameField(r, fresh, f)) << c.what << ": " << f.name;
      }
    }
  }
}

TEST(SaveText, ReadValuesOfTheLenientForms) {
  UserPref r;
  EXPECT_EQ(SaveText::Apply(r, FreshWith(38, "1,234.5")), 97);
  EXPECT_EQ(r.UserLevel, 1234.5f);
  for (const char* t : {"true", " True ", "TRUE"}) {
    UserPref s;
    SaveText::Apply(s, FreshWith(0, t));
    EXPECT_TRUE(s.BasicTC1Done) << t;
  }
  UserPref shifted;
  SaveText::Apply(shifted, FreshWith(37, "a|5"));
  EXPECT_EQ(shifted.UserName, "a");
  EXPECT_EQ(shifted.UserLevel, 5.0f);
}

TEST(SaveText, MemoryAndLocalFieldsAreNeverTouched) {
  UserPref r;
  r.AtMyCareer = true;
  r.IRPlayer = "iRobot";
  r.MatchIsDone = true;
  r.ResSelected = "High";
  r.RTAA = 8;
  EXPECT_EQ(SaveText::Apply(r, kFreshText), 97);
  EXPECT_TRUE(r.AtMyCareer);
  EXPECT_EQ(r.IRPlayer, "iRobot");
  EXPECT_TRUE(r.MatchIsDone);
  EXPECT_EQ(r.ResSelected, "High");
  EXPECT_EQ(r.RTAA, 8);
}

TEST(SaveText, SeparatorInATextFieldNeverShiftsLaterFields) {
  // Left as it stands, "a|5" would put 5 into the level and push every later field along.
  UserPref r;
  r.UserName = "a|5";
  r.UserLevel = 3;
  r.ContractName = "|KRL|";
  std::string text = SaveText::Write(r);
  auto f = Split(text);
  ASSERT_EQ(f.size(), 97u);
  EXPECT_EQ(f[37], "a/5");
  EXPECT_EQ(f[91], "/KRL/");
  UserPref back;
  EXPECT_EQ(SaveText::Apply(back, text), 97);
  EXPECT_EQ(back.UserName, "a/5");
  EXPECT_EQ(back.UserLevel, 3.0f);
  EXPECT_EQ(r.UserName, "a|5");  // the live record keeps what the player typed
}

}  // namespace
}  // namespace krl
