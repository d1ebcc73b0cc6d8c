// clang-format off
// The spacing is on purpose: the check must see an include however it is written.
#pragma once
  #  include <GLES2/gl2.h>
