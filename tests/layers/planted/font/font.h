#pragma once
#include <GL/gl.h>

#include "gl/caps.h"
