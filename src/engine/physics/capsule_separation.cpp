#include "engine/physics/capsule_separation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace engine {

namespace {

constexpr float Epsilon = 1e-6f;

glm::vec3 ClampToBox(glm::vec3 point, glm::vec3 halfExtents) { return glm::clamp(point, -halfExtents, halfExtents); }

float SquaredOutside(glm::vec3 point, glm::vec3 halfExtents) {
  const glm::vec3 offset = point - ClampToBox(point, halfExtents);
  return glm::dot(offset, offset);
}

// The most upward face of the box (in its own frame) that holds a point of its surface.
glm::vec3 SupportingFace(glm::vec3 pointOnSurface, const OrientedBox& box) {
  glm::vec3 best(0.f);
  float bestUp = -std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float tolerance = 1e-4f * std::max(1.f, box.halfExtents[axis]);
    for (const float sign : {1.f, -1.f}) {
      if (sign * pointOnSurface[axis] < box.halfExtents[axis] - tolerance) continue;
      glm::vec3 face(0.f);
      face[axis] = sign;
      const glm::vec3 world = box.rotation * face;
      if (world.y > bestUp) {
        bestUp = world.y;
        best = world;
      }
    }
  }
  return best;
}

// Closest points of two segments (p1, q1) and (p2, q2), as parameters along each.
void ClosestOnSegments(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2, float& s, float& t) {
  const glm::vec3 d1 = q1 - p1;
  const glm::vec3 d2 = q2 - p2;
  const glm::vec3 r = p1 - p2;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  if (a <= Epsilon && e <= Epsilon) {
    s = t = 0.f;
    return;
  }
  if (a <= Epsilon) {
    s = 0.f;
    t = std::clamp(f / e, 0.f, 1.f);
    return;
  }
  const float c = glm::dot(d1, r);
  if (e <= Epsilon) {
    t = 0.f;
    s = std::clamp(-c / a, 0.f, 1.f);
    return;
  }
  const float b = glm::dot(d1, d2);
  const float denominator = a * e - b * b;
  s = denominator > Epsilon ? std::clamp((b * f - c * e) / denominator, 0.f, 1.f) : 0.f;
  t = (b * s + f) / e;
  if (t < 0.f) {
    t = 0.f;
    s = std::clamp(-c / a, 0.f, 1.f);
  } else if (t > 1.f) {
    t = 1.f;
    s = std::clamp((b - c) / a, 0.f, 1.f);
  }
}

constexpr int MaxAdvanceIterations = 32;
// Moves that approach a surface more slowly than this share of their length run along it.
constexpr float GrazingRate = 1e-3f;

Capsule Translated(const Capsule& capsule, glm::vec3 offset) {
  return Capsule{capsule.a + offset, capsule.b + offset, capsule.radius};
}

template <class Separate>
std::optional<Impact> Advance(const Capsule& capsule, glm::vec3 motion, float tolerance, Separate separate) {
  const float length = glm::length(motion);
  if (length <= Epsilon) return std::nullopt;
  float fraction = 0.f;
  for (int i = 0; i < MaxAdvanceIterations; ++i) {
    const Separation separation = separate(Translated(capsule, motion * fraction));
    const float rate = glm::dot(motion, separation.normal);  // change of the distance per unit of fraction
    if (rate >= -GrazingRate * length) return std::nullopt;
    if (separation.distance <= tolerance) return Impact{fraction, separation};
    // Aim a little short of the surface so rounding cannot carry the capsule into it.
    fraction += (separation.distance - 0.5f * tolerance) / -rate;
    if (fraction > 1.f) return std::nullopt;
  }
  // Still closing in after many steps: a grazing approach, close enough to call it a touch.
  return Impact{fraction, separate(Translated(capsule, motion * fraction))};
}

}  // namespace

std::optional<Impact> SweepCapsuleAgainstBox(const Capsule& capsule, glm::vec3 motion, const OrientedBox& box,
                                             float tolerance) {
  return Advance(capsule, motion, tolerance, [&box](const Capsule& moved) { return SeparateCapsuleFromBox(moved, box); });
}

