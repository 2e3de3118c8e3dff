#pragma once
// Whole-file reads and atomic writes. A write goes to a temporary file in the same folder, is
// flushed to the disk and then renamed over the target, so a crash or a full disk mid-write
// leaves the old file as it was.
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
  // True when `path` names a regular file (a folder is not a file).
  static bool Exists(const std::string& path);
  // The whole file, or nothing when it is missing or cannot be read.
  static std::optional<Bytes> ReadAll(const std::string& path);
  // Replaces the file with `bytes` atomically. False when the write failed; the old file (if
  // any) is then untouched and no temporary file is left behind.
  static bool WriteAtomic(const std::string& path, std::span<const std::uint8_t> bytes);
  static bool WriteAtomic(const std::string& path, std::string_view text);
  // Removes a file; true when it is gone afterwards (also when it never existed).
  static bool Remove(const std::string& path);
  // Creates a folder and its parents; true when it exists afterwards.
  static bool MakeFolder(const std::string& path);
};

// Bytes to text and back, unchanged (no decoding).
std::string ToText(std::span<const std::uint8_t> bytes);
Bytes ToBytes(std::string_view text);

}  // namespace krl
