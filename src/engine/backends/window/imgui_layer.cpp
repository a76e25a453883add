#include "engine/backends/window/imgui_layer.h"

#include <string>

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "engine/core/log.h"
#include "engine/services/localisation.h"

namespace engine {

namespace {

// The GLSL version line of the UI's own shaders, matching the context (engine/backends/window/gl.h).
#if defined(__EMSCRIPTEN__)
constexpr const char* ImGuiGlslVersion = "#version 300 es";
#else
constexpr const char* ImGuiGlslVersion = "#version 330 core";
#endif

}  // namespace

ImGuiLayer::ImGuiLayer(SDL_Window* window, SDL_GLContext context) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's is worth saving, and never next to the player's files
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;

  const Localisation& localisation = Localisation::Instance();
  _fonts = std::make_unique<GameFonts>(*io.Fonts, localisation.Language(), localisation.AllTexts());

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

void ImGuiLayer::BeginFrame() {
  if (!_valid) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  // The first frame uploaded the atlas; its pixels on our side (a 2048 x 2048 picture in alpha and in
  // RGBA, 20 MiB) are no longer needed. The glyphs' places stay, and a new upload would build it again.
  if (io.Fonts->TexPixelsAlpha8 != nullptr || io.Fonts->TexPixelsRGBA32 != nullptr) io.Fonts->ClearTexData();
  ImGui_ImplSDL2_NewFrame();
  // The SDL backend measures in window points and scales to the framebuffer; drawing here is in
  // framebuffer pixels, so the display is made the framebuffer itself.
  io.DisplaySize.x *= io.DisplayFramebufferScale.x;
  io.DisplaySize.y *= io.DisplayFramebufferScale.y;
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

ImFont* ImGuiLayer::FontFor(float pixelSize, bool /*bold*/) const { return _fonts->FontFor(pixelSize); }

}  // namespace engine
