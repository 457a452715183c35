#pragma once
// The GL entry points: through libepoxy on the desktop, WebGL 2's OpenGL ES 3.0 in the browser.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
