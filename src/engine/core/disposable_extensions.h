#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/reactive/disposable.h"

namespace engine {

// Ties a subscription to a scene object's life: disposed when the object is destroyed.
inline void AddTo(Disposable disposable, GameObject& owner) { owner.AddDisposable(std::move(disposable)); }
// The component's object: subscriptions of a component end with its GameObject.
inline void AddTo(Disposable disposable, Component& owner) { owner.GetGameObject().AddDisposable(std::move(disposable)); }

}  // namespace engine
