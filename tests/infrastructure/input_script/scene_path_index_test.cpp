/*
 * Checks an index that remembers where objects stood when it was built, next to a lookup that
 * walks the present hierarchy by names. The fixture lays out a small tree of UI objects; a test
 * builds the index from the active scene, then moves, creates or destroys objects and asks it in
 * both directions, path to object and object to path. The order matters: the index records the
 * tree as it is at its construction, so a change made before that would become part of the
 * laid-out paths.
 */
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "infrastructure/input_script/scene_path.h"
#include "infrastructure/input_script/scene_path_index.h"
#include "support/runtime_fixture.h"

namespace {

using Infrastructure::InputScript::FindScenePath;
using Infrastructure::InputScript::ScenePathIndex;

// A screen as the town lays one out: counters in a top panel, and a layer above the popups that the
// counters are lifted to while a popup is open.
class ScenePathIndexTest : public support::RuntimeFixture {
 protected:
  ScenePathIndexTest()
      : ui(engine::GameObject::Create("UI")),
        panel(engine::GameObject::Create("TopPanel", &ui.GetTransform())),
        wallets(engine::GameObject::Create("CurrencyWallets", &panel.GetTransform())),
        icon(engine::GameObject::Create("DollarsIcon", &wallets.GetTransform())),
        upperLayer(engine::GameObject::Create("UpperLayer", &ui.GetTransform())) {}

  engine::Scene& Scene() { return GetRuntime().GetScenes().ActiveScene(); }
  // Moves the wallets alone, and the icon goes along as their child. The icon's live path becomes
  // UI/UpperLayer/CurrencyWallets/DollarsIcon, while an index built earlier still knows it under
  // TopPanel.
  void Lift() { wallets.GetTransform().SetParent(&upperLayer.GetTransform()); }

  // Members are initialised in the order declared here, not in the order of the constructor's
  // list. A parent must therefore stand above its children, or a child would be created under a
  // reference not yet bound.
  engine::GameObject& ui;
  engine::GameObject& panel;
  engine::GameObject& wallets;
  engine::GameObject& icon;
  engine::GameObject& upperLayer;
};

TEST_F(ScenePathIndexTest, AMovedObjectKeepsThePathItWasLaidOutAtAndAWalkByNamesNoLongerFindsIt) {
  const ScenePathIndex index(Scene());
  Lift();
  // Proves that the lift really changed the live tree. Without it the checks below could pass on
  // an object that never moved.
  ASSERT_EQ(FindScenePath(Scene(), "UI/TopPanel/CurrencyWallets/DollarsIcon"), nullptr) << "the fault it mends";

  struct Case {
    std::string_view path;
    engine::GameObject* found;
  };
  const Case cases[] = {
      {"UI/TopPanel/CurrencyWallets/DollarsIcon", &icon},
      {"UI/TopPanel/CurrencyWallets", &wallets},
      {"UI/UpperLayer", &upperLayer},
      {"UI", &ui},
      // Where it is now is not where it was laid out: a town answers that by a walk (GameScriptTown).
      {"UI/UpperLayer/CurrencyWallets/DollarsIcon", nullptr},
      {"UI/TopPanel/Nothing", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(index.Find(c.path), c.found);
  }
  EXPECT_EQ(index.PathOf(icon), std::optional<std::string_view>("UI/TopPanel/CurrencyWallets/DollarsIcon"));
  EXPECT_EQ(index.PathOf(wallets), std::optional<std::string_view>("UI/TopPanel/CurrencyWallets"));
  // One entry for each of the five fixture objects: the lift neither adds an entry for the new
  // place nor drops the old one.
  EXPECT_EQ(index.Count(), 5u);
}

TEST_F(ScenePathIndexTest, AnObjectMadeSinceHasNoLaidOutPathAndADestroyedOneLeavesTheIndex) {
  const ScenePathIndex index(Scene());
  engine::GameObject& pooled = engine::GameObject::Create("Note", &panel.GetTransform());
  EXPECT_EQ(index.PathOf(pooled), std::nullopt);
  EXPECT_EQ(index.Find("UI/TopPanel/Note"), nullptr);

  // The references `wallets` and `icon` dangle from here on, so the checks below ask by path or by
  // count and touch neither of them.
  engine::GameObject::DestroyImmediate(wallets);
  EXPECT_EQ(index.Find("UI/TopPanel/CurrencyWallets"), nullptr);
  EXPECT_EQ(index.Find("UI/TopPanel/CurrencyWallets/DollarsIcon"), nullptr) << "its children go with it";
  // Five entries less the wallets and their icon leave UI, TopPanel and UpperLayer.
  EXPECT_EQ(index.Count(), 3u);
  // An object made where the destroyed one was is not taken for it.
  engine::GameObject& again = engine::GameObject::Create("CurrencyWallets", &panel.GetTransform());
  // The new object has the old name and parent, and might even be given the old address, so an
  // entry left behind under any of these would show up here.
  EXPECT_EQ(index.PathOf(again), std::nullopt);
  // Both names are in the index, but UpperLayer lies under UI, so a path put together from known
  // names must not match.
  EXPECT_EQ(index.Find("UI/TopPanel/UpperLayer"), nullptr);
}

TEST_F(ScenePathIndexTest, OfTwoObjectsAtOnePathTheFirstInTheHierarchyKeepsItAsAWalkByNamesWould) {
  // Created after `icon` under the same parent, so it comes later in the hierarchy, and it exists
  // before the index is built: both objects compete for one path.
  engine::GameObject& second = engine::GameObject::Create("DollarsIcon", &wallets.GetTransform());
  const ScenePathIndex index(Scene());
  EXPECT_EQ(index.Find("UI/TopPanel/CurrencyWallets/DollarsIcon"), &icon);
  EXPECT_EQ(FindScenePath(Scene(), "UI/TopPanel/CurrencyWallets/DollarsIcon"), &icon);
  EXPECT_EQ(index.PathOf(second), std::nullopt);
}

TEST_F(ScenePathIndexTest, AnIndexThatEndsBeforeItsObjectsLeavesThemToBeDestroyedSafely) {
  { const ScenePathIndex index(Scene()); }
  engine::GameObject::DestroyImmediate(ui);  // its destruction hooks find the index gone
  EXPECT_EQ(FindScenePath(Scene(), "UI"), nullptr);
}

}  // namespace
