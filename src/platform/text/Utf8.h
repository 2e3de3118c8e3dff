#pragma once
// UTF-8 at the edges: bytes going out to files and services, and bytes coming back in.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace krl::text {

// The text as UTF-8 bytes, with no byte-order mark. Ill-formed sequences in the text are
// written as U+FFFD, so the bytes are always well-formed.
std::vector<uint8_t> EncodeUtf8(std::string_view text);

// Text from UTF-8 bytes: each ill-formed sequence (its longest valid start, or one stray byte)
// becomes U+FFFD. A byte-order mark is kept as the character U+FEFF.
std::string DecodeUtf8(std::span<const uint8_t> bytes);
std::string DecodeUtf8(std::string_view bytes);

bool IsValidUtf8(std::string_view bytes);

}  // namespace krl::text
