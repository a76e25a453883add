/*
 * Builds one RGBA sheet out of many separate pictures and answers lookups by name. LoadIconFiles
 * decodes the PNG files of the directories from IconDirectories into sources; the IconAtlas
 * constructor drops unusable ones, tries several packings, then copies each picture into the sheet
 * and spreads its edge colours outwards. The resulting list is sorted by name at the end of
 * construction, and Find's binary search relies on that order.
 */
#include "engine/backends/window/icon_atlas.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include <stb_image.h>

#include "engine/backends/window/skyline_packer.h"
#include "engine/core/assets_path.h"
#include "engine/core/log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// The sheet is as tall as its pictures need, rounded up so that its smallest mipmap level (an eighth)
// still has whole pixels; a power of two would leave half of the game's sheet empty, and every GPU and
// WebGL 2 take other sizes with mipmaps alike.
constexpr int MipBlock = 8;
// Integer division after adding 7 rounds up to a multiple of 8: 1001 becomes 1008, while 1000
// stays 1000.
int SheetHeightFor(int usedHeight) { return (usedHeight + MipBlock - 1) / MipBlock * MipBlock; }

// Copies a picture row by row, because its rows are contiguous in the source but a whole sheet
// width apart in the sheet. With origin (8, 16) in a sheet 1024 wide, the first row lands at byte
// (16 * 1024 + 8) * 4 = 65568. There is no bounds check: the caller must have checked the size of
// rgba and placed the picture inside the sheet.
void Blit(const IconAtlas::Source& source, glm::ivec2 origin, int sheetWidth, std::vector<std::uint8_t>& sheet) {
  const std::size_t rowBytes = static_cast<std::size_t>(source.size.x) * 4;
  for (int y = 0; y < source.size.y; ++y) {
    const std::size_t to = (static_cast<std::size_t>(origin.y + y) * static_cast<std::size_t>(sheetWidth) +
                            static_cast<std::size_t>(origin.x)) * 4;
    std::copy_n(source.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * rowBytes), rowBytes,
                sheet.begin() + static_cast<std::ptrdiff_t>(to));
  }
}

// Filtering and mipmaps blend a picture's edge with the clear pixels around it; clear pixels are black,
// which would draw a dark fringe round every icon. Giving the clear pixels of the padded box the colour
// of their coloured neighbours (alpha stays 0) keeps the edges their own colour.
void BleedEdgeColours(glm::ivec2 origin, glm::ivec2 size, glm::ivec2 sheet, std::vector<std::uint8_t>& pixels) {
  // The box is the picture plus its padding on each side, clamped so that the indices below stay
  // inside the sheet.
  const glm::ivec2 from = glm::max(origin - IconAtlas::Padding, glm::ivec2(0));
  const glm::ivec2 to = glm::min(origin + size + IconAtlas::Padding, sheet);
  // One flag per pixel of the box, indexed from the box's own corner, whereas pixels is indexed
  // from the sheet's; the two lambdas below keep these apart.
  std::vector<std::uint8_t> filled(static_cast<std::size_t>((to.x - from.x) * (to.y - from.y)));
  auto at = [&](int x, int y) { return (static_cast<std::size_t>(y) * static_cast<std::size_t>(sheet.x) + static_cast<std::size_t>(x)) * 4; };
  auto mark = [&](int x, int y) -> std::uint8_t& {
    return filled[static_cast<std::size_t>((y - from.y) * (to.x - from.x) + (x - from.x))];
  };
  // Any alpha above 0 counts as coloured, so clear pixels inside the picture are filled too, not
  // just those around it.
  for (int y = from.y; y < to.y; ++y) {
    for (int x = from.x; x < to.x; ++x) mark(x, y) = pixels[at(x, y) + 3] > 0 ? 1 : 0;
  }
  // Each pass carries colour one pixel further, so as many passes as Padding are enough to cross
  // the whole padding.
  for (int pass = 0; pass < IconAtlas::Padding; ++pass) {
    // Neighbours are judged by the state before this pass. Reading the live flags would let a
    // pixel filled a moment ago feed the next one, smearing colour to the right and down within a
    // single pass.
    std::vector<std::uint8_t> before = filled;
    auto wasFilled = [&](int x, int y) { return before[static_cast<std::size_t>((y - from.y) * (to.x - from.x) + (x - from.x))] != 0; };
    for (int y = from.y; y < to.y; ++y) {
      for (int x = from.x; x < to.x; ++x) {
        if (wasFilled(x, y)) continue;
        int sum[3] = {0, 0, 0};
        int count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx < from.x || ny < from.y || nx >= to.x || ny >= to.y || !wasFilled(nx, ny)) continue;
            for (int c = 0; c < 3; ++c) sum[c] += pixels[at(nx, ny) + static_cast<std::size_t>(c)];
            ++count;
          }
        }
        // No coloured neighbour yet; a later pass may reach this pixel.
        if (count == 0) continue;
        for (int c = 0; c < 3; ++c) pixels[at(x, y) + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(sum[c] / count);
        mark(x, y) = 1;
      }
    }
  }
}

}  // namespace

