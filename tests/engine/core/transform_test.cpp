/*
 * Checks the transform hierarchy: converting between local and world values, caching world values,
 * changing parents, sibling order, lookup by path and turning towards a target. Objects are made
 * with GameObject::Create, optionally under a parent, and the tests work on the Transform
 * references it leads to. World values combine the local values of all ancestors, so most tests
 * change a parent and read a child. Expected vectors are worked out by hand and compared with a
 * small tolerance.
 */
#include "engine/core/transform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "support/runtime_fixture.h"
#include "support/log_expectations.h"

namespace {

using engine::GameObject;
using engine::Transform;

// The tolerance is absolute and applies to each component on its own, so angles need a wider one
// than positions.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A positive angle turns +Z towards +X and +X towards -Z; the expected values below rest on this.
glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

std::vector<std::string> ChildNames(const Transform& parent) {
  std::vector<std::string> names;
  for (int i = 0; i < parent.ChildCount(); ++i) names.push_back(parent.GetChild(i).GetGameObject().Name());
  return names;
}

class TransformTest : public support::RuntimeFixture {};

TEST_F(TransformTest, WorldValuesGoThroughARotatedAndScaledParent) {
  Transform& parent = GameObject::Create("parent").GetTransform();
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalRotation(Yaw(90));  // +Z turns to +X
  parent.SetLocalScale({2, 2, 2});
  Transform& child = GameObject::Create("child", &parent).GetTransform();
  child.SetLocalPosition({0, 1, 1});
  child.SetLocalRotation(Yaw(90));

  // Scale comes first, then rotation, then position: (0, 1, 1) doubles to (0, 2, 2), turns to (2,
  // 2, 0) and moves by 10 to (12, 2, 0).
  ExpectNear(child.Position(), {12, 2, 0});
  ExpectNear(child.Forward(), {0, 0, -1});
  ExpectNear(child.LossyScale(), {2, 2, 2});
  ExpectNear(child.EulerAngles(), {0, 180, 0});

  // The same chain backwards: subtracting the parent's position gives (0, 0, -4), undoing the yaw
  // gives (4, 0, 0), and halving gives (2, 0, 0).
  child.SetPosition({10, 0, -4});
  ExpectNear(child.LocalPosition(), {2, 0, 0});
  // With no world rotation the child must cancel the parent's yaw of 90. That is -90, reported as
  // 270.
  child.SetRotation(glm::quat(1, 0, 0, 0));
  ExpectNear(child.Forward(), {0, 0, 1});
  ExpectNear(child.LocalEulerAngles(), {0, 270, 0});

  // Points take scale, rotation and position, directions only rotation, vectors rotation and
  // scale. Hence 12, 1 and 2 along X for the same input.
  ExpectNear(parent.TransformPoint({0, 0, 1}), {12, 0, 0});
  ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0});
  // GLM matrices are stored by column, and the fourth column holds the translation.
  ExpectNear(glm::vec3(child.LocalToWorldMatrix()[3]), child.Position());
}

// World values are cached; every way an ancestor can change must reach the grandchildren's cache.
TEST_F(TransformTest, CachedWorldValuesFollowEveryChangeOfAnAncestor) {
  Transform& root = GameObject::Create("root").GetTransform();
  Transform& middle = GameObject::Create("middle", &root).GetTransform();
  Transform& leaf = GameObject::Create("leaf", &middle).GetTransform();
  leaf.SetLocalPosition({0, 0, 1});
  // This read fills the cache before anything changes; each later check fills it again for the
  // next change.
  ExpectNear(leaf.Position(), {0, 0, 1});

  root.SetLocalPosition({5, 0, 0});
  ExpectNear(leaf.Position(), {5, 0, 1});
  root.SetLocalRotation(Yaw(90));
  ExpectNear(leaf.Position(), {6, 0, 0});
  // The scale sits on the middle object, so the leaf's offset grows from 1 to 3 and, turned by the
  // root, lands at 5 + 3 = 8.
  middle.SetLocalScale({3, 3, 3});
  ExpectNear(leaf.Position(), {8, 0, 0});
  ExpectNear(leaf.LossyScale(), {3, 3, 3});

  Transform& other = GameObject::Create("other").GetTransform();
  other.SetLocalPosition({0, 7, 0});
  // Passing false keeps the local values, so the leaf drops the old root's offset and yaw but
  // keeps the threefold offset of its own parent.
  middle.SetParent(&other, false);
  ExpectNear(leaf.Position(), {0, 7, 3});
  middle.SetParent(nullptr, false);
  ExpectNear(leaf.Position(), {0, 0, 3});
}

