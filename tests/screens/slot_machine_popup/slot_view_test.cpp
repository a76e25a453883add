/*
 * Checks one reel on its own: the geometry of its strip, the timing and smoothness of a spin, and
 * the blinking of a winning row. A spin runs out to the lowest position, wraps to the highest,
 * makes its full passes and settles on the target row. The tests step frame by frame and sample
 * position or glow after each step, since a jump or a missed blink would not show in the end
 * state.
 */
#include "screens/slot_machine_popup/slot_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "popup_fixture.h"

namespace popup_test {
namespace {

using Screens::SlotMachinePopup::WinType;

constexpr float Frame = support::RuntimeFixture::FrameSeconds;
constexpr float StripLength = 4 * RowHeight;

class SlotViewTest : public PopupRuntimeFixture {
 protected:
  SlotViewTest() : reel(TestReel::Make(Canvas(), "Reel")) { StepFrames(1); }

  // Where the strip's artwork stands, modulo one strip length: the wrap from the lowest position to the
  // highest keeps it, so it must move smoothly through the whole spin.
  static float Phase(float y) { return std::fmod(std::fmod(y + 0.5f * RowHeight, StripLength) + StripLength, StripLength); }

  TestReel reel;
};

TEST_F(SlotViewTest, AStripOfFourRowsOfAHundredRunsFromMinusFiftyToThreeHundredFifty) {
  EXPECT_FLOAT_EQ(reel.reel->RowHeight(), 100.f);
  EXPECT_FLOAT_EQ(reel.reel->MinYPosition(), -50.f);
  EXPECT_FLOAT_EQ(reel.reel->MaxYPosition(), 350.f);
  // Each step along the strip order shortens the settle by 0.08 s, as a higher row is nearer to
  // the top position where the settle starts.
  const float settle[] = {0.57f, 0.49f, 0.41f, 0.33f};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(reel.reel->SettleDuration(StripOrder[k]), settle[k], 1e-5f) << k;
  reel.reel->SetSlotType(SlotType::Cherry);
  // Cherry rests at 0, half a row above the lowest position of -50, so its run-out is 0.5 of 3.5
  // rows' worth of 0.16 s, about 0.023 s.
  EXPECT_NEAR(reel.reel->RunOutDuration(), 0.5f / 3.5f * 0.16f, 1e-6f);
}

TEST_F(SlotViewTest, EverySpinMovesDownSeamlesslyAndSettlesOnItsSymbolWithOutSineOnTime) {
  for (SlotType from : StripOrder) {
    for (SlotType to : StripOrder) {
      SCOPED_TRACE(testing::Message() << "from " << Data::Types::ToString(from) << " to " << Data::Types::ToString(to));
      reel.reel->SetSlotType(from);
      const float runOut = reel.reel->RunOutDuration();
      const float settle = reel.reel->SettleDuration(to);
      const float expected = runOut + 4 * SlotView::FullSpinDuration + settle;
      int callbacks = 0;
      float elapsed = 0.f;
      float settledAt = -1.f;
      // The callback runs inside StepFrames, before elapsed is increased, so settledAt can read a
      // frame early; the tolerance below of one and a half frames allows for that.
      reel.reel->SpinToSlotType(to, 4, [&] {
        ++callbacks;
        settledAt = elapsed;
      });
      float previousPhase = Phase(reel.reel->StripY());
      float halfSettleY = 0.f;
      const float halfSettleAt = expected - 0.5f * settle;
      // Runs 0.2 s past the expected end so that a second callback or a late movement would still
      // be caught.
      while (elapsed < expected + 0.2f) {
        StepFrames(1);
        elapsed += Frame;
        const float y = reel.reel->StripY();
        ASSERT_GE(y, reel.reel->MinYPosition() - 1e-3f);
        ASSERT_LE(y, reel.reel->MaxYPosition() + 1e-3f);
        // Downward, and never faster than a full pass allows: a seen jump would move the artwork.
        const float moved = std::fmod(previousPhase - Phase(y) + StripLength, StripLength);
        // The modulo makes downward movement a small positive number even across the wrap: from
        // phase 10 to 370 is 10 - 370 + 400 = 40. A step of 1 upward would give 399 and break the
        // limit.
        ASSERT_LE(moved, StripLength / SlotView::FullSpinDuration * Frame + 1e-2f) << "at " << elapsed;
        previousPhase = Phase(y);
        if (std::abs(elapsed - halfSettleAt) < 0.5f * Frame) halfSettleY = y;
      }
      EXPECT_EQ(callbacks, 1);
      EXPECT_NEAR(settledAt, expected, 1.5f * Frame);
      EXPECT_FLOAT_EQ(reel.reel->StripY(), reel.reel->YPositionOf(to));
      EXPECT_FALSE(reel.reel->IsSpinning());
      // OutSine covers sin(45°) ≈ 71 % of the way in the first half of the settle.
      const float start = reel.reel->MaxYPosition();
      // For a target at 0 the settle covers 350 units, so halfway through its time the strip
      // should be near 102, about 248 units down. The tolerance covers sampling on the nearest
      // frame.
      const float share = (start - halfSettleY) / (start - reel.reel->YPositionOf(to));
      EXPECT_NEAR(share, std::sin(3.14159265f / 4), 0.06f);
    }
  }
}

// The parent is inactive, so the reel must work out its row positions without having woken:
// Coconut is row 2 and stands at 200.
TEST_F(SlotViewTest, AReelCanBeSetBeforeItFirstWokeAsAPopupsShowCallbackDoes) {
  GameObject& parent = GameObject::Create("Asleep", &Canvas());
  parent.SetActive(false);
  TestReel asleep = TestReel::Make(parent.GetTransform(), "Reel");
  asleep.reel->SetSlotType(SlotType::Coconut);
  EXPECT_FLOAT_EQ(asleep.reel->StripY(), 200.f);
}

struct BlinkCase {
  WinType winType;
  engine::Color glow;
  engine::Color icon;
};

TEST_F(SlotViewTest, AWinningRowBlinksThreeTimesInSixTenthsOfASecondInTheWinsColours) {
  const engine::Color bigWinGlow{1.f, 0.8f, 0.2f, 1.f}, bigWinIcon{1.f, 1.f, 0.5f, 1.f};
  const engine::Color jackpotGlow{1.f, 0.2f, 0.9f, 1.f}, jackpotIcon{1.f, 0.6f, 1.f, 1.f};
  for (SlotRowView* row : reel.rows) row->SetColors(bigWinGlow, bigWinIcon, jackpotGlow, jackpotIcon);
  for (const BlinkCase& c : {BlinkCase{WinType::BigWin, bigWinGlow, bigWinIcon}, BlinkCase{WinType::Jackpot, jackpotGlow, jackpotIcon}}) {
    SCOPED_TRACE(Screens::SlotMachinePopup::ToString(c.winType));
    SlotRowView& row = *reel.rows[1];
    reel.reel->PlayBlinkAnimation(SlotType::Banana, c.winType);
    std::vector<float> peaks;
    float previous = 0.f;
    bool rising = true;
    for (float t = 0.f; t < 0.7f; t += Frame) {
      StepFrames(1);
      const float alpha = row.Glow()->Alpha();
      // A peak is the last value before alpha first drops: 0.6, 0.95, 0.8 records 0.95. Equal
      // values count as rising, so the flat zero after the last blink adds no peak.
      if (rising && alpha < previous) peaks.push_back(previous);
      rising = alpha >= previous;
      previous = alpha;
      const engine::Color glow = row.Glow()->GetColor();
      // Alpha changes during the blink, so it is replaced by 1 and only red, green and blue are
      // compared.
      EXPECT_EQ((engine::Color{glow.r, glow.g, glow.b, 1.f}), c.glow);
    }
    EXPECT_EQ(peaks.size(), 3u);
    for (float peak : peaks) EXPECT_GT(peak, 0.85f);
    EXPECT_EQ(row.Glow()->Alpha(), 0.f);
    EXPECT_EQ(row.Icon()->GetColor(), (engine::Color{1.f, 1.f, 1.f, 1.f}));
    EXPECT_FALSE(row.IsBlinking());
    EXPECT_FALSE(reel.rows[0]->IsBlinking()) << "only the symbol's row";
  }
}

// The glow's whole colour, alpha included, must be the same ten frames later.
TEST_F(SlotViewTest, AGoodWinDoesNotBlink) {
  SlotRowView& row = *reel.rows[2];
  const engine::Color glowBefore = row.Glow()->GetColor();
  reel.reel->PlayBlinkAnimation(SlotType::Coconut, WinType::Good);
  StepFrames(10);
  EXPECT_FALSE(row.IsBlinking());
  EXPECT_EQ(row.Glow()->GetColor(), glowBefore);
}

}  // namespace
}  // namespace popup_test
