#pragma once
// What a player would notice, one line each: scene loads, panels, texts, clips, sounds, notices,
// saves and service calls. The runner prints it; tests read it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace krl {

struct TranscriptEntry {
  long frame = 0;
  double real = 0;  // real seconds since start
  double game = 0;  // game seconds since start
  std::string kind;
  std::string text;
};

class Transcript {
 public:
  using Clock = std::function<void(TranscriptEntry&)>;  // fills frame and times
  using Listener = std::function<void(const TranscriptEntry&)>;

  void Note(std::string_view kind, std::string text);
  void SetClock(Clock c) { clock_ = std::move(c); }
  void AddListener(Listener l) { listeners_.push_back(std::move(l)); }
  void ClearListeners() { listeners_.clear(); }
  std::size_t ListenerCount() const { return listeners_.size(); }
  void SetKeep(bool keep) { keep_ = keep; }  // keep entries in memory (tests)
  // Whether a note would reach anyone: callers skip building text nobody reads.
  bool Listening() const { return keep_ || !listeners_.empty(); }
  const std::vector<TranscriptEntry>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }
  // True when some kept entry of this kind contains the text.
  bool Has(std::string_view kind, std::string_view text) const;
  int Count(std::string_view kind, std::string_view text) const;

  // The one transcript of the process.
  static Transcript& Get();

 private:
  Clock clock_;
  std::vector<Listener> listeners_;
  std::vector<TranscriptEntry> entries_;
  bool keep_ = true;
};

// The game's debug log: a line in the transcript of kind "log".
namespace Debug {
void Log(std::string text);
}

}  // namespace krl
