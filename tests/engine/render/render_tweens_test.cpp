/*
 * Runs tweens on a mesh renderer's fill amount and checks the value along the way, at the end,
 * after a kill and after the renderer's object is destroyed. The renderer's address identifies its
 * tweens, both for asking about them and for killing them. A last test checks the limits the
 * renderer itself puts on the fill.
 */
#include "engine/render/render_tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "support/runtime_fixture.h"

namespace {

using engine::GameObject;
using engine::MeshRenderer;
using engine::RenderTweens;

class FillAmountTweenTest : public support::RuntimeFixture {
 protected:
  // The base class is constructed first and destroyed last, so the runtime is there for the
  // manager's whole life.
  FillAmountTweenTest() : _tweens(std::make_unique<engine::TweenManager>(GetRuntime())) {}

  MeshRenderer& NewTimerQuad(float fill) {
    auto& renderer = GameObject::Create("TimerFill").AddComponent<MeshRenderer>();
    renderer.SetMesh(engine::PrimitiveMesh::Quad);
    renderer.SetFillAmount(fill);
    return renderer;
  }

 private:
  std::unique_ptr<engine::TweenManager> _tweens;
};

TEST_F(FillAmountTweenTest, SweepsFromTheCurrentFillToTheTarget) {
  MeshRenderer& quad = NewTimerQuad(0.f);
  bool done = false;
  RenderTweens::FillAmount(quad, 1.f, 2.f).SetEase(engine::Ease::Linear).OnComplete([&done] { done = true; });
  // Linear over 2 s: 0.5 s gives 0.25 and 1 s gives 0.5. The last advance brings the total to 2.1
  // s, past the end, so the target must be met exactly.
  Advance(0.5f);
  EXPECT_NEAR(quad.FillAmount(), 0.25f, 0.02f);
  Advance(0.5f);
  EXPECT_NEAR(quad.FillAmount(), 0.5f, 0.02f);
  Advance(1.1f);
  EXPECT_FLOAT_EQ(quad.FillAmount(), 1.f);
  EXPECT_TRUE(done);
}

TEST_F(FillAmountTweenTest, KillingByTheRendererStopsItWhereItIs) {
  MeshRenderer& quad = NewTimerQuad(1.f);
  RenderTweens::FillAmount(quad, 0.f, 1.f).SetEase(engine::Ease::Linear);
  Advance(0.5f);
  ASSERT_TRUE(engine::Tweens::IsTweening(&quad));
  // One tween was started on this renderer, so one is counted as killed.
  EXPECT_EQ(engine::Tweens::Kill(&quad), 1);
  const float stopped = quad.FillAmount();
  Advance(1.f);
  EXPECT_FLOAT_EQ(quad.FillAmount(), stopped);
}

TEST_F(FillAmountTweenTest, EndsWithItsObject) {
  MeshRenderer& quad = NewTimerQuad(0.f);
  RenderTweens::FillAmount(quad, 1.f, 1.f);
  StepFrames(2);
  // `quad` is a dangling reference from here on; the checks below take only its address.
  GameObject::DestroyImmediate(quad.GetGameObject());
  // A tween that outlived its renderer would write to freed memory here; it must be gone instead.
  EXPECT_FALSE(engine::Tweens::IsTweening(&quad));
  Advance(1.f);
  EXPECT_FALSE(engine::Tweens::IsTweening(&quad));
}

TEST(MeshRendererFill, IsHeldToZeroToOneAndNaNDrawsNothing) {
  MeshRenderer renderer;
  // NaN needs care of its own: it compares false with both limits, so std::clamp would hand it
  // back unchanged.
  const float cases[][2] = {{-0.5f, 0.f}, {0.3f, 0.3f}, {1.5f, 1.f}, {std::nanf(""), 0.f}, {INFINITY, 1.f}};
  for (const auto& [given, kept] : cases) {
    renderer.SetFillAmount(given);
    EXPECT_EQ(renderer.FillAmount(), kept) << given;
  }
}

}  // namespace
