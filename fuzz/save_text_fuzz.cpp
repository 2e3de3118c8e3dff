// Arbitrary bytes applied as a cloud save text to a player record, as a read from the cloud does.
// Never a crash; no field after the point where the reading stopped changes; and whatever the
// record then holds writes a full text that reads back to the same text.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <variant>

#include "core/SaveText.h"
#include "core/UserPref.h"
#include "platform/text/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string save = krl::text::DecodeUtf8(std::span<const uint8_t>(data, size));
  krl::UserPref record;
  const krl::UserPref untouched;
  const int stored = krl::SaveText::Apply(record, save);
  if (stored < 0 || stored > krl::SaveText::kFieldCount) std::abort();
  for (const auto& f : krl::SaveText::Fields()) {
    if (f.index < stored) continue;
    bool same = std::visit([&](auto m) { return record.*m == untouched.*m; }, f.member);
    if (!same) std::abort();
  }

  // Floats keep 7 significant digits, so it is the text that must come back unchanged.
  const std::string once = krl::SaveText::Write(record);
  krl::UserPref back;
  if (krl::SaveText::Apply(back, once) != krl::SaveText::kFieldCount) std::abort();
  if (krl::SaveText::Write(back) != once) std::abort();
  return 0;
}
