/*
 * Puts each rectangle at the highest spot of the sheet where it fits, then rebuilds the skyline
 * around it. Place tries every segment start through TopAt and keeps the best. Both rely on the
 * segments running left to right from column 0 without gaps, and Place leaves them that way.
 */
#include "engine/backends/window/skyline_packer.h"

#include <algorithm>

namespace engine {

std::optional<int> SkylinePacker::TopAt(std::size_t first, int width) const {
  if (_skyline[first].x + width > _width) return std::nullopt;
  int top = 0;
  for (std::size_t i = first; i < _skyline.size() && _skyline[i].x < _skyline[first].x + width; ++i) {
    top = std::max(top, _skyline[i].bottom);
  }
  return top;
}

std::optional<glm::ivec2> SkylinePacker::Place(glm::ivec2 size) {
  const int width = size.x + 2 * _padding;
  const int height = size.y + 2 * _padding;
  if (size.x <= 0 || size.y <= 0 || width > _width) return std::nullopt;

  std::size_t best = _skyline.size();
  int bestTop = 0;
  for (std::size_t i = 0; i < _skyline.size(); ++i) {
    const std::optional<int> top = TopAt(i, width);
    // The strict comparison keeps the leftmost start when two are equally high.
    if (top && (best == _skyline.size() || *top < bestTop)) {
      best = i;
      bestTop = *top;
    }
  }
  // Column 0 always fits once the width check has passed, so `best` is a real index here.
  const int left = _skyline[best].x;

  // The new box's bottom replaces the skyline under it; a segment it half covers keeps its other part.
  std::vector<Segment> next;
  next.reserve(_skyline.size() + 2);
  for (const Segment& segment : _skyline) {
    const int end = segment.x + segment.width;
    if (end <= left || segment.x >= left + width) {
      next.push_back(segment);
      continue;
    }
    if (segment.x < left) next.push_back({segment.x, segment.bottom, left - segment.x});
    // `left` is itself a segment's start, so the new box is pushed once. On a fresh sheet 100
    // wide, a 12 by 12 box leaves {0, 12, 12} and {12, 0, 88}.
    if (segment.x <= left) next.push_back({left, bestTop + height, width});
    if (end > left + width) next.push_back({left + width, segment.bottom, end - left - width});
  }
  // Neighbours at the same depth are one segment.
  _skyline.clear();
  for (const Segment& segment : next) {
    if (!_skyline.empty() && _skyline.back().bottom == segment.bottom) {
      _skyline.back().width += segment.width;
    } else {
      _skyline.push_back(segment);
    }
  }
  _usedHeight = std::max(_usedHeight, bestTop + height);
  return glm::ivec2(left + _padding, bestTop + _padding);
}

}  // namespace engine
