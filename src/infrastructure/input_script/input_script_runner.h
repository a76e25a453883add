#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "infrastructure/input_script/input_action.h"
#include "infrastructure/input_script/script_finger.h"
#include "infrastructure/input_script/walk_to_steering.h"

namespace engine {
class Application;
class InputState;
class Scene;
namespace ui {
class UiSystem;
}
}  // namespace engine

namespace Infrastructure::InputScript {

class IScriptTown;

// Where a runner takes its next action from when its queue runs dry: a bot deciding as it plays. Asked
// in the frame the previous action ends, so the next one starts where it ended, exactly as the next
// line of a script would: a session played from a source and the same actions replayed from a file
// share one timeline.
class IActionSource {
 public:
  virtual ~IActionSource() = default;
  // The next action; none to stay idle this frame (the source is asked again next frame).
  virtual std::optional<InputAction> NextAction() = 0;
};

// Told of every action as it starts, with its start on the runner's timeline: what a recorder writes.
class IActionListener {
 public:
  virtual ~IActionListener() = default;
  virtual void ActionStarted(const InputAction& action, double start) = 0;
};

// Plays input actions one after another, through the same input state, event system and movement panel
// a player's finger goes through. Actions come from a script file or are queued from code one at a time
// (a bot deciding what to do next, a recording played back).
//
// The timeline is exact on the manual clock: an action starts when the one before it ends, and a timed
// action (wait, drag, hold) ends at its start plus its seconds, not at the frame that happens to see it
// end; so `wait 0.01` a hundred times is one second, and the same actions on the same frames give the
// same run every time. Actions that take no time (focus-lost, pause, quit...) run in the frame they
// start and the next action starts in that same frame; after `quit` nothing more plays. An action that
// plays in the town (drag, walk-to,
// tap, hold) waits for a playable town first and then starts the moment it is playable.
//
// Each action logs a line as it starts; walk-to logs how it ended. A path the town lacks (or a tap on an
// object that is not a UI element) is a failure: one error line, the finger lifted, the queue dropped.
class InputScriptRunner {
 public:
  // How far from the panel's centre the finger is held while walk-to steers, in pixels: well past the
  // event system's drag threshold. The panel reads only the direction.
  static constexpr float WalkDragPixels = 150.f;
  // An action that needs the town gives up when no town has become playable for this long.
  static constexpr double TownWaitSeconds = 60.0;
  // Frames add up in floats; below this, a difference of times is rounding.
  static constexpr double TimeTolerance = 1e-6;

  enum class Failure { None, Script, NoTown };

  // None is owned; all must outlive the runner.
  InputScriptRunner(engine::Application& application, engine::InputState& input, engine::ui::UiSystem& ui,
                    IScriptTown& town);
  InputScriptRunner(const InputScriptRunner&) = delete;
  InputScriptRunner& operator=(const InputScriptRunner&) = delete;

  // Queues an action after those already queued; ignored after a failure.
  void Enqueue(InputAction action);
  // Where actions come from once the queue is empty; null for none. Not owned; must outlive the runner.
  void SetActionSource(IActionSource* source) { _source = source; }
  void SetActionListener(IActionListener* listener) { _listener = listener; }
  // One frame: `elapsedSeconds` of game time since the previous update (0 on the first). Starts what is
  // due, moves the finger, ends what is done.
  void Update(double elapsedSeconds);
  // Lifts the finger and drops the running and queued actions.
  void Stop();

  // The first queued action whose path `town` lacks, or whose tap or hold names an object that is not a
  // UI element, as the error line to report; none when every path is there. A path names the object the
  // town's scene laid out there, wherever it is now (IScriptTown::ObjectAt).
  std::optional<std::string> CheckPaths(const engine::Scene& town) const;

  bool Idle() const { return !_running && _queue.empty(); }
  Failure GetFailure() const { return _failure; }
  // Seconds since the first update, on the runner's own exact timeline.
  double Now() const { return _now; }
  const InputAction* CurrentAction() const { return _running ? &_running->action : nullptr; }
  std::size_t QueuedCount() const { return _queue.size(); }

 private:
  struct Running {
    InputAction action;
    double start = 0.0;
    glm::vec2 point{0.f};   // where the finger goes: the drag's point, the element's centre
    glm::vec2 centre{0.f};  // the movement panel's centre, where drags press
    bool moved = false;
  };

  bool StartNext();
  void Begin(Running& running);
  // True when the action is over; `_nextStart` is then where the next one starts.
  bool Advance(Running& running);
  bool AdvanceWalk(Running& running);
  void Fail(Failure failure, const std::string& message);
  // Names the action's object by the path the town's scene laid it out at, so that what a listener
  // records plays back whatever the game has moved by then (a counter lifted above a popup).
  void NameAsLaidOut(InputAction& action);
  std::string Describe(const InputAction& action) const;
  glm::vec2 PanelCentre() const;
  bool NextIsDrag();
  // Takes the source's next action into the empty queue; false when there is none.
  bool PullFromSource();

  engine::Application& _application;
  engine::ui::UiSystem& _ui;
  IScriptTown& _town;
  IActionSource* _source = nullptr;
  IActionListener* _listener = nullptr;
  ScriptFinger _finger;
  WalkToSteering _steering;
  std::deque<InputAction> _queue;
  std::optional<Running> _running;
  double _now = 0.0;
  double _nextStart = 0.0;
  std::int64_t _frame = 0;
  bool _waitingForTown = false;
  double _townWaitSince = 0.0;
  Failure _failure = Failure::None;
};

}  // namespace Infrastructure::InputScript
