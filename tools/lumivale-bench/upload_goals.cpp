#include "tools/lumivale-bench/upload_goals.h"

#include <GL/gl.h>

#include <string>

#include "image/image.h"
#include "image/normal_map.h"
#include "image/resample.h"
#include "image/texture.h"
#include "scene/scene.h"

namespace {
// The images the scene's construction uploads, fitted as the loaders fit them.
std::vector<Image> constructionImages() {
    const char* const files[] = {"data/font.bmp",           "data/Earth.jpg",
                                 "data/024model/BRICK.JPG", "data/024model/STONE.JPG",
                                 "data/024model/METAL.BMP", "data/024model/METALdot3.bmp"};
    std::vector<Image> images;
    for (const char* file : files) {
        Image image = readImageFile(file);
        if (fitTextureSize(image)) {
            images.push_back(std::move(image));
        }
    }
    // Two normal maps made from height maps: the globe's and the brick's.
    for (const char* file : {globeHeightMapFileName, "data/024model/BRICKbump.tga"}) {
        Image heights = readImageFile(file);
        swapRedBlue(heights);
        Image normals = makeNormalMap(heights, 1.0f);
        if (fitTextureSize(normals)) {
            images.push_back(std::move(normals));
        }
    }
    return images;
}

// One upload of image with the filter, finished.
void uploadOnce(const Image& image, TextureFilter filter) {
    Texture texture;
    texture.image = image;
    texture.upload(true, filter, false);
    glFinish();
}

Summary timeUpload(int repeat, const Image& image, TextureFilter filter) {
    return timeRuns(repeat, [&] { uploadOnce(image, filter); });
}

double ratio(double numerator, double denominator) {
    return denominator > 0.0 ? numerator / denominator : 0.0 / 0.0;
}
}  // namespace

std::vector<Goal> measureUploadGoals(const BenchFigures& figures, int repeat) {
    const LoadFigures& loads = figures.loads;
    std::vector<Goal> goals;

    Image colour = readImageFile(globeTextureFileName);
    fitTextureSize(colour);
    const double mipmapped = timeUpload(repeat, colour, TextureFilter::MipmapLinear).median;
    const double levelZero = timeUpload(repeat, colour, TextureFilter::Linear).median;
    goals.push_back(
        {"globe texture upload with mipmaps / level-0 store", ratio(mipmapped, levelZero), 1.3});

    Image heights = readImageFile(globeHeightMapFileName);
    swapRedBlue(heights);
    Image normals = makeNormalMap(heights, 1.3f);
    fitTextureSize(normals);
    const double normalStore = timeUpload(repeat, normals, TextureFilter::Linear).median;
    goals.push_back({"normal-map regeneration / (decode + level-0 store)",
                     ratio(loads.regeneration.median, loads.heightMapDecode.median + normalStore),
                     1.6});

    double stores = 0.0;
    for (const Image& image : constructionImages()) {
        stores += timeUpload(repeat, image, TextureFilter::Linear).median;
    }
    goals.push_back({"scene construction / (JPEG decodes + level-0 stores)",
                     ratio(loads.construction.median, loads.jpegDecodeSum + stores), 1.5});
    return goals;
}
