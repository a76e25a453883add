/*
 * Checks that MoveSystem carries the input's direction to the character in the frames between
 * Initialize and Dispose.
 */
#include "game/character/move_system.h"
#include "input/i_movement_input_handler.h"
#include "walking_fixture.h"

namespace game_test {
namespace {

class FakeMovementInput final : public Input::IMovementInputHandler {
 public:
  glm::vec2 MovementDirection() const override { return direction; }
  glm::vec2 direction{0.f};
};

class MoveSystemTest : public WalkingFixture {
 protected:
  void TearDown() override {
    moveSystem.Dispose();
    WalkingFixture::TearDown();
  }
  FakeMovementInput input;
  Game::Character::MoveSystem moveSystem{input, *presenter, GetScheduler(), GetRuntime().GetTime()};
};

TEST_F(MoveSystemTest, TheCharacterWalksEveryFrameFromInitializeUntilDispose) {
  input.direction = {0, 1};
  Advance(0.5f);
  EXPECT_FLOAT_EQ(Position().z, 0.f);  // not started yet

  moveSystem.Initialize();
  Advance(1.f);
  const float walked = Position().z;
  // Full speed would cover 5 units in this second, but the ramp over the first fifth of a second
  // costs some of it.
  EXPECT_GT(walked, 4.f);
  EXPECT_LT(walked, 5.f);

  input.direction = {0, 0};
  Advance(0.5f);
  EXPECT_NEAR(Position().z, walked, 1e-3f);  // stops at once on release

  input.direction = {1, 0};
  // No frame runs between setting the new direction and disposing, so movement along x could only
  // come from a frame after Dispose.
  moveSystem.Dispose();
  Advance(1.f);
  EXPECT_NEAR(Position().x, 0.f, 1e-4f);
}

}  // namespace
}  // namespace game_test
