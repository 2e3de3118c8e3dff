#pragma once
// The cloud save text: the record's 97 saved fields joined by "|", written and read from one
// field table (save index, record member, codec).
//
// Codecs: bools "True"/"False" (read in any letter case, blanks around ignored); ints in
// decimal; floats in the general form with 7 significant digits; texts as they stand. Reading
// stores field by field in index order and stops at the first missing or bad field; fields after
// index 96 are ignored. A "|" inside a text field would shift every later field, so the writer
// puts "/" in its place.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/text/Culture.h"

namespace krl {

class UserPref;

class SaveText {
 public:
  static constexpr int kFieldCount = 97;
  static constexpr char kSeparator = '|';
  // What a "|" in a text field is written as.
  static constexpr char kSeparatorStandIn = '/';

  using Member = std::variant<bool UserPref::*, int32_t UserPref::*, float UserPref::*,
                              std::string UserPref::*>;
  enum class Codec { Bool, Int, Float, Text };
  struct Field {
    int index;
    std::string_view name;
    Member member;
    Codec codec() const { return static_cast<Codec>(member.index()); }
  };

  // The table, in save-index order.
  static std::span<const Field> Fields();

  // The save text of the record's current values.
  static std::string Write(const UserPref& record,
                           const text::Culture& culture = text::FixedCulture());
  // Applies a save text; returns how many fields were stored (97 when all were).
  static int Apply(UserPref& record, std::string_view save,
                   const text::Culture& culture = text::FixedCulture());
};

}  // namespace krl
