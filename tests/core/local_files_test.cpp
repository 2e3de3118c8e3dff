// The local settings and consent files: their bytes, the reader's rejections and the defaults a
// device gets without a readable settings file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/GameControlFV.h"
#include "core/GameLibrary.h"
#include "core/PlayerDataFv.h"
#include "core/PlayerLocalData.h"
#include "core/UserPref.h"

namespace krl {
namespace {

using B = std::vector<uint8_t>;

// Takes plain ints so byte lists and character literals can be mixed in one brace list; each value
// keeps only its low eight bits.
void Add(B& b, std::initializer_list<int> bytes) {
  for (int x : bytes) b.push_back(static_cast<uint8_t>(x));
}
// Least significant byte first: 1 becomes 01 00 00 00 and -1 becomes FF FF FF FF. The cast to
// unsigned keeps the shifts free of sign extension.
void Int32(B& b, int32_t v) {
  auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(u >> (8 * i)));
}
// A length-prefixed string; the names here are all shorter than 128 bytes (one length byte).
void Lps(B& b, std::string_view s) {
  // From 128 on, the top bit of a length byte means that another one follows, so the single byte
  // below would misstate the length. The check only records a failure; the bytes are still
  // appended.
  EXPECT_LT(s.size(), 128u);
  b.push_back(static_cast<uint8_t>(s.size()));
  b.insert(b.end(), s.begin(), s.end());
}

// Serialisation header (root 1, header -1, version 1.0) and the binary library record (id 2).
B Head(std::string_view library) {
  B b;
  Add(b, {0x00});
  Int32(b, 1);
  Int32(b, -1);
  Int32(b, 1);
  Int32(b, 0);
  Add(b, {0x0C});
  Int32(b, 2);
  Lps(b, library);
  return b;
}

// ClassWithMembersAndTypes (object 1): ResSelected as a string, RTAA as a primitive Int32;
// the member values follow.
B LocalDataClass(std::string_view library, std::string_view className = "PlayerLocalData") {
  B b = Head(library);
  Add(b, {0x05});
  Int32(b, 1);
  Lps(b, className);
  // The member count, then the names. The values must later follow in this same order, since
  // nothing in the value part names its member.
  Int32(b, 2);
  Lps(b, "ResSelected");
  Lps(b, "RTAA");
  Add(b, {0x01, 0x00, 0x08});  // member kinds: string, primitive; the primitive is Int32
  Int32(b, 2);                 // library id
  return b;
}

// Appends one value per declared member. Another className leaves the rest of the layout intact,
// so a rejection can only come from the name.
B LocalData(std::string_view library, std::string_view res, int32_t rtaa,
            std::string_view className = "PlayerLocalData") {
  B b = LocalDataClass(library, className);
  Add(b, {0x06});  // BinaryObjectString, id 3
  Int32(b, 3);
  Lps(b, res);
  Int32(b, rtaa);  // a primitive member stands inline
  Add(b, {0x0B});  // message end
  return b;
}

// The same layout with a single string member. With no primitive among the members, no type byte
// follows the kind byte and the library id comes directly after it.
B Consent(std::string_view library, std::string_view marker) {
  B b = Head(library);
  Add(b, {0x05});
  Int32(b, 1);
  Lps(b, "PlayerDataFv");
  Int32(b, 1);
  Lps(b, "ConstantPrompt");
  Add(b, {0x01});
  Int32(b, 2);
  Add(b, {0x06});
  Int32(b, 3);
  Lps(b, marker);
  Add(b, {0x0B});
  return b;
}

class LocalFiles : public CoreTest {
 protected:
  std::string SettingsPath() const { return root_ + "/KRLLocalData.dat"; }
  std::string ConsentPath() const { return root_ + "/KRLData.Agreement.dat"; }
  void WriteFile(const std::string& path, const B& bytes) {
    // A failed assertion here returns from this helper only; the calling test goes on with
    // whatever file is there.
    ASSERT_TRUE(Files::WriteAtomic(path, bytes));
  }
};

TEST_F(LocalFiles, SettingsFileHoldsTheHandAssembledBytes) {
  UserPref r;
  r.ResSelected = "Normal";
  r.RTAA = 2;
  r.LocalSave();
  auto bytes = Files::ReadAll(SettingsPath());
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, LocalData(kGameLibraryName, "Normal", 2));

