#include "platform/engine/RuntimeContext.h"

#include <atomic>
#include <utility>

namespace krl {

namespace {
std::shared_ptr<RuntimeContext>& Owner() {
  static std::shared_ptr<RuntimeContext> owner;
  return owner;
}
}  // namespace

RuntimeContext* RuntimeContext::current_ = nullptr;
std::uint64_t RuntimeContext::fresh_ = 1;

RuntimeContext::~RuntimeContext() {
  // Last made goes first: a later part may refer to an earlier one while it goes.
  while (!made_.empty()) {
    std::unique_ptr<SlotBase> slot = std::move(slots_[made_.back()]);
    made_.pop_back();
    slot.reset();
  }
}

std::size_t RuntimeContext::NextIndex() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

RuntimeContext& RuntimeContext::MakeFirst() {
  StartFresh();
  return *current_;
}

std::shared_ptr<RuntimeContext> RuntimeContext::CurrentShared() {
  if (!current_) MakeFirst();
  return Owner();
}

void RuntimeContext::StartFresh() {
  auto fresh = std::make_shared<RuntimeContext>();
  ++fresh_;
  current_ = fresh.get();
  // The old context is let go only after the new one is current, so that whatever its parts do
  // on their way out reaches a live context.
  std::shared_ptr<RuntimeContext> old = std::exchange(Owner(), std::move(fresh));
  old.reset();
}

}  // namespace krl
