#include "engine/backends/window/imgui_layer.h"

#include <cstdint>
#include <string>

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "engine/backends/window/gl.h"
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
  if (_alphaFontTexture != 0) glDeleteTextures(1, &_alphaFontTexture);
  if (_valid) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
  }
  ImGui::DestroyContext();
}

void ImGuiLayer::BeginFrame(glm::ivec2 drawable) {
  if (!_valid) return;
  ImGuiIO& io = ImGui::GetIO();
#if defined(__EMSCRIPTEN__)
  ImGui_ImplOpenGL3_NewFrame();
#else
  if (!_fontUploaded) {
    _fontUploaded = true;
    // The backend's first frame makes its objects and an RGBA texture of whatever atlas is current; it is
    // shown a small stand-in, so that the game's atlas never exists in RGBA (four bytes a pixel on our
    // side and as much in a software renderer's), and the game's atlas is then uploaded in alpha.
    ImFontAtlas* gameAtlas = io.Fonts;
    ImFontAtlas standIn;
    standIn.AddFontDefault();
    io.Fonts = &standIn;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    io.Fonts = gameAtlas;
    UseAlphaFontTexture();
  } else {
    ImGui_ImplOpenGL3_NewFrame();
  }
#endif
  // The atlas is on the GPU; its pixels on our side (in alpha, and in RGBA in the browser) are no longer
  // needed. The glyphs' places stay, and a new upload would build it again.
  if (io.Fonts->TexPixelsAlpha8 != nullptr || io.Fonts->TexPixelsRGBA32 != nullptr) io.Fonts->ClearTexData();
  ImGui_ImplSDL2_NewFrame();
  // Drawing here is in framebuffer pixels, so the display is the framebuffer itself, at the size the
  // caller draws (in a browser the canvas's buffer can be smaller than SDL's idea of it).
  io.DisplaySize = ImVec2(static_cast<float>(drawable.x), static_cast<float>(drawable.y));
  io.DisplayFramebufferScale = ImVec2(1.f, 1.f);
  ImGui::NewFrame();
  _inFrame = true;
}

void ImGuiLayer::UseAlphaFontTexture() {
#if defined(__EMSCRIPTEN__)
  // WebGL 2 has no texture swizzle to read one channel as white with alpha: the backend's RGBA stays.
#else
  ImGuiIO& io = ImGui::GetIO();
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
  if (pixels == nullptr) return;
  ImGui_ImplOpenGL3_DestroyFontsTexture();
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGenTextures(1, &_alphaFontTexture);
  glBindTexture(GL_TEXTURE_2D, _alphaFontTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint whiteWithAlpha[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, whiteWithAlpha);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(_alphaFontTexture)));
#endif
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
