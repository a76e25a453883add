#include "infrastructure/input_script/input_script_runner.h"

#include <cstdio>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "infrastructure/input_script/i_script_town.h"
#include "infrastructure/input_script/scene_path.h"

namespace Infrastructure::InputScript {

namespace {

std::string Where(const InputAction& action) {
  return action.line > 0 ? "Input script line " + std::to_string(action.line) : std::string("Input script");
}

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", seconds);
  return text;
}

std::string Metres(float metres) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f m", static_cast<double>(metres));
  return text;
}

// What makes the action impossible in this town, as an error line; none when nothing does.
std::optional<std::string> PathProblem(IScriptTown& town, const engine::Scene& scene, const InputAction& action) {
  if (!HasScenePath(action.kind)) return std::nullopt;
  const engine::GameObject* object = town.ObjectAt(action.path);
  if (object != nullptr && (action.kind == InputActionKind::WalkTo ||
                            object->GetComponent<engine::ui::RectTransform>() != nullptr)) {
    return std::nullopt;
  }
  const std::string context = Where(action) + ": " + FormatAction(action) + ": ";
  if (object == nullptr) return context + scene.Name() + " has no object " + action.path;
  return context + action.path + " is not a UI element (it has no RectTransform), so a finger cannot press it";
}

}  // namespace

InputScriptRunner::InputScriptRunner(engine::Application& application, engine::InputState& input,
                                     engine::ui::UiSystem& ui, IScriptTown& town)
    : _application(application), _ui(ui), _town(town), _finger(input) {}

void InputScriptRunner::Enqueue(InputAction action) {
  if (_failure != Failure::None) return;
  _queue.push_back(std::move(action));
}

void InputScriptRunner::Stop() {
  _finger.Release();
  _running.reset();
  _queue.clear();
}

std::optional<std::string> InputScriptRunner::CheckPaths(const engine::Scene& town) const {
  if (_running) {
    if (auto problem = PathProblem(_town, town, _running->action)) return problem;
  }
  for (const InputAction& action : _queue) {
    if (auto problem = PathProblem(_town, town, action)) return problem;
  }
  return std::nullopt;
}

void InputScriptRunner::Update(double elapsedSeconds) {
  _now += elapsedSeconds;
  ++_frame;
  while (_failure == Failure::None) {
    if (!_running && !StartNext()) return;
    if (!Advance(*_running)) return;
    _running.reset();
  }
}

bool InputScriptRunner::PullFromSource() {
  if (_source == nullptr || !_queue.empty() || _failure != Failure::None) return false;
  std::optional<InputAction> next = _source->NextAction();
  if (!next) return false;
  _queue.push_back(std::move(*next));
  return true;
}

bool InputScriptRunner::NextIsDrag() {
  if (_queue.empty()) PullFromSource();
  return !_queue.empty() && _queue.front().kind == InputActionKind::Drag;
}

bool InputScriptRunner::StartNext() {
  if (_queue.empty()) PullFromSource();
  if (_queue.empty()) {
    // With nothing to play the timeline stands still at the present: an action queued later starts
    // when it is queued, not when the last one ended.
    _nextStart = _now;
    return false;
  }
  if (NeedsTown(_queue.front().kind) && _town.PlayableTown() == nullptr) {
    if (!_waitingForTown) {
      _waitingForTown = true;
      _townWaitSince = _now;
    } else if (_now - _townWaitSince >= TownWaitSeconds) {
      Fail(Failure::NoTown,
           Describe(_queue.front()) + ": no town became playable in " + Seconds(TownWaitSeconds));
    }
    return false;
  }
  // Waiting for the town moved the timeline: the action starts now, and what follows counts from here.
  const double start = _waitingForTown ? _now : _nextStart;
  _waitingForTown = false;
  if (start > _now + TimeTolerance) return false;

  _running = Running{};
  _running->action = std::move(_queue.front());
  _queue.pop_front();
  _running->start = start;
  NameAsLaidOut(_running->action);
  engine::Log::Info(Describe(_running->action));
  if (_listener != nullptr) _listener->ActionStarted(_running->action, start);
  Begin(*_running);
  if (_failure != Failure::None) return false;
  return true;
}

void InputScriptRunner::NameAsLaidOut(InputAction& action) {
  if (!HasScenePath(action.kind)) return;
  const engine::GameObject* object = _town.ObjectAt(action.path);
  if (object == nullptr) return;
  const std::optional<std::string_view> laidOut = _town.LaidOutPathOf(*object);
  if (laidOut && *laidOut != action.path) action.path = *laidOut;
}

std::string InputScriptRunner::Describe(const InputAction& action) const {
  return Where(action) + ": " + FormatAction(action);
}

glm::vec2 InputScriptRunner::PanelCentre() const {
  // A town without a panel still gets the press where the panel would be: the middle of the screen.
  const glm::vec2 centre = _town.MovementPanelCentre().value_or(_ui.ScreenSize() * 0.5f);
  const engine::GameObject* panel = _town.MovementPanel();
  if (panel == nullptr) return centre;
  // An open popup covers the middle of the screen; a finger then walks by pressing beside it, on a part
  // of the panel still uncovered (below the popup first, where a thumb rests).
  const glm::vec2 screen = _ui.ScreenSize();
  const glm::vec2 candidates[] = {centre, {centre.x, screen.y * 0.9f}, {centre.x, screen.y * 0.1f},
                                  {screen.x * 0.1f, centre.y}, {screen.x * 0.9f, centre.y}};
  for (const glm::vec2 at : candidates) {
    if (_ui.Raycast(at) == panel) return at;
  }
  return centre;
}

