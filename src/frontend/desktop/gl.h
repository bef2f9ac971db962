#pragma once
// OpenGL 3.3 core entry points. glvnd's libGL exports them all, so no loader is needed on Linux; the
// same calls exist in GLES 3, which keeps a phone port to a header swap.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
