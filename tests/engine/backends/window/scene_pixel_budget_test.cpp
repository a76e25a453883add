/*
 * Checks that SceneRenderScale keeps the full size for drawables within a pixel budget, shrinks
 * both sides by one factor beyond it, and gives 1 for an empty drawable.
 */
#include "engine/backends/window/scene_pixel_budget.h"

#include <gtest/gtest.h>

namespace {

TEST(ScenePixelBudget, AWindowPastItsBudgetDrawsItsSceneSmallerEvenly) {
  struct Case {
    glm::ivec2 drawable;
    double budget;
    float scale;
  };
  // 1080 by 1920 has four times the pixels of 540 by 960, so halving each side fits the same
  // budget.
  for (const Case& test : {Case{{540, 960}, engine::CpuScenePixels, 1.f},
                           Case{{1080, 1920}, engine::CpuScenePixels, 0.5f},
                           Case{{1080, 1920}, engine::DesktopGpuScenePixels, 1.f},
                           Case{{3840, 2160}, engine::DesktopGpuScenePixels, 0.712f},
                           Case{{0, 0}, engine::CpuScenePixels, 1.f}}) {
    SCOPED_TRACE(testing::Message() << test.drawable.x << "x" << test.drawable.y);
    const float scale = engine::SceneRenderScale(test.drawable, test.budget);
    EXPECT_NEAR(scale, test.scale, 0.005f);
    EXPECT_LE(scale * test.drawable.x * scale * test.drawable.y, test.budget + 1.0);
  }
}

}  // namespace
