#pragma once

namespace engine {

// The game's side of the page (src/app/tokentown/web/index.html): the page's own events that SDL does not route, and what
// the page can ask of the game and see of it (window.tokentown, for the page's scripts and tests).
//
// Installs the listeners: the page hidden or shown (visibilitychange, pagehide, pageshow) call
// tokentown_page_hidden / tokentown_page_shown (the sound waits for the first touch: sdl_helpers.js).
// `dataFolder` is where the game keeps its save (window.tokentown.savePath is its save.dat).
void InstallPageBridge(const char* dataFolder);
// window.tokentown.ready turns true (the town is on screen).
void MarkPageReady();
// window.tokentown.frameCount counts one more drawn frame; the first lifts the page's loading cover.
void CountPageFrame();
// Puts a message over the canvas for the player (the game cannot run here).
void ShowPageMessage(const char* message);

}  // namespace engine
