#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/camera_state.h"
#include "engine/render/render_component.h"

namespace engine {

// The real camera the backend renders through: its object's position and rotation (looking along +Z),
// a vertical field of view and clip planes. A CameraBrain on the same object drives it.
class Camera final : public ComponentOf<Camera, RenderComponent> {
 public:
  float FieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
  float NearClip() const { return _nearClip; }
  float FarClip() const { return _farClip; }
  void SetClipPlanes(float nearClip, float farClip) {
    _nearClip = nearClip;
    _farClip = farClip;
  }
  // Cameras with a higher depth are drawn later; the highest is the main camera.
  int Depth() const { return _depth; }
  void SetDepth(int depth) { _depth = depth; }
  // The clear colour when the scene has no environment sky.
  Color BackgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(Color color) { _backgroundColor = color; }

  // On a screen narrower than this aspect (width / height) the vertical field widens so that the view
  // keeps the width it has at this aspect: a taller phone sees more above and below, not less to the
  // sides. 0 keeps the vertical field on every screen.
  float KeepWidthBelowAspect() const { return _keepWidthBelowAspect; }
  void SetKeepWidthBelowAspect(float aspect) { _keepWidthBelowAspect = aspect; }

  CameraState State() const;

 private:
  void AddTo(RenderWorld& world) override;
  void RemoveFrom(RenderWorld& world) override;

  float _fieldOfView = 50.f;
  float _nearClip = 0.3f;
  float _farClip = 300.f;
  int _depth = 0;
  float _keepWidthBelowAspect = 0.f;
  Color _backgroundColor{0.2f, 0.25f, 0.3f, 1.f};
};

}  // namespace engine
