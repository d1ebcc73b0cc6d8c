#pragma once
#include "geometry/mesh.h"
#include "gl/caps.h"
