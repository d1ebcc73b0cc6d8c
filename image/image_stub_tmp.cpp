// Temporary bodies so that dependants link while the readers are written.
#include "image/image.h"
#include "image/normal_map.h"
#include "image/resample.h"
#include "image/texture.h"

// Gives placeholder results for image reading, resampling, normal maps and texture loading:
// functions returning an Image give an empty one, and the load, upload, write and fit functions
// return false without touching their arguments. Only the power-of-two test and the Texture
// destructor do real work.
Image readImageFile(const std::string&) {
    return {};
}
Image readBmp(const std::string&) {
    return {};
}
Image readTga(const std::string&) {
    return {};
}
Image readJpeg(const std::string&) {
    return {};
}
Image readBmp(std::FILE*) {
    return {};
}
Image readTga(std::FILE*) {
    return {};
}
Image readJpeg(std::FILE*) {
    return {};
}
bool writeBmp(const Image&, const std::string&) {
    return false;
}
void swapRedBlue(Image&) {}
void flipRows(Image&) {}
bool fitTextureSize(Image&) {
    return false;
}
bool fitTextureSize(Image&, int) {
    return false;
}
Image resampleBilinear(const Image&, int, int) {
    return {};
}
Image halveWidth(const Image&) {
    return {};
}
Image halveHeight(const Image&) {
    return {};
}
Image halveBoth(const Image&) {
    return {};
}
// 8 & 7 is 0, but 6 & 5 leaves 4; the test for a positive side is needed because 0 would pass the
// bit test.
bool isPowerOfTwo(int side) {
    return side > 0 && (side & (side - 1)) == 0;
}
uint8_t heightAt(const Image&, int, int) {
    return 0;
}
Image makeNormalMap(const Image&, float) {
    return {};
}
Texture::~Texture() {
    // OpenGL ignores a name of 0, but a context must be current here.
    glDeleteTextures(1, &textureName);
}
bool Texture::load(const std::string&, bool, TextureFilter, bool) {
    return false;
}
bool Texture::loadSilently(const std::string&, bool, TextureFilter, bool) {
    return false;
}
bool Texture::loadNormalMap(const std::string&, bool, TextureFilter, bool, float,
                            const std::string&, bool) {
    return false;
}
bool Texture::upload(bool, TextureFilter, bool) {
    return false;
}
