/*
 * Checks two pools against a live engine runtime. Pool copies a prototype under a root transform
 * and treats an inactive copy as free, so a view returns to it just by switching itself off.
 * ComponentPool keeps components on one game object and needs an explicit Release.
 */
#include "utils/pool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "support/runtime_fixture.h"
#include "utils/component_pool.h"

namespace {

using engine::GameObject;
using ::testing::ElementsAre;

// A pooled view that disposes itself by going back to its pool (switching inactive).
class PooledView final : public engine::ComponentOf<PooledView> {
 public:
  explicit PooledView(std::vector<std::string>* journal = nullptr) : _journal(journal) {}
  // Switching the object inactive is the whole return to the pool; no call to the pool is made.
  // The journal entry lets a test count the disposals.
  void Dispose() {
    if (_journal != nullptr) _journal->push_back("dispose " + GetGameObject().Name());
    GetGameObject().SetActive(false);
  }
  int id = 0;

 private:
  std::vector<std::string>* _journal;
};

class Counter final : public engine::ComponentOf<Counter> {
 public:
  int uses = 0;
};

class PoolTest : public support::RuntimeFixture {
 protected:
  // The base fixture has already started the runtime, so objects can be created here. The template
  // is switched off and stays outside the root, which keeps it out of the child counts.
  PoolTest() {
    GameObject& template_ = GameObject::Create("Token");
    prototype = &template_.AddComponent<PooledView>(&journal);
    template_.SetActive(false);
    root = &GameObject::Create("TokensRoot").GetTransform();
  }

  // Owned by the runtime, as is root; both pointers dangle once TearDown has ended it.
  PooledView* prototype;
  engine::Transform* root;
  std::vector<std::string> journal;
};

TEST_F(PoolTest, TheInitialCopiesWaitInactiveUnderTheRoot) {
  Utils::Pool<PooledView> pool(3, *prototype, *root);
  ASSERT_EQ(pool.Count(), 3);
  EXPECT_EQ(root->ChildCount(), 3);
  for (PooledView* view : pool.Instances()) {
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    EXPECT_EQ(view->GetTransform().Parent(), root);
    EXPECT_NE(view, prototype);
  }
}

// With both copies active, the third Create has to grow the pool. Free copies are searched in the
// order they were made, not the order they were returned.
TEST_F(PoolTest, CreateReusesTheFirstInactiveCopyAndGrowsByOneWhenAllAreInUse) {
  Utils::Pool<PooledView> pool(2, *prototype, *root);
  PooledView& first = pool.Create();
  PooledView& second = pool.Create();
  EXPECT_EQ(&first, pool.Instances()[0]);
  EXPECT_EQ(&second, pool.Instances()[1]);
  EXPECT_TRUE(first.GetGameObject().ActiveSelf());

  PooledView& third = pool.Create();
  EXPECT_EQ(pool.Count(), 3);
  EXPECT_EQ(&third, pool.Instances()[2]);
  EXPECT_TRUE(third.GetGameObject().ActiveSelf());

  // Freed out of order: the earliest made comes back first.
  third.Dispose();
  first.Dispose();
  EXPECT_EQ(&pool.Create(), &first);
  EXPECT_EQ(&pool.Create(), &third);
  EXPECT_EQ(pool.Count(), 3);
}

TEST_F(PoolTest, DestroyAllDisposesEveryCopyInOrderAndKeepsThem) {
  Utils::Pool<PooledView> pool(2, *prototype, *root);
  pool.Create();
  pool.Create();
  pool.Create();
  // Leaves only the entries that DestroyAll itself causes. Each reads the same because copies keep
  // the template's name.
  journal.clear();
  pool.DestroyAll();
  EXPECT_THAT(journal, ElementsAre("dispose Token", "dispose Token", "dispose Token"));
  EXPECT_EQ(pool.Count(), 3);
  for (PooledView* view : pool.Instances()) EXPECT_FALSE(view->GetGameObject().ActiveSelf());
}

TEST_F(PoolTest, ACopyDestroyedByOthersIsNeverHandedOutAgain) {
  Utils::Pool<PooledView> pool(2, *prototype, *root);
  PooledView* doomed = pool.Instances()[0];
  GameObject::DestroyImmediate(doomed->GetGameObject());
  // The pool notices the destroyed copy without being told. The next Create takes the one left,
  // and the one after that grows the pool back to two.
  EXPECT_EQ(pool.Count(), 1);
  PooledView& first = pool.Create();
  PooledView& second = pool.Create();
  EXPECT_NE(&first, &second);
  pool.DestroyAll();
  EXPECT_EQ(pool.Count(), 2);
}

TEST_F(PoolTest, CopiesMayOutliveTheirPool) {
  PooledView* kept = nullptr;
  {
    Utils::Pool<PooledView> pool(1, *prototype, *root);
    kept = &pool.Create();
  }
  // The pool is gone by now, but its copy still lives under the root until it is destroyed here.
  GameObject::DestroyImmediate(kept->GetGameObject());
  EXPECT_EQ(root->ChildCount(), 0);
}

TEST_F(PoolTest, ComponentPoolHandsOutReleasedComponentsLastInFirstOut) {
  GameObject& owner = GameObject::Create("SoundsManager");
  Utils::ComponentPool<Counter> pool(owner, 0);
  EXPECT_EQ(owner.ComponentCount(), 0);

  Counter& first = pool.Get();  // empty stack: a new component on the object
  EXPECT_EQ(owner.ComponentCount(), 1);
  first.uses = 5;
  pool.Release(first);
  Counter& again = pool.Get();
  // The stack is empty again after the previous Get, so this one adds a second component.
  Counter& fresh = pool.Get();
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again.uses, 5);  // not reset
  EXPECT_NE(&fresh, &first);
  EXPECT_EQ(owner.ComponentCount(), 2);

  // Released last, fresh comes back first.
  pool.Release(first);
  pool.Release(fresh);
  EXPECT_EQ(&pool.Get(), &fresh);
  EXPECT_EQ(&pool.Get(), &first);
}

TEST_F(PoolTest, ComponentPoolMakesItsInitialComponentsUpFront) {
  GameObject& owner = GameObject::Create("SoundsManager");
  Utils::ComponentPool<Counter> pool(owner, 3);
  EXPECT_EQ(owner.ComponentCount(), 3);
  EXPECT_EQ(pool.FreeCount(), 3);
  // Drains the three ready components without adding any; the next Get has to create a fourth.
  for (int i = 0; i < 3; ++i) pool.Get();
  EXPECT_EQ(owner.ComponentCount(), 3);
  pool.Get();
  EXPECT_EQ(owner.ComponentCount(), 4);
}

}  // namespace
