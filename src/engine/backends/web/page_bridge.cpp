/*
 * Joins the game to its page through one object, window.tokentown, and the C functions exported on
 * Module. InstallPageBridge() has to run first, since the ready mark and the frame counter use
 * that object without checking for it. A message needs only the document, so it can be shown
 * before that.
 */
#include "engine/backends/web/page_bridge.h"

#include <emscripten.h>

namespace engine {

namespace {

// An object already on the window is kept along with its two write counters, while readiness and
// the frame count start over.
EM_JS(void, tt_install_page_bridge, (const char* dataFolder), {
  const page = window.tokentown = window.tokentown || {};
  page.ready = false;
  page.frameCount = 0;
  page.syncCount = page.syncCount || 0;
  page.writesEnded = page.writesEnded || 0;
  page.savePath = UTF8ToString(dataFolder) + "/save.dat";
  page.readFile = function(path) { return FS.readFile(path); };
  page.medianFrameMs = function() { return Module._tokentown_median_frame_ms(); };
  page.resetFrameTimes = function() { Module._tokentown_reset_frame_times(); };

  let hidden = document.visibilityState === "hidden";
  const hide = function() {
    // Leaving can raise both visibilitychange and pagehide; the flag lets only the first reach the
    // game.
    if (hidden) return;
    hidden = true;
    Module._tokentown_page_hidden();
  };
  const show = function() {
    if (!hidden) return;
    hidden = false;
    Module._tokentown_page_shown();
  };
  document.addEventListener("visibilitychange", function() {
    if (document.visibilityState === "hidden") hide(); else show();
  });
  window.addEventListener("pagehide", hide);
  window.addEventListener("pageshow", function() {
    if (document.visibilityState !== "hidden") show();
  });
  if (hidden) Module._tokentown_page_hidden();
});

EM_JS(void, tt_mark_page_ready, (), { window.tokentown.ready = true; });

// The page's loading cover goes at the game's first frame: the game's own loading screen is drawn
// from then on.
EM_JS(void, tt_count_page_frame, (), {
  if (window.tokentown.frameCount++ > 0) return;
  const cover = document.getElementById("loading");
  if (cover && !cover.dataset.message) cover.remove();
});

// The dataset mark makes CountPageFrame() leave the cover up, so a message set before the first
// frame stays.
EM_JS(void, tt_show_page_message, (const char* message), {
  const cover = document.getElementById("loading") || document.body.appendChild(document.createElement("div"));
  cover.id = "loading";
  cover.dataset.message = "1";
  cover.textContent = UTF8ToString(message);
});

}  // namespace

void InstallPageBridge(const char* dataFolder) { tt_install_page_bridge(dataFolder); }
void MarkPageReady() { tt_mark_page_ready(); }
void CountPageFrame() { tt_count_page_frame(); }
void ShowPageMessage(const char* message) { tt_show_page_message(message); }

}  // namespace engine
