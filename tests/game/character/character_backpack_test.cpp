/*
 * Checks how the backpack accepts, stacks and gives away tokens. A received token joins the
 * carried list at once but raises the character's count only when its jump ends, between 0.9 and
 * 1.1 s later. The tests compare the two numbers during and after the jump, since free places have
 * to be worked out from both landed and jumping tokens.
 */
#include <gtest/gtest.h>

#include "game/support/world_fixture.h"
#include "game/token/token_view.h"

namespace game_test {
namespace {

using Sounds::AudioKey;

// The character with a backpack of capacity 10.
class CharacterBackpackTest : public WorldFixture {
 protected:
  CharacterBackpackTest() { character.tokenCapacity.SetValue(10); }

  Game::Token::TokenView& NewToken() {
    Game::Token::TokenView& token = tokenFactory->Create(view->GetTransform());
    // Three units to the side, so the token has a real distance to jump.
    token.SetPosition(view->Position() + glm::vec3(3.f, 0.f, 0.f));
    return token;
  }
  // Receives `count` tokens and lets them land.
  void Carry(int count) {
    // A failed ASSERT leaves only this helper, and the calling test goes on with fewer tokens.
    for (int i = 0; i < count; ++i) ASSERT_TRUE(presenter->TryReceiveToken(NewToken()));
    Advance(1.1f);
  }
};

TEST_F(CharacterBackpackTest, TheLastFreeSlotCuesFullOnceAndTokensInTheAirHoldTheirPlace) {
  Carry(8);
  EXPECT_TRUE(presenter->HasTwoEmptyTokenSlots());
  Carry(1);
  EXPECT_FALSE(presenter->HasTwoEmptyTokenSlots());
  EXPECT_EQ(mainScreen.fullAnimations, 0);

  // The tenth token takes the last place. The cue comes when it is accepted, not when it lands,
  // and the refused token below must not set it off again.
  ASSERT_TRUE(presenter->TryReceiveToken(NewToken()));
  EXPECT_EQ(mainScreen.fullAnimations, 1);
  EXPECT_EQ(character.tokens.Value(), 9) << "counted only when it lands";
  Game::Token::TokenView& refused = NewToken();
  // 9 landed and 1 jumping make 10, so there is no room although the count still reads 9.
  EXPECT_FALSE(presenter->TryReceiveToken(refused)) << "full before the jump has landed";
  EXPECT_EQ(presenter->CarriedTokens().size(), 10u);
  Advance(1.1f);
  EXPECT_EQ(character.tokens.Value(), 10);
  EXPECT_EQ(mainScreen.fullAnimations, 1);
}

TEST_F(CharacterBackpackTest, TokensJumpOntoTheStackOneAboveTheOtherWithTheirSoundsAndBuzz) {
  ASSERT_TRUE(presenter->TryReceiveToken(NewToken()));
  ASSERT_TRUE(presenter->TryReceiveToken(NewToken()));
  EXPECT_EQ(sounds.Count(AudioKey::TakeTokens), 2);
  // The two sounds mark the two ends of the jump: one on acceptance, the other on landing.
  EXPECT_EQ(sounds.Count(AudioKey::CollectTokens), 0);
  EXPECT_EQ(HapticCount(engine::HapticRequest::Kind::Vibration), 2);
  Advance(0.9f);
  EXPECT_EQ(character.tokens.Value(), 0);
  Advance(0.2f);
  EXPECT_EQ(character.tokens.Value(), 2);
  EXPECT_EQ(sounds.Count(AudioKey::CollectTokens), 2);
  const float base = view->tokensBackpack->LocalPosition().y;
  const auto& carried = presenter->CarriedTokens();
  EXPECT_NEAR(carried[0]->GetTransform().LocalPosition().y, base, 1e-4f);
  EXPECT_NEAR(carried[1]->GetTransform().LocalPosition().y, base + TokenSize.y, 1e-4f);
  EXPECT_EQ(&carried[1]->GetTransform().Parent()->GetGameObject(), &view->tokensBackpack->GetGameObject());
}

TEST_F(CharacterBackpackTest, SendingTakesTheTopTokenAndKeepsTheCountStraightWhileOneIsInTheAir) {
  Carry(3);
  // Noted before sending, because the token leaves the carried list in that call.
  Game::Token::TokenView* top = presenter->CarriedTokens().back();
  EXPECT_EQ(&presenter->SendToken(), top);
  EXPECT_EQ(character.tokens.Value(), 2);
  EXPECT_EQ(presenter->CarriedTokens().size(), 2u);

  // A token still jumping is the top one: sending it counts it as landed first.
  ASSERT_TRUE(presenter->TryReceiveToken(NewToken()));
  // The count goes from 2 to 3 as the token is taken as landed, and back to 2 as it is sent.
  Game::Token::TokenView& sent = presenter->SendToken();
  sent.Dispose();
  // Waits past the time the jump would have ended, as the cut-off jump must not count its token a
  // second time.
  Advance(1.1f);
  EXPECT_EQ(character.tokens.Value(), 2);
  EXPECT_EQ(presenter->JumpingTokens(), 0);
  EXPECT_EQ(presenter->CarriedTokens().size(), 2u);
  // 2 + 8 fills the backpack exactly. If the sent token were still counted as jumping, the eighth
  // one here would be refused.
  Carry(8);
  EXPECT_EQ(character.tokens.Value(), 10) << "every place of the backpack is still there";
}

}  // namespace
}  // namespace game_test
