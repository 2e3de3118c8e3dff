/*
 * Builds a JSON object from one transcript entry and serialises it to text.
 */
#include "app/JsonLines.h"

#include <nlohmann/json.hpp>

namespace krl::app {

std::string JsonLine(const TranscriptEntry& e) {
  nlohmann::json j = {{"frame", e.frame},
                      {"real", e.real},
                      {"game", e.game},
                      {"kind", std::string(e.kind)},
                      {"text", e.text}};
  // The default strict handler would throw on invalid UTF-8.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace krl::app
