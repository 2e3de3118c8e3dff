/*
 * Plays a time-ordered script into InputSystem, with Poll as the driver: each turn of its loop
 * does one thing, either closing an expired wait, releasing a held key or taking the next action,
 * until nothing more is due. Written times become real times through DueTime, which adds the shift
 * left by earlier waits and the passes of an open repeat. Notice can close a wait or repeat
 * between polls, and the actions freed by it are played by the next Poll. Resolvers need to be set
 * before the first Poll that uses a name, since an unset one counts as finding nothing.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>
#include <type_traits>

namespace krl {

ScriptedInput::ScriptedInput(InputScript script) : script_(std::move(script)) {
  // The parser keeps times in order; a script built in code may not.
  std::stable_sort(
      script_.actions.begin(), script_.actions.end(),
      [](const TimedAction& a, const TimedAction& b) { return a.realTime < b.realTime; });
  // The script's size stands for "no end". A repeat left with it opens no loop in Poll, and Apply
  // has no branch for it, so its actions play once.
  ends_.assign(script_.actions.size(), script_.actions.size());
  const std::size_t none = script_.actions.size();
  std::size_t open = none;
  for (std::size_t i = 0; i < script_.actions.size(); ++i) {
    if (std::holds_alternative<RepeatAction>(script_.actions[i].action)) open = i;
    if (std::holds_alternative<EndAction>(script_.actions[i].action) && open != none) {
      ends_[open] = i;
      open = none;
    }
  }
}

// The shift is replaced, not added to, because `at` is already a real time that includes earlier
// waits. A wait written at 10 and ended at 13 gives 3, so an action written at 12 is due at 15; if
// a later wait written at 20 ends at 24, the shift becomes 4.
void ScriptedInput::EndWait(double from, double at) {
  if (loop_) next_ = loop_->end + 1;
  loop_.reset();
  waiting_.reset();
  shift_ = at - from;
}

void ScriptedInput::Poll(double realTime, InputSystem& input) {
  lastPoll_ = realTime;
  double reached = realTime + kTimeTolerance;
  int passes = 0;  // ends of passes reached in this frame
  while (true) {
    // The script goes on as though the line had come at the end of the longest wait.
    if (waiting_ && waiting_->until <= reached) {
      const TimedAction& a = *waiting_->action;
      // The line is moved out first because EndWait destroys the wait that holds it; the action
      // lives in the script and stays valid. The wait is closed before the problem is reported, so
      // a handler that calls Notice no longer finds it open.
      std::string line = std::move(waiting_->line);
      EndWait(a.realTime, waiting_->until);
      Problem(a, "no line \"" + line + "\" came in the longest wait");
    }
    if (loop_ && loop_->until <= reached) {
      const TimedAction& a = *loop_->action;
      std::string line = std::move(loop_->line);
      // The actions after the end are placed from the end's written time: with an end written at 7
      // and the limit at 12, an action written at 8 is due at 13. Keys held by the abandoned pass
      // stay in holds_ and are let go at their own times.
      EndWait(script_.actions[loop_->end].realTime, loop_->until);
      Problem(a, "no line \"" + line + "\" came while it repeated");
    }
    bool holdDue = !holds_.empty() && holds_.begin()->first <= reached;
    // An open wait stops actions only; holds begun before it still run out on time.
    bool actionDue =
        !waiting_ && next_ < script_.actions.size() && DueTime(script_.actions[next_]) <= reached;
    if (!holdDue && !actionDue) break;
    // A hold that ends at an action's time is let go first, so the action may press it again.
    if (holdDue && (!actionDue || holds_.begin()->first <= DueTime(script_.actions[next_]))) {
      input.ReleaseKey(holds_.begin()->second);
      holds_.erase(holds_.begin());
      continue;
    }
    const bool isEnd = std::holds_alternative<EndAction>(script_.actions[next_].action);
    // The end is left untaken, so the next Poll resumes exactly here with a fresh count.
    if (isEnd && loop_ && passes == kMostPassesAFrame) break;  // the next frame goes on
    const std::size_t index = next_++;
    const TimedAction& a = script_.actions[index];
    if (isEnd) {
      // The end of a pass: the next one starts (an end with no repeat open does nothing).
      if (loop_) {
        ++passes;
        ++loop_->pass;
        // Raising the pass number moves every due time in the loop by one period. With the repeat
        // at 5 and its end at 7, an action written at 6 plays at 6, 8 and 10.
        next_ = loop_->first;
      }
      continue;
    }
    // The listener hears of an action before its names are resolved, so it is also told of ones
    // that are then skipped with a problem.
    if (onAction_) onAction_(a);
    if (const auto* r = std::get_if<RepeatAction>(&a.action);
        r && ends_[index] < script_.actions.size()) {
      const double period = script_.actions[ends_[index]].realTime - a.realTime;
      // The limit counts from the time the repeat was due, not from the frame that reached it, so
      // the frame rate does not stretch it.
      loop_ = Loop{&a, next_, ends_[index], period, 0, r->line, DueTime(a) + r->seconds};
      continue;
    }
    Apply(a, input);
  }
}

void ScriptedInput::Notice(std::string_view line) {
  // The wait ends at the time of the last polled frame, the one in which the line was written. A
  // prefix is enough to match.
  if (waiting_ && line.starts_with(waiting_->line)) EndWait(waiting_->action->realTime, lastPoll_);
  if (loop_ && line.starts_with(loop_->line))
    EndWait(script_.actions[loop_->end].realTime, lastPoll_);
}

void ScriptedInput::Problem(const TimedAction& a, const std::string& reason) {
  std::string message = ScriptError{script_.file, a.line, a.source + ": " + reason}.message();
  // Kept even when no handler is set.
  problems_.push_back(message);
  if (onProblem_) onProblem_(message);
}

std::optional<KeyCode> ScriptedInput::ResolveKey(const TimedAction& a, const ScriptKey& k) {
  if (k.key) return k.key;
  std::optional<KeyCode> key = bindings_ ? bindings_(k.name) : std::nullopt;
  if (!key) {
    Problem(a, "no key or binding named '" + k.name + "'");
    return std::nullopt;
  }
  // A binding that exists but holds no key gets its own message, apart from an unknown name.
  if (*key == KeyCode::None) {
    Problem(a, "the binding '" + k.name + "' has no key");
    return std::nullopt;
  }
  return key;
}

std::optional<ScreenPoint> ScriptedInput::Locate(const TimedAction& a, const std::string& object) {
  std::optional<ScreenPoint> at = objects_ ? objects_(object) : std::nullopt;
  if (!at) Problem(a, "no collider named '" + object + "' on the screen");
  return at;
}

void ScriptedInput::Apply(const TimedAction& a, InputSystem& input) {
  // Each press of a key types what that key types on a keyboard (Backspace deletes, Return
  // confirms), as the window's keys do.
  auto typeKey = [&input](KeyCode k) {
    if (const std::string_view typed = TypedByKey(k); !typed.empty()) input.TypeText(typed);
  };
  std::visit(
      [&](const auto& act) {
        using T = std::decay_t<decltype(act)>;
        if constexpr (std::is_same_v<T, PressAction>) {
          if (auto k = ResolveKey(a, act.target)) {
            input.PressKey(*k);
            typeKey(*k);
          }
        } else if constexpr (std::is_same_v<T, ReleaseAction>) {
          if (auto k = ResolveKey(a, act.target)) input.ReleaseKey(*k);
        } else if constexpr (std::is_same_v<T, HoldAction>) {
          if (auto k = ResolveKey(a, act.target)) {
            input.PressKey(*k);
            typeKey(*k);
            // The end is a real time fixed now, so later waits do not move it. A hold due at 2.0
            // for 0.5 seconds ends at 2.5 even if its frame came at 2.03.
            holds_.emplace(DueTime(a) + act.seconds, *k);  // after the holds of the same end
          }
        } else if constexpr (std::is_same_v<T, TapAction>) {
          // A key, then a binding, then a collider.
          const std::string& name = act.target.name;
          // ResolveKey is not used here because it would report an unknown name as a problem
          // before the colliders had been asked.
          std::optional<KeyCode> k = act.target.key;
          if (!k && bindings_) k = bindings_(name);
          std::optional<ScreenPoint> at = !k && objects_ ? objects_(name) : std::nullopt;
          if (k && *k == KeyCode::None) {
            Problem(a, "the binding '" + name + "' has no key");
          } else if (k) {
            input.TapKey(*k);
            typeKey(*k);
          } else if (!at) {
            Problem(a, "no key, binding or collider named '" + name + "'");
          } else if (!input.TapTouch(*at)) {
            Problem(a, "every finger is already down");
          }
        } else if constexpr (std::is_same_v<T, AxisAction>) {
          input.SetAxis(act.axis, act.value);
        } else if constexpr (std::is_same_v<T, TouchAction>) {
          // A written position wins over an object name; Locate has already reported a failed
          // look-up, so the action is simply skipped.
          std::optional<ScreenPoint> at = act.at ? act.at : Locate(a, act.object);
          if (at) input.TouchEvent(act.finger, act.phase, *at);
        } else if constexpr (std::is_same_v<T, MouseMoveAction>) {
          input.MoveMouse(act.at);
        } else if constexpr (std::is_same_v<T, MouseButtonAction>) {
          KeyCode k = MouseButtonKey(act.button).value_or(KeyCode::None);
          switch (act.kind) {
            case MouseButtonAction::Kind::Press:
              input.PressKey(k);
              break;
            case MouseButtonAction::Kind::Release:
              input.ReleaseKey(k);
              break;
            case MouseButtonAction::Kind::Tap:
              input.TapKey(k);
              break;
          }
        } else if constexpr (std::is_same_v<T, ClickAction>) {
          std::optional<ScreenPoint> at = act.at ? act.at : Locate(a, act.object);
          if (at) {
            // The pointer moves first, so that the button goes down at the target.
            input.MoveMouse(*at);
            input.TapKey(KeyCode::Mouse0);
          }
        } else if constexpr (std::is_same_v<T, TypeAction>) {
          input.TypeText(act.text);
        } else if constexpr (std::is_same_v<T, KeyboardAction>) {
          if (act.done) {
            input.FinishKeyboard();
          } else {
            input.CancelKeyboard();
          }
        } else if constexpr (std::is_same_v<T, WaitAction>) {
          // Poll sees the wait on its next turn and takes no further action while it is open. A
          // wait of zero seconds therefore runs out within the same Poll and is reported.
          waiting_ = Waiting{&a, act.line, DueTime(a) + act.seconds};
        }
      },
      a.action);
}

}  // namespace krl
