#pragma once
// The GL entry points. Core 3.3 functions come straight from libOpenGL (GL_GLEXT_PROTOTYPES is set
// by the build); the code sticks to what OpenGL ES 3.0 also has.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#if defined(HL_GLES)
#include <GLES3/gl3.h> // the browser's WebGL2
#else
#include <GL/glcorearb.h>
#endif
