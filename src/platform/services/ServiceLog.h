#pragma once
// The transcript lines of the platform services: one line of kind "service" per call and per
// answer. Texts are made printable so a line stays one line. Callers never pass an account id,
// token or receipt here.
#include <string>
#include <string_view>

namespace krl {

class ServiceLog {
 public:
  static void Note(std::string_view text);
  // Control characters as \xNN, so the result fits on one line.
  static std::string Printable(std::string_view text);
  // A text for a line, quoted: "Saved Game at ...".
  static std::string Quoted(std::string_view text);
};

}  // namespace krl
