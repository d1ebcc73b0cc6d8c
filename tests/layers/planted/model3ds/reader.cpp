#include "camera/view.h"
#include "font/font.h"
