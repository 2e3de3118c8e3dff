#pragma once
// What each training session lets the two robots do. The fighter asks this table before every
// press it acts on and before each of the computer's attacks; the session-specific lessons and
// endings are spelled out where they happen (strikes, grabs, the frame step).
#include <algorithm>
#include <array>
#include <initializer_list>

namespace krl::training {

struct SessionGate {
  bool noPunch = false;    // the player's punch, free or from the clinch, does nothing
  bool selectOff = false;  // the select key is not even passed on to the punch
  bool noGrab = false;     // the player's grab (back key and touch button) does nothing
  bool noReverse = false;  // the reverse key does nothing at all
  bool aiNever = false;    // the computer never attacks
  bool aiPunchOnly = false;
  bool aiGrabOnly = false;
};

namespace gating_detail {
constexpr bool In(int n, std::initializer_list<int> sessions) {
  return std::find(sessions.begin(), sessions.end(), n) != sessions.end();
}
}  // namespace gating_detail

// The gate of session n (1 to 36); every other n is an ungated bout.
constexpr SessionGate GateFor(int n) {
  using gating_detail::In;
  SessionGate g;
  g.noPunch = In(n, {3, 4, 5, 6, 8, 9, 18, 22, 30, 34});
  g.selectOff = In(n, {3, 4, 6, 8, 9, 18, 22, 30, 34});
  g.noGrab = In(n, {1, 2, 4, 6, 9, 18, 22, 30, 34});
  g.noReverse = n == 1;
  g.aiNever = In(n, {1, 3, 5, 7, 8});
  g.aiPunchOnly = In(n, {2, 11, 12, 13, 14, 15, 17, 20, 21, 25, 27, 28, 32, 33});
  g.aiGrabOnly = In(n, {4, 6, 9});
  return g;
}

}  // namespace krl::training
