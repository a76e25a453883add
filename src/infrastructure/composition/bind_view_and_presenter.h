#pragma once

#include <utility>

#include "engine/core/scene.h"
#include "infrastructure/composition/scene_objects_lookup.h"
#include "infrastructure/composition/scope_objects.h"

namespace Infrastructure::Composition {

// A view of the scene and the presenter made for it: the view is the one component of its type in the
// scene (inactive objects included); the presenter is a new object of the scope, made from the view and
// the services its constructor names, with its start and end steps enlisted in declaration order.
// Throws std::runtime_error when the scene has no such view.
//
//   auto& presenter = BindViewAndPresenter<MainScreenView, MainScreenPresenter>(objects, scene, "MainScreenView",
//                                                                             wallet, character, ...);
template <class TView, class TPresenter, class... Services>
TPresenter& BindViewAndPresenter(ScopeObjects& objects, const engine::Scene& scene, const char* viewName,
                                 Services&&... services) {
  TView& view = FindInScene<TView>(scene, viewName);
  return objects.Make<TPresenter>(view, std::forward<Services>(services)...);
}

}  // namespace Infrastructure::Composition
