/*
 * Checks how icons get from PNG files onto one shared sheet. LoadIconFiles turns directories of
 * PNGs into sources, each a name, a size and RGBA bytes; IconAtlas places sources on a sheet and
 * finds them by name; SkylinePacker is tested alone as the placing rule. Synthetic pictures of one
 * colour show whose pixels ended up where, and the last test runs the loader on the game's own
 * icons.
 */
#include "engine/backends/window/icon_atlas.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "engine/backends/window/skyline_packer.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/log_expectations.h"

namespace {

using engine::IconAtlas;

IconAtlas::Source Solid(std::string name, int width, int height, std::uint8_t red) {
  IconAtlas::Source source{std::move(name), {width, height}, {}};
  for (int i = 0; i < width * height; ++i) source.rgba.insert(source.rgba.end(), {red, 10, 20, 255});
  return source;
}

TEST(SkylinePacker, PlacesEachBoxAsHighAsItFitsThenAsFarLeft) {
  // The sheet is 100 wide with 2 pixels of padding on each side of a box. The 40 by 30 box
  // therefore takes 44 by 34, and the next one starts at 44 + 2 = 46.
  engine::SkylinePacker packer(100, 2);
  EXPECT_EQ(packer.Place({40, 30}), glm::ivec2(2, 2));
  EXPECT_EQ(packer.Place({40, 10}), glm::ivec2(46, 2));
  // No room beside them: under the shorter one (14 deep), not under the taller (34).
  EXPECT_EQ(packer.Place({40, 20}), glm::ivec2(46, 16));
  // The third box starts at depth 14 and takes 20 + 4 = 24, so its columns end at 38, deeper than
  // the first box's 34. The 80 wide box further down spans both and lands at 38 + 2 = 40.
  EXPECT_EQ(packer.UsedHeight(), 14 + 24);
  // A narrow one fits in the last columns, at the top.
  EXPECT_EQ(packer.Place({8, 50}), glm::ivec2(90, 2));
  // A box as wide as two columns of different depths sits under the deeper one.
  EXPECT_EQ(packer.Place({80, 4}), glm::ivec2(2, 40));
  // The wide box ends at 38 + 8 = 46, so the narrow one, 50 + 4 = 54 deep, still sets the height.
  EXPECT_EQ(packer.UsedHeight(), 54);
  // 97 + 4 is 101, one more than the sheet has.
  EXPECT_FALSE(packer.Place({97, 5}).has_value());  // wider than the sheet with its padding
  EXPECT_FALSE(packer.Place({0, 5}).has_value());
}

TEST(IconAtlas, FindsEachPictureByNameWithItsOwnPixels) {
  IconAtlas atlas({Solid("token", 64, 64, 200), Solid("dollar", 128, 32, 100), Solid("gear", 16, 96, 50)});
  ASSERT_EQ(atlas.Pictures().size(), 3u);
  EXPECT_EQ(atlas.Find("missing"), nullptr);
  EXPECT_EQ(atlas.Find(""), nullptr);
  const glm::vec2 sheet(atlas.SheetSize());
  for (const auto& [name, red] : {std::pair{"token", 200}, std::pair{"dollar", 100}, std::pair{"gear", 50}}) {
    const IconAtlas::Picture* picture = atlas.Find(name);
    ASSERT_NE(picture, nullptr) << name;
    EXPECT_EQ(picture->name, name);
    EXPECT_EQ(picture->uvMin, glm::vec2(picture->origin) / sheet);
    // The upper corner is exclusive: it is the edge just past the last pixel, which itself lies at
    // origin + size - 1, as the corner loop below uses.
    EXPECT_EQ(picture->uvMax, glm::vec2(picture->origin + picture->size) / sheet);
    // Its corner pixels hold its own colour, so no neighbour overlaps it.
    for (glm::ivec2 corner : {picture->origin, picture->origin + picture->size - 1}) {
      const std::size_t at = (static_cast<std::size_t>(corner.y) * static_cast<std::size_t>(atlas.SheetSize().x) +
                              static_cast<std::size_t>(corner.x)) * 4;
      EXPECT_EQ(atlas.Pixels()[at], red) << name;
    }
  }
  // The clear pixels next to a picture take its colour (so filtering draws no dark fringe) but stay clear.
  const IconAtlas::Picture& gear = *atlas.Find("gear");
  // One pixel to the left of the picture's first column. This index relies on the atlas leaving a
  // gap there; without one it would hit a neighbour or the row above.
  const std::size_t beside = (static_cast<std::size_t>(gear.origin.y) * static_cast<std::size_t>(atlas.SheetSize().x) +
                              static_cast<std::size_t>(gear.origin.x - 1)) * 4;
  EXPECT_EQ(atlas.Pixels()[beside], 50);
  EXPECT_EQ(atlas.Pixels()[beside + 3], 0);
}

TEST(IconAtlas, KeepsTheFirstOfTwoNamesAndLeavesOutWhatCannotFit) {
  support::ExpectLog(engine::LogLevel::Warning, "is given twice; the first one is used");
  support::ExpectLog(engine::LogLevel::Warning, "does not fit the picture sheet");
  support::LogCapture logs;
  // The huge picture is exactly as wide as the sheet, so any padding pushes it over the edge. It
  // stands before "ok" to show that leaving one out does not stop the rest.
  IconAtlas atlas({Solid("badge", 32, 32, 1), Solid("badge", 32, 32, 2), Solid("huge", IconAtlas::SheetWidth, 8, 3),
                   Solid("ok", 8, 8, 4)});
  EXPECT_EQ(atlas.Pictures().size(), 2u);
  EXPECT_NE(atlas.Find("ok"), nullptr);
  EXPECT_EQ(atlas.Find("huge"), nullptr);
  EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Warning, "\"badge\" is given twice"));
  EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Warning, "\"huge\""));
  EXPECT_TRUE(IconAtlas(std::vector<IconAtlas::Source>{}).Empty());
}

