/*
 * Writes service lines to the transcript; Note() passes its text through Printable() first, so
 * callers need not escape control characters themselves.
 */
#include "platform/services/ServiceLog.h"

#include "platform/engine/Transcript.h"

namespace krl {

void ServiceLog::Note(std::string_view text) {
  Transcript::Get().Note(TranscriptKind::Service, Printable(text));
}

std::string ServiceLog::Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    auto b = static_cast<unsigned char>(ch);
    // UTF-8 sequences pass; only control characters would break the line.
    if (b < 0x20 || b == 0x7f) {
      out += "\\x";
      out += kHex[b >> 4];
      // High digit first, always two digits: a newline (0x0a) becomes \x0a.
      out += kHex[b & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

// Adds the quotes only.
std::string ServiceLog::Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace krl
