// `krl play` on a virtual X server: the built program plays an arena under a script, in a window
// whose shape differs from the screen's, and the screenshot of what the window shows is read
// back. Skipped where there is no Xvfb, or it cannot start, or the build has no display.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Runner.h"
#include "fighter/iRobotController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Screen.h"
#include "platform/media/Camera.h"
#include "platform/media/Visual.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const fs::path p = fs::path(dir) / name;
    if (!dir.empty() && access(p.c_str(), X_OK) == 0) return p.string();
  }
  return "";
}

// Starts a child with its standard output and error in files; -1 when it cannot.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& outFile, const std::string& errFile, int keepFd = -1) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0 || err < 0) _exit(127);
  dup2(out, 1);
  dup2(err, 2);
  for (int fd = 3; fd < 1024; ++fd)
    if (fd != keepFd) close(fd);
  for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

// The exit status, or -1 when the child was still running at the deadline (it is then killed).
int WaitFor(pid_t pid, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ReadAll(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// A virtual X server on a free display, stopped with the object.
class VirtualDisplay {
 public:
  // The reason it could not start, or "" once it runs.
  std::string Start(const std::string& logDir) {
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) return "no Xvfb on the PATH (Debian: apt-get install xvfb)";
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    pid_ = Spawn({xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1920x1200x24",
                  "-nolisten", "tcp"},
                 {}, logDir + "/xvfb.out", logDir + "/xvfb.err", fds[1]);
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      return "Xvfb could not be started";
    }
    // Xvfb writes the display number once it takes connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end && number.find('\n') == std::string::npos) {
      if (poll(&p, 1, 200) <= 0) continue;
      char buf[32];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
      return "Xvfb did not start: " + ReadAll(logDir + "/xvfb.err");
    }
    display_ = ":" + number.substr(0, number.find('\n'));
    return "";
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      if (WaitFor(pid_, std::chrono::seconds(5)) == -1) kill(pid_, SIGKILL);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

struct Png {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;  // top row first
  const unsigned char* At(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)) *
                 4];
  }
};

