// tokentown-showcase: the desktop backend's own test town in a window, with the game's pictures and
// world labels on it, for screenshots of the art and for measuring what pictures and labels cost to draw.
//
//   tokentown-showcase [--plain] [window options of tokentown: --window, --frames, --screenshot, ...]
//
// --plain leaves the pictures and labels out (the same town otherwise), for the comparison.
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/backends/window/app_context.h"
#include "engine/backends/desktop/desktop_app.h"
#include "engine/backends/desktop/desktop_options.h"
#include "engine/backends/desktop/desktop_test_scene.h"

namespace {
bool withOverlays = true;
void Start(engine::AppContext& context) { engine::StartDesktopTestScene(context, withOverlays); }
}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> arguments;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strcmp(argv[i], "--plain") == 0) {
      withOverlays = false;
    } else {
      arguments.push_back(argv[i]);
    }
  }
  const engine::DesktopOptionsResult parsed =
      engine::ParseDesktopOptions(static_cast<int>(arguments.size()), arguments.data());
  if (!parsed.Ok() || parsed.options.headless) {
    std::fprintf(stderr, "tokentown-showcase: %s\n", parsed.Ok() ? "it needs a window" : parsed.error.c_str());
    return 2;
  }
  if (parsed.options.showHelp) {
    std::fputs(engine::DesktopUsage("tokentown-showcase [--plain]").c_str(), stdout);
    return 0;
  }
  return engine::RunDesktop(parsed.options, Start);
}
