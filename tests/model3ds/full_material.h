#pragma once
// A material with every chunk the reader takes, for the reader and writer tests and the fuzz
// seeds. The map name inside the material block is left out: written last, the reader would
// take it as the texture.

#include "model3ds/writer3ds.h"

inline Material3ds fullMaterial() {
    Material3ds material;
    material.name = "STONE";
    material.ambient = Color24{255, 128, 0};
    material.diffuse = Color24{200, 100, 50};
    material.specular = Color24{100, 200, 0};
    material.shininess = 30;
    material.shininessStrength = 50;
    material.selfIllumination = 100;
    material.transparency = 10;
    material.twoSided = true;
    material.shading = 3;
    material.textureMap = TextureMap3ds{"STONE.JPG"};
    material.bumpMap = TextureMap3ds{"STONEBUMP.JPG"};
    return material;
}