TEST(IconFiles, LoadsPngsFirstDirectoryFirstAndSkipsUnreadableOnes) {
  support::ExpectLog(engine::LogLevel::Warning, "cannot be read (unknown image type)");
  support::TempDir installed;
  support::TempDir built;
  // 64 bytes, enough for the 4 by 4 picture; the smaller ones use only the first part. The last
  // argument of each write is the bytes per row, width times 4.
  const std::array<std::uint8_t, 4 * 4 * 4> pixels{};
  ASSERT_NE(stbi_write_png(installed.File("token.png").c_str(), 4, 4, 4, pixels.data(), 16), 0);
  // The same name in another size, so that the size of the loaded picture tells which directory it
  // came from.
  ASSERT_NE(stbi_write_png(built.File("token.png").c_str(), 2, 2, 4, pixels.data(), 8), 0);
  ASSERT_NE(stbi_write_png(built.File("gear.png").c_str(), 3, 3, 4, pixels.data(), 12), 0);
  // The unnamed stream closes at the end of the statement, so the bytes are on disk before the
  // loader looks.
  std::ofstream(built.File("broken.png")) << "not a picture";
  std::ofstream(built.File("notes.txt")) << "ignored";

  support::LogCapture logs;
  // The missing directory sits in the middle: the gear from the last one is found only if the
  // loader carries on past it.
  const std::vector<std::string> directories = {installed.Path(), "/nonexistent/icons", built.Path()};
  const std::vector<IconAtlas::Source> sources = engine::LoadIconFiles(directories);
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0].name, "token");
  EXPECT_EQ(sources[0].size, glm::ivec2(4, 4));  // the installed one wins
  EXPECT_EQ(sources[1].name, "gear");
  EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Warning, "broken.png cannot be read"));
}

// Every picture the game's scenes name, drawn by us: each one exists as an SVG and was rasterised into
// a real picture (clear corners or several colours), never a bare rectangle.
TEST(ShippedIcons, EveryNameHasAPictureThatIsNotABareRectangle) {
  const char* const names[] = {
      "dollar", "token", "bag_full", "gear", "map", "close", "plus", "minus", "plus_ten", "minus_ten",
      "button_green", "button_grey", "switch_on", "switch_off", "arrow_down", "panel", "popup_frame", "badge",
      "progress_bar", "progress_fill", "upgrade_speed", "upgrade_capacity", "upgrade_collect", "upgrade_income",
      "x2_badge", "reel_cherry", "reel_banana", "reel_coconut", "reel_golden_monkey", "reel_window", "spin_button",
      "spin_button_pressed", "handle", "glow"};
  const std::vector<std::string> directories = {TT_ICONS_DIR};
  const std::vector<IconAtlas::Source> sources = engine::LoadIconFiles(directories);
  for (const char* name : names) {
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(TT_SOURCE_DIR) + "/assets/icons/" + name + ".svg"))
        << name;
    const auto found = std::find_if(sources.begin(), sources.end(),
                                    [name](const IconAtlas::Source& source) { return source.name == name; });
    // The search result is dereferenced below, so a missing picture has to end the test here.
    ASSERT_NE(found, sources.end()) << name << " was not rasterised";
    EXPECT_GE(found->size.x, 64) << name;
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < found->rgba.size(); i += 4) {
      // Packs the four bytes into one number so that the set counts distinct colours. Alpha is
      // part of it, so the half-clear shades of a smooth edge count as well.
      colours.insert(static_cast<std::uint32_t>(found->rgba[i]) << 24 | static_cast<std::uint32_t>(found->rgba[i + 1]) << 16 |
                     static_cast<std::uint32_t>(found->rgba[i + 2]) << 8 | found->rgba[i + 3]);
    }
    EXPECT_GT(colours.size(), 16u) << name << " is nearly one flat colour";
    // Byte 3 is the alpha of the first pixel, the top-left one; below 255 means the corner is at
    // least partly clear.
    EXPECT_LT(found->rgba[3], 255) << name << " fills its top-left corner: a bare rectangle?";
  }
}

}  // namespace
