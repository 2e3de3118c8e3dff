#pragma once
// A director made only of the fighter's interface: no match rules behind it. It writes down each
// operation a fighter, hit box or camera asks of it, with the range it passed, and changes nothing
// else, so a test sees exactly what the fighter layer asked of its director.
#include <ostream>
#include <string>
#include <vector>

#include "fighter/FighterDirector.h"

namespace krl::fightertest {

struct DirectorCall {
  std::string op;
  float lo = 0.0f;
  float hi = 0.0f;
  bool operator==(const DirectorCall&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const DirectorCall& c) {
    return os << c.op << "(" << c.lo << ", " << c.hi << ")";
  }
};

// On any director base (the training director's, for one).
template <class Base = FighterDirector>
class RecordingDirector : public Base {
 public:
  std::vector<DirectorCall> asked;

  void PlayerDamage(float Min, float Max) override { asked.push_back({"PlayerDamage", Min, Max}); }
  void CPUDamage(float Min, float Max) override { asked.push_back({"CPUDamage", Min, Max}); }
  void PlayerEnergy(float Min, float Max) override { asked.push_back({"PlayerEnergy", Min, Max}); }
  void CPUEnergy(float Min, float Max) override { asked.push_back({"CPUEnergy", Min, Max}); }
  void IROPointCounter(int min, int max) override {
    asked.push_back({"IROPointCounter", static_cast<float>(min), static_cast<float>(max)});
  }
  void IRTPointCounter(int min, int max) override {
    asked.push_back({"IRTPointCounter", static_cast<float>(min), static_cast<float>(max)});
  }
  void PlayerKDMethod() override { asked.push_back({"PlayerKDMethod"}); }
  void CPUKDMethod() override { asked.push_back({"CPUKDMethod"}); }
  void GameDone() override { asked.push_back({"GameDone"}); }
};

using FakeDirector = RecordingDirector<>;

}  // namespace krl::fightertest
