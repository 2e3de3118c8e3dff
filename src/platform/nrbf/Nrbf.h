#pragma once
// One object of one class in the MS-NRBF binary serialisation format, the format of the game's
// small local files. Members are strings or 32-bit signed integers.
//
// The stream written (little-endian; "LPS" is a 7-bit encoded length of 1-5 bytes, then UTF-8):
//   00 root 1, header -1, version 1.0          serialisation header
//   0C id 2, LPS library name                  binary library
//   05 id 1, LPS class name, member count,     class with members and types
//      LPS member names, one type byte each (1 string, 0 primitive), 08 (Int32) for each
//      integer, library id 2
//   per member in order: 06 id LPS (a string object; ids 3, 4, ...) or 4 raw bytes (Int32)
//   0B                                         message end
//
// The reader takes exactly that shape, under any library name and object ids. Every length and
// count is checked against the bytes left; anything else (a truncated stream, another record
// type, a null string, a member of another type, an unknown header version) makes the whole
// stream unreadable and no partial record is returned. Bytes after the message end are ignored.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace krl {

using NrbfValue = std::variant<std::string, int32_t>;

struct NrbfMember {
  std::string name;
  NrbfValue value;
  bool operator==(const NrbfMember&) const = default;
};

struct NrbfRecord {
  std::string className;
  std::vector<NrbfMember> members;
  bool operator==(const NrbfRecord&) const = default;

  // The member of that name when it holds that type, else null / nothing.
  const std::string* String(std::string_view name) const;
  std::optional<int32_t> Int32(std::string_view name) const;
};

enum class NrbfType { String, Int32 };

// A member the reader requires of a record: its name and its type.
struct NrbfExpectedMember {
  std::string_view name;
  NrbfType type;
};

// Texts that are not well-formed UTF-8 are written with U+FFFD in place of the bad bytes.
// Member names must differ from one another.
std::vector<uint8_t> WriteNrbf(const NrbfRecord& record, std::string_view libraryName);

// The record as it stands in the stream, members in stream order.
std::optional<NrbfRecord> ReadNrbf(std::span<const uint8_t> bytes);

// The record when its class is `className` and its members are exactly `members` (by name and
// type, in any order in the stream); members come back in the order of `members`.
std::optional<NrbfRecord> ReadNrbf(std::span<const uint8_t> bytes, std::string_view className,
                                   std::span<const NrbfExpectedMember> members);

}  // namespace krl