  // "High" is two bytes shorter than "Normal", so a tail left over from the first save would break
  // the comparison.
  r.ResSelected = "High";
  r.RTAA = 0;
  r.LocalSave();  // replaces the earlier file
  EXPECT_EQ(*Files::ReadAll(SettingsPath()), LocalData(kGameLibraryName, "High", 0));
}

TEST_F(LocalFiles, ConsentFileHoldsTheHandAssembledBytes) {
  World w;
  GameControlFV* fv = nullptr;
  w.Build([&] { fv = &w.CreateObject("FV").AddComponent<GameControlFV>(); });
  // With nothing loaded, the component already holds the marker that stands for not agreed.
  EXPECT_EQ(fv->ConstantPrompt, "FVACV89");
  fv->ConstantPrompt = "FVAbVGf9";
  fv->Save();
  EXPECT_EQ(*Files::ReadAll(ConsentPath()), Consent(kGameLibraryName, "FVAbVGf9"));
  fv->ConstantPrompt = "FVACV89";
  fv->Save();
  EXPECT_EQ(*Files::ReadAll(ConsentPath()), Consent(kGameLibraryName, "FVACV89"));
}

TEST_F(LocalFiles, ReaderTakesAnyLibraryName) {
  // This name differs in length from the one the game writes, so every later field moves; a reader
  // that relied on fixed offsets would fail here.
  WriteFile(SettingsPath(), LocalData("Some.Other.Library, Version=2.0", "High", 4));
  UserPref r;
  r.LocalLoad();
  EXPECT_EQ(r.ResSelected, "High");
  EXPECT_EQ(r.RTAA, 4);

  WriteFile(ConsentPath(), Consent("x", "FVAbVGf9"));
  World w;
  GameControlFV* fv = nullptr;
  w.Build([&] { fv = &w.CreateObject("FV").AddComponent<GameControlFV>(); });
  fv->Load();
  EXPECT_EQ(fv->ConstantPrompt, "FVAbVGf9");
}

TEST_F(LocalFiles, UnreadableSettingsFileGetsTheDeviceDefaults) {
  B good = LocalData(kGameLibraryName, "High", 2);
  // The last five bytes are the four of RTAA and the end marker. The string before them is still
  // whole, so this shows that a value read before the failure is not kept.
  B truncated(good.begin(), good.end() - 5);
  B nullString = LocalDataClass(kGameLibraryName);
  Add(nullString, {0x0A});  // ObjectNull where the string should be
  Int32(nullString, 2);
  Add(nullString, {0x0B});
  // Assembled by hand because LocalDataClass always declares RTAA as a primitive.
  B stringRtaa = Head(kGameLibraryName);
  Add(stringRtaa, {0x05});
  Int32(stringRtaa, 1);
  Lps(stringRtaa, "PlayerLocalData");
  Int32(stringRtaa, 2);
  Lps(stringRtaa, "ResSelected");
  Lps(stringRtaa, "RTAA");
  // Two string kinds, hence no primitive type byte before the library id.
  Add(stringRtaa, {0x01, 0x01});
  Int32(stringRtaa, 2);
  Add(stringRtaa, {0x06});
  Int32(stringRtaa, 3);
  Lps(stringRtaa, "High");
  Add(stringRtaa, {0x06});
  Int32(stringRtaa, 4);
  Lps(stringRtaa, "2");
  Add(stringRtaa, {0x0B});

  struct Case {
    const char* what;
    B bytes;
  } cases[] = {
      {"zero length", {}},
      {"truncated", truncated},
      {"another class", LocalData(kGameLibraryName, "High", 2, "PlayerDataFv")},
      {"the consent record", Consent(kGameLibraryName, "FVAbVGf9")},
      {"a null string", nullString},
      {"RTAA as a string", stringRtaa},
      {"not a stream at all", {'h', 'e', 'l', 'l', 'o'}},
  };
  // Below the 3200 limit, so the defaults are "Low" and 0, which differ from both the values in
  // the files and those preset below.
  SystemInfo::SetSystemMemorySize(3000);
  // Counts across all cases: the copies share one folder, so the seventh bad file must end in
  // ".damaged-7" and leave the first six alone.
  int kept = 0;
  for (const auto& c : cases) {
    WriteFile(SettingsPath(), c.bytes);
    // Emptied per case so that the counts of exactly one line below belong to this file alone.
    Transcript::Get().Clear();
    UserPref r;
    r.ResSelected = "High";
    r.RTAA = 8;
    r.LocalLoad();
    EXPECT_EQ(r.ResSelected, "Low") << c.what;
    EXPECT_EQ(r.RTAA, 0) << c.what;
    EXPECT_EQ(Lines("log", "cannot be read"), 1) << c.what;
    // Moved aside as it was, so the next write of the settings cannot replace it.
    const std::string aside = SettingsPath() + ".damaged-" + std::to_string(++kept);
    // Compares the optional itself: a missing copy fails without being dereferenced, while the
    // zero-length case still needs a copy that exists and is empty.
    EXPECT_EQ(Files::ReadAll(aside), c.bytes) << c.what;
    EXPECT_EQ(Lines("log", "kept it as " + aside), 1) << c.what;
    EXPECT_FALSE(Files::IsTaken(SettingsPath())) << c.what;
  }
}

