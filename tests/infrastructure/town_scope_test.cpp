/*
 * Drives the character through the running game on a minimal town and checks where it ends up.
 * Touch and key input go in through the engine, time is advanced by hand, and positions are read
 * back from the character's view. The later tests cover what outlives a walk: the position saved
 * on a loss of focus, a restart that reads it, and a scope that is disposed or cannot be built
 * while the game keeps running.
 */
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "startup_test_assets.h"
#include "town_game_fixture.h"
#include "utils/big_number.h"
#include "support/log_expectations.h"

namespace {

using engine::LogLevel;

// The walking part of the town scope on the smallest town that has it (startup_test_assets.h): the
// character stands on a 60 x 60 ground, the first spawn point at (2, 0, -3), a house's wall at z = 5.
class TownScopeTest : public infrastructure_test::TownGameFixture {
 protected:
  // Constructed before the test body runs, so the small scenes are in place when the game starts.
  startup_test::MinimalSceneAssets assets;
};

TEST_F(TownScopeTest, ANewGamePutsTheCharacterOnTheFirstSpawnPointAndADragWalksIt) {
  StartGame();
  RunUntilPlayable();
  EXPECT_NEAR(CharacterPosition().x, 2.f, 1e-3f);
  EXPECT_NEAR(CharacterPosition().z, -3.f, 1e-3f);
  EXPECT_NEAR(CharacterPosition().y, 0.f, 0.05f) << "settled on the ground, not at the marker's height";

  // Right across the screen: world +x, at 5 units per second once the 0.2 s ramp is over (it began the
  // frame before), so 4.5 units and a frame's worth in this second.
  PressAndDrag({200.f, 0.f});
  // Measured after PressAndDrag, which has already stepped two frames.
  const glm::vec3 start = CharacterPosition();
  Advance(1.f);
  const glm::vec3 walked = CharacterPosition() - start;
  // Speed rises from 0 to 5 during the ramp, which costs 0.2 × 5 / 2 = 0.5 units of the 5 a full
  // second would give.
  EXPECT_NEAR(walked.x, 4.55f, 0.05f);
  EXPECT_NEAR(walked.z, 0.f, 1e-3f);

  Release(ScreenCenter() + glm::vec2(200.f, 0.f));
  // Half a second to come to rest before the reference position is taken.
  Advance(0.5f);
  const glm::vec3 stopped = CharacterPosition();
  Advance(1.f);
  EXPECT_NEAR(glm::distance(CharacterPosition(), stopped), 0.f, 1e-4f) << "releasing stops the character";
  EXPECT_EQ(Logs().Count(LogLevel::Error), 0);
}

TEST_F(TownScopeTest, TheKeysWalkTheCharacterWhileNoDragSteers) {
  StartGame();
  RunUntilPlayable();
  const glm::vec3 start = CharacterPosition();

  Input().FeedKeyboardMove({0.f, 1.f});
  Advance(0.5f);
  // Half a second gives about 0.5 × 5 − 0.5 = 2 units with the ramp, so 1.5 leaves some room.
  EXPECT_GT(CharacterPosition().z - start.z, 1.5f) << "up the screen is world +z";
  EXPECT_NEAR(CharacterPosition().x, start.x, 1e-3f);

  // A drag wins over the keys.
  PressAndDrag({-150.f, 0.f});
  const glm::vec3 dragStart = CharacterPosition();
  Advance(0.5f);
  EXPECT_LT(CharacterPosition().x - dragStart.x, -1.5f);
  // The up key is still held here, so an unchanged z shows that the drag replaces the keys and is
  // not added to them.
  EXPECT_NEAR(CharacterPosition().z, dragStart.z, 1e-3f);
  Release(ScreenCenter());
  Input().FeedKeyboardMove({0.f, 0.f});
}

TEST_F(TownScopeTest, TheCharacterWalksAtItsUpgradedSpeed) {
  Infrastructure::Game& game = StartGame();
  RunUntilPlayable();
  auto& character = game.Scope().Data().GetCharacterDataProxy();
  // Money for the upgrade, which a new game could not pay for.
  game.Scope().Data().GetDollarWalletDataProxy().AddToWallet(BigNumber(1e9));
  character.UpgradeMovementSpeed();
  const float multiplier = character.MovementSpeedMultiplier().Value();
  // Without a real increase the comparison below could pass on two default values of 1.
  ASSERT_GT(multiplier, 1.f);
  EXPECT_FLOAT_EQ(Character().MovementSpeedMultiplier(), multiplier);
}

TEST_F(TownScopeTest, LosingFocusSavesWhereTheCharacterIsAndTheNextStartPutsItThere) {
  StartGame();
  RunUntilPlayable();
  PressAndDrag({0.f, -300.f});
  Advance(1.f);
  Release(ScreenCenter());
  Advance(0.5f);
  const glm::vec3 left = CharacterPosition();
  // From the spawn at z = −3, a second of walking leads to about −7.5. The check makes sure the
  // saved place differs from the spawn point, or the restart would prove nothing.
  ASSERT_LT(left.z, -6.f);

  // Destroys the first game and its runtime; the position above is a copy and stays usable.
  QuitAndRestart();
  Infrastructure::Game& second = StartGame();
  RunUntilPlayable();

  EXPECT_NEAR(CharacterPosition().x, left.x, 1e-3f);
  EXPECT_NEAR(CharacterPosition().z, left.z, 1e-3f);
  EXPECT_NEAR(CharacterPosition().y, 0.f, 0.05f);
  EXPECT_TRUE(second.Scope().Data().GetCharacterDataProxy().GetLastPosition().has_value());
}

TEST_F(TownScopeTest, AnEndedScopeNeitherWalksNorSavesTheCharacter) {
  Infrastructure::Game& game = StartGame();
  RunUntilPlayable();
  auto& character = game.Scope().Data().GetCharacterDataProxy();
  // Losing focus triggers the save, and regaining it lets the game go on with a known saved
  // position.
  GetApplication().SetFocus(false);
  GetApplication().SetFocus(true);
  const auto saved = character.GetLastPosition();
  ASSERT_TRUE(saved.has_value()) << "the scope's spawn point controller saves on a loss of focus";

  // Ends the town scope alone. The scene stays loaded, so the character can still be found and
  // measured.
  game.Scope().GetTownScopeHost().Dispose();
  PressAndDrag({200.f, 0.f});
  const glm::vec3 before = CharacterPosition();
  Advance(1.f);
  EXPECT_EQ(CharacterPosition(), before) << "the move system stopped with its scope";
  Release(ScreenCenter());

  Input().FeedKeyboardMove({1.f, 0.f});
  Advance(0.5f);
  Input().FeedKeyboardMove({0.f, 0.f});
  EXPECT_EQ(CharacterPosition(), before);
  GetApplication().SetFocus(false);
  EXPECT_EQ(character.GetLastPosition(), saved) << "nothing listens to the focus for the ended scope";
}

TEST_F(TownScopeTest, ATownWithoutItsCharacterIsReportedAndTheGameGoesOn) {
  support::ExpectLog(engine::LogLevel::Error, "The town scope of Town1GameScene cannot be built: scene Town1GameScene has no PlayerMovementPanel");
  // Replaces the scene before StartGame loads it, leaving a town with nothing but a ground object.
  assets.Write("Town1GameScene", R"({"objects": [{"name": "Ground"}]})");
  Infrastructure::Game& game = StartGame();
  RunUntilPlayable();

  EXPECT_TRUE(Logs().Has(LogLevel::Error,
                         "The town scope of Town1GameScene cannot be built: scene Town1GameScene has no "
                         "PlayerMovementPanel"));
  EXPECT_EQ(game.Scope().GetTownScopeHost().CurrentScope(), nullptr);
  GetApplication().SetFocus(false);
  // With no scope built, the loss of focus leaves no position behind.
  EXPECT_FALSE(game.Scope().Data().GetCharacterDataProxy().GetLastPosition().has_value());
}

}  // namespace
