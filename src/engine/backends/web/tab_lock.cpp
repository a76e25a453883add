/*
 * Keeps the game to one playing tab: a Web Lock decides which, and a BroadcastChannel carries the
 * request to hand over. RequestTabLock returns at once and the browser answers later in a
 * callback, so HoldsTabLock has to be polled. A tab asked to give way calls into the game, which
 * ends by calling ReleaseTabLockAfterWrite. What the three share lives in Module.tokentownTab.
 */
#include "engine/backends/web/tab_lock.h"

#include <emscripten.h>

namespace engine {

namespace {

// The page's side. `take-over` in sessionStorage: this tab's "Play here" reloaded it, and it asks for
// the game at once instead of asking the player again.
EM_JS(void, tt_request_tab_lock, (), {
  const name = "tokentown-game";
  const takeOverKey = "tokentown:take-over";
  const tab = Module.tokentownTab = {held : false, release : null};
  if (!navigator.locks || typeof BroadcastChannel === "undefined") {
    console.log("[info] This browser cannot tell the game's tabs apart (no Web Locks here): every tab plays");
    tab.held = true;
    return;
  }
  const channel = tab.channel = new BroadcastChannel(name);
  const hold = function(lock) {
    if (!lock) return undefined;
    tab.held = true;
    // The browser keeps the lock until this promise settles; `release` is its resolve function,
    // called when the tab lets go.
    return new Promise(function(resolve) { tab.release = resolve; });
  };
  const notice = function(text) {
    let cover = document.getElementById("elsewhere");
    if (!cover) {
      cover = document.createElement("div");
      cover.id = "elsewhere";
      const message = document.createElement("p");
      const button = document.createElement("button");
      button.textContent = "Play here";
      button.addEventListener("click", function() {
        if (tab.held || tab.waiting) return;
        if (tab.gaveWay) {
          // This tab's game stopped where the other one took over: it starts again from the save.
          try {
            sessionStorage.setItem(takeOverKey, "1");
          } catch (error) {
          }
          location.reload();
          return;
        }
        takeOver();
      });
      cover.append(message, button);
      (document.getElementById("frame") || document.body).appendChild(cover);
    }
    cover.firstChild.textContent = text;
    cover.hidden = false;
  };
  const takeOver = function() {
    tab.waiting = true;
    notice("Waiting for the other tab to save…");
    channel.postMessage("play-here");
    // Without ifAvailable this request queues behind the holder, and its callback runs once that
    // tab has released the lock.
    navigator.locks.request(name, function(lock) {
      tab.waiting = false;
      document.getElementById("elsewhere").hidden = true;
      return hold(lock);
    });
  };
  tab.gaveWayNotice = function() {
    tab.gaveWay = true;
    notice("Token Town is playing in another tab.");
  };
  channel.onmessage = function(event) {
    if (event.data !== "play-here" || !tab.held || tab.leaving) return;
    // Set before the call, so a repeated message cannot start a second handover.
    tab.leaving = true;
    Module._tokentown_give_way();
  };
  let takingOver = false;
  try {
    takingOver = sessionStorage.getItem(takeOverKey) === "1";
    // Removed once read, so a later ordinary reload asks the player again.
    sessionStorage.removeItem(takeOverKey);
  } catch (error) {
  }
  navigator.locks.request(name, {ifAvailable : true}, function(lock) {
    // With ifAvailable the callback gets null at once when another tab holds the lock.
    if (lock) return hold(lock);
    if (takingOver) {
      takeOver();
    } else {
      notice("Token Town is open in another tab.");
    }
    return undefined;
  });
});

EM_JS(int, tt_holds_tab_lock, (), { return Module.tokentownTab && Module.tokentownTab.held ? 1 : 0; });

EM_JS(void, tt_release_tab_lock_after_write, (), {
  const tab = Module.tokentownTab;
  if (!tab || !tab.release) return;
  tab.gaveWayNotice();
  const storage = Module.tokentownStorage;
  const letGo = function() {
    // Looks again every 20 ms while the storage is busy; releasing sooner would let the next tab
    // read files still being written.
    if (storage && (storage.busy || storage.again)) return setTimeout(letGo, 20);
    tab.held = false;
    tab.release();
  };
  letGo();
});

}  // namespace

void RequestTabLock() { tt_request_tab_lock(); }
bool HoldsTabLock() { return tt_holds_tab_lock() != 0; }
void ReleaseTabLockAfterWrite() { tt_release_tab_lock_after_write(); }

}  // namespace engine
