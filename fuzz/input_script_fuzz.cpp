// Input scripts come from outside: any bytes must parse or be refused, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto r = krl::ParseInputScript(text, "fuzz.krs");
  for (const auto& e : r.errors) (void)e.message();
  return 0;
}