TEST_F(TransformTest, TheChangeCountMovesOnlyWhenTheWorldPoseMayHaveChanged) {
  Transform& parent = GameObject::Create("parent").GetTransform();
  Transform& child = GameObject::Create("child", &parent).GetTransform();
  const auto seen = child.WorldChangeCount();
  child.Position();
  parent.Position();
  EXPECT_EQ(child.WorldChangeCount(), seen) << "reading changes nothing";

  parent.SetLocalPosition({1, 0, 0});
  const auto afterParentMoved = child.WorldChangeCount();
  EXPECT_NE(afterParentMoved, seen);
  // Two changes with no read in between still show as a change to whoever read the count before.
  parent.SetLocalPosition({2, 0, 0});
  // The child's cached pose has been stale since the first move, as nothing read its position. A
  // count that moved only when a fresh cache turned stale would miss both of these moves.
  parent.SetLocalPosition({3, 0, 0});
  EXPECT_NE(child.WorldChangeCount(), afterParentMoved);
}

TEST_F(TransformTest, NonUniformScaleStretchesChildOffsetsAlongTheParentsAxes) {
  Transform& parent = GameObject::Create("parent").GetTransform();
  parent.SetLocalScale({1, 3, 1});
  parent.SetLocalRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1)));  // +Y turns to -X
  Transform& child = GameObject::Create("child", &parent).GetTransform();
  child.SetLocalPosition({0, 1, 0});
  // The offset is stretched to (0, 3, 0) before it turns to -X. Turning first would put it on X,
  // where the scale is 1, and give -1.
  ExpectNear(child.Position(), {-3, 0, 0});
  // Undoing the rotation gives (0, 6, 0), and dividing by the Y scale of 3 gives 2.
  child.SetPosition({-6, 0, 0});
  ExpectNear(child.LocalPosition(), {0, 2, 0});
}

// One mode of SetParent with the values expected afterwards.
struct ReparentCase {
  bool worldPositionStays;
  glm::vec3 localPosition;
  glm::vec3 worldPosition;
  glm::vec3 localScale;
};

// Takes the parameter through WithParamInterface because RuntimeFixture already brings in the test
// base class; TestWithParam would add a second one.
class ReparentTest : public support::RuntimeFixture, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(ReparentTest, KeepsWorldOrLocalValuesAsAsked) {
  Transform& parent = GameObject::Create("parent").GetTransform();
  parent.SetLocalPosition({0, 0, 5});
  parent.SetLocalRotation(Yaw(90));
  parent.SetLocalScale({2, 2, 2});
  Transform& object = GameObject::Create("object").GetTransform();
  object.SetLocalPosition({1, 0, 0});
  object.SetLocalScale({4, 4, 4});

  object.SetParent(&parent, GetParam().worldPositionStays);

  EXPECT_EQ(object.Parent(), &parent);
  ExpectNear(object.LocalPosition(), GetParam().localPosition);
  ExpectNear(object.Position(), GetParam().worldPosition);
  ExpectNear(object.LocalScale(), GetParam().localScale);
}

// Keeping the world pose: (1, 0, 0) less the parent's (0, 0, 5) is (1, 0, -5), unturned (5, 0, 1),
// halved (2.5, 0, 0.5), and scale 4 becomes 2. Keeping local values: (1, 0, 0) doubles, turns to
// (0, 0, -2) and lands at z = 3.
INSTANTIATE_TEST_SUITE_P(Modes, ReparentTest,
                         ::testing::Values(ReparentCase{true, {2.5f, 0, 0.5f}, {1, 0, 0}, {2, 2, 2}},
                                           ReparentCase{false, {1, 0, 0}, {0, 0, 3}, {4, 4, 4}}));

TEST_F(TransformTest, UnparentingWithWorldPositionStaysKeepsTheWorldPose) {
  Transform& parent = GameObject::Create("parent").GetTransform();
  parent.SetLocalPosition({3, 0, 0});
  parent.SetLocalRotation(Yaw(45));
  Transform& child = GameObject::Create("child", &parent).GetTransform();
  child.SetLocalPosition({0, 0, 2});
  const glm::vec3 position = child.Position();
  const glm::vec3 forward = child.Forward();
  // Without a second argument SetParent keeps the world pose.
  child.SetParent(nullptr);
  EXPECT_EQ(child.Parent(), nullptr);
  ExpectNear(child.Position(), position);
  ExpectNear(child.Forward(), forward);
  EXPECT_EQ(&child.GetGameObject().GetScene(), &parent.GetGameObject().GetScene());
}

