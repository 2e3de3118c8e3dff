#pragma once
// What a player would notice, one line each: scene loads, panels, texts, clips, sounds, notices,
// saves and service calls. The runner prints it; tests read it.
#include <charconv>
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace krl {

// Every kind of line the transcript has, with the name it is written under. The README lists the
// same kinds.
#define KRL_TRANSCRIPT_KINDS(X)                                                  \
  X(Run, "run")             /* the run's seed, platform and screen */            \
  X(Stop, "stop")           /* why and where the run stopped */                  \
  X(Input, "input")         /* a script action, as it is applied */              \
  X(Problem, "problem")     /* a script action that could not be applied */      \
  X(Scene, "scene")         /* a scene loaded */                                 \
  X(Clip, "clip")           /* an animation clip or animator state started */    \
  X(Text, "text")           /* a 3D text set */                                  \
  X(Sound, "sound")         /* a sound started */                                \
  X(Service, "service")     /* game services, purchases, permissions, browser */ \
  X(Save, "save")           /* a file the game keeps written */                  \
  X(Log, "log")             /* the game's debug log */                           \
  X(Hit, "hit")             /* a punch landed or blocked */                      \
  X(Hold, "hold")           /* a robot holds the other */                        \
  X(Reversal, "reversal")   /* a hold reversed */                                \
  X(Slam, "slam")           /* a hold ends in a slam */                          \
  X(Knockdown, "knockdown") /* a robot down, up again, or counted out */         \
  X(Knockout, "knockout")   /* a robot knocked out */

enum class TranscriptKind : std::uint8_t {
#define KRL_TRANSCRIPT_KIND_ENUM(name, text) name,
  KRL_TRANSCRIPT_KINDS(KRL_TRANSCRIPT_KIND_ENUM)
#undef KRL_TRANSCRIPT_KIND_ENUM
};

#define KRL_TRANSCRIPT_KIND_COUNT(name, text) +1
inline constexpr std::size_t kTranscriptKindCount =
    0 KRL_TRANSCRIPT_KINDS(KRL_TRANSCRIPT_KIND_COUNT);
#undef KRL_TRANSCRIPT_KIND_COUNT

// The name a kind is written under ("scene", "clip", ...).
std::string_view TranscriptKindName(TranscriptKind kind);

struct TranscriptEntry {
  long frame = 0;
  double real = 0;        // real seconds since start
  double game = 0;        // game seconds since start
  std::string_view kind;  // the kind's name
  std::string text;
};

class Transcript {
 public:
  using Clock = std::function<void(TranscriptEntry&)>;  // fills frame and times
  using Listener = std::function<void(const TranscriptEntry&)>;

  // A line of this kind, its text the parts one after another (texts, characters, integers).
  // The text is built only when someone reads the transcript.
  template <class... Parts>
  void Note(TranscriptKind kind, const Parts&... parts) {
    if (!Listening()) return;
    std::string text;
    (Append(text, parts), ...);
    Add(kind, std::move(text));
  }
  void SetClock(Clock c) { clock_ = std::move(c); }
  void AddListener(Listener l) { listeners_.push_back(std::move(l)); }
  void ClearListeners() { listeners_.clear(); }
  std::size_t ListenerCount() const { return listeners_.size(); }
  void SetKeep(bool keep) { keep_ = keep; }  // keep entries in memory (tests)
  // Whether a note would reach anyone.
  bool Listening() const { return keep_ || !listeners_.empty(); }
  const std::vector<TranscriptEntry>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }
  // True when some kept entry of this kind contains the text.
  bool Has(std::string_view kind, std::string_view text) const;
  int Count(std::string_view kind, std::string_view text) const;

  // The one transcript of the process.
  static Transcript& Get();

 private:
  static void Append(std::string& to, std::string_view part) { to.append(part); }
  static void Append(std::string& to, char part) { to.push_back(part); }
  template <std::integral T>
  requires(!std::same_as<T, char> && !std::same_as<T, bool>) static void Append(std::string& to,
                                                                                T part) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, part);
    to.append(buf, end);
  }
  void Add(TranscriptKind kind, std::string text);

  Clock clock_;
  std::vector<Listener> listeners_;
  std::vector<TranscriptEntry> entries_;
  bool keep_ = true;
};

// The game's debug log: a line in the transcript of kind "log", built as a Transcript::Note is.
namespace Debug {
template <class... Parts>
void Log(const Parts&... parts) {
  Transcript::Get().Note(TranscriptKind::Log, parts...);
}
}  // namespace Debug

}  // namespace krl