namespace {

using Placement = std::vector<std::pair<const IconAtlas::Source*, glm::ivec2>>;

// Every picture placed in a sheet `width` wide, tallest first, and the sheet's height; nothing when one
// does not fit.
std::optional<std::pair<Placement, int>> PackAll(const std::vector<const IconAtlas::Source*>& pictures, int width) {
  SkylinePacker packer(width, IconAtlas::Padding);
  Placement placed;
  for (const IconAtlas::Source* picture : pictures) {
    const auto corner = packer.Place(picture->size);
    // The packer is given only a width, so the height limit, padding included, is enforced here.
    if (!corner || corner->y + picture->size.y + IconAtlas::Padding > IconAtlas::MaxSheetHeight) return std::nullopt;
    placed.emplace_back(picture, *corner);
  }
  return std::pair{std::move(placed), SheetHeightFor(packer.UsedHeight())};
}

}  // namespace

IconAtlas::IconAtlas(std::vector<Source> sources) {
  std::stable_sort(sources.begin(), sources.end(),
                   [](const Source& a, const Source& b) { return a.size.y > b.size.y; });
  // These point into sources, which must not be reordered or resized from here on.
  std::vector<const Source*> pictures;
  for (const Source& source : sources) {
    const bool again = std::any_of(pictures.begin(), pictures.end(),
                                   [&source](const Source* kept) { return kept->name == source.name; });
    if (again) {
      Log::Warning("Picture \"" + source.name + "\" is given twice; the first one is used");
      continue;
    }
    // Blit reads width * height * 4 bytes without checking, so a 2x3 picture must bring exactly
    // 24.
    const bool whole =
        source.rgba.size() == static_cast<std::size_t>(source.size.x) * static_cast<std::size_t>(source.size.y) * 4;
    // With padding on both sides the largest picture accepted is 2032 x 4080.
    if (whole && source.size.x + 2 * Padding <= SheetWidth && source.size.y + 2 * Padding <= MaxSheetHeight) {
      pictures.push_back(&source);
      continue;
    }
    Log::Warning("Picture \"" + source.name + "\" (" + std::to_string(source.size.x) + "x" +
                 std::to_string(source.size.y) + ") does not fit the picture sheet; it is drawn as a flat shape");
  }

  // The sheet is a texture of its whole size in every driver's memory: of a few widths and two orders
  // (tallest first, largest first), the packing that leaves the least of it empty.
  std::vector<const Source*> largestFirst = pictures;
  std::stable_sort(largestFirst.begin(), largestFirst.end(), [](const Source* a, const Source* b) {
    return a->size.x * a->size.y > b->size.x * b->size.y;
  });
  Placement placed;
  int height = 0;
  int width = SheetWidth;
  for (const std::vector<const Source*>* order : {&pictures, &largestFirst}) {
    // Tries widths of 768, 1024, 1280, 1536, 1792 and 2048 pixels.
    for (int eighths = 3; eighths <= 8; ++eighths) {
      const int candidate = SheetWidth * eighths / 8;
      std::optional<std::pair<Placement, int>> packed = PackAll(*order, candidate);
      if (!packed) continue;
      const long long area = static_cast<long long>(candidate) * packed->second;
      // The smaller area wins: 1280 x 792 (1013760 pixels) replaces 1024 x 1000 (1024000). On a
      // tie the earlier try stays, so tallest first goes before largest first and narrow before
      // wide.
      if (placed.empty() || area < static_cast<long long>(width) * height) {
        placed = std::move(packed->first);
        height = packed->second;
        width = candidate;
      }
    }
  }
  if (placed.empty() && !pictures.empty()) {
    // More than one sheet's worth: the full width, and what does not fit is left out.
    SkylinePacker packer(SheetWidth, Padding);
    for (const Source* picture : pictures) {
      const auto corner = packer.Place(picture->size);
      if (corner && corner->y + picture->size.y + Padding <= MaxSheetHeight) {
        placed.emplace_back(picture, *corner);
      } else {
        Log::Warning("Picture \"" + picture->name + "\" (" + std::to_string(picture->size.x) + "x" +
                     std::to_string(picture->size.y) + ") does not fit the picture sheet; it is drawn as a flat shape");
      }
    }
    width = SheetWidth;
    height = SheetHeightFor(packer.UsedHeight());
  }
  // With nothing placed the atlas keeps its default state: no pixels, a zero size, and Find
  // returns null for every name.
  if (placed.empty()) return;

  _sheetSize = glm::ivec2(width, height);
  // Zero is clear black; BleedEdgeColours depends on the untouched pixels having alpha 0.
  _pixels.assign(static_cast<std::size_t>(_sheetSize.x) * static_cast<std::size_t>(_sheetSize.y) * 4, 0);
  const glm::vec2 sheet(_sheetSize);
  for (const auto& [source, origin] : placed) {
    Blit(*source, origin, _sheetSize.x, _pixels);
    BleedEdgeColours(origin, source->size, _sheetSize, _pixels);
    _pictures.push_back({source->name, origin, source->size, glm::vec2(origin) / sheet,
                         glm::vec2(origin + source->size) / sheet});
  }
  std::sort(_pictures.begin(), _pictures.end(), [](const Picture& a, const Picture& b) { return a.name < b.name; });
}

