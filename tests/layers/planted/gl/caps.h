#pragma once
#include <GL/gl.h>

#include "geometry/mesh.h"