void InputScriptRunner::Begin(Running& running) {
  const InputAction& action = running.action;
  switch (action.kind) {
    case InputActionKind::Drag:
      running.centre = PanelCentre();
      running.point = running.centre + action.offset;
      if (_finger.CanMove(_frame)) {
        // The previous drag kept the finger down for this one: it slides on from there.
        _finger.MoveTo(running.point);
        running.moved = true;
      } else {
        _finger.Press(running.centre, _frame);
      }
      return;
    case InputActionKind::WalkTo:
    case InputActionKind::Tap:
    case InputActionKind::Hold: {
      const engine::Scene& town = *_town.PlayableTown();
      if (auto problem = PathProblem(_town, town, action)) {
        Fail(Failure::Script, *problem);
        return;
      }
      engine::GameObject& object = *_town.ObjectAt(action.path);
      if (action.kind == InputActionKind::WalkTo) {
        running.centre = PanelCentre();
        _steering.Begin(object.GetTransform().Position(), running.start);
        return;
      }
      running.point = object.GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
      // Pressed where the element is, the press goes wherever the event system sends it, as a finger's
      // would; when that is somewhere else, the log says so.
      const engine::GameObject* hit = _ui.Raycast(running.point);
      if (hit == nullptr || !hit->GetTransform().IsChildOf(object.GetTransform())) {
        engine::Log::Warning(Describe(action) + ": the element is hidden or covered; the press lands on " +
                             (hit != nullptr ? _town.PathOf(*hit) : std::string("nothing")));
      }
      _finger.Press(running.point, _frame);
      return;
    }
    case InputActionKind::FocusLost:
      _application.SetFocus(false);
      return;
    case InputActionKind::FocusGained:
      _application.SetFocus(true);
      return;
    case InputActionKind::Pause:
      _application.SetPaused(true);
      return;
    case InputActionKind::Resume:
      _application.SetPaused(false);
      return;
    case InputActionKind::Quit:
      _application.Quit();
      // The game ends with this frame: what a script has after its quit never plays.
      if (!_queue.empty()) {
        engine::Log::Info(Describe(action) + ": " + std::to_string(_queue.size()) +
                          " actions after it are not played");
        _queue.clear();
      }
      return;
    case InputActionKind::Wait:
      return;
  }
}

bool InputScriptRunner::Advance(Running& running) {
  const InputAction& action = running.action;
  const double end = running.start + action.seconds;
  const bool timeIsUp = _now >= end - TimeTolerance;
  switch (action.kind) {
    case InputActionKind::Wait:
      if (!timeIsUp) return false;
      _nextStart = end;
      return true;
    case InputActionKind::Drag:
      if (!running.moved && _finger.CanMove(_frame)) {
        _finger.MoveTo(running.point);
        running.moved = true;
      }
      if (!timeIsUp) return false;
      // Drags one after another are one finger's drag that changes direction, as a recording has them.
      if (!NextIsDrag()) _finger.Release();
      _nextStart = end;
      return true;
    case InputActionKind::WalkTo:
      if (!AdvanceWalk(running)) return false;
      _nextStart = _now;
      return true;
    case InputActionKind::Tap:
      // Down for one frame, as the briefest touch is.
      if (!_finger.CanMove(_frame)) return false;
      _finger.Release();
      _nextStart = _now;
      return true;
    case InputActionKind::Hold:
      if (!timeIsUp) return false;
      _finger.Release();
      _nextStart = end;
      return true;
    default:
      _nextStart = running.start;
      return true;
  }
}

bool InputScriptRunner::AdvanceWalk(Running& running) {
  const InputAction& action = running.action;
  // Made only for a log line: a walk's frames allocate nothing.
  auto name = [&action] { return std::string(ActionName(action.kind)) + " " + action.path; };
  const std::optional<glm::vec3> position = _town.CharacterPosition();
  if (!position) {
    // The town closed under the walk (a town switch), or has no one to walk.
    _finger.Release();
    engine::Log::Warning(name() + ": stopped after " + Seconds(_now - running.start) +
                         ", the town has no character to walk");
    return true;
  }
  const WalkToSteering::Step step = _steering.Update(*position, _town.Navigation(), _now);
  switch (step.outcome) {
    case WalkToSteering::Outcome::Arrived: {
      _finger.Release();
      std::string line = name() + ": arrived after " + Seconds(_now - running.start);
      if (step.goalShortOfTarget > WalkToSteering::ArrivalDistance) {
        line += " at the nearest reachable point, " + Metres(step.goalShortOfTarget) + " from the target";
      }
      engine::Log::Info(line);
      return true;
    }
    case WalkToSteering::Outcome::Stuck: {
      _finger.Release();
      engine::Log::Warning(name() + ": stuck after " + Seconds(_now - running.start) + " with " +
                           Metres(step.distanceLeft) + " to go, no progress for " +
                           Seconds(WalkToSteering::StuckSeconds));
      return true;
    }
    case WalkToSteering::Outcome::Walking:
      break;
  }
  // The panel's screen axes are the ground's: x right is world +x, y up is world +z.
  const glm::vec2 point = running.centre + step.direction * WalkDragPixels;
  if (!_finger.IsDown()) {
    _finger.Press(running.centre, _frame);
  } else if (_finger.CanMove(_frame)) {
    _finger.MoveTo(point);
  }
  return false;
}

void InputScriptRunner::Fail(Failure failure, const std::string& message) {
  engine::Log::Error(message);
  _failure = failure;
  _finger.Release();
  _running.reset();
  _queue.clear();
}

}  // namespace Infrastructure::InputScript
