#include "platform/engine/Transcript.h"

#include "platform/engine/RuntimeContext.h"

namespace krl {

Transcript& Transcript::Get() { return RuntimeContext::Current().Get<Transcript>(); }

void Transcript::Note(std::string_view kind, std::string text) {
  TranscriptEntry e;
  if (clock_) clock_(e);
  e.kind = std::string(kind);
  e.text = std::move(text);
  for (auto& l : listeners_) l(e);
  if (keep_) entries_.push_back(std::move(e));
}

bool Transcript::Has(std::string_view kind, std::string_view text) const {
  return Count(kind, text) > 0;
}

int Transcript::Count(std::string_view kind, std::string_view text) const {
  int n = 0;
  for (const auto& e : entries_)
    if ((kind.empty() || e.kind == kind) && e.text.find(text) != std::string::npos) ++n;
  return n;
}

namespace Debug {
void Log(std::string text) { Transcript::Get().Note("log", std::move(text)); }
}  // namespace Debug

}  // namespace krl