std::optional<Impact> SweepCapsuleAgainstCapsule(const Capsule& capsule, glm::vec3 motion, const Capsule& other,
                                                 float tolerance) {
  return Advance(capsule, motion, tolerance, [&other](const Capsule& moved) { return SeparateCapsules(moved, other); });
}

Separation SeparateCapsuleFromBox(const Capsule& capsule, const OrientedBox& box) {
  const glm::quat toBox = glm::conjugate(box.rotation);
  const glm::vec3 a = toBox * (capsule.a - box.center);
  const glm::vec3 b = toBox * (capsule.b - box.center);
  const glm::vec3 d = b - a;
  const glm::vec3 h = box.halfExtents;

  // The squared distance from the segment to the box is a convex piecewise quadratic of the segment's
  // parameter, with pieces bounded where the segment crosses the box's slabs: minimise each piece.
  float breaks[8];
  int count = 0;
  breaks[count++] = 0.f;
  breaks[count++] = 1.f;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(d[axis]) <= Epsilon) continue;
    for (const float plane : {-h[axis], h[axis]}) {
      const float t = (plane - a[axis]) / d[axis];
      if (t > 0.f && t < 1.f) breaks[count++] = t;
    }
  }
  std::sort(breaks, breaks + count);

  float bestT = 0.f;
  float bestSquared = std::numeric_limits<float>::infinity();
  for (int i = 0; i + 1 < count; ++i) {
    const float t0 = breaks[i];
    const float t1 = breaks[i + 1];
    const glm::vec3 middle = a + d * (0.5f * (t0 + t1));
    float numerator = 0.f;
    float denominator = 0.f;
    for (int axis = 0; axis < 3; ++axis) {
      if (std::abs(middle[axis]) <= h[axis]) continue;
      const float bound = middle[axis] > 0.f ? h[axis] : -h[axis];
      numerator += d[axis] * (bound - a[axis]);
      denominator += d[axis] * d[axis];
    }
    const float t = denominator > 0.f ? std::clamp(numerator / denominator, t0, t1) : 0.5f * (t0 + t1);
    const float squared = SquaredOutside(a + d * t, h);
    if (squared < bestSquared) {
      bestSquared = squared;
      bestT = t;
    }
  }

  Separation result;
  const glm::vec3 nearest = a + d * bestT;
  const float distance = std::sqrt(bestSquared);
  if (distance > Epsilon) {
    const glm::vec3 onBox = ClampToBox(nearest, h);
    result.distance = distance - capsule.radius;
    result.normal = box.rotation * ((nearest - onBox) / distance);
    result.surfaceNormal = SupportingFace(onBox, box);
    return result;
  }

  // The segment runs through the box: leave by the face that takes the shortest push.
  float bestPush = std::numeric_limits<float>::infinity();
  glm::vec3 face(0.f, 1.f, 0.f);
  for (int axis = 0; axis < 3; ++axis) {
    for (const float sign : {1.f, -1.f}) {
      const float push = h[axis] + capsule.radius - std::min(sign * a[axis], sign * b[axis]);
      if (push < bestPush) {
        bestPush = push;
        face = glm::vec3(0.f);
        face[axis] = sign;
      }
    }
  }
  result.distance = -bestPush;
  result.normal = box.rotation * face;
  result.surfaceNormal = result.normal;
  return result;
}

Separation SeparateCapsules(const Capsule& capsule, const Capsule& other) {
  float s = 0.f;
  float t = 0.f;
  ClosestOnSegments(capsule.a, capsule.b, other.a, other.b, s, t);
  const glm::vec3 mine = capsule.a + (capsule.b - capsule.a) * s;
  const glm::vec3 theirs = other.a + (other.b - other.a) * t;
  const glm::vec3 offset = mine - theirs;
  const float distance = glm::length(offset);
  Separation result;
  result.distance = distance - capsule.radius - other.radius;
  // Axes that meet give no direction: push apart sideways.
  result.normal = distance > Epsilon ? offset / distance : glm::vec3(1.f, 0.f, 0.f);
  result.surfaceNormal = result.normal;
  return result;
}

}  // namespace engine
