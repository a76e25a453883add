/*
 * Checks the pieces a town scope is put together from, using small fake views and presenters in
 * place of the game's own. Binding looks for a view in the active scene, builds a presenter on it
 * and hands that presenter to the scope's objects, which then drive its start and end. Pooling is
 * checked apart, by counting the children under the pool's root. The fakes write their steps to a
 * journal owned by the test, so one comparison covers both the calls and their order.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "infrastructure/composition/bind_view_and_presenter.h"
#include "infrastructure/composition/pooled_view_factory.h"
#include "infrastructure/composition/scope_objects.h"
#include "support/runtime_fixture.h"

namespace {

using Infrastructure::Composition::BindViewAndPresenter;
using Infrastructure::Composition::PooledViewFactory;
using Infrastructure::Composition::ScopeObjects;
using Journal = std::vector<std::string>;

class FakeView final : public engine::ComponentOf<FakeView> {};

class FakePresenter final {
 public:
  // Binding passes the view it found first, then the extra arguments given after the view's name,
  // here the name and the journal. The journal is kept by reference and must outlive the
  // presenter.
  FakePresenter(FakeView& view, std::string name, Journal& journal)
      : view(view), _name(std::move(name)), _journal(journal) {}
  void Initialize() { _journal.push_back("init " + _name); }
  void Dispose() { _journal.push_back("dispose " + _name); }

  FakeView& view;

 private:
  std::string _name;
  Journal& _journal;
};

// A pooled view goes back to its pool by switching itself off.
class FakePooledView final : public engine::ComponentOf<FakePooledView> {
 public:
  void Dispose() { GetGameObject().SetActive(false); }
};

class TownScopeBindingTest : public support::RuntimeFixture {
 protected:
  engine::Scene& scene = GetRuntime().GetScenes().ActiveScene();
};

TEST_F(TownScopeBindingTest, APresenterIsMadeForTheScenesViewEvenAnInactiveOne) {
  engine::GameObject& popups = engine::GameObject::Create("Popups");
  engine::GameObject& popup = engine::GameObject::Create("SettingsPopup", &popups.GetTransform());
  // The view's own object is off, so a search limited to active objects would miss it and the
  // binding would throw.
  popup.SetActive(false);
  FakeView& view = popup.AddComponent<FakeView>();

  Journal journal;
  ScopeObjects objects;
  FakePresenter& presenter =
      BindViewAndPresenter<FakeView, FakePresenter>(objects, scene, "FakeView", std::string("settings"), journal);
  EXPECT_EQ(&presenter.view, &view);
  objects.Initialize();
  objects.Dispose();

  EXPECT_EQ(journal, (Journal{"init settings", "dispose settings"}));
}

TEST_F(TownScopeBindingTest, AMissingViewStopsTheScopeNamingTheViewAndTheScene) {
  Journal journal;
  ScopeObjects objects;
  try {
    BindViewAndPresenter<FakeView, FakePresenter>(objects, scene, "FakeView", std::string("main"), journal);
    FAIL() << "a scope without its view must not be built";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "scene " + scene.Name() + " has no FakeView");
  }
}

TEST_F(TownScopeBindingTest, AFactoryMakesItsInitialViewsAtOnceAndGrowsWhenAllAreInUse) {
  engine::GameObject& templates = engine::GameObject::Create("Templates");
  templates.SetActive(false);
  auto& tokenTemplate =
      engine::GameObject::Create("TokenView", &templates.GetTransform()).AddComponent<FakePooledView>();
  engine::GameObject& tokensRoot = engine::GameObject::Create("TokensRoot");

  PooledViewFactory<FakePooledView> factory(1, tokenTemplate, tokensRoot.GetTransform());
  // The first argument, 1, is the number made up front: one child exists before any Spawn, and it
  // is switched off. The first Spawn takes it, so the second has to add a child, making 2.
  ASSERT_EQ(tokensRoot.GetTransform().ChildCount(), 1);
  EXPECT_FALSE(tokensRoot.GetTransform().GetChild(0).GetGameObject().ActiveSelf());

  FakePooledView& first = factory.Spawn();
  FakePooledView& second = factory.Spawn();
  EXPECT_NE(&first, &second);
  EXPECT_EQ(tokensRoot.GetTransform().ChildCount(), 2);

  first.Dispose();
  // The first view switched itself off, so this third Spawn returns it instead of making a third
  // view, and the count stays at 2.
  EXPECT_EQ(&factory.Spawn(), &first) << "a disposed view is handed out again";
  EXPECT_EQ(factory.Pool().Count(), 2);
}

}  // namespace
