/*
 * Checks a token that stands for its owner's life: callbacks guarded by it, observers and
 * references made from it stop working when that life ends. The tests end it by destroying the
 * owner or by an explicit call, and then follow what copies and moves do to it.
 */
#include "engine/core/lifetime_token.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

struct Owner {
  int calls = 0;
  engine::LifetimeToken lifetime;
  std::function<void()> Callback() {
    // The lambda holds a bare pointer to the owner; the guard is what keeps it from running once
    // the owner is gone.
    return lifetime.Guard([this] { ++calls; });
  }
};

TEST(LifetimeTokenTest, CallbackRunsWhileOwnerLives) {
  Owner owner;
  auto callback = owner.Callback();
  callback();
  callback();
  EXPECT_EQ(owner.calls, 2);
}

TEST(LifetimeTokenTest, CallbackAfterOwnerEndedDoesNothing) {
  auto owner = std::make_unique<Owner>();
  auto callback = owner->Callback();
  const engine::LifetimeObserver observer = owner->lifetime.Observe();
  EXPECT_TRUE(observer.Alive());
  owner.reset();
  EXPECT_FALSE(observer.Alive());
  callback();  // would touch freed memory if it ran: the sanitizer build sees it
  EXPECT_FALSE(observer);
}

// The owner is still there, so its counter can be read to show that the callback did not run.
TEST(LifetimeTokenTest, EndBeforeTheOwnerGoes) {
  Owner owner;
  auto callback = owner.Callback();
  owner.lifetime.End();
  EXPECT_TRUE(owner.lifetime.Ended());
  callback();
  EXPECT_EQ(owner.calls, 0);
}

TEST(LifetimeTokenTest, ACopyIsALifeOfItsOwn) {
  // Held in an optional so that the test can destroy it at a chosen moment.
  std::optional<engine::LifetimeToken> original(std::in_place);
  const engine::LifetimeObserver ofOriginal = original->Observe();
  std::optional<engine::LifetimeToken> copy(*original);
  const engine::LifetimeObserver ofCopy = copy->Observe();

  original.reset();
  EXPECT_FALSE(ofOriginal.Alive());
  EXPECT_TRUE(ofCopy.Alive());

  engine::LifetimeToken assigned;
  const engine::LifetimeObserver ofAssigned = assigned.Observe();
  assigned = *copy;  // keeps its own life: its observers still see it
  copy.reset();
  EXPECT_TRUE(ofAssigned.Alive());
  EXPECT_FALSE(ofCopy.Alive());
}

TEST(LifetimeTokenTest, AMoveCarriesTheLifeAlong) {
  engine::LifetimeToken first;
  const engine::LifetimeObserver observer = first.Observe();
  std::optional<engine::LifetimeToken> carried(std::move(first));
  EXPECT_TRUE(observer.Alive());
  EXPECT_TRUE(first.Ended());  // NOLINT(bugprone-use-after-move): the moved-from token holds no life

  engine::LifetimeToken replaced;
  const engine::LifetimeObserver ofReplaced = replaced.Observe();
  // The life now sits in the third token, having gone from first to carried to replaced.
  replaced = std::move(*carried);  // the replaced life ends, the carried one goes on
  EXPECT_FALSE(ofReplaced.Alive());
  EXPECT_TRUE(observer.Alive());
  // Destroys a token that was moved from, so it has no life left to end.
  carried.reset();
  EXPECT_TRUE(observer.Alive());
}

TEST(LifetimeTokenTest, ManyObserversAllSeeTheEnd) {
  auto owner = std::make_unique<Owner>();
  // These hundred are copies of one observer; the fifty after them are asked for one at a time.
  // Both kinds must notice the end.
  std::vector<engine::LifetimeObserver> observers(100, owner->lifetime.Observe());
  for (int i = 0; i < 50; ++i) observers.push_back(owner->lifetime.Observe());
  for (const auto& observer : observers) EXPECT_TRUE(observer.Alive());
  owner.reset();
  for (const auto& observer : observers) EXPECT_FALSE(observer.Alive());
}

TEST(LifetimeTokenTest, DefaultObserverWatchesNothing) {
  const engine::LifetimeObserver nobody;
  EXPECT_FALSE(nobody.Alive());
}

TEST(LifetimeTokenTest, GuardPassesArguments) {
  engine::LifetimeToken lifetime;
  int sum = 0;
  auto add = lifetime.Guard([&sum](int value) { sum += value; });
  add(3);
  add(4);
  // The call with 100 comes after the end and is dropped, leaving 3 + 4 = 7.
  lifetime.End();
  add(100);
  EXPECT_EQ(sum, 7);
}

// The pointer is handed out only while the life lasts, so callers test for null instead of holding
// a dangling address.
TEST(LifetimeTokenTest, RefIsNullOnceTheObjectEnded) {
  auto owner = std::make_unique<Owner>();
  const engine::LifetimeRef<Owner> ref(*owner, owner->lifetime);
  EXPECT_EQ(ref.Get(), owner.get());
  owner.reset();
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(engine::LifetimeRef<Owner>().Get(), nullptr);
}

}  // namespace
