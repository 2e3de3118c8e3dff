// `krl run --screenshot SECONDS FILE`: PNGs of the given size at the given times; bad values stop
// the run before it starts, a shot the run never reaches or cannot write fails it.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "support/TempFolder.h"

namespace krl::app {
namespace {

// Runs the program in-process: the words become an argv, ParseCommandLine fills the options, and
// Run is called only if parsing returned no status of its own. The result is whichever status came
// first, and err receives what either step wrote to its error stream, replacing the caller's old
// text. Normal output is dropped.
int RunWith(std::vector<std::string> extra, const std::string& dataDir, std::string& err) {
  std::vector<std::string> words = {"krl", "run", "--quiet", "--data-dir", dataDir};
  words.insert(words.end(), extra.begin(), extra.end());
  std::vector<const char*> args;
  // These pointers borrow from the strings in words, so words must not grow or change after this
  // loop.
  for (const auto& w : words) args.push_back(w.c_str());
  RunOptions o;
  std::ostringstream out, errs;
  auto s = ParseCommandLine(static_cast<int>(args.size()), args.data(), o, out, errs);
  const int status = s ? *s : Run(o, out, errs);
  err = errs.str();
  return status;
}

// A file that cannot be opened gives an empty vector, which PngSize turns into 0 x 0, so a missing
// picture shows up as a failed size comparison.
std::vector<unsigned char> Bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Width and height from a PNG's header chunk: the 8-byte signature, then IHDR's length and name,
// then the two sizes as big-endian 32-bit numbers.
std::pair<int, int> PngSize(const std::vector<unsigned char>& png) {
  // The height ends at byte 23, so 24 bytes are the least that be(20) can read.
  if (png.size() < 24) return {0, 0};
  const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (int i = 0; i < 8; ++i)
    if (png[i] != sig[i]) return {0, 0};
  // Each byte widens to int before its shift. A width of 1280 is stored as 00 00 05 00, and 5 << 8
  // gives 1280 back.
  auto be = [&](int at) {
    return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
  };
  return {be(16), be(20)};
}

// The shots are given latest first, and one size option after both applies to both. The second run
// names no size and writes to a again, so finding 1280 x 720 there shows the default size and that
// the earlier picture was replaced.
TEST(Screenshots, EachShotIsAPngOfTheGivenSize) {
  test::TempFolder temp;
  ASSERT_TRUE(temp.Create("krl-shots"));
  const std::string a = temp.path() + "/a.png", b = temp.path() + "/b.png";
  std::string err;
  ASSERT_EQ(RunWith({"--until", "time=1", "--screenshot", "0.5", a, "--screenshot", "0", b,
                     "--screenshot-size", "64x36"},
                    temp.path() + "/data", err),
            0)
      << err;
  EXPECT_EQ(PngSize(Bytes(a)), (std::pair{64, 36}));
  EXPECT_EQ(PngSize(Bytes(b)), (std::pair{64, 36}));
  ASSERT_EQ(RunWith({"--until", "time=0.2", "--screenshot", "0.1", a}, temp.path() + "/data", err),
            0)
      << err;
  EXPECT_EQ(PngSize(Bytes(a)), (std::pair{1280, 720}));
}

// A shot of another shape than the screen's shows the screen between black bars, as a window
// does; a 4:3 screen shows its own bars above and below the picture inside it.
TEST(Screenshots, AShotOfAnotherShapeKeepsTheScreensShape) {
  test::TempFolder temp;
  ASSERT_TRUE(temp.Create("krl-shots"));
  const std::string a = temp.path() + "/a.png";
  std::string err;
  ASSERT_EQ(RunWith({"--until", "time=4", "--screenshot", "3.5", a, "--screenshot-size", "64x36",
                     "--screen-width", "1024", "--screen-height", "768"},
                    temp.path() + "/data", err),
            0)
      << err;
  png_image png;
  // libpng's simplified reader needs a zeroed struct with its version set before the first call.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&png, a.c_str()));
  // The format has to be set before PNG_IMAGE_SIZE, which depends on it: 64 x 36 at 3 bytes a
  // pixel is 6912 bytes.
  png.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(png));
  ASSERT_TRUE(png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr));
  // The size checks are fatal because the indexing below has 64 and 36 built in.
  ASSERT_EQ(png.width, 64u);
  ASSERT_EQ(png.height, 36u);
  // The screen is 48 x 36 at x 8; its picture the 16:9 band of it, rows 5 to 31 from the bottom.
  auto black = [&](int x, int fromBottom) {
    // The buffer holds the top row first, so a row counted from the bottom is flipped: x 32, row 5
    // is stored row 30, at byte (30 * 64 + 32) * 3 = 5856.
    const unsigned char* p = &rgb[(static_cast<size_t>(35 - fromBottom) * 64 + x) * 3];
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
  };
  // A 4:3 screen 36 high is 48 wide, leaving (64 - 48) / 2 = 8 columns at each side, so columns 3
  // and 60 lie inside the bars.
  for (int y = 0; y < 36; ++y) {
    EXPECT_TRUE(black(3, y) && black(60, y)) << y << ": the shot's bars at the screen's sides";
    // 48 wide at 16:9 is 27 high, which leaves 9 spare rows: 0 to 4 below the picture and 32 to 35
    // above it. Column 32 must be non-black in every picture row at 3.5 s.
    const bool onPicture = y >= 5 && y <= 31;
    EXPECT_EQ(black(32, y), !onPicture) << y;
  }
}

