/*
 * Carries a tweened value of any supported type in the leading components of a vec4 and takes it
 * out again, with unused components zero going in and ignored coming out, so a glm::vec2 {3, 4}
 * travels as {3, 4, 0, 0}.
 */
#pragma once

#include <glm/glm.hpp>

#include "engine/core/color.h"

namespace engine::detail {

// The kinds of value a setter tween can drive, carried through the tween as a vec4.
inline glm::vec4 ToTweenVector(float value) { return {value, 0.f, 0.f, 0.f}; }
inline glm::vec4 ToTweenVector(glm::vec2 value) { return {value, 0.f, 0.f}; }
inline glm::vec4 ToTweenVector(glm::vec3 value) { return {value, 0.f}; }
inline glm::vec4 ToTweenVector(glm::vec4 value) { return value; }
inline glm::vec4 ToTweenVector(Color value) { return {value.r, value.g, value.b, value.a}; }

// Has no general body, so a type without a specialization below fails to link instead of being
// converted wrongly.
template <class T>
T FromTweenVector(const glm::vec4& value);
template <>
inline float FromTweenVector<float>(const glm::vec4& value) {
  return value.x;
}
template <>
inline glm::vec2 FromTweenVector<glm::vec2>(const glm::vec4& value) {
  return {value.x, value.y};
}
template <>
inline glm::vec3 FromTweenVector<glm::vec3>(const glm::vec4& value) {
  return {value.x, value.y, value.z};
}
template <>
inline glm::vec4 FromTweenVector<glm::vec4>(const glm::vec4& value) {
  return value;
}
template <>
inline Color FromTweenVector<Color>(const glm::vec4& value) {
  return {value.x, value.y, value.z, value.w};
}

}  // namespace engine::detail
