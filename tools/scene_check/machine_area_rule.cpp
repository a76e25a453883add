/*
 * Tests on the ground plane whether straight walking lines cross slot machine triggers. One pass
 * over the scene's roots gathers building areas, machine areas and road pieces by object name.
 * Lines are then drawn into each building area from the nearest street point, if there are roads,
 * and between building areas close to each other. Every line is tested against every machine area,
 * and each hit adds one line of text. The gathered records point into the scene, so they are kept
 * only for the one call.
 */
#include "machine_area_rule.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"

namespace scene_gen {

namespace {

constexpr float CharacterRadius = 0.4f;          // the capsule of prefabs/Character.json
constexpr float NeighbourDistance = 12.f;        // areas of one row closer than this are walked between

struct Area {
  std::string path;
  const engine::Transform* transform;
  const engine::BoxCollider* trigger;
};

// The name completes the reported sentence after "lies on the way from", so it has to read on from
// there.
struct Way {
  std::string name;
  glm::vec3 from;
  glm::vec3 to;
};

std::string PathOf(const engine::Transform& transform) {
  std::string path = transform.GetGameObject().Name();
  for (const engine::Transform* at = transform.Parent(); at != nullptr; at = at->Parent()) {
    path = at->GetGameObject().Name() + "/" + path;
  }
  return path;
}

// Whether the ground segment from `a` to `b` passes through the trigger, widened by `margin`, in the
// trigger's own axes (slab test).
bool SegmentMeetsBox(const Area& area, glm::vec3 a, glm::vec3 b, float margin) {
  // In the trigger's own axes a turned machine is still an upright box. With a centred 1.6 square
  // trigger and margin 0.4, half is 1.2: a line from x -3 to 3 at z 0.5 enters at 0.3 and leaves
  // at 0.7, so it meets the box; at z 1.3 it misses.
  const glm::vec3 localA = area.transform->InverseTransformPoint(a) - area.trigger->Center();
  const glm::vec3 localB = area.transform->InverseTransformPoint(b) - area.trigger->Center();
  const glm::vec2 half = glm::vec2(area.trigger->Size().x, area.trigger->Size().z) * 0.5f + glm::vec2(margin);
  const glm::vec2 start(localA.x, localA.z);
  const glm::vec2 direction = glm::vec2(localB.x, localB.z) - start;
  // Starting from 0 and 1 limits the test to the segment, not the endless line through it.
  float enter = 0.f;
  float leave = 1.f;
  for (int axis = 0; axis < 2; ++axis) {
    // A line parallel to these two sides would divide by nearly zero; it is either between them
    // all along or never. A zero-length way takes this branch on both axes and becomes a point
    // test.
    if (std::abs(direction[axis]) < 1e-6f) {
      if (std::abs(start[axis]) > half[axis]) return false;
      continue;
    }
    float t0 = (-half[axis] - start[axis]) / direction[axis];
    float t1 = (half[axis] - start[axis]) / direction[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

// The point of the street nearest to `point`: the roads are flat, unturned boxes under Environment/Roads.
glm::vec3 NearestStreetPoint(const std::vector<const engine::Transform*>& roads, glm::vec3 point) {
  // Stays the point itself if no road has a mesh.
  glm::vec3 best = point;
  float bestDistance = INFINITY;
  for (const engine::Transform* road : roads) {
    const auto* mesh = road->GetGameObject().GetComponent<engine::MeshRenderer>();
    if (mesh == nullptr) continue;
    const glm::vec3 centre = road->Position();
    const glm::vec3 half = glm::abs(mesh->Size()) * 0.5f;
    // Keeping the point's height makes the distance purely horizontal; a point already over a road
    // is its own nearest point.
    const glm::vec3 nearest{std::clamp(point.x, centre.x - half.x, centre.x + half.x), point.y,
                            std::clamp(point.z, centre.z - half.z, centre.z + half.z)};
    const float distance = glm::length(nearest - point);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = nearest;
    }
  }
  return best;
}

}  // namespace

std::vector<std::string> MachineAreasOnCollectionPaths(const engine::Scene& scene) {
  std::vector<Area> buildingAreas;
  std::vector<Area> machineAreas;
  std::vector<const engine::Transform*> roads;
  for (int i = 0; i < scene.RootCount(); ++i) {
    const engine::Transform& root = scene.GetRoot(i).GetTransform();
    const std::string& name = root.GetGameObject().Name();
    if (name == "Environment") {
      if (const engine::Transform* roadsRoot = root.Find("Roads")) {
        for (int r = 0; r < roadsRoot->ChildCount(); ++r) {
          const engine::Transform& road = roadsRoot->GetChild(r);
          if (road.GetGameObject().Name().rfind("Road", 0) == 0) roads.push_back(&road);
        }
      }
      continue;
    }
    if (name.rfind("District", 0) != 0) continue;
    for (int b = 0; b < root.ChildCount(); ++b) {
      const engine::Transform& building = root.GetChild(b);
      if (building.GetGameObject().Name().rfind("Building", 0) != 0) continue;
      // A building without this child, or whose child has no box collider, adds nothing and is not
      // reported.
      auto add = [&](const char* path, std::vector<Area>& into) {
        const engine::Transform* area = building.Find(path);
        if (area == nullptr) return;
        const auto* trigger = area->GetGameObject().GetComponent<engine::BoxCollider>();
        if (trigger != nullptr) into.push_back(Area{PathOf(*area), area, trigger});
      };
      add("Area", buildingAreas);
      add("SlotMachine/Area", machineAreas);
    }
  }

  // Ways wait until the walk is over, because the roads' root may come after the districts.
  std::vector<Way> ways;
  for (const Area& area : buildingAreas) {
    const glm::vec3 centre = area.transform->Position();
    if (!roads.empty()) ways.push_back(Way{"the street into " + area.path, NearestStreetPoint(roads, centre), centre});
    for (const Area& other : buildingAreas) {
      // Both are elements of one vector, so comparing addresses takes each pair once and skips an
      // area paired with itself.
      if (&other <= &area) continue;
      const glm::vec3 otherCentre = other.transform->Position();
      if (glm::length(otherCentre - centre) < NeighbourDistance) {
        ways.push_back(Way{area.path + " to " + other.path, centre, otherCentre});
      }
    }
  }

  std::vector<std::string> problems;
  for (const Area& machine : machineAreas) {
    for (const Way& way : ways) {
      if (SegmentMeetsBox(machine, way.from, way.to, CharacterRadius)) {
        problems.push_back(machine.path + " lies on the way from " + way.name);
      }
    }
  }
  return problems;
}

}  // namespace scene_gen
