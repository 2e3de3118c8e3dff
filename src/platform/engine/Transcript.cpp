/*
 * Stamps each noted line with the clock, passes it to the listeners and, while keeping is on,
 * stores it for counting; a fresh runtime context starts with an empty transcript.
 */
#include "platform/engine/Transcript.h"

#include <array>

#include "platform/engine/RuntimeContext.h"

namespace krl {

namespace {

// Expanded from the same list as the enum, so a kind's value is its index here.
constexpr std::array<std::string_view, kTranscriptKindCount> kKindNames = {
#define KRL_TRANSCRIPT_KIND_NAME(name, text) text,
    KRL_TRANSCRIPT_KINDS(KRL_TRANSCRIPT_KIND_NAME)
#undef KRL_TRANSCRIPT_KIND_NAME
};

}  // namespace

std::string_view TranscriptKindName(TranscriptKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  return i < kKindNames.size() ? kKindNames[i] : std::string_view("?");
}

Transcript& Transcript::Get() { return RuntimeContext::Current().Get<Transcript>(); }

void Transcript::Add(TranscriptKind kind, std::string text) {
  TranscriptEntry e;
  if (clock_) clock_(e);
  e.kind = TranscriptKindName(kind);
  e.text = std::move(text);
  // Listeners run before the move below empties the entry's text.
  for (auto& l : listeners_) l(e);
  if (keep_) entries_.push_back(std::move(e));
}

bool Transcript::Has(std::string_view kind, std::string_view text) const {
  return Count(kind, text) > 0;
}

int Transcript::Count(std::string_view kind, std::string_view text) const {
  int n = 0;
  // An empty kind matches every entry; a text found twice in one entry counts once.
  for (const auto& e : entries_)
    if ((kind.empty() || e.kind == kind) && e.text.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace krl
