/*
 * Turns one flat record into bytes and back. WriteNrbf sends header, library, class description
 * and values through a Writer in a fixed order, and Read walks the same order with a Reader,
 * giving up at the first mismatch. Names, types and values stand in three separate runs, so member
 * order must agree across them. Both ReadNrbf overloads go through Read; the longer one then
 * checks the result against the wanted class and members and reorders it.
 */
#include "platform/nrbf/Nrbf.h"

#include <algorithm>

#include "platform/text/Utf8.h"

namespace krl {
namespace {

// Record types and type codes of the format that this file uses.
constexpr uint8_t kSerializedStreamHeader = 0x00;
constexpr uint8_t kClassWithMembersAndTypes = 0x05;
constexpr uint8_t kBinaryObjectString = 0x06;
constexpr uint8_t kMessageEnd = 0x0B;
constexpr uint8_t kBinaryLibrary = 0x0C;
constexpr uint8_t kBinaryTypePrimitive = 0x00;
constexpr uint8_t kBinaryTypeString = 0x01;
constexpr uint8_t kPrimitiveInt32 = 0x08;

// The class object takes 1, the library 2 and strings count up from 3, so written ids never clash
// and pass Read's duplicate check.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kFirstStringId = 3;

// Appends to one buffer. Take moves that buffer out, so it has to be the last call.
class Writer {
 public:
  void Byte(uint8_t b) { out_.push_back(b); }
  void Int32(int32_t v) {
    auto u = static_cast<uint32_t>(v);
    // Shifting gives the low byte first on any machine: 258 is written as 02 01 00 00.
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(u >> (8 * i)));
  }
  void String(std::string_view text) {
    // Encoded before the length is taken, because the prefix counts the bytes written and
    // replacing bad bytes can change their number.
    std::vector<uint8_t> bytes = text::EncodeUtf8(text);
    auto len = static_cast<uint32_t>(bytes.size());
    // The test comes last so that an empty string still writes its one length byte, 00. A length
    // of 300 writes AC 02: the low seven bits with the continue bit set, then 300 >> 7 = 2.
    do {
      uint8_t low = len & 0x7F;
      len >>= 7;
      Byte(len != 0 ? static_cast<uint8_t>(low | 0x80) : low);
    } while (len != 0);
    out_.insert(out_.end(), bytes.begin(), bytes.end());
  }
  std::vector<uint8_t> Take() { return std::move(out_); }

 private:
  std::vector<uint8_t> out_;
};

// A cursor over bytes it does not own, which must outlive it. Each read checks what is left before
// moving, so pos_ never passes the end and Left() cannot wrap around.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Left() const { return bytes_.size() - pos_; }

