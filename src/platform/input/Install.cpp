#include <memory>

#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"

namespace krl {

namespace {
// Takes the frame's input before any game code runs.
class InputStep : public System {
 public:
  void BeginFrame(World& w) override { InputSystem::Get().BeginFrame(w.time.realTime); }
};
}  // namespace

void InstallInput(World& w) { w.AddSystem(std::make_unique<InputStep>()); }

}  // namespace krl
