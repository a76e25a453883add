#pragma once

#include "infrastructure/composition/i_disposable.h"
#include "infrastructure/composition/i_initializable.h"

namespace Infrastructure::Composition {

// The start and end steps of an object that cannot derive from IInitializable / IDisposable itself (the
// town's game objects do not see this layer): a small owned stand-in joins the scope at the object's
// declared place and forwards the step. Only the steps the object is declared with are enlisted, so an
// object whose Dispose() means something else (a pooled view's return) is never ended by the scope.
//
//   objects.Make<InitializeStep<CharacterPresenter>>(presenter);
//   objects.Make<InitializeAndDisposeStep<MoveSystem>>(moveSystem);
//   objects.Make<DisposeStep<TutorialPresenter>>(tutorialPresenter);  // started by its activation
template <class T>
class InitializeStep final : public IInitializable {
 public:
  explicit InitializeStep(T& object) : _object(object) {}
  void Initialize() override { _object.Initialize(); }

 private:
  T& _object;
};

template <class T>
class DisposeStep final : public IDisposable {
 public:
  explicit DisposeStep(T& object) : _object(object) {}
  void Dispose() override { _object.Dispose(); }

 private:
  T& _object;
};

template <class T>
class InitializeAndDisposeStep final : public IInitializable, public IDisposable {
 public:
  explicit InitializeAndDisposeStep(T& object) : _object(object) {}
  void Initialize() override { _object.Initialize(); }
  void Dispose() override { _object.Dispose(); }

 private:
  T& _object;
};

}  // namespace Infrastructure::Composition
