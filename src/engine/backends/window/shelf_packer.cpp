/*
 * Keeps one open shelf and never returns to an earlier one.
 */
#include "engine/backends/window/shelf_packer.h"

namespace engine {

std::optional<glm::ivec2> ShelfPacker::Place(glm::ivec2 size) {
  const int width = size.x + 2 * _padding;
  const int height = size.y + 2 * _padding;
  if (size.x <= 0 || size.y <= 0 || width > _width) return std::nullopt;
  // In a sheet 100 wide with padding 2, a 50-wide picture takes 54, so a second opens a new shelf.
  if (_cursorX + width > _width) {
    _shelfTop += _shelfHeight;
    _shelfHeight = 0;
    _cursorX = 0;
  }
  const glm::ivec2 corner(_cursorX + _padding, _shelfTop + _padding);
  _cursorX += width;
  if (height > _shelfHeight) _shelfHeight = height;
  return corner;
}

}  // namespace engine
