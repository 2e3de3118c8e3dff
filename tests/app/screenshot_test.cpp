// `krl run --screenshot SECONDS FILE`: PNGs of the given size at the given times; bad values stop
// the run before it starts, a shot the run never reaches or cannot write fails it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "support/TempFolder.h"

namespace krl::app {
namespace {

int RunWith(std::vector<std::string> extra, const std::string& dataDir, std::string& err) {
  std::vector<std::string> words = {"krl", "run", "--quiet", "--data-dir", dataDir};
  words.insert(words.end(), extra.begin(), extra.end());
  std::vector<const char*> args;
  for (const auto& w : words) args.push_back(w.c_str());
  RunOptions o;
  std::ostringstream out, errs;
  auto s = ParseCommandLine(static_cast<int>(args.size()), args.data(), o, out, errs);
  const int status = s ? *s : Run(o, out, errs);
  err = errs.str();
  return status;
}

std::vector<unsigned char> Bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Width and height from a PNG's header chunk: the 8-byte signature, then IHDR's length and name,
// then the two sizes as big-endian 32-bit numbers.
std::pair<int, int> PngSize(const std::vector<unsigned char>& png) {
  if (png.size() < 24) return {0, 0};
  const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (int i = 0; i < 8; ++i)
    if (png[i] != sig[i]) return {0, 0};
  auto be = [&](int at) {
    return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
  };
  return {be(16), be(20)};
}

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

TEST(Screenshots, BadValuesStopTheRunAndMissedShotsFailIt) {
  test::TempFolder temp;
  ASSERT_TRUE(temp.Create("krl-shots-bad"));
  const std::string data = temp.path() + "/data", file = temp.path() + "/x.png";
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
       1,
       "cannot write the file"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(RunWith(c.args, data, err), c.status) << c.args[1];
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace krl::app
