#pragma once
// The swipe step the panels share (the match's pause panel, the training pause menu and result
// panel): the first touch's start and end go into the panel's own fields, and as it ends the
// swipe is read by the one rule of every panel.
#include <optional>

#include "match/kernel/Swipe.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"

namespace krl {

// The direction of a swipe that ended this frame; nothing while none ends.
template <class Panel>
std::optional<matchkernel::SwipeDirection> TrackPanelSwipe(Panel& p) {
  const Touch t = Input::GetTouch(0);
  if (t.phase == TouchPhase::Began) {
    p.startTime = Time::time();
    p.startPos = {t.position.x, t.position.y, 0.0f};
    return std::nullopt;
  }
  if (t.phase != TouchPhase::Ended) return std::nullopt;
  p.endTime = Time::time();
  p.endPos = {t.position.x, t.position.y, 0.0f};
  p.swipeDistance = (p.endPos - p.startPos).magnitude();
  p.swipeTime = p.endTime - p.startTime;
  return matchkernel::ClassifySwipe(p.startPos, p.endPos, p.swipeTime, p.maxTime, p.minSwipeDist);
}

}  // namespace krl
