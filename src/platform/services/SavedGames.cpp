/*
 * Holds the text side of saved games: status names in both directions through one table, the rule
 * for slot names, and wording for data sources and conflict strategies. It keeps no state, so the
 * functions can be called in any order.
 */
#include "platform/services/SavedGames.h"

#include <array>
#include <utility>

namespace krl {

namespace {
constexpr std::array<std::pair<RequestStatus, const char*>, 5> kStatusNames = {{
    {RequestStatus::Success, "Success"},
    {RequestStatus::TimeoutError, "TimeoutError"},
    {RequestStatus::InternalError, "InternalError"},
    {RequestStatus::AuthenticationError, "AuthenticationError"},
    {RequestStatus::BadInputError, "BadInputError"},
}};
}  // namespace

const char* StatusName(RequestStatus status) {
  for (const auto& [s, name] : kStatusNames)
    if (s == status) return name;
  // A status value outside the table reads as an internal error, so callers always get a usable
  // string, never null.
  return "InternalError";
}

std::optional<RequestStatus> ParseRequestStatus(std::string_view name) {
  for (const auto& [s, n] : kStatusNames)
    if (name == n) return s;
  return std::nullopt;
}

bool SavedGames::IsValidName(std::string_view name) {
  if (name.empty() || name.size() > 100) return false;
  for (char c : name) {
    // The ranges are plain ASCII and tested byte by byte, so an accented UTF-8 letter is refused.
    // So are '/' and blanks.
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '.' || c == '_' || c == '~';
    if (!ok) return false;
  }
  return true;
}

const char* DataSourceName(DataSource source) {
  return source == DataSource::ReadNetworkOnly ? "network only" : "cache or network";
}

const char* ConflictResolutionName(ConflictResolution strategy) {
  return strategy == ConflictResolution::UseLongestPlaytime ? "longest playtime"
                                                            : "most recently saved";
}

}  // namespace krl
