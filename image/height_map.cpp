#include "image/normal_map.h"

Image normalMapFromHeightMap(Image heights, float strength) {
    swapRedBlue(heights);  // the height is read from the first channel, which must be red
    return makeNormalMap(heights, strength);
}
