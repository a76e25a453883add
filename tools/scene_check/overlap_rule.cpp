/*
 * Looks for interaction areas that share ground and for props standing inside them. A recursive
 * walk from each scene root fills two lists, areas and props. Areas are compared pairwise through
 * their world corners, while a prop is tested as a single point in the area's local axes, which is
 * why an area record keeps both its corners and its transform and collider. Heights play no part
 * in either test.
 */
#include "overlap_rule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "game/interaction_area/delayed_interaction_area_view.h"
#include "game/interaction_area/purchasing_interaction_area_view.h"

namespace scene_gen {

namespace {

// Rectangles that only touch along an edge (areas laid side by side) do not count as overlapping.
constexpr float Touching = 1e-3f;

struct Area {
  std::string path;
  std::array<glm::vec2, 4> corners;  // on the ground, in order around the rectangle
  const engine::Transform* transform;
  const engine::BoxCollider* trigger;
};

std::string PathOf(const engine::Transform& transform) {
  std::string path = transform.GetGameObject().Name();
  for (const engine::Transform* at = transform.Parent(); at != nullptr; at = at->Parent()) {
    path = at->GetGameObject().Name() + "/" + path;
  }
  return path;
}

bool IsInteractionArea(const engine::GameObject& object) {
  return object.GetComponent<Game::InteractionArea::DelayedInteractionAreaView>() != nullptr ||
         object.GetComponent<Game::InteractionArea::PurchasingInteractionAreaView>() != nullptr;
}

// Each corner goes through the transform separately, so a turned area keeps its turned outline. A
// centred 3 by 3 trigger has local corners at plus and minus 1.5; the second component of a local
// corner is z.
Area AreaOf(const engine::Transform& transform, const engine::BoxCollider& trigger) {
  const glm::vec3 c = trigger.Center();
  const glm::vec3 half = trigger.Size() * 0.5f;
  Area area{PathOf(transform), {}, &transform, &trigger};
  const std::array<glm::vec2, 4> local{glm::vec2(-half.x, -half.z), glm::vec2(half.x, -half.z), glm::vec2(half.x, half.z),
                                       glm::vec2(-half.x, half.z)};
  for (std::size_t i = 0; i < local.size(); ++i) {
    const glm::vec3 world = transform.TransformPoint(glm::vec3(c.x + local[i].x, c.y, c.z + local[i].y));
    area.corners[i] = glm::vec2(world.x, world.z);
  }
  return area;
}

// Separating-axis test of two convex quadrilaterals: they overlap unless an edge normal of one of them
// parts them by more than Touching.
bool Overlap(const Area& a, const Area& b) {
  for (const Area* shape : {&a, &b}) {
    for (std::size_t i = 0; i < shape->corners.size(); ++i) {
      // The modulo closes the outline: the last edge runs from corner 3 back to corner 0.
      const glm::vec2 edge = shape->corners[(i + 1) % 4] - shape->corners[i];
      const glm::vec2 axis(-edge.y, edge.x);
      // A box with no width or depth has edges of zero length, which cannot be normalized.
      if (glm::length(axis) < 1e-6f) continue;
      // Unit length makes the projections world distances, so Touching means the same for long and
      // short edges.
      const glm::vec2 normal = glm::normalize(axis);
      auto project = [&](const Area& area, float& low, float& high) {
        low = std::numeric_limits<float>::max();
        high = std::numeric_limits<float>::lowest();
        for (const glm::vec2 corner : area.corners) {
          low = std::min(low, glm::dot(corner, normal));
          high = std::max(high, glm::dot(corner, normal));
        }
      };
      float lowA, highA, lowB, highB;
      project(a, lowA, highA);
      project(b, lowB, highB);
      // One parting axis settles it. Spans 0 to 3 and 3 to 6 are parted, as 3 is not above 3.001;
      // spans 0 to 3 and 2.9 to 5.9 are not, and the next edge is tried.
      if (highA <= lowB + Touching || highB <= lowA + Touching) return false;
    }
  }
  return true;
}

// Whether a prop standing at `point` stands inside the area's rectangle.
bool StandsIn(const Area& area, glm::vec3 point) {
  // Only the prop's own position counts, not the size of its model. With a half size of 1.5 it
  // must be less than 1.499 from the centre on both axes.
  const glm::vec3 local = area.transform->InverseTransformPoint(point) - area.trigger->Center();
  const glm::vec3 half = area.trigger->Size() * 0.5f;
  return std::abs(local.x) < half.x - Touching && std::abs(local.z) < half.z - Touching;
}

// underDecor marks a direct child of a "Decor" group. The walk goes no deeper below such a child,
// unless it is itself named "Decor", so areas nested inside a prop are not gathered.
void Collect(const engine::Transform& transform, bool underDecor, std::vector<Area>& areas,
             std::vector<const engine::Transform*>& props) {
  const engine::GameObject& object = transform.GetGameObject();
  if (underDecor) props.push_back(&transform);
  if (IsInteractionArea(object)) {
    const auto* trigger = object.GetComponent<engine::BoxCollider>();
    // A solid collider on an interaction area is passed over, as is an area without a box.
    if (trigger != nullptr && trigger->IsTrigger()) areas.push_back(AreaOf(transform, *trigger));
  }
  const bool decorGroup = object.Name() == "Decor";
  for (int i = 0; i < transform.ChildCount(); ++i) {
    // A prop's own parts stand where the prop does: only the group's direct children are props.
    const engine::Transform& child = transform.GetChild(i);
    if (decorGroup) {
      Collect(child, true, areas, props);
    } else if (!underDecor) {
      Collect(child, false, areas, props);
    }
  }
}

}  // namespace

std::vector<std::string> OverlappingAreasAndProps(const engine::Scene& scene) {
  std::vector<Area> areas;
  std::vector<const engine::Transform*> props;
  for (int i = 0; i < scene.RootCount(); ++i) Collect(scene.GetRoot(i).GetTransform(), false, areas, props);

  std::vector<std::string> problems;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    // Starting after i reports each pair once and never compares an area with itself.
    for (std::size_t j = i + 1; j < areas.size(); ++j) {
      if (Overlap(areas[i], areas[j])) problems.push_back(areas[i].path + " overlaps " + areas[j].path);
    }
  }
  // A prop inside several areas gives one line for each of them.
  for (const engine::Transform* prop : props) {
    for (const Area& area : areas) {
      if (StandsIn(area, prop->Position())) problems.push_back(PathOf(*prop) + " stands in " + area.path);
    }
  }
  return problems;
}

}  // namespace scene_gen
