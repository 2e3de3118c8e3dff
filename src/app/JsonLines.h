#pragma once
// The transcript as JSON lines, for `krl run --transcript FILE`. The JSON library stays in this
// unit alone.
#include <string>

#include "platform/engine/Transcript.h"

namespace krl::app {

// One entry as one JSON object on one line, without the line break:
// {"frame":N,"game":S,"kind":"...","real":S,"text":"..."}. Bytes that are not UTF-8 become U+FFFD.
std::string JsonLine(const TranscriptEntry& entry);

}  // namespace krl::app
