#pragma once
// The library name the game's local files carry in their MS-NRBF library record. Readers accept
// any name; this is what the game writes.
#include <string_view>

namespace krl {

inline constexpr std::string_view kGameLibraryName =
    "krl, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace krl
