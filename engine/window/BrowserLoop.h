#pragma once
// The windowed loop as a browser runs it (the WebAssembly build): the page, not the game, owns the
// loop, so each frame is one call from the browser's animation frames (emscripten_set_main_loop,
// no Asyncify). RunWindowed hands over to it there; it never returns while the game runs, and
// what the game set up before it stays in place (the stack of main is kept, not unwound).
//
// The page's life cycle is the engine's: a hidden page (another tab, the phone's home screen, a
// locked phone) is the background, told at once, since a hidden page gets no frames to tell it
// in; shown again it is the foreground. The canvas fills the page and follows its size; the
// page's safe-area insets are the window's (Window::SafeInsets).
//
// For the page's tests and tools it answers a few questions from JavaScript (Module.ccall):
//   tolvane_frames()            frames run so far
//   tolvane_in_background()     1 while the game is in the background
//   tolvane_button_rect(name)   "x y width height" in CSS pixels from the canvas's top-left of the
//                               shown, usable button whose object is called `name`, or ""
// A run with a screenshot asked for runs its frames at a fixed 1/60 s, as on the desktop, writes
// the picture into the page's file system, shows it and stops.

#include "engine/core/Runtime.h"
#include "engine/window/WindowedLoop.h"

#include <string>

namespace Engine {

// Only in a browser build: false with `error` when the canvas has no WebGL 2.
bool RunInBrowser(Runtime& runtime, const WindowedOptions& options, std::string& error);

}  // namespace Engine
