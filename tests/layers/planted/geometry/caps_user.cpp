#include "gl/caps.h"
