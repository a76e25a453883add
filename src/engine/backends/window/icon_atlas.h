#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// The game's pictures in one RGBA sheet (straight alpha, rows top to bottom), found by name. Made once
// at start-up; looking a name up is a binary search that allocates nothing, so drawing from it every
// frame costs no more than drawing a flat shape.
class IconAtlas {
 public:
  struct Picture {
    std::string name;
    glm::ivec2 origin{0};  // top-left pixel in the sheet
    glm::ivec2 size{0};    // pixels
    glm::vec2 uvMin{0.f};  // texture coordinates, v down
    glm::vec2 uvMax{0.f};
  };
  struct Source {
    std::string name;
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;
  };

  static constexpr int SheetWidth = 2048;
  static constexpr int MaxSheetHeight = 4096;
  static constexpr int Padding = 8;

  IconAtlas() = default;
  // Packs the pictures tallest first. A name given twice keeps its first picture; a picture that does
  // not fit the sheet is left out; each such case is logged.
  explicit IconAtlas(std::vector<Source> sources);

  const Picture* Find(std::string_view name) const;
  std::span<const Picture> Pictures() const { return _pictures; }
  bool Empty() const { return _pictures.empty(); }
  glm::ivec2 SheetSize() const { return _sheetSize; }
  // Empty once ReleasePixels was called.
  const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
  // Gives the sheet's pixels back once a copy is on the GPU (16 MiB for the game's sheet); the names and
  // places of the pictures stay.
  void ReleasePixels() { std::vector<std::uint8_t>().swap(_pixels); }

 private:
  std::vector<Picture> _pictures;  // sorted by name
  glm::ivec2 _sheetSize{0};
  std::vector<std::uint8_t> _pixels;
};

// Every "<name>.png" in the directories, first directory first; a name found again later is skipped, a
// file that is not a readable PNG is logged and skipped. Missing directories are passed over quietly
// (an installed game has the pictures in one place, a build in another).
std::vector<IconAtlas::Source> LoadIconFiles(std::span<const std::string> directories);

// Where the pictures are looked for: `icons/` of the assets directory (an installed game), then the
// build's own folder of pictures rasterised from assets/icons/*.svg.
std::vector<std::string> IconDirectories();

}  // namespace engine
