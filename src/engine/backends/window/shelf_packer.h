#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace engine {

// Places rectangles into a sheet of fixed width, left to right in rows ("shelves") as tall as the
// tallest rectangle placed in them so far, opening a new row below when one is full. Fed tallest first,
// it wastes little for a few dozen icons, and it is simple enough to trust. `padding` pixels are kept
// free around each rectangle so filtering and mipmaps never blend two pictures.
class ShelfPacker {
 public:
  ShelfPacker(int width, int padding) : _width(width), _padding(padding) {}

  // The top-left corner given to a `size` rectangle, or nothing when it is wider than the sheet.
  std::optional<glm::ivec2> Place(glm::ivec2 size);
  // The height used so far, padding included.
  int UsedHeight() const { return _shelfTop + _shelfHeight; }

 private:
  int _width;
  int _padding;
  int _shelfTop = 0;
  int _shelfHeight = 0;
  int _cursorX = 0;
};

}  // namespace engine
