#pragma once
// A save text cut at its separators into its fields, empty ones kept, for tests that read a
// field by its place.
#include <string>
#include <vector>

namespace krl::test {

inline std::vector<std::string> SplitFields(const std::string& s) {
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == '|')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

}  // namespace krl::test
