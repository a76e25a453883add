#include "engine/backends/window/sprite_sheet.h"

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {
// Level 3 is an eighth of the picture; below that the padding between pictures would blend them.
constexpr GLint MaxMipLevel = 3;
}  // namespace

SpriteSheet::SpriteSheet(IconAtlas atlas) : _atlas(std::move(atlas)) {
  if (_atlas.Empty()) return;
  glGenTextures(1, &_texture);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _atlas.SheetSize().x, _atlas.SheetSize().y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               _atlas.Pixels().data());
  // The texture is all that draws from now on; given back before the mipmaps are made, which take as
  // much again for a while.
  _atlas.ReleasePixels();
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, MaxMipLevel);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
}

SpriteSheet::~SpriteSheet() {
  if (_texture != 0) glDeleteTextures(1, &_texture);
}

IconAtlas SpriteSheet::LoadGamePictures() {
  const std::vector<std::string> directories = IconDirectories();
  IconAtlas atlas(LoadIconFiles(directories));
  // Finding nothing is not an error: the empty atlas is returned like any other, and the log names
  // the directories searched.
  if (atlas.Empty()) {
    std::string searched;
    for (const std::string& directory : directories) searched += (searched.empty() ? "" : ", ") + directory;
    Log::Warning("No pictures found (looked in " + searched +
                 "; the build rasterises assets/icons with rsvg-convert, Debian package librsvg2-bin): sprites are "
                 "drawn as flat shapes");
  } else {
    Log::Info("Pictures: " + std::to_string(atlas.Pictures().size()) + " in a " +
              std::to_string(atlas.SheetSize().x) + "x" + std::to_string(atlas.SheetSize().y) + " sheet");
  }
  return atlas;
}

}  // namespace engine
