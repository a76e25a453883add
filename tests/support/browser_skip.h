#pragma once

#include <gtest/gtest.h>

// A few tests need what the browser's file system and runtime do not have: FIFOs, hard links, signals,
// threads, a file size limit to stand for a full disk. In the browser build's run (WebAssembly under
// Node) they are skipped, saying why; everywhere else they run.
#if defined(__EMSCRIPTEN__)
#define TT_SKIP_IN_BROWSER(why) GTEST_SKIP() << "not in the browser build: " << (why)
#else
#define TT_SKIP_IN_BROWSER(why) static_cast<void>(0)
#endif
