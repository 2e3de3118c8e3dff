#pragma once
// The local settings record: the graphics key and the render-target anti-aliasing count, kept in
// "KRLLocalData.dat" of the data folder as one MS-NRBF object.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace krl {

class PlayerLocalData {
 public:
  static constexpr const char* kFileName = "KRLLocalData.dat";

  std::string ResSelected = "Normal";  // "High", "Normal" or "Low"
  int32_t RTAA = 2;                    // anti-aliasing sample count of the cameras' targets

  PlayerLocalData() = default;

  // The file's path: kFileName in the data folder.
  static std::string FilePath();

  std::vector<uint8_t> Write() const;
  // Nothing unless the bytes hold exactly one PlayerLocalData. A sample count other than 0, 1,
  // 2, 4 or 8 is taken as 2, the count a render target can always use.
  static std::optional<PlayerLocalData> Read(std::span<const uint8_t> bytes);
  static bool IsValidSampleCount(int32_t samples);
};

}  // namespace krl