// A damaged consent file asks again, and is moved aside as it was, so the agreement written later
// replaces nothing a person may still want to read.
TEST_F(LocalFiles, UnreadableConsentFileMeansNotAgreedAndIsKeptAside) {
  B agreed = Consent(kGameLibraryName, "FVAbVGf9");
  B noise;
  // A fixed sequence, starting 31, 128, 225, 66, so each run sees the same bytes and the copy can
  // be compared exactly.
  for (int i = 0; i < 138; ++i) noise.push_back(static_cast<std::uint8_t>((i * 97 + 31) % 256));
  // The truncated case loses the end marker and the last two characters: the length byte promises
  // eight, but only six are left.
  struct Case {
    const char* what;
    B bytes;
  } cases[] = {
      {"the settings record", LocalData(kGameLibraryName, "FVAbVGf9", 2)},
      {"truncated", B(agreed.begin(), agreed.end() - 3)},
      {"zero length", {}},
      {"138 bytes of noise", noise},
  };
  World w;
  GameControlFV* fv = nullptr;
  w.Build([&] { fv = &w.CreateObject("FV").AddComponent<GameControlFV>(); });
  int kept = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(ConsentPath(), c.bytes);
    Transcript::Get().Clear();
    // One component serves every case, so it is set to agreed again each time; otherwise the
    // result of the previous round would pass the check.
    fv->ConstantPrompt = "FVAbVGf9";
    fv->Load();
    EXPECT_EQ(fv->ConstantPrompt, "FVACV89");
    const std::string aside = ConsentPath() + ".damaged-" + std::to_string(++kept);
    EXPECT_EQ(Lines("log", "consent: " + ConsentPath() + " cannot be read; kept it as " + aside +
                               "; asking again"),
              1);
    EXPECT_EQ(Files::ReadAll(aside), c.bytes);
    EXPECT_FALSE(Files::IsTaken(ConsentPath()));
  }
  // Agreeing again writes a good file beside the copies, which stay as they were.
  fv->ConstantPrompt = "FVAbVGf9";
  fv->Save();
  EXPECT_EQ(Files::ReadAll(ConsentPath()), agreed);
  // The noise was the fourth case, hence the number 4.
  EXPECT_EQ(Files::ReadAll(ConsentPath() + ".damaged-4"), noise);

  // The good file has to go first, or the load below would find the agreement in it.
  ASSERT_TRUE(Files::Remove(ConsentPath()));
  Transcript::Get().Clear();
  fv->ConstantPrompt = "FVAbVGf9";
  fv->Load();
  EXPECT_EQ(fv->ConstantPrompt, "FVACV89");  // no file: not agreed yet, and nothing said
  EXPECT_EQ(Lines("log", "consent"), 0);
}

