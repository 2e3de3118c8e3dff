/*
 * Turns the consent marker into a one-member record and back. Read checks the bytes against
 * kClassName and kShape, so both must stay in step with what Write puts out.
 */
#include "core/PlayerDataFv.h"

#include <array>

#include "core/GameLibrary.h"
#include "platform/nrbf/Nrbf.h"
#include "platform/store/DataFolder.h"
#include "platform/store/KeptFiles.h"

namespace krl {

namespace {
constexpr std::array<NrbfExpectedMember, 1> kShape = {{{"ConstantPrompt", NrbfType::String}}};
constexpr const char* kClassName = "PlayerDataFv";
const KeptFiles::Declare kKept(KeptFiles::Kind::File, "", PlayerDataFv::kFileName);
}  // namespace

std::string PlayerDataFv::FilePath() { return DataFolder::File(kFileName); }

std::vector<uint8_t> PlayerDataFv::Write() const {
  NrbfRecord r;
  r.className = kClassName;
  r.members = {{"ConstantPrompt", ConstantPrompt}};
  return WriteNrbf(r, kGameLibraryName);
}

std::optional<PlayerDataFv> PlayerDataFv::Read(std::span<const uint8_t> bytes) {
  std::optional<NrbfRecord> r = ReadNrbf(bytes, kClassName, kShape);
  if (!r) return std::nullopt;
  const std::string* prompt = r->String("ConstantPrompt");
  // Refused whole, so that a caller cannot mistake the default kNotAgreed for a marker that was
  // stored.
  if (!prompt) return std::nullopt;
  PlayerDataFv d;
  d.ConstantPrompt = *prompt;
  return d;
}

}  // namespace krl
