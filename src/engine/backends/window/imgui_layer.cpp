#include "engine/backends/window/imgui_layer.h"

#include <filesystem>
#include <string>

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "engine/core/log.h"

namespace engine {

namespace {

// The GLSL version line of the UI's own shaders, matching the context (engine/backends/window/gl.h).
#if defined(__EMSCRIPTEN__)
constexpr const char* ImGuiGlslVersion = "#version 300 es";
#else
constexpr const char* ImGuiGlslVersion = "#version 330 core";
#endif

// ImGui keeps pointers to the ranges until the atlas is built, so they live for the whole run.
// Kept to what the game writes: every range here costs atlas space at each of the six sizes (this set
// fits one 2048 x 2048 texture).
constexpr ImWchar Ranges[] = {
    0x0020, 0x017F,  // Basic Latin, Latin-1 and Latin Extended-A
    0x02B0, 0x02FF,  // spacing modifier letters (the small raised letters of the number suffixes)
    0x1D00, 0x1D7F,  // phonetic extensions (U+1D57 and friends)
    0x2010, 0x205E,  // dashes, quotes, ellipsis, primes
    0x20A0, 0x20CF,  // currency signs
    0x2122, 0x2122,  // trade mark
    0x2190, 0x2199,  // arrows
    0,
};

bool AddFonts(ImFontAtlas& atlas, const char* path, std::array<ImFont*, ImGuiLayer::RasterSizes.size()>& out) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  ImFontConfig config;
  // Big sizes need no sub-pixel oversampling; it would only triple the atlas.
  config.OversampleH = 1;
  config.OversampleV = 1;
  config.PixelSnapH = true;
  for (std::size_t i = 0; i < ImGuiLayer::RasterSizes.size(); ++i) {
    out[i] = atlas.AddFontFromFileTTF(path, ImGuiLayer::RasterSizes[i], &config, Ranges);
    if (out[i] == nullptr) return false;
  }
  return true;
}

}  // namespace

const unsigned short* ImGuiLayer::GlyphRanges() { return Ranges; }

ImGuiLayer::ImGuiLayer(SDL_Window* window, SDL_GLContext context) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's is worth saving, and never next to the player's files
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;

  ImFontAtlas& atlas = *io.Fonts;
  _hasGameFont = AddFonts(atlas, RegularFontPath, _regular);
  if (_hasGameFont && !AddFonts(atlas, BoldFontPath, _bold)) _bold = _regular;
  if (!_hasGameFont) {
    Log::Warning(std::string("Font ") + RegularFontPath +
                 " is missing (Debian package fonts-dejavu-core); texts use a stand-in font");
    atlas.Clear();
    ImFont* standIn = atlas.AddFontDefault();
    _regular.fill(standIn);
    _bold.fill(standIn);
  }

  _valid = ImGui_ImplSDL2_InitForOpenGL(window, context) && ImGui_ImplOpenGL3_Init(ImGuiGlslVersion);
  if (!_valid) Log::Error("Cannot start the 2D draw layer (Dear ImGui's SDL2/OpenGL3 backends)");
}

ImGuiLayer::~ImGuiLayer() {
  if (_valid) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
  }
  ImGui::DestroyContext();
}

void ImGuiLayer::BeginFrame(glm::ivec2 drawable) {
  if (!_valid) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // Drawing here is in framebuffer pixels, so the display is the framebuffer itself, at the size the
  // caller draws (in a browser the canvas's buffer can be smaller than SDL's idea of it).
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(drawable.x), static_cast<float>(drawable.y));
  io.DisplayFramebufferScale = ImVec2(1.f, 1.f);
  ImGui::NewFrame();
  _inFrame = true;
}

ImDrawList& ImGuiLayer::DrawList() { return *ImGui::GetBackgroundDrawList(); }

void ImGuiLayer::Render() {
  if (!_inFrame) return;
  _inFrame = false;
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

ImFont* ImGuiLayer::FontFor(float pixelSize, bool bold) const {
  const auto& fonts = bold ? _bold : _regular;
  for (std::size_t i = 0; i < RasterSizes.size(); ++i) {
    if (pixelSize <= RasterSizes[i]) return fonts[i];
  }
  return fonts.back();
}

}  // namespace engine