bool ReadPng(const std::string& path, Png& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  const bool ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

// How many distinct colours a block of rows holds, and the share of its most common one.
struct Colours {
  std::size_t distinct = 0;
  double commonest = 0;
};
Colours CountColours(const Png& png, int fromRow, int toRow) {
  std::map<unsigned, std::size_t> counts;
  std::size_t all = 0;
  for (int y = fromRow; y < toRow; ++y)
    for (int x = 0; x < png.width; ++x, ++all) {
      const unsigned char* p = png.At(x, y);
      ++counts[(unsigned{p[0]} << 16) | (unsigned{p[1]} << 8) | p[2]];
    }
  Colours c;
  c.distinct = counts.size();
  for (const auto& [colour, n] : counts)
    c.commonest = std::max(c.commonest, static_cast<double>(n) / static_cast<double>(all));
  return c;
}

// On the headless twin of the run: where each robot's largest box projects on the screen at the
// screenshot's frame, through the main camera. Nothing for a robot that is not drawn.
class RobotProjector : public krl::app::RunHooks {
 public:
  explicit RobotProjector(double at) : at_(at) {}
  std::optional<std::string> AfterFrame(const krl::World& world) override {
    if (taken_ || world.time.realTime + 1e-9 < at_) return std::nullopt;
    taken_ = true;
    const auto all = world.FindObjectsOfType<krl::iRobotController>();
    robotsSeen = static_cast<int>(all.size());
    const krl::Camera* camera = krl::Camera::main();
    if (!camera) return std::nullopt;
    const krl::CameraView view = camera->View();
    for (krl::iRobotController* robot : all) {
      std::vector<krl::Visual*> visuals;
      robot->gameObject().GetComponentsInChildren(visuals);
      const krl::Visual* largest = nullptr;
      for (const krl::Visual* v : visuals)
        if (!largest ||
            v->size.x * v->size.y * v->size.z > largest->size.x * largest->size.y * largest->size.z)
          largest = v;
      if (!largest) continue;
      const krl::Vec3 centre = largest->transform().TransformPoint(largest->center);
      const krl::Vec3 on = view.WorldToScreenPoint(centre);
      if (on.z > 0) points.push_back({on.x, on.y});
    }
    return std::nullopt;
  }
  std::vector<krl::ScreenPoint> points;
  int robotsSeen = 0;

 private:
  double at_;
  bool taken_ = false;
};

TEST(Window, AnArenaPlaysAndTheScreenshotShowsTheLetterboxedPicture) {
  krl::test::TempFolder temp;
  ASSERT_TRUE(temp.Create("krl-window"));
  VirtualDisplay x;
  if (std::string why = x.Start(temp.path()); !why.empty()) GTEST_SKIP() << why;

  // The script skips the entrance show; by 16 s the two robots fight. 1280 x 800 is 16:10: the
  // 16:9 picture is 1280 x 720 with 40-pixel bars above and below.
  const std::string shot = temp.path() + "/shot.png";
  const std::string out = temp.path() + "/out.txt", err = temp.path() + "/err.txt";
  const std::vector<std::string> args = {
      std::string(KRL_BINARY_DIR) + "/krl",
      "play",
      "--scene",
      "TorontoStage",
      "--player",
      "iRobot",
      "--opponent",
      "Buster",
      "--difficulty",
      "Normal",
      "--script",
      std::string(KRL_SOURCE_DIR) + "/scripts/arena.krs",
      "--data-dir",
      temp.path() + "/data",
      "--window",
      "1280x800",
      // The first 16 s go as fast as the window draws them, the last one in real time.
      "--skip-to",
      "16",
      "--screenshot",
      "16",
      shot,
      "--max-time",
      "17",
  };
  // X and SDL's libraries keep memory until exit by design; the sanitizer build would call it a
  // leak. No sound device is wanted either.
  const pid_t krl = Spawn(
      args, {"DISPLAY=" + x.display(), "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy"}, out,
      err);
  ASSERT_GT(krl, 0);
  const int status = WaitFor(krl, std::chrono::seconds(240));
  const std::string errText = ReadAll(err);
  if (status == 2 && errText.find("this build has no display") != std::string::npos)
    GTEST_SKIP() << errText;
  ASSERT_EQ(status, 0) << errText;

  // The scripted input mixed in, the run ended by its time, and frame for frame the same game
  // as the same run headless.
  const std::string text = ReadAll(out);
  EXPECT_NE(text.find("5.500s] input: press select"), std::string::npos) << text;
  EXPECT_NE(text.find("stop: reached time 17.000 s after 510 frames, scene TorontoStage"),
            std::string::npos)
      << text;
  krl::app::RunOptions headless;
  headless.scene = "TorontoStage";
  headless.player = "iRobot";
  headless.opponent = "Buster";
  headless.difficulty = "Normal";
  headless.script = std::string(KRL_SOURCE_DIR) + "/scripts/arena.krs";
  headless.dataDir = temp.path() + "/headless-data";
  headless.untilTime = 17;
  std::ostringstream headlessOut, headlessErr;
  RobotProjector robots(16);
  ASSERT_EQ(krl::app::Run(headless, headlessOut, headlessErr, &robots), 0) << headlessErr.str();
  EXPECT_EQ(text, headlessOut.str());

  Png png;
  ASSERT_TRUE(ReadPng(shot, png)) << shot;
  ASSERT_EQ(png.width, 1280);
  ASSERT_EQ(png.height, 800);
  // The bars are black; the picture between them is not one flat colour.
  const Colours top = CountColours(png, 0, 40), bottom = CountColours(png, 760, 800);
  EXPECT_EQ(top.distinct, 1u);
  EXPECT_EQ(bottom.distinct, 1u);
  EXPECT_EQ(png.At(0, 0)[0] + png.At(0, 0)[1] + png.At(0, 0)[2], 0);
  EXPECT_EQ(png.At(1279, 799)[0] + png.At(1279, 799)[1] + png.At(1279, 799)[2], 0);
  const Colours picture = CountColours(png, 40, 760);
  EXPECT_GT(picture.distinct, 8u);
  EXPECT_LT(picture.commonest, 0.999);

  // Each robot that has a look shows where it stands: its box's centre is not the colour most of
  // the picture has (the arena around it). A screen point maps to the window through the bars.
  std::map<unsigned, std::size_t> counts;
  for (int y = 40; y < 760; ++y)
    for (int x = 0; x < png.width; ++x) {
      const unsigned char* p = png.At(x, y);
      ++counts[(unsigned{p[0]} << 16) | (unsigned{p[1]} << 8) | p[2]];
    }
  unsigned background = 0;
  std::size_t most = 0;
  for (const auto& [colour, n] : counts)
    if (n > most) {
      most = n;
      background = colour;
    }
  EXPECT_EQ(robots.robotsSeen, 2);
  for (const krl::ScreenPoint& at : robots.points) {
    const int x = static_cast<int>(at.x * 1280.0f / 1920.0f);
    const int y = 40 + static_cast<int>((1080.0f - at.y) * 720.0f / 1080.0f);
    if (x < 0 || x >= 1280 || y < 40 || y >= 760) continue;  // off the picture
    const unsigned char* p = png.At(x, y);
    EXPECT_NE((unsigned{p[0]} << 16) | (unsigned{p[1]} << 8) | p[2], background)
        << "a robot's box at " << x << "," << y;
  }
}

}  // namespace