// The fallback is a fixed 2, not the nearest allowed count: 16 reads as 2 rather than 8, and -1 as
// 2 rather than 0.
TEST_F(LocalFiles, SampleCountOutsideTheAllowedSetIsTakenAsTwo) {
  struct Case {
    int32_t stored, read;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {4, 4}, {8, 8}, {3, 2}, {16, 2}, {-1, 2}, {2147483647, 2}};
  for (const auto& c : cases) {
    WriteFile(SettingsPath(), LocalData(kGameLibraryName, "Normal", c.stored));
    UserPref r;
    r.LocalLoad();
    EXPECT_EQ(r.RTAA, c.read) << c.stored;
  }
}

// The cases sit on both sides of each limit: 3200 MB still gets no samples and 3201 gets two; 4200
// still gets "Low" and 4201 gets "Normal".
TEST_F(LocalFiles, FirstStartChoosesByDeviceMemory) {
  struct Case {
    int mb;
    const char* res;
    int rtaa;
  } cases[] = {{0, "Low", 0},    {3200, "Low", 0},    {3201, "Low", 2},
               {4200, "Low", 2}, {4201, "Normal", 2}, {16384, "Normal", 2}};
  for (const auto& c : cases) {
    SystemInfo::SetSystemMemorySize(c.mb);
    UserPref r;
    // Preset to a pair that no case expects, so a load that leaves the fields untouched fails.
    r.ResSelected = "High";
    r.RTAA = 8;
    r.LocalLoad();
    EXPECT_EQ(r.ResSelected, c.res) << c.mb;
    EXPECT_EQ(r.RTAA, c.rtaa) << c.mb;
    EXPECT_FALSE(Files::Exists(SettingsPath())) << "the choice is not written";
  }
  EXPECT_EQ(Lines("log", "local settings"), 0) << "a first start is not a fault";
}

TEST_F(LocalFiles, SavedSettingsWinOverMemory) {
  UserPref a;
  a.ResSelected = "High";
  a.RTAA = 2;
  a.LocalSave();
  // Without a file these sizes would give "Low" with 0 and "Normal" with 2, so "High" can only
  // come from the saved file.
  for (int mb : {1024, 8192}) {
    SystemInfo::SetSystemMemorySize(mb);
    UserPref b;
    b.LocalLoad();
    EXPECT_EQ(b.ResSelected, "High");
    EXPECT_EQ(b.RTAA, 2);
  }
}

TEST_F(LocalFiles, FailedWriteLeavesValuesAndSays) {
  // A folder where the file should be: the write cannot replace it.
  ASSERT_TRUE(Files::MakeFolder(SettingsPath()));
  UserPref r;
  r.ResSelected = "High";
  // The failure shows only in the log; the chosen value stays in memory for the running game.
  r.LocalSave();
  EXPECT_EQ(r.ResSelected, "High");
  EXPECT_EQ(Lines("log", "could not be written"), 1);
}

TEST_F(LocalFiles, SecondConsentHolderLeavesTheFirst) {
  World w;
  GameControlFV* first = nullptr;
  w.Build([&] { first = &w.CreateObject("FV1").AddComponent<GameControlFV>(); });
  // Set in memory and never saved, so a fresh load, finding no file, would turn it back to
  // "FVACV89" and fail the check below.
  first->ConstantPrompt = "FVAbVGf9";
  w.Frame();
  GameControlFV* second = nullptr;
  w.Build([&] { second = &w.CreateObject("FV2").AddComponent<GameControlFV>(); });
  // The frame below destroys the second component and leaves the raw pointer dangling; the Ref can
  // still be tested afterwards.
  Ref<GameControlFV> secondRef(second);
  w.Frame();
  EXPECT_EQ(GameControlFV::controlFV.get(), first);
  EXPECT_EQ(first->ConstantPrompt, "FVAbVGf9");
  EXPECT_FALSE(secondRef);
  // The whole object goes, not just its component.
  EXPECT_EQ(w.Find("FV2"), nullptr);
  EXPECT_TRUE(first->gameObject().kept());
}

}  // namespace
}  // namespace krl
