#pragma once
// The browser build's stand-in for libepoxy: WebGL 2 is OpenGL ES 3.0 with its functions linked
// directly, so the two questions the engine asks epoxy about its context have fixed answers.

#include <GLES3/gl3.h>

inline int epoxy_gl_version() { return 30; }
inline bool epoxy_is_desktop_gl() { return false; }
