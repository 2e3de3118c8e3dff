/*
 * Turns a player record into one text and back, with a single constexpr table driving both
 * directions. Write and Apply walk the same rows in the same order, and the type of a row's member
 * pointer picks the Encode or Decode overload. The text carries no names or indices, so a field is
 * known only by its position: moving a row or changing a member's type changes how existing saves
 * are read. Numbers are formatted and parsed with the caller's culture, so both directions need
 * the same one.
 */
#include "core/SaveText.h"

#include <array>
#include <optional>

#include "core/UserPref.h"
#include "platform/text/NumberFormat.h"

namespace krl {

namespace {

// The name is made from the member itself, so the two cannot drift apart; the member pointer's
// type selects the variant alternative, and with it the codec.
#define KRL_SAVE(i, field) \
  SaveText::Field { i, #field, &UserPref::field }

// clang-format off
constexpr std::array<SaveText::Field, SaveText::kFieldCount> kFields = {{
    KRL_SAVE(0, BasicTC1Done),   KRL_SAVE(1, BasicTC2Done),   KRL_SAVE(2, BasicTC3Done),
    KRL_SAVE(3, BasicTC4Done),   KRL_SAVE(4, BasicTC5Done),   KRL_SAVE(5, BasicTC6Done),
    KRL_SAVE(6, BasicTC7Done),   KRL_SAVE(7, BasicTC8Done),   KRL_SAVE(8, BasicTC9Done),
    KRL_SAVE(9, BasicTC10Done),  KRL_SAVE(10, BasicTC11Done), KRL_SAVE(11, BasicTC12Done),
    KRL_SAVE(12, AdvancedTC1Done),  KRL_SAVE(13, AdvancedTC2Done),  KRL_SAVE(14, AdvancedTC3Done),
    KRL_SAVE(15, AdvancedTC4Done),  KRL_SAVE(16, AdvancedTC5Done),  KRL_SAVE(17, AdvancedTC6Done),
    KRL_SAVE(18, AdvancedTC7Done),  KRL_SAVE(19, AdvancedTC8Done),  KRL_SAVE(20, AdvancedTC9Done),
    KRL_SAVE(21, AdvancedTC10Done), KRL_SAVE(22, AdvancedTC11Done), KRL_SAVE(23, AdvancedTC12Done),
    KRL_SAVE(24, ProTC1Done),    KRL_SAVE(25, ProTC2Done),    KRL_SAVE(26, ProTC3Done),
    KRL_SAVE(27, ProTC4Done),    KRL_SAVE(28, ProTC5Done),    KRL_SAVE(29, ProTC6Done),
    KRL_SAVE(30, ProTC7Done),    KRL_SAVE(31, ProTC8Done),    KRL_SAVE(32, ProTC9Done),
    KRL_SAVE(33, ProTC10Done),   KRL_SAVE(34, ProTC11Done),   KRL_SAVE(35, ProTC12Done),
    KRL_SAVE(36, UserWealth),
    KRL_SAVE(37, UserName),
    KRL_SAVE(38, UserLevel),
    KRL_SAVE(39, UserXP),
    KRL_SAVE(40, UserCurrentPH),
    KRL_SAVE(41, PurpleUnlocked), KRL_SAVE(42, RhynoUnlocked),  KRL_SAVE(43, SomanUnlocked),
    KRL_SAVE(44, SonicUnlocked),  KRL_SAVE(45, ShawoUnlocked),  KRL_SAVE(46, BlueUnlocked),
    KRL_SAVE(47, BusterUnlocked), KRL_SAVE(48, WhiteUnlocked),  KRL_SAVE(49, RebelUnlocked),
    KRL_SAVE(50, PiretUnlocked),
    KRL_SAVE(51, ExhibitionUnlocked),
    KRL_SAVE(52, CalgaryUnlocked), KRL_SAVE(53, VancouverUnlocked), KRL_SAVE(54, MontrealUnlocked),
    KRL_SAVE(55, BasicScadual),      KRL_SAVE(56, AdvancedScadual),      KRL_SAVE(57, ProScadual),
    KRL_SAVE(58, BasicTrainingDone), KRL_SAVE(59, advancedTrainingDone), KRL_SAVE(60, ProTrainingDone),
    KRL_SAVE(61, BasicMembership),   KRL_SAVE(62, SilverMembership),     KRL_SAVE(63, PremiumMembership),
    KRL_SAVE(64, FOIOpponent),  KRL_SAVE(65, FOIIOpponent), KRL_SAVE(66, FOIIIOpponent),
    KRL_SAVE(67, FOIVOpponent), KRL_SAVE(68, UpcomingFighter),
    KRL_SAVE(69, FOIEntryFee),    KRL_SAVE(70, FOICityName),    KRL_SAVE(71, FOIDifficaulty),
    KRL_SAVE(72, FOIRequiredLevel),
    KRL_SAVE(73, FOIIEntryFee),   KRL_SAVE(74, FOIICityName),   KRL_SAVE(75, FOIIDifficaulty),
    KRL_SAVE(76, FOIIRequiredLevel),
    KRL_SAVE(77, FOIIIEntryFee),  KRL_SAVE(78, FOIIICityName),  KRL_SAVE(79, FOIIIDifficaulty),
    KRL_SAVE(80, FOIIIRequiredLevel),
    KRL_SAVE(81, FOIVEntryFee),   KRL_SAVE(82, FOIVCityName),   KRL_SAVE(83, FOIVDifficaulty),
    KRL_SAVE(84, FOIVRequiredLevel),
    KRL_SAVE(85, UCFEntryFee),    KRL_SAVE(86, UCFCityName),    KRL_SAVE(87, UCFDifficaulty),
    KRL_SAVE(88, UCFRequiredLevel),
    KRL_SAVE(89, TCnum),
    KRL_SAVE(90, OverallDifficalty),
    KRL_SAVE(91, ContractName),
    KRL_SAVE(92, ContractGoal),
    KRL_SAVE(93, ContractGoalDone),
    KRL_SAVE(94, EntryFeeVoided),
    KRL_SAVE(95, Loaned),
    KRL_SAVE(96, WeeklyCostPayed),
}};
// clang-format on
#undef KRL_SAVE

// Also catches a table that is too short: the rows left out are value-initialised with index 0,
// which does not match their position.
constexpr bool IndicesRunInOrder() {
  for (int i = 0; i < SaveText::kFieldCount; ++i)
    if (kFields[static_cast<size_t>(i)].index != i) return false;
  return true;
}
static_assert(IndicesRunInOrder(), "the save table lists indices 0 to 96 in order");

std::string Encode(bool v, const text::Culture&) { return text::FormatBool(v); }
std::string Encode(int32_t v, const text::Culture& c) { return text::FormatInt(v, c); }
std::string Encode(float v, const text::Culture& c) { return text::FormatFloat(v, c); }
// The replacement is one-way: "A|B" is saved as "A/B" and reads back as "A/B".
std::string Encode(const std::string& v, const text::Culture&) {
  std::string out = v;
  for (char& ch : out)
    if (ch == SaveText::kSeparator) ch = SaveText::kSeparatorStandIn;
  return out;
}

// The unnamed pointer only selects the overload by the member's type; its value is not used.
std::optional<bool> Decode(std::string_view s, bool*, const text::Culture&) {
  return text::ParseBool(s);
}
std::optional<int32_t> Decode(std::string_view s, int32_t*, const text::Culture& c) {
  return text::ParseInt(s, c);
}
std::optional<float> Decode(std::string_view s, float*, const text::Culture& c) {
  return text::ParseFloat(s, c);
}
// A text field cannot fail to decode, and an empty field gives an empty string.
std::optional<std::string> Decode(std::string_view s, std::string*, const text::Culture&) {
  return std::string(s);
}

}  // namespace

std::span<const SaveText::Field> SaveText::Fields() { return kFields; }

std::string SaveText::Write(const UserPref& record, const text::Culture& culture) {
  std::string out;
  for (const Field& f : kFields) {
    // The separator goes before each field but the first, so 97 fields carry 96 separators and an
    // empty last text still leaves its own.
    if (f.index > 0) out += kSeparator;
    std::visit([&](auto member) { out += Encode(record.*member, culture); }, f.member);
  }
  return out;
}

// Nothing is rolled back on failure. The count returned is also the index of the first field not
// stored: 40 means fields 0 to 39 were replaced and the rest kept their old values.
int SaveText::Apply(UserPref& record, std::string_view save, const text::Culture& culture) {
  size_t pos = 0;  // start of the next field; npos once the text has no more fields
  int stored = 0;
  for (const Field& f : kFields) {
    if (pos == std::string_view::npos) break;  // the text has no field with this index
    // For "True|False" the first round finds the separator at 4, takes "True" and moves pos to 5;
    // the second finds none, takes "False" and sets pos to npos, so the third row ends the loop. A
    // text ending in the separator leaves pos equal to its length, which substr accepts, giving an
    // empty last field.
    size_t end = save.find(kSeparator, pos);
    std::string_view field =
        save.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    pos = end == std::string_view::npos ? std::string_view::npos : end + 1;
    bool good = std::visit(
        [&](auto member) {
          auto value = Decode(field, &(record.*member), culture);
          // Leaving before the assignment keeps the member's old value when its text is bad.
          if (!value) return false;
          record.*member = std::move(*value);
          return true;
        },
        f.member);
    if (!good) break;
    ++stored;
  }
  return stored;
}

}  // namespace krl
