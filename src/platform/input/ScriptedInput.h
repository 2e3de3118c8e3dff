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
  static constexpr double kTimeTolerance = 1e-6;

  explicit ScriptedInput(InputScript script);

  void SetBindingResolver(BindingResolver resolver) { bindings_ = std::move(resolver); }
  void SetObjectLocator(ObjectLocator locator) { objects_ = std::move(locator); }
  void SetProblemHandler(ProblemHandler handler) { onProblem_ = std::move(handler); }
  // Told of every action as it is applied (the transcript).
  void SetActionListener(ActionListener listener) { onAction_ = std::move(listener); }

  void Poll(double realTime, InputSystem& input) override;

  // Every action applied and every hold let go.
  bool finished() const { return next_ == script_.actions.size() && holds_.empty(); }
  std::size_t appliedCount() const { return next_; }
  const std::vector<std::string>& problems() const { return problems_; }
  const InputScript& script() const { return script_; }

 private:
  void Apply(const TimedAction& a, InputSystem& input);
  // The key of a script name: a key-code name, else a binding. Reports and gives nothing when
  // the binding is unknown or has no key.
  std::optional<KeyCode> ResolveKey(const TimedAction& a, const ScriptKey& k);
  std::optional<ScreenPoint> Locate(const TimedAction& a, const std::string& object);
  void Problem(const TimedAction& a, const std::string& reason);

  InputScript script_;
  std::size_t next_ = 0;
  // The keys of holds, by the time they are let go; holds that end together go in the order
  // they began.
  std::multimap<double, KeyCode> holds_;
  BindingResolver bindings_;
  ObjectLocator objects_;
  ProblemHandler onProblem_;
  ActionListener onAction_;
  std::vector<std::string> problems_;
};

}  // namespace krl
