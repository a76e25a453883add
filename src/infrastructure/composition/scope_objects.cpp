/*
 * Runs the start steps of a scope's objects in list order and their end steps in reverse, then
 * destroys the objects. Stop and Dispose are separate so that a town can end while its objects
 * still exist.
 */
#include "infrastructure/composition/scope_objects.h"

#include <algorithm>
#include <string>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace Infrastructure::Composition {

void ScopeObjects::Initialize() {
  // A scope that was stopped before it started never starts.
  if (_initialized || _stopped) return;
  _initialized = true;
  CheckEveryObjectEnlisted();
  // Indexed, each step copied before it runs: an object joining during the walk may move the list (it is
  // initialised too).
  for (std::size_t i = 0; i < _initializes.size(); ++i) {
    const std::function<void()> step = _initializes[i];
    step();
  }
}

void ScopeObjects::Stop() {
  if (_stopped) return;
  _stopped = true;
  // Steps listed as A, B, C end as C, B, A, so an object ends before the earlier ones it may use.
  for (auto it = _disposes.rbegin(); it != _disposes.rend(); ++it) (*it)();
}

void ScopeObjects::Dispose() {
  if (_disposed) return;
  Stop();
  _disposed = true;
  while (!_owned.empty()) _owned.pop_back();
}

void ScopeObjects::CheckEveryObjectEnlisted() const {
  bool everyOwnedObjectEnlisted = true;
  for (const Owned& owned : _owned) {
    if (owned.enlisted) continue;
    everyOwnedObjectEnlisted = false;
    // Logs each offender before the single assert below, so one run names them all.
    engine::Log::Error(std::string("The scope owns an object it never enlisted: ") + owned.type->name());
  }
  TT_ASSERT(everyOwnedObjectEnlisted);

  bool everyActivationHandedOut = true;
  for (const void* activatable : _activatables) {
    if (std::find(_activationsHandedOut.begin(), _activationsHandedOut.end(), activatable) !=
        _activationsHandedOut.end()) {
      continue;
    }
    everyActivationHandedOut = false;
    engine::Log::Error("The scope enlisted an object whose Activate() no activation queue runs");
  }
  TT_ASSERT(everyActivationHandedOut);
}

}  // namespace Infrastructure::Composition