// lower_bound gives the first name not less than the key, which may be a different one, hence the
// equality test. The result points into _pictures, so it must not outlive the atlas.
const IconAtlas::Picture* IconAtlas::Find(std::string_view name) const {
  const auto found = std::lower_bound(_pictures.begin(), _pictures.end(), name,
                                      [](const Picture& picture, std::string_view key) { return picture.name < key; });
  return found != _pictures.end() && found->name == name ? &*found : nullptr;
}

std::vector<IconAtlas::Source> LoadIconFiles(std::span<const std::string> directories) {
  std::vector<IconAtlas::Source> sources;
  for (const std::string& directory : directories) {
    std::error_code error;
    if (directory.empty() || !fs::is_directory(directory, error)) continue;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
      if (entry.path().extension() == ".png" && entry.is_regular_file(error)) files.push_back(entry.path());
    }
    // Directory iteration has no guaranteed order; sorting makes the sources come out the same on
    // each run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      std::string name = file.stem().string();
      // Only pictures that decoded are in sources, so a file that could not be read in one
      // directory can still be supplied by a later one.
      const bool known = std::any_of(sources.begin(), sources.end(),
                                     [&name](const IconAtlas::Source& source) { return source.name == name; });
      if (known) continue;
      int width = 0;
      int height = 0;
      int channels = 0;
      // The final 4 makes stb_image return RGBA whatever the file holds; channels receives the
      // file's own count and is not used.
      stbi_uc* rgba = stbi_load(file.c_str(), &width, &height, &channels, 4);
      if (rgba == nullptr) {
        Log::Warning("Picture " + file.string() + " cannot be read (" + stbi_failure_reason() +
                     "); it is drawn as a flat shape");
        continue;
      }
      IconAtlas::Source source{std::move(name), glm::ivec2(width, height), {}};
      source.rgba.assign(rgba, rgba + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
      stbi_image_free(rgba);
      sources.push_back(std::move(source));
    }
  }
  return sources;
}

// The order matters: LoadIconFiles keeps the first picture of a name, so the assets directory
// takes precedence over the build's folder.
std::vector<std::string> IconDirectories() {
  std::vector<std::string> directories;
  if (!AssetsDirectory().empty()) directories.push_back(AssetPath("icons"));
#ifdef TT_ICONS_DIR
  directories.emplace_back(TT_ICONS_DIR);
#endif
  return directories;
}

}  // namespace engine
