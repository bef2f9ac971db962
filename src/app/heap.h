#pragma once
// The headless program's heap, made ready before the game builds its town on it.

namespace app {

// Grows the heap once to hold a headless run and asks for that part in 2 MB pages (transparent huge
// pages where the system grants them on request), so that building a town costs a handful of page
// faults instead of hundreds; the worker threads share the one heap. For busgame's headless runs only:
// the window keeps the ordinary heap, since its resident memory has a limit.
void prepare_headless_heap();

}  // namespace app
