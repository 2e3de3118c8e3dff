/*
 * Checks the NRBF writer and reader against byte streams assembled by hand, so an error shared by
 * both cannot hide behind a round trip. Small helpers turn hex and text into bytes, and a struct
 * of named stream pieces joins them in format order. The write tests compare output with those
 * bytes; the read tests feed the same bytes, or altered copies, to the reader. A read yields an
 * optional record, so rejection shows as an empty result. Tests share only constants and build
 * their own streams.
 */
#include "platform/nrbf/Nrbf.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace krl {
namespace {

using Bytes = std::vector<uint8_t>;

// Bytes from hex pairs; blanks are ignored.
Bytes H(std::string_view hex) {
  // Needs complete, adjacent digit pairs: a blank is skipped only where a pair would start, and
  // the second digit is read without a bounds check.
  Bytes out;
  // OR with 0x20 folds upper case to lower, so 'C' and 'c' both give 12.
  auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  for (size_t i = 0; i < hex.size(); ++i) {
    if (hex[i] == ' ') continue;
    out.push_back(static_cast<uint8_t>(nibble(hex[i]) * 16 + nibble(hex[i + 1])));
    ++i;
  }
  return out;
}

// The characters of a text as bytes.
Bytes T(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The pieces of a PlayerLocalData("Normal", 2) stream under the library name "krl", assembled
// by hand from the format; each rejection case below swaps one piece.
struct LocalData {
  // Seventeen bytes: record type 00, then four little-endian Int32s: root id 1, header id -1,
  // major version 1, minor version 0.
  Bytes header = H("00 01000000 FFFFFFFF 01000000 00000000");
  Bytes library = Cat({H("0C 02000000 03"), T("krl")});
  // Class id 1 matches the root id in the header; 0F is the 15-character name length and the last
  // four bytes are the member count.
  Bytes classHead = Cat({H("05 01000000 0F"), T("PlayerLocalData"), H("02000000")});
  Bytes names = Cat({H("0B"), T("ResSelected"), H("04"), T("RTAA")});
  // The kind bytes of all members come first, then the extra detail for those that need it: 01 and
  // 00 are the kinds, and 08 belongs to the 00.
  Bytes types = H("01 00 08");  // String, Primitive; Int32
  // Must repeat the id given in the library record, here 2.
  Bytes classLibrary = H("02000000");
  Bytes resSelected = Cat({H("06 03000000 06"), T("Normal")});
  // A primitive value is stored bare, without a record type or id, unlike the string before it.
  Bytes rtaa = H("02000000");
  Bytes end = H("0B");
  Bytes All() const {
    return Cat({header, library, classHead, names, types, classLibrary, resSelected, rtaa, end});
  }
};

// With a single string member the type section is just 01, since a string needs no extra type
// byte.
const Bytes kConsentAgreed = Cat({
    H("00 01000000 FFFFFFFF 01000000 00000000"),
    H("0C 02000000 03"),
    T("krl"),
    H("05 01000000 0C"),
    T("PlayerDataFv"),
    H("01000000"),
    H("0E"),
    T("ConstantPrompt"),
    H("01"),
    H("02000000"),
    H("06 03000000 08"),
    T("FVAbVGf9"),
    H("0B"),
});

constexpr std::array<NrbfExpectedMember, 2> kLocalShape = {{
    {"ResSelected", NrbfType::String},
    {"RTAA", NrbfType::Int32},
}};
constexpr std::array<NrbfExpectedMember, 1> kConsentShape = {
    {{"ConstantPrompt", NrbfType::String}}};

NrbfRecord Local(std::string res, int32_t rtaa) {
  return {"PlayerLocalData", {{"ResSelected", std::move(res)}, {"RTAA", rtaa}}};
}

std::optional<NrbfRecord> ReadLocal(const Bytes& b) {
  return ReadNrbf(b, "PlayerLocalData", kLocalShape);
}

TEST(Nrbf, WritesTheBytesOfTheFormat) {
  EXPECT_EQ(WriteNrbf(Local("Normal", 2), "krl"), LocalData().All());
  NrbfRecord consent{"PlayerDataFv", {{"ConstantPrompt", std::string("FVAbVGf9")}}};
  EXPECT_EQ(WriteNrbf(consent, "krl"), kConsentAgreed);
  // The not-agreed marker is one byte shorter.
  NrbfRecord fresh{"PlayerDataFv", {{"ConstantPrompt", std::string("FVACV89")}}};
  Bytes freshBytes = WriteNrbf(fresh, "krl");
  // The tail is 14 bytes: 1 record type, 4 id, 1 length, 7 characters and the closing 0B.
  EXPECT_EQ(Bytes(freshBytes.end() - 14, freshBytes.end()),
            Cat({H("06 03000000 07"), T("FVACV89"), H("0B")}));
}

TEST(Nrbf, LengthPrefixesOfTwoAndThreeBytes) {
  std::string lib(200, 'L');  // 200 = 0x48 + 1 * 128
  Bytes b = WriteNrbf(Local("Normal", 2), lib);
  // Offset 17 is just past the header. Lengths go low seven bits first, with the high bit set
  // while more follow: 0x48 becomes C8, then 01.
  EXPECT_EQ(Bytes(b.begin() + 17, b.begin() + 24), H("0C 02000000 C8 01"));
  std::string big(20000, 'x');  // 20000 = 0x20 + 0x1C * 128 + 1 * 16384
  b = WriteNrbf(Local(big, 2), "krl");
  // The string record starts at 75: 17 header, 9 library, 25 class head, 17 names, 3 types and 4
  // class library bytes.
  EXPECT_EQ(Bytes(b.begin() + 75, b.begin() + 83), H("06 03000000 A0 9C 01"));
  EXPECT_EQ(ReadLocal(b), Local(big, 2));
}

TEST(Nrbf, ReadsTheHandWrittenStreams) {
  EXPECT_EQ(ReadLocal(LocalData().All()), Local("Normal", 2));
  std::optional<NrbfRecord> consent = ReadNrbf(kConsentAgreed, "PlayerDataFv", kConsentShape);
  // ASSERT rather than EXPECT, because the lines below dereference the result and must not run on
  // an empty one.
  ASSERT_TRUE(consent.has_value());
  ASSERT_NE(consent->String("ConstantPrompt"), nullptr);
  EXPECT_EQ(*consent->String("ConstantPrompt"), "FVAbVGf9");
  // Asking for a member under the wrong type gives an empty result, not a converted value.
  EXPECT_FALSE(consent->Int32("ConstantPrompt").has_value());
}

TEST(Nrbf, RoundTrips) {
  const NrbfRecord records[] = {
      Local("High", 8),
      Local("", -1),
      Local("\xC3\x9C"
            "n\xC3\xAF"
            "c\xC3\xB8"
            "d\xC3\xA9",
            -2147483647 - 1),
      Local(std::string(300, 'y'), 2147483647),
      {"Several", {{"a", 1}, {"b", std::string("x")}, {"c", std::string("y")}, {"d", 4}}},
      {"Empty", {}},
  };
  for (const NrbfRecord& r : records) {
    EXPECT_EQ(ReadNrbf(WriteNrbf(r, "some library")), r) << r.className;
  }
}

TEST(Nrbf, AcceptsOtherLibrariesOrderAndTrailingBytes) {
  LocalData d;
  // Library id 7 appears here and in the class's reference below; the two must change together.
  d.library = Cat({H("0C 07000000 09"), T("other.dll")});
  d.classLibrary = H("07000000");
  EXPECT_EQ(ReadLocal(d.All()), Local("Normal", 2));

  LocalData swapped;  // RTAA first, then ResSelected
  swapped.names = Cat({H("04"), T("RTAA"), H("0B"), T("ResSelected")});
  swapped.types = H("00 01 08");
  // Values follow the order of the names, so this first slot now holds the bare integer and the
  // next one the string record.
  swapped.resSelected = H("02000000");
  swapped.rtaa = Cat({H("06 05000000 06"), T("Normal")});
  EXPECT_EQ(ReadLocal(swapped.All()), Local("Normal", 2));
  // Without an expected shape the members keep stream order, so RTAA is at index 0.
  EXPECT_EQ(ReadNrbf(swapped.All())->members[0].name, "RTAA");

  LocalData longPrefix;  // a length written in more bytes than it needs
  longPrefix.resSelected = Cat({H("06 03000000 86 00"), T("Normal")});
  EXPECT_EQ(ReadLocal(longPrefix.All()), Local("Normal", 2));

  // Bytes after the closing 0B are ignored, even though they form no valid record.
  EXPECT_EQ(ReadLocal(Cat({LocalData().All(), H("FF 00 0B 05")})), Local("Normal", 2));
}

TEST(Nrbf, EveryTruncationIsUnreadable) {
  for (const Bytes& whole : {LocalData().All(), kConsentAgreed}) {
    for (size_t n = 0; n < whole.size(); ++n) {
      // Reads without an expected shape, so the failure comes from the cut itself and not from a
      // mismatch.
      EXPECT_FALSE(ReadNrbf(Bytes(whole.begin(), whole.begin() + n)).has_value()) << n;
    }
  }
}

TEST(Nrbf, RejectsWhatIsNotOneRecordOfTheExpectedShape) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // Builds a fresh valid stream for each case, so one change never leaks into the next.
  auto with = [](auto change) {
    LocalData d;
    change(d);
    return d.All();
  };
  const Case cases[] = {
      {"first record not a header", with([](LocalData& d) { d.header[0] = 0x01; })},
      {"header version 2.0",
       with([](LocalData& d) { d.header = H("00 01000000 FFFFFFFF 02000000 00000000"); })},
      {"header version 1.1",
       with([](LocalData& d) { d.header = H("00 01000000 FFFFFFFF 01000000 01000000"); })},
      {"no library record", with([](LocalData& d) { d.library.clear(); })},
      {"system class record", with([](LocalData& d) { d.classHead[0] = 0x04; })},
      {"class without types", with([](LocalData& d) { d.classHead[0] = 0x03; })},
      {"wrong class name", with([](LocalData& d) {
         // Same length as the right name, so only the comparison of names can fail.
         d.classHead = Cat({H("05 01000000 0F"), T("PlayerLocalDatX"), H("02000000")});
       })},
      {"class is not the root", with([](LocalData& d) {
         d.classHead = Cat({H("05 02000000 0F"), T("PlayerLocalData"), H("02000000")});
       })},
      {"member count above the names", with([](LocalData& d) {
         // With a count of 3, the type bytes 01 00 would be taken as a third, one-character name.
         d.classHead = Cat({H("05 01000000 0F"), T("PlayerLocalData"), H("03000000")});
       })},
      {"member count below the names", with([](LocalData& d) {
         d.classHead = Cat({H("05 01000000 0F"), T("PlayerLocalData"), H("01000000")});
       })},
      {"negative member count", with([](LocalData& d) {
         d.classHead = Cat({H("05 01000000 0F"), T("PlayerLocalData"), H("FFFFFFFF")});
       })},
      {"member count beyond the bytes", with([](LocalData& d) {
         // Little-endian 2147483647, far more members than the stream could hold.
         d.classHead = Cat({H("05 01000000 0F"), T("PlayerLocalData"), H("FFFFFF7F")});
       })},
      {"wrong member name", with([](LocalData& d) {
         d.names = Cat({H("0B"), T("ResSelected"), H("04"), T("RTAB")});
       })},
      {"same member twice", with([](LocalData& d) {
         d.names = Cat({H("04"), T("RTAA"), H("04"), T("RTAA")});
       })},
      {"Int16 instead of Int32", with([](LocalData& d) { d.types = H("01 00 07"); })},
      {"string instead of Int32", with([](LocalData& d) {
         // A well-formed stream: with no primitive member left, the 08 detail byte goes too. Only
         // the expected type is violated.
         d.types = H("01 01");
         d.rtaa = Cat({H("06 04000000 01"), T("2")});
       })},
      {"types swapped", with([](LocalData& d) {
         d.types = H("00 01 08");
         d.resSelected = H("02000000");
         d.rtaa = Cat({H("06 03000000 06"), T("Normal")});
       })},
      {"object member", with([](LocalData& d) { d.types = H("02 00 08"); })},
      {"class member", with([](LocalData& d) {
         // Kind 04 carries its own detail, a class name and library id 2, placed before the 08 of
         // the second member.
         d.types = Cat({H("04 00 01"), T("C"), H("02000000 08")});
       })},
      {"class names another library", with([](LocalData& d) { d.classLibrary = H("05000000"); })},
      {"null string", with([](LocalData& d) { d.resSelected = H("0A"); })},
      {"reference instead of string", with([](LocalData& d) { d.resSelected = H("09 01000000"); })},
      {"primitive record for the string",
       with([](LocalData& d) { d.resSelected = H("08 08 02000000"); })},
      {"string id of the root", with([](LocalData& d) {
         // Id 1 is already taken by the class record.
         d.resSelected = Cat({H("06 01000000 06"), T("Normal")});
       })},
      {"string id 0", with([](LocalData& d) {
         d.resSelected = Cat({H("06 00000000 06"), T("Normal")});
       })},
      {"length beyond the bytes left", with([](LocalData& d) {
         // 7F claims 127 bytes where 11 remain: 6 of text, 4 of integer and the end marker.
         d.resSelected = Cat({H("06 03000000 7F"), T("Normal")});
       })},
      {"largest length beyond the bytes", with([](LocalData& d) {
         d.resSelected = Cat({H("06 03000000 FF FF FF FF 07"), T("Normal")});
       })},
      {"5-byte length overflow", with([](LocalData& d) {
         // Encodes 6 + 16 * 2^28 = 2^32 + 6. Cut to 32 bits that is 6, the true length of the
         // text, so an unchecked overflow would pass as valid.
         d.resSelected = Cat({H("06 03000000 86 80 80 80 10"), T("Normal")});
       })},
      {"6-byte length", with([](LocalData& d) {
         // The value is still 6, but padded to six bytes; padding to two bytes is accepted in the
         // test above.
         d.resSelected = Cat({H("06 03000000 86 80 80 80 80 00"), T("Normal")});
       })},
      {"library name beyond the bytes",
       with([](LocalData& d) { d.library = H("0C 02000000 FF 7F"); })},
      {"another record before the end", with([](LocalData& d) {
         d.end = Cat({H("0C 03000000 01"), T("x"), H("0B")});
       })},
      {"no message end", with([](LocalData& d) { d.end = H("00"); })},
      {"empty stream", {}},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(ReadLocal(c.bytes).has_value()) << c.what;
  }
  // Another class, or a member missing or left over, fails the expected shape only.
  EXPECT_FALSE(ReadNrbf(kConsentAgreed, "PlayerLocalData", kLocalShape).has_value());
  EXPECT_FALSE(ReadNrbf(LocalData().All(), "PlayerDataFv", kConsentShape).has_value());
  constexpr std::array<NrbfExpectedMember, 1> onlyRes = {{{"ResSelected", NrbfType::String}}};
  EXPECT_FALSE(ReadNrbf(LocalData().All(), "PlayerLocalData", onlyRes).has_value());
  // The same bytes read fine without a shape, which shows that the two refusals before it come
  // from the shape alone.
  EXPECT_TRUE(ReadNrbf(LocalData().All()).has_value());
}

}  // namespace
}  // namespace krl
