/*
 * Turns the two local settings into a record and back. Member names and types in kShape must match
 * those in Write, or Read would refuse the program's own files.
 */
#include "core/PlayerLocalData.h"

#include <array>

#include "core/GameLibrary.h"
#include "platform/nrbf/Nrbf.h"
#include "platform/store/DataFolder.h"
#include "platform/store/KeptFiles.h"

namespace krl {

namespace {
constexpr std::array<NrbfExpectedMember, 2> kShape = {{
    {"ResSelected", NrbfType::String},
    {"RTAA", NrbfType::Int32},
}};
constexpr const char* kClassName = "PlayerLocalData";
const KeptFiles::Declare kKept(KeptFiles::Kind::File, "", PlayerLocalData::kFileName);
}  // namespace

std::string PlayerLocalData::FilePath() { return DataFolder::File(kFileName); }

bool PlayerLocalData::IsValidSampleCount(int32_t samples) {
  return samples == 0 || samples == 1 || samples == 2 || samples == 4 || samples == 8;
}

std::vector<uint8_t> PlayerLocalData::Write() const {
  NrbfRecord r;
  r.className = kClassName;
  r.members = {{"ResSelected", ResSelected}, {"RTAA", RTAA}};
  return WriteNrbf(r, kGameLibraryName);
}

std::optional<PlayerLocalData> PlayerLocalData::Read(std::span<const uint8_t> bytes) {
  std::optional<NrbfRecord> r = ReadNrbf(bytes, kClassName, kShape);
  if (!r) return std::nullopt;
  const std::string* res = r->String("ResSelected");
  std::optional<int32_t> aa = r->Int32("RTAA");
  // One unreadable member refuses the whole record; defaults are not mixed with stored values.
  if (!res || !aa) return std::nullopt;
  PlayerLocalData d;
  d.ResSelected = *res;
  // A stored 3 comes back as 2, while 8 stays 8. Write does no such check, so a bad count is
  // corrected only on reading.
  d.RTAA = IsValidSampleCount(*aa) ? *aa : 2;
  return d;
}

}  // namespace krl
