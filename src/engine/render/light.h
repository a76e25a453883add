#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/render_component.h"

namespace engine {

enum class LightType { Directional, Point };

// A light. A directional light shines along its object's forward axis (+Z turned by its rotation);
// a point light from its position out to `Range`.
class Light final : public ComponentOf<Light, RenderComponent> {
 public:
  LightType Type() const { return _type; }
  void SetType(LightType type) { _type = type; }
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  float Intensity() const { return _intensity; }
  void SetIntensity(float intensity) { _intensity = intensity; }
  float Range() const { return _range; }
  void SetRange(float range) { _range = range; }
  bool CastShadows() const { return _castShadows; }
  void SetCastShadows(bool cast) { _castShadows = cast; }

 private:
  void AddTo(RenderWorld& world) override;
  void RemoveFrom(RenderWorld& world) override;

  LightType _type = LightType::Directional;
  Color _color{1.f, 0.96f, 0.9f, 1.f};
  float _intensity = 1.f;
  float _range = 10.f;
  bool _castShadows = true;
};

}  // namespace engine
