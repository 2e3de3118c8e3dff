#pragma once
// Compares a clip list the code holds with the names a test writes out from the rules, as sets:
// a missing, misspelt, extra or repeated name fails and is named.
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string_view>

namespace krl::fighterkernel {

inline ::testing::AssertionResult SameClipNames(std::span<const std::string_view> code,
                                                std::span<const std::string_view> expected) {
  const std::multiset<std::string_view> have(code.begin(), code.end());
  const std::multiset<std::string_view> want(expected.begin(), expected.end());
  if (have == want) return ::testing::AssertionSuccess();
  ::testing::AssertionResult r = ::testing::AssertionFailure();
  for (std::string_view n : std::set<std::string_view>(want.begin(), want.end()))
    if (have.count(n) < want.count(n)) r << "\n  missing \"" << n << "\"";
  for (std::string_view n : std::set<std::string_view>(have.begin(), have.end())) {
    if (want.count(n) == 0) r << "\n  not in the rule \"" << n << "\"";
    if (want.count(n) > 0 && have.count(n) > want.count(n)) r << "\n  repeated \"" << n << "\"";
  }
  return r;
}

}  // namespace krl::fighterkernel
