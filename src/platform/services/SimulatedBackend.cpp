/*
 * Reads, writes and reports on the JSON state files of the simulated services, and delays their
 * answers. A read clears stale temporaries, parses the file and applies the format and the
 * caller's own check; a file that fails one of these is set aside. When it cannot be moved, the
 * result is held, and the caller passes that flag back to the write so the damaged file is not
 * overwritten. Apart from the delayed answers, nothing here depends on a particular backend
 * object.
 */
#include "platform/services/SimulatedBackend.h"

#include <charconv>
#include <filesystem>
#include <random>

#include "platform/engine/MainThread.h"
#include "platform/engine/Transcript.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/store/JsonFile.h"
#include "platform/store/KeptFiles.h"

namespace krl {

namespace {

// A bare name gives ".", and "/a.json" gives "/" instead of an empty string.
std::string Folder(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

const KeptFiles::Declare kKeptFolder(KeptFiles::Kind::Folder, "",
                                     SimulatedBackend::kStateFolderName);

std::string BaseName(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string SimulatedBackend::StateFolder() {
  std::string folder = DataFolder::File(kStateFolderName);
  Files::MakeFolder(folder);
  return folder;
}

void SimulatedBackend::RemoveStaleTemporaries(const std::string& folder) {
  if (int removed = Files::RemoveStaleTemporaries(folder))
    Debug::Log("simulated services: removed " + std::to_string(removed) +
               " temporary files left by an interrupted run in " + folder);
}

SimulatedBackend::StateRead SimulatedBackend::ReadState(const std::string& path,
                                                        std::string_view format,
                                                        const StateCheck& check) {
  const std::string folder = Folder(path);
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec))
    Debug::Log("simulated services: " + folder + " is not a folder; nothing can be kept there");
  RemoveStaleTemporaries(folder);
  StateRead read;
  switch (JsonFile::Read(path, &read.doc, &read.why)) {
    case JsonFile::ReadResult::Missing:
      return read;
    case JsonFile::ReadResult::Ok:
      if (JsonFile::String(read.doc, "format") != format) {
        read.why = "not a state file of this backend";
        break;
      }
      // Runs only once the format matches, so a check may assume it is looking at a file of its
      // own kind.
      if (check) read.why = check(read.doc);
      if (!read.why.empty()) break;
      read.outcome = StateRead::Outcome::Loaded;
      return read;
    case JsonFile::ReadResult::Damaged:
      break;
  }
  // Reached by break only. The document is emptied so that no half-good content can be used, and
  // an empty new name means the bad file still stands at `path`.
  read.outcome = StateRead::Outcome::Damaged;
  read.doc = nlohmann::json();
  read.keptAs = Files::SetAside(path, &read.moveError);
  read.held = read.keptAs.empty();
  return read;
}

void SimulatedBackend::ReportDamage(std::string_view who, std::string_view service,
                                    const std::string& path, const StateRead& read,
                                    std::string_view outcome) {
  std::string kept = read.held ? " and could not be moved aside (" + read.moveError +
                                     "); it is left as it is and not written this run; "
                               : "; kept it as " + read.keptAs + "; ";
  Debug::Log(std::string(who) + ": " + path + " is damaged (" + read.why + ")" + kept +
             std::string(outcome));
  // The service line carries base names only, so it does not change with the place of the data
  // folder.
  std::string file = BaseName(path);
  ServiceLog::Note(std::string(service) + " state " + file + " damaged: " +
                   (read.held ? "left in place" : "kept as " + BaseName(read.keptAs)) + "; " +
                   std::string(outcome));
}

bool SimulatedBackend::WriteState(std::string_view who, const std::string& path,
                                  const nlohmann::json& doc, bool held) {
  if (held) {
    Debug::Log(std::string(who) + ": " + path +
               " is not written: it was damaged and could not be moved aside");
    return false;
  }
  bool ok = JsonFile::Write(path, doc);
  if (!ok) Debug::Log(std::string(who) + ": could not write " + path);
  return ok;
}

std::string SimulatedBackend::Secret(std::string_view prefix, int hexDigits) {
  // Seeded once per process, with two draws of the device joined into 64 bits; each digit below
  // uses the low four bits of one draw.
  static std::mt19937_64 gen{[] {
    std::random_device rd;
    return (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
  }()};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(prefix);
  for (int i = 0; i < hexDigits; ++i) out += kHex[gen() & 15];
  return out;
}

std::string SimulatedBackend::Number(double value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

void SimulatedBackend::Later(std::function<void()> answer) {
  int frames = ServiceOutcomes::Get().latencyFrames;
  // A latency of 0 or less counts as 1, so an answer is not due in the frame of its call.
  if (frames < 1) frames = 1;
  // Only a weak reference travels with the answer: destroying the backend expires it, and the
  // answer, which may hold a raw `this`, is then skipped.
  std::weak_ptr<char> alive = life_;
  MainThreadQueue::Get().Post(
      [alive, answer = std::move(answer)] {
        if (!alive.expired()) answer();
      },
      frames);
}

}  // namespace krl
