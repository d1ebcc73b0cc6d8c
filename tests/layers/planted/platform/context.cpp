// Makes the contexts: EGL and GL are allowed here.
#include <EGL/egl.h>
#include <GL/gl.h>
