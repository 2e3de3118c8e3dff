#pragma once
// The consent record: the terms-and-privacy marker, kept in "/KRLData.Agreement.dat" of the data
// folder as one MS-NRBF object.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace krl {

class PlayerDataFv {
 public:
  static constexpr const char* kFileName = "KRLData.Agreement.dat";
  static constexpr const char* kNotAgreed = "FVACV89";
  static constexpr const char* kAgreed = "FVAbVGf9";

  std::string ConstantPrompt = kNotAgreed;

  PlayerDataFv() = default;

  static std::string FilePath();

  std::vector<uint8_t> Write() const;
  // Nothing unless the bytes hold exactly one PlayerDataFv.
  static std::optional<PlayerDataFv> Read(std::span<const uint8_t> bytes);
};

}  // namespace krl
