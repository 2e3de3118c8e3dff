#pragma once
// Whole-file reads and atomic writes. A write goes to a temporary file in the same folder, is
// flushed to the disk and then renamed over the target, so a crash or a full disk mid-write
// leaves the old file as it was.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace krl {

using Bytes = std::vector<std::uint8_t>;

class Files {
 public:
  // Reads refuse larger files unless the caller gives its own limit: nothing the game keeps comes
  // near this, and a file grown by a fault or by hand must not fill the memory or stall a frame.
  static constexpr std::size_t kMaxReadBytes = 16 * 1024 * 1024;

  // Why a read gave nothing.
  enum class ReadFailure { None, Missing, NotAFile, Unreadable, TooLarge };
  // "missing", "not a file", "cannot be read", "too large": for log lines.
  static const char* FailureText(ReadFailure failure);
  // The same as said of a file: "is missing", "is not a file", "cannot be read", "is too large".
  static std::string FailureClause(ReadFailure failure);

  // True when `path` names a regular file (a folder is not a file).
  static bool Exists(const std::string& path);
  // True when anything at all stands at `path` (a file, a folder, a link, even a broken one).
  static bool IsTaken(const std::string& path);
  // The whole file, or nothing when it is missing, cannot be read or holds more than `maxBytes`
  // (refused before anything is read). `why`, when given, says which.
  static std::optional<Bytes> ReadAll(const std::string& path, std::size_t maxBytes = kMaxReadBytes,
                                      ReadFailure* why = nullptr);
  // Replaces the file with `bytes` atomically. False when the write failed; the old file (if
  // any) is then untouched and no temporary file is left behind.
  static bool WriteAtomic(const std::string& path, std::span<const std::uint8_t> bytes);
  static bool WriteAtomic(const std::string& path, std::string_view text);
  // WriteAtomic without flushing the folder afterwards: for several writes into one folder that
  // SyncFolder then makes durable at once, before anything that names them is written.
  static bool WriteAtomicUnflushed(const std::string& path, std::span<const std::uint8_t> bytes);
  // Gives the regular file at `from` a second name `to`, so unchanged bytes are not written
  // again. Fails (nothing changed) when `to` is taken, `from` is missing or the file system
  // cannot; the folder is not flushed.
  static bool LinkNew(const std::string& from, const std::string& to);
  // True when `path` is a regular file (not a link) holding exactly `bytes`.
  static bool SameBytes(const std::string& path, std::span<const std::uint8_t> bytes);
  // Makes the names created or renamed in `folder` durable.
  static void SyncFolder(const std::string& folder);
  // How many times this process has flushed a file or a folder to the disk: what a write costs.
  static std::uint64_t Syncs();
  // Removes a file; true when it is gone afterwards (also when it never existed).
  static bool Remove(const std::string& path);
  // Creates a folder and its parents; true when it exists afterwards.
  static bool MakeFolder(const std::string& path);

  // Moves whatever stands at `path` to the first free "<path>.damaged-N" (N from 1), so a file
  // that cannot be used is kept for a person to look at and never overwritten. The new path, or
  // "" when nothing could be moved (`error`, when given, then says why).
  static std::string SetAside(const std::string& path, std::string* error = nullptr);
  // SetAside, and what became of the file for a log line: "kept it as <path>.damaged-N", or "it
  // could not be kept aside (<why>)".
  static std::string SetAsideSaying(const std::string& path);
  // Writes `bytes` whole to the first free "<path>.damaged-N", beside whatever stands at `path`:
  // a copy of something damaged that is about to be replaced. Bytes already kept under such a
  // name are not kept again. The path of the copy, or "" (`error` then says why).
  static std::string KeepCopy(const std::string& path, std::span<const std::uint8_t> bytes,
                              std::string* error = nullptr);
  // KeepCopy, and what became of the bytes for a log line, in SetAsideSaying's words.
  static std::string KeepCopySaying(const std::string& path, std::span<const std::uint8_t> bytes);

  // Removes, from `folder` alone, the temporary files of writes that were killed before their
  // rename: names of the form WriteAtomic uses whose process is gone. Nothing else is touched.
  // The number removed.
  static int RemoveStaleTemporaries(const std::string& folder);
  // True for a name of the form WriteAtomic gives its temporary files (".NAME.tmp-PID-N");
  // `pid`, when given, receives the writer's process id.
  static bool IsTemporaryName(std::string_view name, long* pid = nullptr);
};

// Bytes to text and back, unchanged (no decoding).
std::string ToText(std::span<const std::uint8_t> bytes);
Bytes ToBytes(std::string_view text);

}  // namespace krl
