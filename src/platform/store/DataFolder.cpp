/*
 * Works out where the game's persistent data lives, creates that folder on demand and can lock it
 * for one process. A path given to Set wins over the environment's default, and Path decides
 * between them afresh on each call, touching the disk only when the result differs from the last
 * folder it made sure of. The lock stands apart from this: Take works on whatever folder it is
 * handed and creates nothing.
 */
#include "platform/store/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/engine/RuntimeContext.h"
#include "platform/engine/Transcript.h"
#include "platform/store/Files.h"

namespace krl {

namespace {

namespace fs = std::filesystem;

struct FolderState {
  std::string chosen;   // set explicitly; "" = default
  std::string created;  // the last path made sure of
  std::string failed;   // the last path whose creation failed (logged once)
};

FolderState& State() { return RuntimeContext::Current().Get<FolderState>(); }

// Stops at one character, so "/data//" becomes "/data" but the root stays "/".
std::string Trimmed(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

std::string FromEnv(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

}  // namespace

std::string DataFolder::Default() {
  // XDG asks that a relative XDG_DATA_HOME be ignored.
  std::string xdg = FromEnv("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') return Trimmed(xdg) + "/krl";
  std::string home = FromEnv("HOME");
  if (!home.empty()) return Trimmed(home) + "/.local/share/krl";
  // No home at all (a bare service account): keep the data beside the program's working folder.
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  return Trimmed((ec ? fs::path(".") : cwd).string()) + "/krl-data";
}

void DataFolder::Set(std::string_view path) {
  FolderState& s = State();
  if (path.empty()) {
    s.chosen.clear();
    return;
  }
  std::error_code ec;
  fs::path abs = fs::absolute(fs::path(path), ec);
  // Normalised by text alone: with "/home/u" current, "a/../b/" becomes "/home/u/b".
  s.chosen = Trimmed(ec ? std::string(path) : abs.lexically_normal().string());
}

std::string DataFolder::Path() {
  FolderState& s = State();
  std::string path = s.chosen.empty() ? Default() : s.chosen;
  if (path != s.created) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (!ec && fs::is_directory(path, ec)) {
      s.created = path;
      // A run killed between a write and its rename leaves the temporary file behind.
      if (int removed = Files::RemoveStaleTemporaries(path))
        Debug::Log("data folder " + path + ": removed " + std::to_string(removed) +
                   " temporary files left by an interrupted run");
    } else if (path != s.failed) {
      // Only the log line is held back: `created` stays unset, so the next call tries the folder
      // again.
      s.failed = path;
      Debug::Log("data folder " + path +
                 " cannot be created: " + (ec ? ec.message() : std::string("not a folder")));
    }
  }
  return path;
}

std::string DataFolder::File(std::string_view name) {
  std::string p = Path();
  // The root already ends in a slash, so "x.json" there gives "/x.json".
  if (p != "/") p += '/';
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  p.append(name);
  return p;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

std::string DataFolderLock::Take(const std::string& folder) {
  // Closing first gives up any lock held from an earlier Take, even if the new one fails.
  if (fd_ >= 0) ::close(fd_);
  // Close-on-exec keeps a started program from inheriting the descriptor and with it the lock.
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return std::string("cannot be opened: ") + std::strerror(errno);
  int taken;
  do {
    taken = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (taken != 0 && errno == EINTR);
  if (taken == 0) return {};
  // Saved before close, which may change errno.
  const int err = errno;
  ::close(fd_);
  fd_ = -1;
  if (err == EWOULDBLOCK) return "is in use by another run of the game";
  return std::string("cannot be locked: ") + std::strerror(err);
}

}  // namespace krl
