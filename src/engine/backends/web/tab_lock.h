#pragma once

namespace engine {

// One tab of the site plays at a time: two would each write their own copy of the save over the
// other's, and the last to write would win. The tab that plays holds the browser's lock of the game
// (Web Locks); a tab opened while another plays says so over its canvas, with a button to play here,
// which asks the playing tab to save, write its files through and let go (over a BroadcastChannel),
// and starts once it has. The tab that let go says that the game plays elsewhere, with the same button.
// Where the browser has no Web Locks (a page not served from a secure origin) every tab plays.
void RequestTabLock();
// True once this tab may play.
bool HoldsTabLock();
// Called when this tab has saved for another one: lets the lock go once the files are written through.
void ReleaseTabLockAfterWrite();

}  // namespace engine