TEST_F(TransformTest, RefusesToParentUnderItselfOrADescendant) {
  support::ExpectLog(engine::LogLevel::Error, "Cannot move root under itself or one of its children");
  Transform& root = GameObject::Create("root").GetTransform();
  Transform& child = GameObject::Create("child", &root).GetTransform();
  // Either call would close a loop in the hierarchy. Both are refused with an error and leave the
  // parents as they were.
  root.SetParent(&child);
  root.SetParent(&root);
  EXPECT_EQ(root.Parent(), nullptr);
  EXPECT_EQ(child.Parent(), &root);
  EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 2);
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
  Transform& parent = GameObject::Create("parent").GetTransform();
  for (const char* name : {"a", "b", "c", "d"}) GameObject::Create(name, &parent);
  Transform& b = parent.GetChild(1);
  EXPECT_EQ(b.SiblingIndex(), 1);

  b.SetAsLastSibling();
  EXPECT_THAT(ChildNames(parent), ::testing::ElementsAre("a", "c", "d", "b"));
  b.SetAsFirstSibling();
  EXPECT_THAT(ChildNames(parent), ::testing::ElementsAre("b", "a", "c", "d"));
  // The index is the final place, counted with the moved object taken out: a, c, d remain, and b
  // goes in at 2, before d.
  b.SetSiblingIndex(2);
  EXPECT_THAT(ChildNames(parent), ::testing::ElementsAre("a", "c", "b", "d"));
  // An index past the end is cut to the last place, whereas GetChild throws for one.
  b.SetSiblingIndex(99);
  EXPECT_EQ(b.SiblingIndex(), 3);
  EXPECT_THROW(parent.GetChild(4), std::out_of_range);

  // Roots have a sibling order in their scene too.
  Transform& otherRoot = GameObject::Create("other").GetTransform();
  // A new root goes to the end of the scene's order, directly after the parent created before it.
  EXPECT_EQ(otherRoot.SiblingIndex(), parent.SiblingIndex() + 1);
  otherRoot.SetAsFirstSibling();
  EXPECT_EQ(otherRoot.SiblingIndex(), 0);
}

TEST_F(TransformTest, FindsChildrenByNameAndPath) {
  Transform& root = GameObject::Create("root").GetTransform();
  Transform& body = GameObject::Create("Body", &root).GetTransform();
  Transform& arm = GameObject::Create("Arm", &body).GetTransform();
  EXPECT_EQ(root.Find("Body"), &body);
  EXPECT_EQ(root.Find("Body/Arm"), &arm);
  EXPECT_EQ(root.Find("Arm"), nullptr);  // direct children only
  EXPECT_EQ(root.Find("Body/Leg"), nullptr);
  EXPECT_EQ(root.Find(""), nullptr);
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
  Transform& object = GameObject::Create("object").GetTransform();
  // The angles read back lie in the range from 0 to 360, so the inputs use 270 and 350 rather than
  // negative values.
  for (glm::vec3 angles : {glm::vec3(30, 45, 60), glm::vec3(0, 270, 0), glm::vec3(80, 10, 350), glm::vec3(0, 0, 90)}) {
    object.SetLocalEulerAngles(angles);
    ExpectNear(object.LocalEulerAngles(), angles, 1e-2f);
  }
  // Pitch +90 looks straight down.
  object.SetLocalEulerAngles({90, 0, 0});
  ExpectNear(object.Forward(), {0, -1, 0});
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
  Transform& object = GameObject::Create("object").GetTransform();
  object.SetPosition({1, 0, 1});
  // The direction is (3, 4, 0) with length 5, hence (0.6, 0.8, 0).
  object.LookAt({4, 4, 1});
  ExpectNear(object.Forward(), {0.6f, 0.8f, 0});
  object.LookAt({1, 5, 1});  // straight up: forward still right, no NaN
  ExpectNear(object.Forward(), {0, 1, 0});
  // The direction has zero length and cannot be normalised, so the upward rotation from the call
  // before stays.
  object.LookAt({1, 0, 1});  // at itself: unchanged
  ExpectNear(object.Forward(), {0, 1, 0});
}

}  // namespace
