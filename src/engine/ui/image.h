#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Filled };
// How a filled image shows its fill amount: a bar growing from one edge, or a pie growing around the
// centre.
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
// 1 right, 2 top, 3 left.
inline constexpr int FillOriginLeft = 0;
inline constexpr int FillOriginBottom = 0;

// A rectangle painted with a sprite (by name; the renderer knows the pictures) or, without one, with
// its colour alone.
class Image final : public ComponentOf<Image, Graphic> {
 public:
  Image() = default;
  explicit Image(std::string sprite) : _sprite(std::move(sprite)) {}

  const std::string& Sprite() const { return _sprite; }
  void SetSprite(std::string sprite) { _sprite = std::move(sprite); }

  ImageType Type() const { return _type; }
  void SetType(ImageType type) { _type = type; }
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }
  int FillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin) { _fillOrigin = origin; }
  // 0..1; values outside are clamped.
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  bool FillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }

 private:
  std::string _sprite;
  ImageType _type = ImageType::Simple;
  FillMethod _fillMethod = FillMethod::Horizontal;
  int _fillOrigin = 0;
  float _fillAmount = 1.f;
  bool _fillClockwise = true;
};

}  // namespace engine::ui
