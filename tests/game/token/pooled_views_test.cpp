/*
 * Checks how token and dollar views behave when their pools reuse them and when one movement
 * replaces another. The tests take views from the world fixture's factories, let simulated time
 * pass, and inspect positions, callbacks and spawn state. Timed checks are placed on both sides of
 * an expected arrival, so a movement that is too quick or too slow fails.
 */
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/tween/euler.h"
#include "game/support/world_fixture.h"

namespace game_test {
namespace {

using PooledViewsTest = WorldFixture;

TEST_F(PooledViewsTest, ViewsMeasureTheirTemplateAndThePoolsStopGrowingOnceWarm) {
  Game::Token::TokenView& token = tokenFactory->Create(view->GetTransform());
  EXPECT_EQ(token.Size(), TokenSize);
  EXPECT_EQ(dollarFactory->Create().Size(), DollarSize);

  std::vector<Game::Token::TokenView*> taken;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 5; ++i) taken.push_back(&tokenFactory->Create(view->GetTransform()));
    for (Game::Token::TokenView* each : taken) each->Dispose();
    taken.clear();
  }
  token.Dispose();
  // The first token is held through all the rounds, so six are out at the peak. Without reuse,
  // three rounds of five plus the first would make 16.
  EXPECT_EQ(tokenFactory->Pool().Count(), 6) << "five at once plus the first: copies are reused, not remade";
}

TEST_F(PooledViewsTest, ATokenTakenFromThePoolIsUnturnedEvenIfReturnedTurned) {
  engine::Transform& root = engine::GameObject::Create("Turned").GetTransform();
  // The parent is turned so that local and world rotation differ: the token must be unturned
  // relative to its parent, not to the world.
  root.SetEulerAngles({0.f, 90.f, 0.f});
  Game::Token::TokenView& token = tokenFactory->Create(root);
  token.GetTransform().SetLocalEulerAngles({30.f, 40.f, 50.f});
  token.Dispose();

  Game::Token::TokenView& again = tokenFactory->Create(root);
  // Proves that this is the returned copy; a fresh one would be unturned anyway and the test would
  // show nothing.
  EXPECT_EQ(&again, &token);
  // This constructor takes w first, so the value is the identity rotation.
  const glm::quat identity(1.f, 0.f, 0.f, 0.f);
  EXPECT_EQ(again.GetTransform().LocalRotation(), identity);
  EXPECT_EQ(&again.GetTransform().Parent()->GetGameObject(), &root.GetGameObject());
}

TEST_F(PooledViewsTest, AMoveStopsAJumpAtOnceAndStartsWhereTheTokenIs) {
  Game::Token::TokenView& token = tokenFactory->Create(view->GetTransform());
  token.SetLocalPosition({0.f, 0.f, 0.f});
  int jumpsLanded = 0;
  token.JumpToLocalPosition({4.f, 0.f, 0.f}, {0.f, 90.f, 0.f}, 1.f, [&] { ++jumpsLanded; });
  Advance(0.5f);
  const glm::vec3 midJump = token.Position();
  ASSERT_GT(midJump.y, view->Position().y + 1.f) << "half way up the hop";

  int movesArrived = 0;
  // Two units along z, well away from the jump's landing point at x = 4, so finishing the wrong
  // movement cannot pass.
  const glm::vec3 target = midJump + glm::vec3(0.f, 0.f, 2.f);
  token.MoveToPosition(target, 0.5f, [&] { ++movesArrived; });
  StepFrames(1);
  EXPECT_LT(glm::distance(token.Position(), midJump), 0.2f) << "the move starts from the jump's point";
  // Outlasts both the 0.5 seconds left of the jump and the move itself, so a jump that was still
  // alive would have landed and been counted.
  Advance(1.f);
  EXPECT_EQ(jumpsLanded, 0);
  EXPECT_EQ(movesArrived, 1);
  EXPECT_LT(glm::distance(token.Position(), target), 1e-4f);
}

TEST_F(PooledViewsTest, ANoteFlownHomeReturnsToItsPoolAfterItsCallbackOnlyWhenAsked) {
  for (const bool despawn : {true, false}) {
    SCOPED_TRACE(despawn);
    Game::Dollar::DollarView& note = dollarFactory->Create();
    note.SetParent(helperView->DollarsStartPosition());
    note.SetPosition({5.f, 1.f, 5.f});
    // Captured by reference, like arrived, so the flight has to end within this pass of the loop,
    // which the two Advance calls ensure.
    bool spawnedInCallback = false;
    int arrived = 0;
    note.MoveToLocalPosition({0.f, 0.4f, 0.f}, despawn, [&] {
      ++arrived;
      spawnedInCallback = note.IsSpawned();
    });
    Advance(0.4f);
    EXPECT_EQ(arrived, 0);
    Advance(0.2f);
    EXPECT_EQ(arrived, 1);
    // Holds in both passes: even when the note is to be despawned, the callback runs while it is
    // still out of the pool.
    EXPECT_TRUE(spawnedInCallback);
    EXPECT_EQ(note.IsSpawned(), !despawn);
    EXPECT_EQ(note.GetGameObject().ActiveSelf(), !despawn);
    EXPECT_LT(glm::distance(note.LocalPosition(), glm::vec3(0.f, 0.4f, 0.f)), 1e-4f);
  }
}

}  // namespace
}  // namespace game_test
