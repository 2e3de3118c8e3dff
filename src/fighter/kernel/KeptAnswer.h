#pragma once
// The last answer of a pure function, kept with the bits of the arguments it was worked out for:
// the fighters' pose math is asked every frame, and a robot standing still, or a pose already
// eased home, asks the same thing again and again.
#include <array>
#include <cstddef>
#include <cstring>

namespace krl::fighterkernel {

template <std::size_t N, class Out>
struct KeptAnswer {
  std::array<float, N> args{};
  Out answer{};
  bool known = false;

  // The answer for `now`: `work()` only when `now` differs, bit for bit, from the last arguments.
  // Bits, not values: a NaN or the sign of a zero gives the same answer only when repeated.
  template <class Work>
  Out For(const std::array<float, N>& now, Work work) {
    if (!known || std::memcmp(now.data(), args.data(), sizeof args) != 0) {
      answer = work();
      args = now;
      known = true;
    }
    return answer;
  }
};

}  // namespace krl::fighterkernel
