/*
 * Sets up the shared scene for tests of tokens, dollars and the mini helper. The constructor works
 * in dependency order: ground and navigation surface, then templates, the pools copied from them,
 * and last the helper's view and presenter, which need all of these. TearDown takes the presenters
 * down in the opposite order before the base fixture ends the scene. Haptic requests collect in a
 * list throughout, and HapticCount queries it.
 */
#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "data/proxies/mini_helper/mini_helper_data_proxy.h"
#include "engine/core/game_object.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/services/haptics.h"
#include "engine/tween/tween_manager.h"
#include "game/character/walking_fixture.h"
#include "game/dollar/dollar_factory.h"
#include "game/mini_helper/mini_helper_presenter.h"
#include "game/mini_helper/mini_helper_view.h"
#include "game/support/fake_world_proxies.h"
#include "game/token/token_factory.h"

namespace game_test {

// The walking character of WalkingFixture (with a backpack anchor 0.45 up) on a navigable ground, with
// tweens, the token and dollar pools (templates 0.5 × 0.14 × 0.5 and 0.45 × 0.08 × 0.25), a wallet, the
// withheld dollars, and the mini helper standing 3 units behind the character, its presenter made (not
// yet initialised). Haptic requests are recorded.
class WorldFixture : public WalkingFixture {
 protected:
  static constexpr glm::vec3 TokenSize{0.5f, 0.14f, 0.5f};
  static constexpr glm::vec3 DollarSize{0.45f, 0.08f, 0.25f};

  WorldFixture() {
    engine::GameObject& backpack = engine::GameObject::Create("TokensBackpack", &view->GetTransform());
    backpack.GetTransform().SetLocalPosition({0.f, 0.45f, -0.5f});
    view->tokensBackpack = &backpack.GetTransform();

    engine::GameObject& ground = engine::GameObject::Create("NavGround");
    // A slab 1 thick centred at -0.5 has its top at y = 0, and its 60 by 60 extent reaches 30
    // units from the origin along x and z.
    ground.GetTransform().SetPosition({0.f, -0.5f, 0.f});
    ground.AddComponent<engine::NavMeshSource>().SetSize({60.f, 1.f, 60.f});
    surface = &engine::GameObject::Create("NavMesh").AddComponent<engine::NavMeshSurface>();

    engine::GameObject& templates = engine::GameObject::Create("Templates");
    // Switched off before the templates are added, so they are never children of an active parent.
    templates.SetActive(false);
    tokenTemplate = &Template(templates, "Token", TokenSize).AddComponent<Game::Token::TokenView>();
    dollarTemplate = &Template(templates, "Dollar", DollarSize).AddComponent<Game::Dollar::DollarView>();
    tokenFactory.emplace(*tokenTemplate, engine::GameObject::Create("Tokens").GetTransform());
    dollarFactory.emplace(*dollarTemplate, engine::GameObject::Create("Dollars").GetTransform());

    engine::GameObject& helper = engine::GameObject::Create("MiniHelper");
    // Inactive until the controller settings and the view's animator and hands are in place, so
    // whatever runs on activation finds them set.
    helper.SetActive(false);
    engine::CharacterControllerSettings settings;
    settings.radius = 0.3f;
    settings.height = 1.2f;
    // Half the height, 1.2 / 2 = 0.6, so the body stands on the object's origin instead of being
    // centred on it.
    settings.center = {0, 0.6f, 0};
    helper.AddComponent<engine::CharacterControllerComponent>().SetSettings(settings);
    helperAnimator = &helper.AddComponent<engine::Animator>();
    helperView = &helper.AddComponent<Game::MiniHelper::MiniHelperView>();
    helperView->animator = helperAnimator;
    engine::GameObject& hands = engine::GameObject::Create("Hands", &helper.GetTransform());
    hands.GetTransform().SetLocalPosition({0.f, 0.8f, 0.3f});
    helperView->dollarsStartPosition = &hands.GetTransform();
    helper.GetTransform().SetPosition({0.f, 0.5f, -3.f});
    helper.SetActive(true);
    helperView->SetPosition({0.f, 0.f, -3.f});
    // Comes last because it is handed the character's presenter, the dollar pool and the surface,
    // all of which must exist by now.
    helperPresenter.emplace(*helperView, *presenter, character, *dollarFactory, wallet, withheld, sounds, *surface,
                            GetScheduler(), GetRuntime().GetTime());

    // The callback captures this fixture, so its subscription is kept in the bag that TearDown
    // disposes first.
    haptics.Requested().Subscribe([this](const engine::HapticRequest& request) { hapticRequests.push_back(request); })
        .AddTo(subscriptions);
  }

  // The presenters end before the scene, as the town scope's do.
  void TearDown() override {
    subscriptions.Dispose();
    // Reset before the character's presenter, since it was built with a reference to that one.
    helperPresenter.reset();
    presenter.reset();
    WalkingFixture::TearDown();
  }

  // The pattern matters only for kinds other than Vibration. Asking for Vibration counts every
  // vibration whatever its pattern, while asking for another kind without naming a pattern counts
  // just the requests whose pattern is None.
  int HapticCount(engine::HapticRequest::Kind kind, engine::HapticPattern pattern = engine::HapticPattern::None) const {
    int count = 0;
    for (const engine::HapticRequest& request : hapticRequests) {
      if (request.kind == kind && (kind == engine::HapticRequest::Kind::Vibration || request.pattern == pattern)) ++count;
    }
    return count;
  }

  // The collider carries the item's size but is disabled, so the template itself collides with
  // nothing. The caller adds the view component to the returned object.
  static engine::GameObject& Template(engine::GameObject& parent, const char* name, glm::vec3 size) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent.GetTransform());
    auto& collider = object.AddComponent<engine::BoxCollider>();
    collider.SetSize(size);
    collider.SetEnabled(false);
    return object;
  }

  engine::TweenManager tweenManager{GetRuntime()};
  // The raw pointers here refer to components that belong to their game objects; the fixture never
  // deletes them, and they must not be used once the scene is gone.
  engine::NavMeshSurface* surface = nullptr;
  Game::Token::TokenView* tokenTemplate = nullptr;
  Game::Dollar::DollarView* dollarTemplate = nullptr;
  // Optional because a factory needs a template reference, and the templates are only made in the
  // constructor's body, after the members are initialised.
  std::optional<Game::Token::TokenFactory> tokenFactory;
  std::optional<Game::Dollar::DollarFactory> dollarFactory;
  FakeWallet wallet;
  Data::DataProxy::MiniHelper::MiniHelperDataProxy withheld;
  engine::Animator* helperAnimator = nullptr;
  Game::MiniHelper::MiniHelperView* helperView = nullptr;
  std::optional<Game::MiniHelper::MiniHelperPresenter> helperPresenter;
  std::vector<engine::HapticRequest> hapticRequests;
  // Declared after hapticRequests and therefore destroyed before it, so the callback cannot
  // outlive the list it writes to.
  engine::CompositeDisposable subscriptions;
};

}  // namespace game_test
