#pragma once
// The scripted input source: plays an input script (InputScript.h) into the input, frame by
// frame. Each action is applied at the start of the first frame whose real time has reached its
// time; held keys of a `hold` are let go at the first frame that reaches the end of the hold,
// before the actions of that time. A key pressed by press, hold or tap also types what that key
// types on a keyboard (TypedByKey): `tap Backspace` deletes the last character of the open
// on-screen keyboard's text, as `type \b` does, and `tap Return` confirms it.
//
// Names are resolved when an action is applied, through callbacks the game side and the runner
// provide: bindings (name -> key) and colliders (name -> screen point). A name that resolves to
// nothing is reported as a problem ("FILE:LINE: ...") through the problem handler and in
// problems(); the action is skipped and the run goes on.
//
// A `wait` holds the actions after it until Notice() is handed a transcript line that begins with
// the line waited for, or its longest wait has passed; the actions after it then move by as long
// as the script waited, so each keeps its distance from the wait. A `repeat` plays the actions up
// to its `end` pass after pass the same way until its line comes; the actions after the `end`
// then keep their distance from it. What the script reacts to is itself part of the run, so a
// run stays the same from one replay to the next.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"

namespace krl {

class ScriptedInput : public InputSource {
 public:
  using BindingResolver = std::function<std::optional<KeyCode>(std::string_view)>;
  using ObjectLocator = std::function<std::optional<ScreenPoint>(std::string_view)>;
  using ProblemHandler = std::function<void(const std::string&)>;
  using ActionListener = std::function<void(const TimedAction&)>;

  // Actions within this much of a frame's time count as reached.
  static constexpr double kTimeTolerance = kScriptTimeTolerance;
  // The most passes of a repeat one frame plays. A pass read from a file lasts a frame or more,
  // so a frame reaches the end of one pass, or two at other frame rates than the game's 30 a
  // second, a few; a script built in code may hold a shorter pass, even one of no length, and
  // its passes past these wait for the next frames, so that no frame goes on without end.
  static constexpr int kMostPassesAFrame = 64;

  explicit ScriptedInput(InputScript script);

  void SetBindingResolver(BindingResolver resolver) { bindings_ = std::move(resolver); }
  void SetObjectLocator(ObjectLocator locator) { objects_ = std::move(locator); }
  void SetProblemHandler(ProblemHandler handler) { onProblem_ = std::move(handler); }
  // Told of every action as it is applied (the transcript).
  void SetActionListener(ActionListener listener) { onAction_ = std::move(listener); }

  void Poll(double realTime, InputSystem& input) override;

  // A transcript line, "kind: text", written during the frame polled last.
  void Notice(std::string_view line);
  bool waiting() const { return waiting_.has_value() || loop_.has_value(); }

  // Every action applied, every hold let go and no wait open.
  bool finished() const { return next_ == script_.actions.size() && holds_.empty() && !waiting(); }
  std::size_t appliedCount() const { return next_; }
  const std::vector<std::string>& problems() const { return problems_; }
  const InputScript& script() const { return script_; }

 private:
  void Apply(const TimedAction& a, InputSystem& input);
  // The key of a script name: a key-code name, else a binding. Reports and gives nothing when
  // the binding is unknown or has no key.
  std::optional<KeyCode> ResolveKey(const TimedAction& a, const ScriptKey& k);
  std::optional<ScreenPoint> Locate(const TimedAction& a, const std::string& object);
  // When an action is due: its written time moved by the waits before it (and, inside a repeat,
  // by the passes played so far).
  double DueTime(const TimedAction& a) const {
    return a.realTime + shift_ + (loop_ ? loop_->pass * loop_->period : 0.0);
  }
  // Ends the open wait or repeat: the actions after it move so that `from` (its written time)
  // falls at `at`.
  void EndWait(double from, double at);
  void Problem(const TimedAction& a, const std::string& reason);

  InputScript script_;
  std::size_t next_ = 0;
  // The keys of holds, by the time they are let go; holds that end together go in the order
  // they began.
  std::multimap<double, KeyCode> holds_;
  struct Waiting {
    const TimedAction* action;
    std::string line;
    double until;  // when the longest wait runs out
  };
  std::optional<Waiting> waiting_;
  struct Loop {
    const TimedAction* action;  // the repeat
    std::size_t first, end;     // its first action and its end, in the script
    double period;
    long long pass = 0;
    std::string line;
    double until;
  };
  std::optional<Loop> loop_;
  std::vector<std::size_t> ends_;  // for each repeat, where its end is
  double shift_ = 0;               // how long the waits so far held the script, in all
  double lastPoll_ = 0;            // the real time of the frame polled last
  BindingResolver bindings_;
  ObjectLocator objects_;
  ProblemHandler onProblem_;
  ActionListener onAction_;
  std::vector<std::string> problems_;
};

}  // namespace krl