// Status 2 marks a request that is refused, status 1 a run that ended before its shot was due.
TEST(Screenshots, BadValuesStopTheRunAndMissedShotsFailIt) {
  test::TempFolder temp;
  ASSERT_TRUE(temp.Create("krl-shots-bad"));
  const std::string data = temp.path() + "/data", file = temp.path() + "/x.png";
  // The message is only a fragment to find in the error text. Each case needs at least two
  // arguments, since args[1] labels a failure.
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"--screenshot-size", "0x10", "--screenshot", "0", file}, 2, "--screenshot-size 0x10"},
      {{"--screenshot-size", "640", "--screenshot", "0", file}, 2, "WIDTHxHEIGHT"},
      {{"--screenshot-size", "9999x10", "--screenshot", "0", file}, 2, "1 to 3840"},
      {{"--screenshot", "-1", file}, 2, "0 or more"},
      {{"--screenshot", "soon", file}, 2, "--screenshot soon"},
      {{"--screenshot", "1"}, 2, "--screenshot"},
      {{"--until", "time=0.5", "--screenshot", "2", file}, 1, "the run ended at 0.500 s"},
      {{"--until", "time=0.5", "--screenshot", "0", temp.path() + "/none/x.png"},
       2,
       "--screenshot " + temp.path() + "/none/x.png: its folder " + temp.path() +
           "/none does not exist"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(RunWith(c.args, data, err), c.status) << c.args[1];
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

TEST(Screenshots, APictureNeverReplacesWhatIsNotAPlainFileThatMayBeWritten) {
  namespace fs = std::filesystem;
  test::TempFolder temp;
  ASSERT_TRUE(temp.Create("krl-shots-where"));
  const std::string at = temp.path() + "/";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // write permission is taken away.
  std::ofstream(at + "read-only.png") << "keep";
  fs::permissions(at + "read-only.png", fs::perms::owner_read | fs::perms::group_read);
  // Opening a FIFO for writing normally waits for a reader, so a run that merely tried to open it
  // could hang here.
  ASSERT_EQ(::mkfifo((at + "fifo").c_str(), 0644), 0);
  fs::create_directories(at + "folder");
  std::ofstream(at + "target.png") << "keep";
  fs::create_symlink(at + "target.png", at + "link.png");
  // This is the valid script for every case below and also the target of the last one.
  std::ofstream(at + "script.krs") << "0.5 press select\n";
  struct Case {
    std::string file;
    std::string why;
  } cases[] = {
      {at + "read-only.png", "is read-only"},
      {at + "fifo", "is not a plain file (a FIFO, device or socket)"},
      {at + "folder", "is a folder, not a file"},
      {at + "link.png", "is a symbolic link, not a file"},
      {"/dev/null", "is not a plain file (a FIFO, device or socket)"},
      {at + "script.krs", "the same file as --script: it would be lost"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case has its own data folder, such as data-fifo, so that one made by an earlier case
    // cannot upset the check that none exists.
    const std::string data = at + "data-" + fs::path(c.file).filename().string();
    std::string err;
    EXPECT_EQ(
        RunWith({"--script", at + "script.krs", "--until", "time=1", "--screenshot", "0.5", c.file},
                data, err),
        2);
    // The whole text is compared, so any further line on the error stream fails the case.
    EXPECT_EQ(err, "krl: --screenshot " + c.file + ": " + c.why + "\n");
    EXPECT_FALSE(fs::exists(data)) << "refused before the run";
  }
  EXPECT_EQ(fs::status(at + "fifo").type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_directory(at + "folder"));
  EXPECT_TRUE(fs::is_symlink(at + "link.png"));
  // target.png is here because writing through link.png would have changed it.
  for (const char* kept : {"read-only.png", "target.png"}) {
    std::ifstream f(at + kept);
    std::string text;
    f >> text;
    EXPECT_EQ(text, "keep") << kept;
  }
  // A plain file of the user's is replaced, as a new one is made.
  std::string err;
  // This must follow the check for "keep", as it overwrites target.png. Both shots fall at the
  // same time, and each must still get its own file.
  EXPECT_EQ(RunWith({"--until", "time=0.2", "--screenshot", "0.1", at + "target.png",
                     "--screenshot", "0.1", at + "new.png"},
                    at + "data", err),
            0)
      << err;
  EXPECT_EQ(PngSize(Bytes(at + "target.png")), (std::pair{1280, 720}));
  EXPECT_EQ(PngSize(Bytes(at + "new.png")), (std::pair{1280, 720}));
}

}  // namespace
}  // namespace krl::app
