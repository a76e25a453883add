// A root tween on a transform's local values owes them to the transform until something looks. These
// tests play the same tweens on two transforms, one looked at after every frame (as a renderer does)
// and one left alone, and expect the one left alone to show exactly the same values when it is read.
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "tween_fixture.h"

namespace tween_test {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::RotateMode;
using engine::Transform;
using engine::Tweens;

constexpr float Frame = 1.f / 60.f;

void ExpectSamePose(const Transform& read, const Transform& expected) {
  EXPECT_EQ(read.LocalPosition(), expected.LocalPosition());
  EXPECT_EQ(read.LocalRotation(), expected.LocalRotation());
  EXPECT_EQ(read.LocalScale(), expected.LocalScale());
  EXPECT_EQ(read.LocalToWorldMatrix(), expected.LocalToWorldMatrix());
}

class OwedWriteTest : public TweenFixture {
 protected:
  // Plays `frames` frames; the watched transform is read after each one.
  void Play(int frames, const Transform& watched) {
    for (int i = 0; i < frames; ++i) {
      Step(Frame);
      (void)watched.LocalToWorldMatrix();
    }
  }
};

TEST_F(OwedWriteTest, AnUnreadTransformShowsWhatWritingEveryFrameWouldHaveLeft) {
  struct Case {
    const char* name;
    std::function<void(Transform&)> start;
  };
  const std::vector<Case> cases = {
      {"an arrow turning and bobbing for ever",
       [](Transform& t) {
         Tweens::LocalRotate(t, {0.f, 360.f, 0.f}, 1.7f, RotateMode::FastBeyond360)
             .SetRelative()
             .SetEase(Ease::Linear)
             .SetLoops(engine::InfiniteLoops, LoopType::Restart);
         Tweens::LocalMoveY(t, 0.4f, 0.6f).SetRelative().SetEase(Ease::InOutQuad).SetLoops(engine::InfiniteLoops, LoopType::Yoyo);
       }},
      {"two tweens on one value, the one made first starting later",
       [](Transform& t) {
         Tweens::LocalMoveX(t, 5.f, 1.f).SetDelay(0.5f);
         Tweens::LocalMove(t, {1.f, 2.f, 3.f}, 2.f).SetEase(Ease::Linear);
       }},
      {"a scale and a hop that end",
       [](Transform& t) {
         Tweens::Scale(t, 2.f, 0.7f);
         Tweens::LocalJump(t, {3.f, 0.f, 1.f}, 1.f, 2, 0.9f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& watched = NewObject("Watched");
    Transform& alone = NewObject("Alone");
    for (Transform* t : {&watched, &alone}) {
      t->SetLocalPosition({0.5f, 1.f, -2.f});
      t->SetLocalEulerAngles({0.f, 30.f, 0.f});
    }
    c.start(watched);
    c.start(alone);
    for (const int frames : {1, 20, 45, 130}) {
      Play(frames, watched);
      ExpectSamePose(alone, watched);
    }
  }
}

TEST_F(OwedWriteTest, AKilledOrPausedTweenLeavesWhereItsLastFrameWas) {
  Transform& watched = NewObject("Watched");
  Transform& alone = NewObject("Alone");
  std::vector<engine::Tween> moves;
  for (Transform* t : {&watched, &alone}) {
    moves.push_back(Tweens::LocalMoveX(*t, 10.f, 2.f).SetEase(Ease::Linear));
    Tweens::LocalRotate(*t, {0.f, 90.f, 0.f}, 2.f);
  }
  Play(30, watched);
  for (engine::Tween& move : moves) move.Pause();
  Play(10, watched);
  ExpectSamePose(alone, watched);
  EXPECT_EQ(Tweens::Kill(&watched), 2);
  EXPECT_EQ(Tweens::Kill(&alone), 2);
  Play(10, watched);
  ExpectSamePose(alone, watched);
  EXPECT_NEAR(alone.LocalPosition().x, 2.5f, 1e-4f);
}

TEST_F(OwedWriteTest, OwedWritesAreMadeInTheOrderTheTweensUpdate) {
  // The first tween made updates (and writes) first each frame, so the second has the last word on a
  // value both write, even when the first starts owing only after the second does.
  Transform& watched = NewObject("Watched");
  Transform& alone = NewObject("Alone");
  std::vector<engine::Tween> firsts;
  for (Transform* t : {&watched, &alone}) {
    firsts.push_back(Tweens::LocalMoveX(*t, 5.f, 2.f).SetEase(Ease::Linear));
    Tweens::LocalMove(*t, {1.f, 2.f, 3.f}, 2.f).SetEase(Ease::Linear);
  }
  Play(10, watched);
  for (engine::Tween& first : firsts) first.Pause();
  (void)alone.LocalPosition();
  Play(5, watched);
  for (engine::Tween& first : firsts) first.Play();
  Play(5, watched);
  ExpectSamePose(alone, watched);
}

TEST_F(OwedWriteTest, ChildrenAndCollidersSeeTheOwedPose) {
  Transform& parent = NewObject("Parent");
  Transform& child = NewObject("Child", &parent);
  child.SetLocalPosition({0.f, 0.f, 1.f});
  const std::uint64_t changesBefore = child.WorldChangeCount();
  Tweens::LocalRotate(parent, {0.f, 90.f, 0.f}, 1.f).SetEase(Ease::Linear);
  Step(0.5f);
  // The child's world pose counts as changed, and reading it writes its parent's turn first.
  EXPECT_GT(child.WorldChangeCount(), changesBefore);
  ExpectNear(child.Position(), {std::sin(glm::radians(45.f)), 0.f, std::cos(glm::radians(45.f))});

  // A copy is made of the pose as it stands.
  Step(0.25f);
  const Transform& copy = engine::GameObject::Instantiate(parent.GetGameObject()).GetTransform();
  ExpectNear(copy.EulerAngles(), {0.f, 67.5f, 0.f}, 1e-3f);
}

TEST_F(OwedWriteTest, AManagerThatEndsLeavesNothingOwed) {
  Transform& object = NewObject();
  {
    engine::TweenManager ownManager(GetRuntime());
    Tweens::LocalMoveX(object, 8.f, 1.f).SetEase(Ease::Linear);
    Step(0.25f);
  }
  Step(0.25f);
  EXPECT_NEAR(object.LocalPosition().x, 2.f, 1e-4f);
}

}  // namespace
}  // namespace tween_test
