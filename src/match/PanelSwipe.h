#pragma once
// The focus steps the panels share (the match's pause panel, the training pause menu and result
// panel). A swipe: the first touch's start and end go into the panel's own fields, and as it
// ends the swipe is read by the one rule of every panel. A vertical swipe, or a push of the
// vertical axis, moves the focus one step with the index sound; the axis must come back to rest
// before it moves the focus again.
#include <optional>

#include "match/kernel/Swipe.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/media/AudioSource.h"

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

// One step up or down with the index sound; a sideways swipe, or none, moves nothing.
template <class Panel>
void StepPanelFocus(Panel& p, std::optional<matchkernel::SwipeDirection> s) {
  if (s == matchkernel::SwipeDirection::Up) {
    p.MoveUp();
    PlaySource(p.IndexFx1);
  } else if (s == matchkernel::SwipeDirection::Down) {
    p.MoveDown();
    PlaySource(p.IndexFx1);
  }
}

// The vertical axis's value this frame: one step a push, re-armed at rest.
template <class Panel>
void StepPanelAxis(Panel& p, float v) {
  if (v > 0 && p.CanMoveV) {
    StepPanelFocus(p, matchkernel::SwipeDirection::Up);
    p.CanMoveV = false;
  } else if (v < 0 && p.CanMoveV) {
    StepPanelFocus(p, matchkernel::SwipeDirection::Down);
    p.CanMoveV = false;
  } else if (v == 0) {
    p.CanMoveV = true;
  }
}

}  // namespace krl
