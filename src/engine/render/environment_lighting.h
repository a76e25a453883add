#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/render_component.h"

namespace engine {

// The scene's sky and the ambient light it gives. The ambient light the backend uses is taken from here
// when the component is enabled and whenever RenderWorld::UpdateEnvironmentLighting runs.
class EnvironmentLighting final : public ComponentOf<EnvironmentLighting, RenderComponent> {
 public:
  Color SkyColor() const { return _skyColor; }
  void SetSkyColor(Color color) { _skyColor = color; }
  Color AmbientColor() const { return _ambientColor; }
  void SetAmbientColor(Color color) { _ambientColor = color; }
  float AmbientIntensity() const { return _ambientIntensity; }
  void SetAmbientIntensity(float intensity) { _ambientIntensity = intensity; }
  Color FogColor() const { return _fogColor; }
  void SetFogColor(Color color) { _fogColor = color; }
  // Fog begins and ends this far from the camera; no fog when end <= start.
  float FogStart() const { return _fogStart; }
  float FogEnd() const { return _fogEnd; }
  void SetFog(float start, float end) {
    _fogStart = start;
    _fogEnd = end;
  }

 private:
  void AddTo(RenderWorld& world) override;
  void RemoveFrom(RenderWorld& world) override;

  Color _skyColor{0.53f, 0.78f, 0.95f, 1.f};
  Color _ambientColor{0.6f, 0.65f, 0.75f, 1.f};
  float _ambientIntensity = 0.5f;
  Color _fogColor{0.75f, 0.85f, 0.95f, 1.f};
  float _fogStart = 0.f;
  float _fogEnd = 0.f;
};

}  // namespace engine
