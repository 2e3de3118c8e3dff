#pragma once
// Saved games of the game services: slots opened by name, read as bytes, and written with a
// metadata update (description, played time, cover picture). Every answer arrives on a later
// frame, on the main thread, once.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/Files.h"

namespace krl {

enum class RequestStatus {
  Success,
  TimeoutError,
  InternalError,
  AuthenticationError,
  BadInputError,
};

// "Success", "TimeoutError", ...: the names the game writes to its log.
const char* StatusName(RequestStatus status);
// The reverse, letter case counting; nothing for an unknown name.
std::optional<RequestStatus> ParseRequestStatus(std::string_view name);

enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };

// How the service picks between versions of a slot written on different devices.
enum class ConflictResolution { UseLongestPlaytime, UseMostRecentlySaved };

struct SavedGameMetadata {
  std::string name;
  std::string description;
  double playedSeconds = 0;
  std::int64_t lastModifiedMs = 0;  // milliseconds since 1970; 0 for a slot never written
  bool hasCover = false;
  std::size_t dataSize = 0;
  // Read and commit need the metadata of an open slot; a commit closes it.
  bool isOpen = false;
  std::uint64_t session = 0;  // which opening this metadata belongs to
};

struct SavedGameUpdate {
  std::string description;
  double playedSeconds = 0;
  // A PNG picture; without one the slot keeps the cover it had.
  std::optional<Bytes> coverPng;
};

class SavedGames {
 public:
  using OpenCallback = std::function<void(RequestStatus, const SavedGameMetadata&)>;
  using ReadCallback = std::function<void(RequestStatus, const Bytes&)>;
  using CommitCallback = std::function<void(RequestStatus, const SavedGameMetadata&)>;

  // Slot names: 1 to 100 characters of letters, digits and "-._~".
  static bool IsValidName(std::string_view name);
  // Limits the service holds to: larger data or covers answer BadInputError.
  static constexpr std::size_t kMaxDataBytes = 3 * 1024 * 1024;
  static constexpr std::size_t kMaxCoverBytes = 800 * 1024;

  virtual ~SavedGames() = default;

  // Opens a slot (creating it empty when it was never written); when versions from several
  // devices disagree, `strategy` picks the one kept.
  virtual void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                                   ConflictResolution strategy,
                                                   OpenCallback done) = 0;
  virtual void ReadBinaryData(const SavedGameMetadata& open, ReadCallback done) = 0;
  // Writes the bytes and the metadata update, and closes the slot.
  virtual void CommitUpdate(const SavedGameMetadata& open, const SavedGameUpdate& update,
                            const Bytes& data, CommitCallback done) = 0;

  // The data of the slot's current version as this device holds it, answered at once with no
  // sign-in and no request: nothing when the slot is empty or the client keeps no copy.
  virtual std::optional<Bytes> LocalCopy(const std::string& name) {
    (void)name;
    return std::nullopt;
  }
};

const char* DataSourceName(DataSource source);
const char* ConflictResolutionName(ConflictResolution strategy);

}  // namespace krl
