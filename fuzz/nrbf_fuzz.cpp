// The local-file reader on arbitrary bytes: it must never crash, and whatever it accepts must
// survive being written and read again unchanged.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/nrbf/Nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  std::optional<krl::NrbfRecord> record = krl::ReadNrbf(bytes);
  if (record) {
    std::optional<krl::NrbfRecord> again = krl::ReadNrbf(krl::WriteNrbf(*record, "fuzz"));
    if (!again || *again != *record) std::abort();
  }
  static constexpr std::array<krl::NrbfExpectedMember, 2> kShape = {{
      {"ResSelected", krl::NrbfType::String},
      {"RTAA", krl::NrbfType::Int32},
  }};
  std::optional<krl::NrbfRecord> shaped = krl::ReadNrbf(bytes, "PlayerLocalData", kShape);
  if (shaped && (!record || shaped->members.size() != 2 || !shaped->String("ResSelected") ||
                 !shaped->Int32("RTAA"))) {
    std::abort();
  }
  return 0;
}
