#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Places rectangles into a sheet of fixed width, each as high up as it fits, then as far left: the sheet
// is kept as its skyline, the lowest filled row under each run of columns. Rows of mixed heights leave
// no strip under the shorter pictures as a row of shelves does (the game's pictures filled 78 % of a
// shelf-packed sheet). `padding` pixels are kept free around each rectangle so filtering and mipmaps
// never blend two pictures.
class SkylinePacker {
 public:
  SkylinePacker(int width, int padding) : _width(width), _padding(padding), _skyline{{0, 0, width}} {}

  // The top-left corner given to a `size` rectangle, or nothing when it is wider than the sheet.
  std::optional<glm::ivec2> Place(glm::ivec2 size);
  // The height used so far, padding included.
  int UsedHeight() const { return _usedHeight; }

 private:
  // Columns [x, x + width) are filled from the top down to row `bottom`.
  struct Segment {
    int x;
    int bottom;
    int width;
  };
  // The lowest row a `width` wide box starting at segment `first` must sit under; nothing past the edge.
  std::optional<int> TopAt(std::size_t first, int width) const;

  int _width;
  int _padding;
  int _usedHeight = 0;
  std::vector<Segment> _skyline;  // left to right, covering the whole width
};

}  // namespace engine
