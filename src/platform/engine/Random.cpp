#include "platform/engine/Random.h"

#include <algorithm>
#include <deque>
#include <random>

#include "platform/engine/RuntimeContext.h"

namespace krl {

// The generator and the scripted draws live here, so that the many sources that draw numbers
// need not parse <random>; each run's state belongs to its runtime context.
namespace {
struct RandomState {
  std::mt19937_64 engine{1};
  std::deque<int> ints;
  std::deque<float> floats;
};
// The arena draws hundreds of numbers a frame: the state is kept, not looked up at each draw.
RandomState& State() { return RuntimeContext::CurrentPart<RandomState>(); }
std::mt19937_64& Engine() { return State().engine; }
std::deque<int>& Ints() { return State().ints; }
std::deque<float>& Floats() { return State().floats; }
}  // namespace

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

// Each draw looks its run's state up once: the look-up costs about as much as the draw.
int Random::Range(int a, int b) {
  if (b <= a) return a;
  RandomState& state = State();
  if (!state.ints.empty()) {
    int v = state.ints.front();
    state.ints.pop_front();
    return std::clamp(v, a, b - 1);
  }
  // Unbiased without relying on the library's distribution (its output differs between
  // standard libraries, and the transcript must not).
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = state.engine();
  while (r >= limit);
  return static_cast<int>(a + static_cast<int64_t>(r % span));
}

float Random::Range(float a, float b) {
  RandomState& state = State();
  if (!state.floats.empty()) {
    float v = state.floats.front();
    state.floats.pop_front();
    return std::clamp(v, std::min(a, b), std::max(a, b));
  }
  // 24 random bits over [0, 2^24], so both ends can come out.
  uint64_t r = state.engine() % ((1u << 24) + 1);
  float t = static_cast<float>(r) / static_cast<float>(1u << 24);
  return a + (b - a) * t;
}

void Random::ScriptInt(int v) { Ints().push_back(v); }
void Random::ScriptFloat(float v) { Floats().push_back(v); }
void Random::ClearScript() {
  Ints().clear();
  Floats().clear();
}

}  // namespace krl
