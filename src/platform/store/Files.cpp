#include "platform/store/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "platform/engine/Transcript.h"

namespace krl {

namespace {

namespace fs = std::filesystem;

// How many damaged copies of one file are kept side by side before setting aside gives up.
constexpr int kMaxSetAside = 1000;

std::string Folder(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name no other writer of this process or another one uses at the same time.
std::string TempName(const std::string& path) {
  static std::atomic<unsigned long> counter{0};
  return Folder(path) + "/." + BaseName(path) + ".tmp-" + std::to_string(::getpid()) + "-" +
         std::to_string(counter.fetch_add(1));
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::atomic<std::uint64_t> syncs{0};

int Sync(int fd) {
  syncs.fetch_add(1, std::memory_order_relaxed);
  return ::fsync(fd);
}

void SyncFolderOf(const std::string& folder) {
  // Makes the rename itself durable; a folder that cannot be opened only loses that guarantee.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  Sync(fd);
  ::close(fd);
}

bool Fail(const std::string& path, const std::string& temp, const char* step, int err) {
  if (!temp.empty()) ::unlink(temp.c_str());
  Debug::Log("file write " + path + " failed (" + step + "): " + std::strerror(err));
  return false;
}

// The state letter and start time (seconds since the epoch) of a process, from /proc; false
// when the process is not there or /proc cannot tell.
bool ProcessFacts(pid_t pid, char* state, double* startedAt) {
  auto readAll = [](const std::string& path) {
    std::string text;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
      text.append(buf, static_cast<size_t>(n));
    ::close(fd);
    return text;
  };
  const std::string stat = readAll("/proc/" + std::to_string(pid) + "/stat");
  // "PID (NAME) STATE ...": the name may hold spaces and parentheses, so fields count from the
  // last ')'. The start time is the 22nd field, in clock ticks after boot.
  const auto close = stat.rfind(')');
  if (close == std::string::npos || close + 2 >= stat.size()) return false;
  std::vector<std::string_view> fields;
  std::string_view rest = std::string_view(stat).substr(close + 2);
  while (!rest.empty()) {
    auto space = rest.find(' ');
    fields.push_back(rest.substr(0, space));
    if (space == std::string_view::npos) break;
    rest.remove_prefix(space + 1);
  }
  if (fields.size() < 20 || fields[0].empty()) return false;
  *state = fields[0].front();
  unsigned long long ticks = 0;
  if (std::from_chars(fields[19].data(), fields[19].data() + fields[19].size(), ticks).ec !=
      std::errc())
    return false;
  const std::string all = readAll("/proc/stat");
  const auto at = all.find("\nbtime ");
  const long hz = ::sysconf(_SC_CLK_TCK);
  if (at == std::string::npos || hz <= 0) return false;
  const double boot = std::strtod(all.c_str() + at + 7, nullptr);
  *startedAt = boot + static_cast<double>(ticks) / static_cast<double>(hz);
  return true;
}

// Whether process `pid` may still be writing a temporary file last changed at `modified`. One
// that has ended but is not yet reaped (its parent was killed with it) writes nothing, and one
// that started after the file was last written is another process that got the same id.
bool MayBeWriting(pid_t pid, time_t modified) {
  if (::kill(pid, 0) != 0 && errno == ESRCH) return false;
  char state = 0;
  double startedAt = 0;
  if (!ProcessFacts(pid, &state, &startedAt)) return true;  // cannot tell: it may
  if (state == 'Z' || state == 'X') return false;
  // The boot time is known to the second: a margin keeps a writer that started in the same
  // second as its file.
  return startedAt <= static_cast<double>(modified) + 2.0;
}

}  // namespace

const char* Files::FailureText(ReadFailure failure) {
  switch (failure) {
    case ReadFailure::None:
      return "read";
    case ReadFailure::Missing:
      return "missing";
    case ReadFailure::NotAFile:
      return "not a file";
    case ReadFailure::Unreadable:
      return "cannot be read";
    case ReadFailure::TooLarge:
      return "too large";
  }
  return "cannot be read";
}

std::string Files::FailureClause(ReadFailure failure) {
  if (failure == ReadFailure::Unreadable) return FailureText(failure);
  return std::string("is ") + FailureText(failure);
}

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

bool Files::IsTaken(const std::string& path) {
  struct stat st;
  return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

std::optional<Bytes> Files::ReadAll(const std::string& path, std::size_t maxBytes,
                                    ReadFailure* why) {
  auto fail = [why](ReadFailure failure) -> std::optional<Bytes> {
    if (why) *why = failure;
    return std::nullopt;
  };
  if (why) *why = ReadFailure::None;
  if (path.empty()) return fail(ReadFailure::Missing);
  // Non-blocking, so a pipe put in a file's place cannot hang the open; it is refused below.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(IsTaken(path) ? ReadFailure::Unreadable : ReadFailure::Missing);
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return fail(ReadFailure::Unreadable);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(ReadFailure::NotAFile);
  }
  if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return fail(ReadFailure::TooLarge);
  }
  Bytes out;
  out.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buf[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return fail(ReadFailure::Unreadable);
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the same limit.
    if (static_cast<std::size_t>(n) > maxBytes - out.size()) {
      ::close(fd);
      return fail(ReadFailure::TooLarge);
    }
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  return out;
}

bool Files::WriteAtomic(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (!WriteAtomicUnflushed(path, bytes)) return false;
  SyncFolderOf(Folder(path));
  return true;
}

bool Files::WriteAtomicUnflushed(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (path.empty() || path.back() == '/') return Fail(path, "", "no file name", EINVAL);
  std::string temp = TempName(path);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(path, "", "create", errno);
  if (!WriteAll(fd, bytes.data(), bytes.size())) {
    int err = errno;
    ::close(fd);
    return Fail(path, temp, "write", err);
  }
  if (Sync(fd) != 0) {
    int err = errno;
    ::close(fd);
    return Fail(path, temp, "flush", err);
  }
  if (::close(fd) != 0) return Fail(path, temp, "close", errno);
  if (std::rename(temp.c_str(), path.c_str()) != 0) return Fail(path, temp, "rename", errno);
  return true;
}

bool Files::LinkNew(const std::string& from, const std::string& to) {
  // Only a plain file gets a second name (a link at `from` is not followed), and nothing at
  // `to` is ever replaced.
  struct stat st;
  if (from.empty() || to.empty() || ::lstat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return false;
  return ::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) == 0;
}

bool Files::SameBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  struct stat st;
  if (path.empty() || ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::uintmax_t>(st.st_size) != bytes.size())
    return false;
  std::optional<Bytes> had = ReadAll(path, bytes.size());
  return had && std::equal(had->begin(), had->end(), bytes.begin(), bytes.end());
}

void Files::SyncFolder(const std::string& folder) { SyncFolderOf(folder); }

std::uint64_t Files::Syncs() { return syncs.load(std::memory_order_relaxed); }

bool Files::WriteAtomic(const std::string& path, std::string_view text) {
  return WriteAtomic(path, std::span<const std::uint8_t>(
                               reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool Files::Remove(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
  return !fs::exists(fs::symlink_status(path, ec));
}

bool Files::MakeFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

namespace {

// Renames `from` to the first free "<path>.damaged-N"; the new name, or "" with the reason.
std::string ToFreeDamagedName(const std::string& from, const std::string& path, std::string* why) {
  for (int n = 1; n <= kMaxSetAside; ++n) {
    std::string target = path + ".damaged-" + std::to_string(n);
    if (Files::IsTaken(target)) continue;
    // No-replace, so a name taken since the check above is never overwritten.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
      int err = errno;
      if (err == EEXIST) continue;
      if (err != EINVAL && err != ENOSYS) {
        *why = std::strerror(err);
        return {};
      }
      // A file system without no-replace renames: the name was free a moment ago.
      if (std::rename(from.c_str(), target.c_str()) != 0) {
        *why = std::strerror(errno);
        return {};
      }
    }
    SyncFolderOf(Folder(path));
    return target;
  }
  *why = "every name up to .damaged-" + std::to_string(kMaxSetAside) + " is taken";
  return {};
}

}  // namespace

std::string Files::SetAside(const std::string& path, std::string* error) {
  std::string why;
  if (path.empty() || !IsTaken(path)) why = "nothing there";
  std::string kept = why.empty() ? ToFreeDamagedName(path, path, &why) : std::string();
  if (kept.empty() && error) *error = why;
  return kept;
}

namespace {
// What became of a damaged file, for a log line.
std::string KeptSaying(const std::string& kept, const std::string& error) {
  return kept.empty() ? "it could not be kept aside (" + error + ")" : "kept it as " + kept;
}
}  // namespace

std::string Files::SetAsideSaying(const std::string& path) {
  std::string error;
  const std::string kept = SetAside(path, &error);
  return KeptSaying(kept, error);
}

std::string Files::KeepCopySaying(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::string error;
  const std::string kept = KeepCopy(path, bytes, &error);
  return KeptSaying(kept, error);
}

std::string Files::KeepCopy(const std::string& path, std::span<const std::uint8_t> bytes,
                            std::string* error) {
  auto fail = [error](const std::string& why, const std::string& temp = {}) {
    if (!temp.empty()) ::unlink(temp.c_str());
    if (error) *error = why;
    return std::string();
  };
  if (path.empty() || path.back() == '/') return fail("no file name");
  // The same bytes kept before (the same damaged copy met again) are not kept twice.
  for (int n = 1; n <= kMaxSetAside; ++n) {
    std::string earlier = path + ".damaged-" + std::to_string(n);
    if (!IsTaken(earlier)) break;
    std::optional<Bytes> had = ReadAll(earlier, bytes.size());
    if (had && std::equal(had->begin(), had->end(), bytes.begin(), bytes.end())) return earlier;
  }
  // Written whole under a temporary name first, so a kept copy is never a torn one.
  const std::string temp = TempName(path);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return fail(std::strerror(errno));
  if (!WriteAll(fd, bytes.data(), bytes.size()) || Sync(fd) != 0) {
    int err = errno;
    ::close(fd);
    return fail(std::strerror(err), temp);
  }
  if (::close(fd) != 0) return fail(std::strerror(errno), temp);
  std::string why;
  std::string kept = ToFreeDamagedName(temp, path, &why);
  if (kept.empty()) return fail(why, temp);
  return kept;
}

bool Files::IsTemporaryName(std::string_view name, long* pid) {
  // ".NAME.tmp-PID-N", as TempName makes them.
  auto mark = name.rfind(".tmp-");
  if (name.size() < 2 || name.front() != '.' || mark == std::string_view::npos || mark < 2)
    return false;
  std::string_view rest = name.substr(mark + 5);
  auto dash = rest.find('-');
  if (dash == std::string_view::npos) return false;
  std::string_view id = rest.substr(0, dash), count = rest.substr(dash + 1);
  auto digits = [](std::string_view d) {
    if (d.empty() || d.size() > 19) return false;
    for (char c : d)
      if (c < '0' || c > '9') return false;
    return true;
  };
  if (!digits(id) || !digits(count)) return false;
  long value = 0;
  auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
  if (ec != std::errc() || end != id.data() + id.size() || value <= 0 ||
      value > std::numeric_limits<pid_t>::max())
    return false;
  if (pid) *pid = value;
  return true;
}

int Files::RemoveStaleTemporaries(const std::string& folder) {
  std::vector<std::string> stale;
  std::error_code ec;
  fs::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    long pid = 0;
    if (!IsTemporaryName(it->path().filename().string(), &pid)) continue;
    std::error_code kind;
    if (!fs::is_regular_file(it->symlink_status(kind))) continue;
    // A writer that is still running (or our own) may be about to rename its file.
    if (pid == ::getpid()) continue;
    struct stat st;
    if (::lstat(it->path().c_str(), &st) != 0 || MayBeWriting(static_cast<pid_t>(pid), st.st_mtime))
      continue;
    stale.push_back(it->path().string());
  }
  int removed = 0;
  for (const std::string& path : stale)
    if (::unlink(path.c_str()) == 0) ++removed;
  return removed;
}

std::string ToText(std::span<const std::uint8_t> bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

}  // namespace krl
