#pragma once
// Lists in a component's scene data that its draws index into: a component that holds such lists
// says how long each must be, and the scene validator rejects a scene that gives a shorter one,
// so that no draw ever reaches past a list's end while the game runs.
#include <cstddef>
#include <string_view>
#include <vector>

namespace krl::fighterkernel {

struct ListNeed {
  std::string_view field;  // the member's name
  std::size_t size = 0;    // what the scene gave
  std::size_t atLeast = 0;
};

class DeclaresListNeeds {
 public:
  virtual ~DeclaresListNeeds() = default;
  // Every list the component draws from, with its size now.
  virtual std::vector<ListNeed> ListNeeds() const = 0;
};

// The needs that a list does not meet.
inline std::vector<ListNeed> UnmetNeeds(const std::vector<ListNeed>& needs) {
  std::vector<ListNeed> out;
  for (const ListNeed& n : needs)
    if (n.size < n.atLeast) out.push_back(n);
  return out;
}

}  // namespace krl::fighterkernel
