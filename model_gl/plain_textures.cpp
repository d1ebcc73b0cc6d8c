// The 1 x 1 textures of the objects without a colour texture: a flat normal map and a base of
// each material's diffuse colour, so that the bump passes light them per pixel like the rest.

#include <algorithm>
#include <cmath>

#include "model_gl/model3ds.h"

namespace {

Image oneTexel(uint8_t red, uint8_t green, uint8_t blue) {
    Image texel;
    texel.components = 3;
    texel.width = 1;
    texel.height = 1;
    texel.pixels = {red, green, blue};
    return texel;
}

uint8_t channelByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// One texel reads the same with every filter; nearest needs no levels.
const TextureOptions oneTexelOptions = {TextureWrap::Repeat, TextureFilter::Nearest,
                                        TextureCompression::Off};

}  // namespace

bool Model3ds::makePlainTextures(LoadReport& report) {
    const bool needed = std::any_of(objects.begin(), objects.end(),
                                    [](const ModelObject& object) { return !object.hasTexture; });
    if (!needed) {
        return true;
    }
    // The unit normal (0, 0, 1) encoded as (v + 1) x 127.5, as every normal map holds it.
    bool stored = flatNormalMap.store(oneTexel(128, 128, 255), "", oneTexelOptions, caps, report);
    plainBases = std::vector<Texture>(materials.size() + 1);
    for (size_t i = 0; i < materials.size(); ++i) {
        const ModelMaterial& material = materials[i];
        if (material.textureFile.empty()) {
            stored = stored && plainBases[i].store(oneTexel(channelByte(material.diffuse[0]),
                                                            channelByte(material.diffuse[1]),
                                                            channelByte(material.diffuse[2])),
                                                   "", oneTexelOptions, caps, report);
        }
    }
    return stored &&
           plainBases.back().store(oneTexel(255, 255, 255), "", oneTexelOptions, caps, report);
}
