#pragma once
#include <GL/gl.h>

#include "image/picture.h"
#include "platform/records.h"