  bool Byte(uint8_t& b) {
    if (Left() < 1) return false;
    b = bytes_[pos_++];
    return true;
  }
  // The byte is consumed even when it differs, so a caller cannot try another value after a
  // failure; Read simply gives up.
  bool Expect(uint8_t b) {
    uint8_t got = 0;
    return Byte(got) && got == b;
  }
  bool Int32(int32_t& v) {
    if (Left() < 4) return false;
    uint32_t u = 0;
    // Widened to unsigned before the shift, so a top byte of 0x80 or more does not shift into the
    // sign bit of an int.
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += 4;
    v = static_cast<int32_t>(u);
    return true;
  }
  // A length-prefixed string: at most 5 length bytes, a length of at most 2^31 - 1, and no
  // more bytes than are left.
  bool String(std::string& s) {
    uint32_t len = 0;
    for (int i = 0;; ++i) {
      uint8_t b = 0;
      if (!Byte(b)) return false;
      // Four bytes have supplied 28 bits, so the fifth may add only bits 28 to 30. Anything above
      // 0x07 would set bit 31 or ask for a sixth byte.
      if (i == 4) {
        if (b > 0x07) return false;
        len |= static_cast<uint32_t>(b) << 28;
        break;
      }
      len |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    // Must come before subspan, which requires the range to lie inside the bytes.
    if (len > Left()) return false;
    s = text::DecodeUtf8(bytes_.subspan(pos_, len));
    pos_ += len;
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

std::optional<NrbfRecord> Read(std::span<const uint8_t> bytes) {
  Reader in(bytes);
  int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
  if (!in.Expect(kSerializedStreamHeader) || !in.Int32(rootId) || !in.Int32(headerId) ||
      !in.Int32(major) || !in.Int32(minor)) {
    return std::nullopt;
  }
  // The header id is read only to step over it; any value is accepted.
  if (major != 1 || minor != 0 || rootId <= 0) return std::nullopt;

  int32_t libraryId = 0;
  std::string libraryName;
  if (!in.Expect(kBinaryLibrary) || !in.Int32(libraryId) || !in.String(libraryName)) {
    return std::nullopt;
  }

  NrbfRecord record;
  int32_t objectId = 0, count = 0;
  if (!in.Expect(kClassWithMembersAndTypes) || !in.Int32(objectId) ||
      !in.String(record.className) || !in.Int32(count)) {
    return std::nullopt;
  }
  // Each member takes at least a name byte and a type byte.
  if (objectId != rootId || count < 0 || static_cast<size_t>(count) > in.Left() / 2) {
    return std::nullopt;
  }
  // The check above ties this allocation to the input's size: with 10 bytes left, a count above 5
  // has already been refused.
  record.members.resize(static_cast<size_t>(count));
  for (NrbfMember& m : record.members) {
    if (!in.String(m.name)) return std::nullopt;
  }
  // Kept aside because the values come only after all the types, and nothing in a value's place
  // says that it is an integer.
  std::vector<uint8_t> types(static_cast<size_t>(count));
  for (uint8_t& t : types) {
    if (!in.Byte(t)) return std::nullopt;
    if (t != kBinaryTypeString && t != kBinaryTypePrimitive) return std::nullopt;
  }
  // A second pass, since the primitive codes follow the whole run of type bytes. Strings have no
  // entry here: types 01 00 01 are followed by a single 08.
  for (uint8_t t : types) {
    if (t == kBinaryTypePrimitive && !in.Expect(kPrimitiveInt32)) return std::nullopt;
  }
  int32_t classLibrary = 0;
  if (!in.Int32(classLibrary) || classLibrary != libraryId) return std::nullopt;

  // Sorting brings equal names together for adjacent_find. It sorts views, so the members stay in
  // stream order, and the views hold because no name changes while they are in use.
  std::vector<std::string_view> names;
  names.reserve(record.members.size());
  for (const NrbfMember& m : record.members) names.push_back(m.name);
  std::sort(names.begin(), names.end());
  if (std::adjacent_find(names.begin(), names.end()) != names.end()) return std::nullopt;

  // Starts with the root's id so that a string reusing it is caught as a duplicate too.
  std::vector<int32_t> ids = {rootId};
  for (size_t i = 0; i < record.members.size(); ++i) {
    NrbfMember& m = record.members[i];
    if (types[i] == kBinaryTypePrimitive) {
      int32_t v = 0;
      if (!in.Int32(v)) return std::nullopt;
      m.value = v;
      continue;
    }
    // A string member must hold a string object: a null, a reference to another object or
    // any other record makes the stream unreadable.
    int32_t id = 0;
    std::string value;
    if (!in.Expect(kBinaryObjectString) || !in.Int32(id) || !in.String(value)) {
      return std::nullopt;
    }
    if (id <= 0) return std::nullopt;
    ids.push_back(id);
    m.value = std::move(value);
  }
  if (!in.Expect(kMessageEnd)) return std::nullopt;
  // Every object has an id of its own.
  std::sort(ids.begin(), ids.end());
  if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) return std::nullopt;
  return record;
}

}  // namespace

// The pointer leads into this record, so it lasts only while the record and its members stay in
// place and unchanged.
const std::string* NrbfRecord::String(std::string_view name) const {
  for (const NrbfMember& m : members) {
    if (m.name == name) return std::get_if<std::string>(&m.value);
  }
  return nullptr;
}

// The first member of that name decides; one holding a string ends the search with nothing.
std::optional<int32_t> NrbfRecord::Int32(std::string_view name) const {
  for (const NrbfMember& m : members) {
    if (m.name != name) continue;
    if (const int32_t* v = std::get_if<int32_t>(&m.value)) return *v;
    return std::nullopt;
  }
  return std::nullopt;
}

// Each step here has its counterpart in Read, so a change to the order or to a field must be made
// in both.
std::vector<uint8_t> WriteNrbf(const NrbfRecord& record, std::string_view libraryName) {
  Writer out;
  out.Byte(kSerializedStreamHeader);
  out.Int32(kRootId);
  out.Int32(-1);  // header id
  out.Int32(1);   // major version
  out.Int32(0);   // minor version

  out.Byte(kBinaryLibrary);
  out.Int32(kLibraryId);
  out.String(libraryName);

  out.Byte(kClassWithMembersAndTypes);
  out.Int32(kRootId);
  out.String(record.className);
  out.Int32(static_cast<int32_t>(record.members.size()));
  for (const NrbfMember& m : record.members) out.String(m.name);
  for (const NrbfMember& m : record.members) {
    out.Byte(std::holds_alternative<std::string>(m.value) ? kBinaryTypeString
                                                          : kBinaryTypePrimitive);
  }
  for (const NrbfMember& m : record.members) {
    if (std::holds_alternative<int32_t>(m.value)) out.Byte(kPrimitiveInt32);
  }
  out.Int32(kLibraryId);

  // Only strings use up an id: members string, integer, string get 3, none and 4.
  int32_t nextId = kFirstStringId;
  for (const NrbfMember& m : record.members) {
    if (const auto* s = std::get_if<std::string>(&m.value)) {
      out.Byte(kBinaryObjectString);
      out.Int32(nextId++);
      out.String(*s);
    } else {
      out.Int32(std::get<int32_t>(m.value));
    }
  }
  out.Byte(kMessageEnd);
  return out.Take();
}

std::optional<NrbfRecord> ReadNrbf(std::span<const uint8_t> bytes) { return Read(bytes); }

// Read has refused repeated names, so with equal counts, finding each wanted name leaves no extra
// member over. This needs `members` to list each name once, as a found member is moved out of
// `read`.
std::optional<NrbfRecord> ReadNrbf(std::span<const uint8_t> bytes, std::string_view className,
                                   std::span<const NrbfExpectedMember> members) {
  std::optional<NrbfRecord> read = Read(bytes);
  if (!read || read->className != className || read->members.size() != members.size()) {
    return std::nullopt;
  }
  NrbfRecord out;
  out.className = read->className;
  for (const NrbfExpectedMember& want : members) {
    auto it = std::find_if(read->members.begin(), read->members.end(),
                           [&](const NrbfMember& m) { return m.name == want.name; });
    if (it == read->members.end()) return std::nullopt;
    bool isString = std::holds_alternative<std::string>(it->value);
    if (isString != (want.type == NrbfType::String)) return std::nullopt;
    out.members.push_back(std::move(*it));
  }
  return out;
}

}  // namespace krl
