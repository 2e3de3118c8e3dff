#include "platform/engine/MainThread.h"

#include "platform/engine/RuntimeContext.h"

namespace krl {

MainThreadQueue& MainThreadQueue::Get() { return RuntimeContext::Current().Get<MainThreadQueue>(); }

void MainThreadQueue::Post(std::function<void()> fn, int frames) {
  if (frames < 1) frames = 1;
  items_.push_back({pumps_ + frames, std::move(fn)});
}

void MainThreadQueue::Pump() {
  ++pumps_;
  if (items_.empty()) return;
  // Take the due items out first: a callback may post more.
  std::vector<Item> due;
  std::vector<Item> rest;
  for (auto& it : items_) (it.due <= pumps_ ? due : rest).push_back(std::move(it));
  items_ = std::move(rest);
  for (auto& it : due) it.fn();
}

}  // namespace krl
