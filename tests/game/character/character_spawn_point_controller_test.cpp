/*
 * Runs a CharacterSpawnPointController over the walking character of WalkingFixture and checks
 * where the character ends up and what is saved. A test first sets lastPosition on the fake data
 * proxy or leaves it alone; Start then builds and initializes the controller, which moves the
 * character and has the companion placed beside it. After that, changes of the application's focus
 * drive the saving until Dispose.
 */
#include <cmath>
#include <limits>
#include <optional>

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "game/character/character_spawn_point_controller.h"
#include "game/character/first_spawn_point.h"
#include "game/character/i_character_companion.h"
#include "walking_fixture.h"
#include "support/log_expectations.h"

namespace game_test {
namespace {

using Game::Character::CharacterSpawnPointController;

// Records where the character stood at the moment of each call, so a placement made before the
// character moved would show up as the old position.
class FakeCompanion final : public Game::Character::ICharacterCompanion {
 public:
  explicit FakeCompanion(const Game::Character::CharacterView& character) : _character(character) {}
  void SetPositionNearCharacter() override { placedBeside.push_back(_character.Position()); }
  std::vector<glm::vec3> placedBeside;

 private:
  const Game::Character::CharacterView& _character;
};

// The character on the ground of a town whose first spawn point is at (-8, 3, 12).
class CharacterSpawnPointControllerTest : public WalkingFixture {
 protected:
  CharacterSpawnPointControllerTest() {
    engine::GameObject& marker = engine::GameObject::Create("FirstSpawnPoint");
    marker.GetTransform().SetPosition({-8, 3, 12});
    firstSpawnPoint = &marker.AddComponent<Game::Character::FirstSpawnPoint>();
  }
  // The controller goes before the fixture it refers to. One test has already disposed it by then,
  // so Dispose must bear a second call.
  void TearDown() override {
    if (controller) controller->Dispose();
    WalkingFixture::TearDown();
  }
  void Start() {
    controller.emplace(*firstSpawnPoint, *presenter, character, &companion, GetApplication());
    controller->Initialize();
  }
  void ExpectAt(float x, float z) {
    EXPECT_NEAR(Position().x, x, 1e-4f);
    EXPECT_NEAR(Position().z, z, 1e-4f);
    EXPECT_NEAR(Position().y, groundHeight, 0.01f);  // its own height, not the marker's nor the save's
  }

  Game::Character::FirstSpawnPoint* firstSpawnPoint = nullptr;
  FakeCompanion companion{*view};
  std::optional<CharacterSpawnPointController> controller;
  // Read while the members are initialized: the base constructor has already settled the character
  // on the ground and no controller has moved it yet.
  const float groundHeight = Position().y;
};

TEST_F(CharacterSpawnPointControllerTest, ANewGameStartsAtTheFirstSpawnPoint) {
  Start();
  ExpectAt(-8, 12);
  ASSERT_EQ(companion.placedBeside.size(), 1u);
  EXPECT_NEAR(companion.placedBeside[0].x, -8.f, 1e-4f);  // placed after the character moved
}

TEST_F(CharacterSpawnPointControllerTest, ASavedPositionIsRestoredAtTheCharactersOwnHeight) {
  character.lastPosition = glm::vec3(20, 0, -5);
  Start();
  ExpectAt(20, -5);
  EXPECT_EQ(companion.placedBeside.size(), 1u);
  // Ignores the saved position, and places the companion a second time.
  controller->SetFirstSpawnPointPosition();
  ExpectAt(-8, 12);
  EXPECT_EQ(companion.placedBeside.size(), 2u);
}

TEST_F(CharacterSpawnPointControllerTest, ADamagedSavedPositionFallsBackOnTheFirstSpawnPoint) {
  support::ExpectLog(engine::LogLevel::Warning, "The saved character position is not a number; the character starts at the first spawn point");
  // One bad coordinate is enough: the valid z of 4 is dropped too, and the character lands at z =
  // 12.
  character.lastPosition = glm::vec3(std::numeric_limits<float>::quiet_NaN(), 0, 4);
  Start();
  ExpectAt(-8, 12);
  EXPECT_TRUE(Logs().HasContaining(engine::LogLevel::Warning, "saved character position is not a number"));
}

TEST_F(CharacterSpawnPointControllerTest, EveryLossOfFocusSavesWhereTheCharacterIs) {
  Start();
  WalkFor(1.f, {1, 0});
  const glm::vec3 walkedTo = Position();
  GetApplication().SetFocus(false);
  ASSERT_EQ(character.savedPositions.size(), 1u);
  // Exact equality holds because no frame runs between reading the position and losing focus.
  EXPECT_EQ(character.savedPositions[0], walkedTo);
  GetApplication().SetFocus(true);  // regaining focus saves nothing
  EXPECT_EQ(character.savedPositions.size(), 1u);
  WalkFor(0.5f, {0, 1});
  GetApplication().SetFocus(false);
  ASSERT_EQ(character.savedPositions.size(), 2u);
  EXPECT_EQ(character.savedPositions[1], Position());

  controller->Dispose();
  // The application is still unfocused here, so focus is given back first to make the next call a
  // real loss.
  GetApplication().SetFocus(true);
  GetApplication().SetFocus(false);
  EXPECT_EQ(character.savedPositions.size(), 2u);
}

TEST_F(CharacterSpawnPointControllerTest, WithoutAMiniHelperOnlyTheCharacterMoves) {
  // The fixture's companion exists but is not handed over, so its list stays empty only if the
  // controller accepts null.
  controller.emplace(*firstSpawnPoint, *presenter, character, nullptr, GetApplication());
  controller->Initialize();
  ExpectAt(-8, 12);
  controller->SetFirstSpawnPointPosition();
  EXPECT_TRUE(companion.placedBeside.empty());
}

}  // namespace
}  // namespace game_test
