#pragma once
// Touches anywhere on a 1920 x 1080 screen, as an input script: a 9 x 5 grid from corner to
// corner, one finger held for a few frames at each point, then a second finger held across a
// third.
#include <ostream>

namespace krl::test {

// Writes the grid from `t` on, `step` seconds a point, and leaves `t` where the two held fingers
// begin (the last of them ends 1 s later). Returns the number of grid points.
inline int WriteTouchGrid(std::ostream& script, double& t, double step) {
  int points = 0;
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 9; ++col) {
      const double x = col * 1919.0 / 8, y = row * 1079.0 / 4;
      script << t << " touch 0 began " << x << " " << y << "\n"
             << t + 0.1 << " touch 0 moved " << x + 5 << " " << y + 5 << "\n"
             << t + 0.2 << " touch 0 ended " << x + 5 << " " << y + 5 << "\n";
      t += step;
      ++points;
    }
  script << t << " touch 1 began 960 540\n"
         << t << " touch 2 began 10 10\n"
         << t + 0.5 << " touch 2 ended 10 10\n"
         << t + 1 << " touch 1 ended 960 540\n";
  return points;
}

}  // namespace krl::test
