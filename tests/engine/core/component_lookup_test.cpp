/*
 * Checks how components are found on an object, below it, above it and across scenes, by their own
 * class or by a base class. The fixture builds one small tree of numbered markers with some
 * branches switched off, and the tests compare the numbers found, so both the selection and its
 * order are checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "support/runtime_fixture.h"

namespace {

using engine::GameObject;

class Marker : public engine::ComponentOf<Marker> {
 public:
  explicit Marker(int id = 0) : id(id) {}
  int id;
};

// Naming Marker in ComponentOf makes this class derive from it, so a search for Marker finds it
// too; the id passes through ComponentOf's constructor.
class SpecialMarker : public engine::ComponentOf<SpecialMarker, Marker> {
 public:
  explicit SpecialMarker(int id) : ComponentOf(id) {}
};

// Final classes: looked up by their key. The second copies another's class as it is (a final class
// whose ComponentOf names another class), so it must fall back to dynamic_cast to be found at all.
class Label final : public engine::ComponentOf<Label> {};
class Badge final : public Marker {
 public:
  Badge() : Marker(9) {}
};

// Keeps the order of the search result, so a comparison also fails when the right markers come in
// the wrong order.
std::vector<int> Ids(const std::vector<Marker*>& markers) {
  std::vector<int> ids;
  for (const Marker* marker : markers) ids.push_back(marker->id);
  return ids;
}

class ComponentLookupTest : public support::RuntimeFixture {
 protected:
  // root(1) ─ a(2) ─ a1(3, inactive)
  //          └ b(inactive, 4) ─ b1(5)
  void SetUp() override {
    root = &GameObject::Create("root");
    root->AddComponent<Marker>(1);
    GameObject& a = GameObject::Create("a", &root->GetTransform());
    a.AddComponent<SpecialMarker>(2);
    GameObject& a1 = GameObject::Create("a1", &a.GetTransform());
    a1.AddComponent<Marker>(3);
    a1.SetActive(false);
    b = &GameObject::Create("b", &root->GetTransform());
    b->AddComponent<Marker>(4);
    b->SetActive(false);
    // b1's own switch stays on, but it counts as inactive because its parent b is off.
    b1 = &GameObject::Create("b1", &b->GetTransform());
    b1->AddComponent<Marker>(5);
  }

  GameObject* root = nullptr;
  GameObject* b = nullptr;
  GameObject* b1 = nullptr;
};

TEST_F(ComponentLookupTest, InChildrenSkipsInactiveUnlessAsked) {
  // Parents come before their children and siblings in order. By default a1 is left out for its
  // own switch and b1 for its parent's; with true all five are visited.
  EXPECT_EQ(Ids(root->GetComponentsInChildren<Marker>()), (std::vector<int>{1, 2}));
  EXPECT_EQ(Ids(root->GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3, 4, 5}));
  // The search includes the starting object, yet b's own marker is skipped because b is inactive.
  EXPECT_EQ(b->GetComponentInChildren<Marker>(), nullptr);
  ASSERT_NE(b->GetComponentInChildren<Marker>(true), nullptr);
  EXPECT_EQ(b->GetComponentInChildren<Marker>(true)->id, 4);
}

TEST_F(ComponentLookupTest, FindsByBaseAndDerivedType) {
  EXPECT_EQ(root->GetComponentsInChildren<SpecialMarker>(true).size(), 1u);
  EXPECT_EQ(root->GetComponent<SpecialMarker>(), nullptr);
  EXPECT_EQ(root->GetComponent<Marker>()->id, 1);
}

TEST_F(ComponentLookupTest, InParentWalksUpNearestFirst) {
  ASSERT_NE(b1->GetComponentInParent<Marker>(true), nullptr);
  EXPECT_EQ(b1->GetComponentInParent<Marker>(true)->id, 5);
  // The one SpecialMarker sits on a, which is a sibling of b and not an ancestor of b1.
  EXPECT_EQ(b1->GetComponentInParent<SpecialMarker>(true), nullptr);
  // Inactive b1 and b are skipped: the root answers.
  EXPECT_EQ(b1->GetComponentInParent<Marker>()->id, 1);
}

TEST_F(ComponentLookupTest, SceneWideSearchesCoverAllLoadedScenes) {
  GameObject& persistent = GameObject::Create("persistent");
  persistent.AddComponent<Marker>(6);
  persistent.DontDestroyOnLoad();
  // The persistent object is listed first although it was created last.
  EXPECT_EQ(Ids(GameObject::FindObjectsOfType<Marker>()), (std::vector<int>{6, 1, 2}));
  // The five markers of the tree plus the persistent one.
  EXPECT_EQ(GameObject::FindObjectsOfType<Marker>(true).size(), 6u);
  EXPECT_EQ(GameObject::FindObjectOfType<SpecialMarker>()->id, 2);
  EXPECT_EQ(GameObject::Find("b1"), nullptr);  // inactive
  EXPECT_EQ(GameObject::Find("a"), &root->GetTransform().GetChild(0).GetGameObject());
}

TEST_F(ComponentLookupTest, FindsFinalClassesBesideOthersAndThroughBases) {
  GameObject& object = GameObject::Create("object");
  // Asked once before a Label exists, so that the later lookup also shows that an earlier miss
  // does not stick.
  EXPECT_EQ(object.GetComponent<Label>(), nullptr);
  object.AddComponent<SpecialMarker>(6);
  Badge& badge = object.AddComponent<Badge>();
  Label& label = object.AddComponent<Label>();
  EXPECT_EQ(object.GetComponent<Label>(), &label);
  EXPECT_EQ(object.GetComponent<Badge>(), &badge);
  // Both the SpecialMarker (6) and the Badge (9) are Markers; the one added first is returned.
  EXPECT_EQ(object.GetComponent<Marker>()->id, 6);
  EXPECT_EQ(object.GetComponent<SpecialMarker>()->id, 6);
  EXPECT_EQ(root->GetComponent<Label>(), nullptr);
}

}  // namespace
