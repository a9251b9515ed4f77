// What the browser build does differently from the desktop: the page drives the frames, saves are
// copied to the browser's lasting storage, and links open in a new tab.
#pragma once

#include <functional>

namespace app {

// Runs `frame` once per browser frame until it returns false, then `finish`, whose result is the
// run's exit code (written to the console). Never returns: the caller's locals stay alive for the
// callbacks. Only in the browser build.
[[noreturn]] void RunBrowserFrames(std::function<bool()> frame, std::function<int()> finish);

// Hands each durable save write to the page (which copies the save folder to IndexedDB) and opens
// links with the browser. Only in the browser build.
void ConnectBrowser();

}  // namespace app
