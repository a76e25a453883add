// What the game's fonts cost the window in each language: the ImGui atlas built from the cut fonts
// (glyphs, the atlas texture's bytes as the OpenGL backend uploads it, RGBA) and the time to build it
// at start. The figures are the counters; nothing here is a target.
#include <string>

#include <benchmark/benchmark.h>
#include <imgui.h>

#include "engine/backends/window/game_fonts.h"
#include "engine/core/assets_path.h"
#include "engine/services/localisation.h"

namespace {

void BM_FontAtlas(benchmark::State& state, const char* language) {
  const engine::Localisation localisation(engine::AssetPath("localisation"), language);
  const std::string texts = localisation.AllTexts();
  int glyphs = 0;
  int width = 0;
  int height = 0;
  for (auto _ : state) {
    ImFontAtlas atlas;
    const engine::GameFonts fonts(atlas, localisation.Language(), texts);
    unsigned char* pixels = nullptr;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    benchmark::DoNotOptimize(pixels);
    glyphs = 0;
    for (const ImFont* font : fonts.Fonts()) glyphs += font->Glyphs.Size;
  }
  state.counters["glyphs"] = glyphs;
  state.counters["atlas_kib"] = static_cast<double>(width) * height * 4 / 1024;
}

BENCHMARK_CAPTURE(BM_FontAtlas, en, "en")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FontAtlas, de, "de")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FontAtlas, ru, "ru")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FontAtlas, ja, "ja")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FontAtlas, ko, "ko")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FontAtlas, zh_Hans, "zh-Hans")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
