// A career as a stored cloud save holds it (tests/core/golden/career.save, written by hand and
// never from the code): every field by its name and place. A field renamed, moved or dropped from
// the save table would lose the careers already saved, so each fails here. The table below is
// this test's own, on purpose: it must not follow the code's list when that changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/SaveText.h"
#include "core/UserPref.h"
#include "support/SaveFields.h"

namespace krl {
namespace {

// Checks the save text in both directions against one hand-kept table. Each row of Career() pairs
// a place and a name with a pointer to a UserPref member and the value that member should hold.
// StoredSave() supplies the text from disk, which the tests cut into fields with Split() or hand
// whole to SaveText::Apply(). One test checks the table itself, one the code's field list, one
// reading and one writing. The last two reach the typed members through std::visit, so a new kind
// of field needs a new alternative in AnyValue.
template <class T>
struct Value {
  T UserPref::*member;
  T value;
};
using AnyValue = std::variant<Value<bool>, Value<int32_t>, Value<float>, Value<std::string>>;

// T is deduced from the member pointer alone, because type_identity_t keeps the second argument
// out of deduction. That lets a row pass "Rita" for a std::string member or 48250 for an int32_t
// one: the literal converts to the member's type instead of clashing with it.
template <class T>
AnyValue Is(T UserPref::*member, std::type_identity_t<T> value) {
  return Value<T>{member, std::move(value)};
}

struct Row {
  // Counted from 0, and equal to the row's own index in Career(), which the first test enforces.
  // The other tests use it to index the split text and the field list.
  int place;
  std::string_view name;
  // Holds both the member pointer and the expected value, so the two can't disagree on type. A
  // member of any type other than the four in AnyValue won't compile here.
  AnyValue field;
};

// The stored career, place by place.
const std::vector<Row>& Career() {
  // Built on the first call and shared by the tests afterwards. Neighbouring flags often hold the
  // same value, so swapping two of them may not show in the values; the name check is what catches
  // that.
  static const std::vector<Row> rows = {
      {0, "BasicTC1Done", Is(&UserPref::BasicTC1Done, true)},
      {1, "BasicTC2Done", Is(&UserPref::BasicTC2Done, true)},
      {2, "BasicTC3Done", Is(&UserPref::BasicTC3Done, true)},
      {3, "BasicTC4Done", Is(&UserPref::BasicTC4Done, true)},
      {4, "BasicTC5Done", Is(&UserPref::BasicTC5Done, true)},
      {5, "BasicTC6Done", Is(&UserPref::BasicTC6Done, true)},
      {6, "BasicTC7Done", Is(&UserPref::BasicTC7Done, true)},
      {7, "BasicTC8Done", Is(&UserPref::BasicTC8Done, true)},
      {8, "BasicTC9Done", Is(&UserPref::BasicTC9Done, true)},
      {9, "BasicTC10Done", Is(&UserPref::BasicTC10Done, true)},
      {10, "BasicTC11Done", Is(&UserPref::BasicTC11Done, false)},
      {11, "BasicTC12Done", Is(&UserPref::BasicTC12Done, true)},
      {12, "AdvancedTC1Done", Is(&UserPref::AdvancedTC1Done, true)},
      {13, "AdvancedTC2Done", Is(&UserPref::AdvancedTC2Done, true)},
      {14, "AdvancedTC3Done", Is(&UserPref::AdvancedTC3Done, true)},
      {15, "AdvancedTC4Done", Is(&UserPref::AdvancedTC4Done, true)},
      {16, "AdvancedTC5Done", Is(&UserPref::AdvancedTC5Done, false)},
      {17, "AdvancedTC6Done", Is(&UserPref::AdvancedTC6Done, false)},
      {18, "AdvancedTC7Done", Is(&UserPref::AdvancedTC7Done, false)},
      {19, "AdvancedTC8Done", Is(&UserPref::AdvancedTC8Done, false)},
      {20, "AdvancedTC9Done", Is(&UserPref::AdvancedTC9Done, false)},
      {21, "AdvancedTC10Done", Is(&UserPref::AdvancedTC10Done, false)},
      {22, "AdvancedTC11Done", Is(&UserPref::AdvancedTC11Done, false)},
      {23, "AdvancedTC12Done", Is(&UserPref::AdvancedTC12Done, false)},
      {24, "ProTC1Done", Is(&UserPref::ProTC1Done, true)},
      {25, "ProTC2Done", Is(&UserPref::ProTC2Done, false)},
      {26, "ProTC3Done", Is(&UserPref::ProTC3Done, false)},
      {27, "ProTC4Done", Is(&UserPref::ProTC4Done, false)},
      {28, "ProTC5Done", Is(&UserPref::ProTC5Done, false)},
      {29, "ProTC6Done", Is(&UserPref::ProTC6Done, false)},
      {30, "ProTC7Done", Is(&UserPref::ProTC7Done, false)},
      {31, "ProTC8Done", Is(&UserPref::ProTC8Done, false)},
      {32, "ProTC9Done", Is(&UserPref::ProTC9Done, false)},
      {33, "ProTC10Done", Is(&UserPref::ProTC10Done, false)},
      {34, "ProTC11Done", Is(&UserPref::ProTC11Done, false)},
      {35, "ProTC12Done", Is(&UserPref::ProTC12Done, false)},
      {36, "UserWealth", Is(&UserPref::UserWealth, 48250)},
      {37, "UserName", Is(&UserPref::UserName, "Rita")},
      {38, "UserLevel", Is(&UserPref::UserLevel, 7.5f)},
      {39, "UserXP", Is(&UserPref::UserXP, 1520.25f)},
      {40, "UserCurrentPH", Is(&UserPref::UserCurrentPH, 83.4f)},
      {41, "PurpleUnlocked", Is(&UserPref::PurpleUnlocked, true)},
      {42, "RhynoUnlocked", Is(&UserPref::RhynoUnlocked, false)},
      {43, "SomanUnlocked", Is(&UserPref::SomanUnlocked, true)},
      {44, "SonicUnlocked", Is(&UserPref::SonicUnlocked, false)},
      {45, "ShawoUnlocked", Is(&UserPref::ShawoUnlocked, false)},
      {46, "BlueUnlocked", Is(&UserPref::BlueUnlocked, true)},
      {47, "BusterUnlocked", Is(&UserPref::BusterUnlocked, true)},
      {48, "WhiteUnlocked", Is(&UserPref::WhiteUnlocked, false)},
      {49, "RebelUnlocked", Is(&UserPref::RebelUnlocked, false)},
      {50, "PiretUnlocked", Is(&UserPref::PiretUnlocked, true)},
      {51, "ExhibitionUnlocked", Is(&UserPref::ExhibitionUnlocked, true)},
      {52, "CalgaryUnlocked", Is(&UserPref::CalgaryUnlocked, true)},
      {53, "VancouverUnlocked", Is(&UserPref::VancouverUnlocked, false)},
      {54, "MontrealUnlocked", Is(&UserPref::MontrealUnlocked, true)},
      {55, "BasicScadual", Is(&UserPref::BasicScadual, false)},
      {56, "AdvancedScadual", Is(&UserPref::AdvancedScadual, true)},
      {57, "ProScadual", Is(&UserPref::ProScadual, false)},
      {58, "BasicTrainingDone", Is(&UserPref::BasicTrainingDone, true)},
      {59, "advancedTrainingDone", Is(&UserPref::advancedTrainingDone, false)},
      {60, "ProTrainingDone", Is(&UserPref::ProTrainingDone, false)},
      {61, "BasicMembership", Is(&UserPref::BasicMembership, true)},
      {62, "SilverMembership", Is(&UserPref::SilverMembership, true)},
      {63, "PremiumMembership", Is(&UserPref::PremiumMembership, false)},
      {64, "FOIOpponent", Is(&UserPref::FOIOpponent, "Buster")},
      {65, "FOIIOpponent", Is(&UserPref::FOIIOpponent, "Rhyno")},
      {66, "FOIIIOpponent", Is(&UserPref::FOIIIOpponent, "Rebel")},
      {67, "FOIVOpponent", Is(&UserPref::FOIVOpponent, "Shawo")},
      {68, "UpcomingFighter", Is(&UserPref::UpcomingFighter, "Sonic")},
      {69, "FOIEntryFee", Is(&UserPref::FOIEntryFee, 1500)},
      {70, "FOICityName", Is(&UserPref::FOICityName, "Toronto")},
      {71, "FOIDifficaulty", Is(&UserPref::FOIDifficaulty, "Easy")},
      {72, "FOIRequiredLevel", Is(&UserPref::FOIRequiredLevel, 3)},
      {73, "FOIIEntryFee", Is(&UserPref::FOIIEntryFee, 2500)},
      {74, "FOIICityName", Is(&UserPref::FOIICityName, "Calgary")},
      {75, "FOIIDifficaulty", Is(&UserPref::FOIIDifficaulty, "Normal")},
      {76, "FOIIRequiredLevel", Is(&UserPref::FOIIRequiredLevel, 5)},
      {77, "FOIIIEntryFee", Is(&UserPref::FOIIIEntryFee, 4000)},
      {78, "FOIIICityName", Is(&UserPref::FOIIICityName, "Montreal")},
      {79, "FOIIIDifficaulty", Is(&UserPref::FOIIIDifficaulty, "Hard")},
      {80, "FOIIIRequiredLevel", Is(&UserPref::FOIIIRequiredLevel, 8)},
      {81, "FOIVEntryFee", Is(&UserPref::FOIVEntryFee, 6000)},
      {82, "FOIVCityName", Is(&UserPref::FOIVCityName, "Vancouver")},
      {83, "FOIVDifficaulty", Is(&UserPref::FOIVDifficaulty, "Hard")},
      {84, "FOIVRequiredLevel", Is(&UserPref::FOIVRequiredLevel, 12)},
      {85, "UCFEntryFee", Is(&UserPref::UCFEntryFee, 3000)},
      {86, "UCFCityName", Is(&UserPref::UCFCityName, "Calgary")},
      {87, "UCFDifficaulty", Is(&UserPref::UCFDifficaulty, "Normal")},
      {88, "UCFRequiredLevel", Is(&UserPref::UCFRequiredLevel, 4)},
      {89, "TCnum", Is(&UserPref::TCnum, 14)},
      {90, "OverallDifficalty", Is(&UserPref::OverallDifficalty, "Hard")},
      {91, "ContractName", Is(&UserPref::ContractName, "KRL tournament")},
      {92, "ContractGoal", Is(&UserPref::ContractGoal, 7)},
      {93, "ContractGoalDone", Is(&UserPref::ContractGoalDone, 2)},
      {94, "EntryFeeVoided", Is(&UserPref::EntryFeeVoided, true)},
      {95, "Loaned", Is(&UserPref::Loaned, false)},
      {96, "WeeklyCostPayed", Is(&UserPref::WeeklyCostPayed, true)},
  };
  return rows;
}

// The stored save, as the cloud slot holds it (the file's last line end aside).
std::string StoredSave() {
  // Binary mode keeps the bytes as stored, with no line-end translation. A file that can't be
  // opened raises no error here: the result is an empty string, and the tests then fail on their
  // field counts.
  std::ifstream f(std::string(KRL_SOURCE_DIR) + "/tests/core/golden/career.save", std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  std::string text = s.str();
  // Removes one newline at most. Left in, it would become part of the last field, and place 96
  // would compare "True" with "True" plus a line end in the writing test.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::vector<std::string> Split(const std::string& s) { return test::SplitFields(s); }

// Guards the table before the other tests lean on it: a skipped, doubled or misordered place shows
// up as a row whose place differs from its index. The stored file must also split into 97 fields,
// so the file and the table can't drift apart in length.
TEST(SaveGolden, TheRowsCoverEveryPlaceOnce) {
  const auto& rows = Career();
  ASSERT_EQ(rows.size(), 97u);
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].place, static_cast<int>(i));
  ASSERT_EQ(Split(StoredSave()).size(), 97u) << "tests/core/golden/career.save";
}

TEST(SaveGolden, EveryFieldKeepsItsNameAndPlace) {
  const auto fields = SaveText::Fields();
  // Has to stop the test on a mismatch, since the loop below indexes fields by place without a
  // bounds check. With 97 entries on both sides, the highest place, 96, is still in range.
  ASSERT_EQ(fields.size(), Career().size()) << "a field was added to or dropped from the save";
  for (const Row& row : Career())
    EXPECT_EQ(fields[static_cast<size_t>(row.place)].name, row.name) << "place " << row.place;
}

TEST(SaveGolden, TheStoredCareerReadsBackFieldByField) {
  UserPref r;
  // Apply() returns how many fields it stored before stopping, so a result of 41 would mean that
  // place 41 was missing or didn't parse. The count matters beside the value checks: a flag
  // expected to be false is already false in a fresh record and would pass even if it was never
  // read. A wrong count doesn't end the test, so the loop still names the fields that differ.
  EXPECT_EQ(SaveText::Apply(r, StoredSave()), 97);
  for (const Row& row : Career())
    std::visit(
        [&](const auto& f) {
          // Floats are compared exactly, without a tolerance. The text for 83.4 must therefore
          // parse to the very float that the literal 83.4f gives.
          EXPECT_EQ(r.*f.member, f.value) << "place " << row.place << ", " << row.name;
        },
        row.field);
}

// The record is filled from the table and not by Apply(), so a mistake made alike in reading and
// writing can't cancel itself out.
TEST(SaveGolden, TheSameCareerWritesTheStoredText) {
  UserPref r;
  // Covers all 97 saved members, so the written text doesn't depend on the start values of a new
  // UserPref.
  for (const Row& row : Career())
    std::visit([&](const auto& f) { r.*f.member = f.value; }, row.field);
  const std::vector<std::string> written = Split(SaveText::Write(r));
  // Both texts are compared field by field and not as whole strings, so a failure names the place
  // and the field instead of printing two long lines.
  const std::vector<std::string> stored = Split(StoredSave());
  for (const Row& row : Career()) {
    const size_t i = static_cast<size_t>(row.place);
    // Protects the unchecked written[i] on the next line. The stored side uses at(), which throws
    // if the file is too short.
    ASSERT_LT(i, written.size()) << "the text ends before place " << i << ", " << row.name;
    EXPECT_EQ(written[i], stored.at(i)) << "place " << i << ", " << row.name;
  }
  // The loop visits only the places in the table, so extra fields written after place 96 would go
  // unnoticed without this.
  EXPECT_EQ(written.size(), stored.size());
}

}  // namespace
}  // namespace krl
