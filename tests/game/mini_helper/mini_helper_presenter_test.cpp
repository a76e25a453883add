/*
 * Tests the helper that follows the character and carries the player's spendable dollars as a
 * stack of bundles. The stack follows the wallet balance less the withheld dollars, and a withheld
 * reward joins it through a pour of flying notes. The movement test places the helper at chosen
 * distances and reads its speed or its position a frame later. Each test calls Start before its
 * checks, because the fixture leaves the presenter uninitialised.
 */
#include <gtest/gtest.h>

#include "game/support/world_fixture.h"

namespace game_test {
namespace {

using Sounds::AudioKey;

class MiniHelperPresenterTest : public WorldFixture {
 protected:
  void Start() {
    helperPresenter->Initialize();
    StepFrames(1);
  }
  bool IsWithMoney() const { return helperAnimator->GetBool(Game::MiniHelper::MiniHelperView::IsWithMoney()); }
  // Height is left out, so a difference in y between the two views does not count as distance.
  float GroundDistanceToCharacter() const {
    const glm::vec3 between = helperView->Position() - view->Position();
    return glm::length(glm::vec2(between.x, between.z));
  }
};

TEST_F(MiniHelperPresenterTest, TheHandsHoldOneBundlePerTwoThousandSpendableDollarsRoundedUp) {
  Start();
  struct Case {
    double balance;
    double withheld;
    int bundles;
  };
  // Spendable is balance less withheld: 10000 - 4000 = 6000 gives 3 bundles. 2001 needs a second
  // bundle for one dollar, 1 still shows a bundle, and 0 empties the hands and ends the carrying
  // animation.
  for (const Case& hands : {Case{2000, 0, 1}, Case{2001, 0, 2}, Case{1, 0, 1}, Case{10000, 4000, 3}, Case{0, 0, 0}}) {
    SCOPED_TRACE(hands.balance);
    // The withheld sum adds up, so without the reset the 4000 of one case would carry into the
    // next.
    withheld.ResetWithheldDollars();
    if (hands.withheld > 0) withheld.AddToWithheldDollars(BigNumber(hands.withheld));
    wallet.dollars.SetValue(BigNumber(hands.balance));
    EXPECT_EQ(helperPresenter->BundleCount(), hands.bundles);
    EXPECT_EQ(helperPresenter->ShownBundleCount(), hands.bundles);
    EXPECT_EQ(IsWithMoney(), hands.bundles > 0);
  }
}

TEST_F(MiniHelperPresenterTest, AMillionDollarsCountsFiveHundredBundlesAndDrawsTheCappedStack) {
  Start();
  wallet.dollars.SetValue(BigNumber(1'000'000.0));
  EXPECT_EQ(helperPresenter->BundleCount(), 500);
  ASSERT_EQ(helperPresenter->ShownBundleCount(), Game::MiniHelper::MiniHelperPresenter::MaxShownBundles);
  const glm::vec3 hands = helperView->DollarsStartPosition().Position();
  constexpr int topBundle = Game::MiniHelper::MiniHelperPresenter::MaxShownBundles - 1;
  // The first bundle lies at the hands' own height, so the top one of N is N - 1 thicknesses above
  // it.
  EXPECT_NEAR(helperPresenter->GetLastDollarPosition().y - hands.y, DollarSize.y * static_cast<float>(topBundle), 1e-3f) << "the top bundle";
  const int copies = dollarFactory->Pool().Count();
  // The balance goes from 500 bundles to 1500, both above the cap, so the pool must not grow.
  wallet.dollars.SetValue(BigNumber(3'000'000.0));
  EXPECT_EQ(dollarFactory->Pool().Count(), copies) << "a taller balance draws no more notes";
  wallet.dollars.SetValue(BigNumber::zero);
  EXPECT_EQ(helperPresenter->ShownBundleCount(), 0);
  EXPECT_EQ(helperPresenter->GetLastDollarPosition(), hands);
}

TEST_F(MiniHelperPresenterTest, AWithheldRewardIsPouredInOverASecondOfStepsAndChimesEveryFourthNote) {
  Start();
  wallet.dollars.SetValue(BigNumber(10000.0));
  withheld.AddToWithheldDollars(BigNumber(4000.0));
  ASSERT_EQ(helperPresenter->ShownBundleCount(), 3);
  helperPresenter->TransferDelayedDollarReward(view->Position() + glm::vec3(4.f, 1.f, 0.f));
  Advance(0.45f);
  EXPECT_EQ(sounds.Count(AudioKey::Dollars), 0) << "the first note is still in the air";
  // 1.6 s in all covers the second of pouring and the flight of the last note.
  Advance(1.15f);
  EXPECT_EQ(sounds.Count(AudioKey::Dollars), 13) << "notes 1, 5, 9 ... 49 of 50";
  EXPECT_EQ(withheld.WithheldDollars().Value(), BigNumber::zero);
  // With nothing withheld the full 10000 is spendable, and 10000 / 2000 = 5.
  EXPECT_EQ(helperPresenter->ShownBundleCount(), 5);
  for (Game::Dollar::DollarView* note : dollarFactory->Pool().Instances()) {
    if (!note->IsSpawned()) continue;
    // Each note still spawned must hang under the hands; one left over from the pour would have
    // another parent.
    EXPECT_EQ(&note->GetTransform().Parent()->GetGameObject(), &helperView->DollarsStartPosition().GetGameObject());
  }

  // Nothing withheld: nothing to pour.
  helperPresenter->TransferDelayedDollarReward(view->Position());
  Advance(1.6f);
  EXPECT_EQ(sounds.Count(AudioKey::Dollars), 13);
}

TEST_F(MiniHelperPresenterTest, TheHelperStandsCloseBySlowsOnTheLastStretchAndIsPlacedBehindTheCharacter) {
  struct Case {
    float distance;
    float multiplier;  // of the helper's walk, with the character's own at 1
  };
  Start();
  // Within 3.5 of the character the speed falls in proportion to the distance, so 3 gives 3 / 3.5,
  // about 0.86. At 8 the helper walks at full speed, and at 1.5 it stands.
  for (const Case& reach : {Case{1.5f, 0.f}, Case{3.f, 3.f / 3.5f}, Case{8.f, 1.f}}) {
    SCOPED_TRACE(reach.distance);
    helperView->SetPosition(view->Position() + glm::vec3(0.f, 0.f, -reach.distance));
    StepFrames(1);
    // Measured after one frame because the helper may already have moved; the expectation below is
    // scaled by measured / distance to match.
    const float measured = GroundDistanceToCharacter();
    StepFrames(1);
    if (reach.multiplier == 0.f) {
      EXPECT_NEAR(GroundDistanceToCharacter(), measured, 1e-4f) << "in straight reach: it stands";
    } else {
      EXPECT_NEAR(helperView->MovementSpeedMultiplier(), reach.multiplier * measured / reach.distance, 0.05f);
    }
  }
  character.movementSpeedMultiplier.SetValue(2.f);
  // Far enough out to be past the slowing stretch, so the character's multiplier of 2 shows
  // undiminished.
  helperView->SetPosition(view->Position() + glm::vec3(0.f, 0.f, -8.f));
  StepFrames(2);
  EXPECT_NEAR(helperView->MovementSpeedMultiplier(), 2.f, 1e-4f) << "keeps up with the character's upgrade";

  // The offset (12, -9) is 15 long, so its direction has x = 12 / 15 = 0.8; moved in to a distance
  // of 2, the helper stands at about (1.6, -1.2) from the character.
  helperView->SetPosition(view->Position() + glm::vec3(12.f, 0.f, -9.f));
  helperPresenter->SetPositionNearCharacter();
  EXPECT_NEAR(GroundDistanceToCharacter(), 2.f, 0.05f);
  const glm::vec3 offset = glm::normalize(helperView->Position() - view->Position());
  EXPECT_NEAR(offset.x, 0.8f, 0.05f) << "on the straight line back toward where it stood";
}

}  // namespace
}  // namespace game_test
