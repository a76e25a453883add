#pragma once

#include <string_view>

#include "engine/backends/window/gl.h"

#include "engine/backends/window/icon_atlas.h"

namespace engine {

// The picture sheet as a GL texture, with mipmaps so an icon drawn smaller than its picture stays smooth.
// Needs a current GL context for its whole life.
class SpriteSheet {
 public:
  explicit SpriteSheet(IconAtlas atlas);
  ~SpriteSheet();
  SpriteSheet(const SpriteSheet&) = delete;
  SpriteSheet& operator=(const SpriteSheet&) = delete;

  // Loads every picture found (IconDirectories) and logs how many.
  static IconAtlas LoadGamePictures();

  const IconAtlas::Picture* Find(std::string_view name) const { return _atlas.Find(name); }
  GLuint Texture() const { return _texture; }

 private:
  IconAtlas _atlas;
  GLuint _texture = 0;
};

}  // namespace engine
