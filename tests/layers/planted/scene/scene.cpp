#include <GL/gl.h>

#include "camera/view.h"
#include "font/font.h"
