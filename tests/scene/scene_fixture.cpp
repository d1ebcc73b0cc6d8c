/*
 * Writes a small set of known assets, brings a scene up over them, draws single frames and
 * computes the colours the pixels should have. SetUp moves into the temporary folder, buildScene
 * writes the assets before it constructs the scene from relative paths, and render needs that
 * scene to exist. Expected and read colours meet as Rgb values in 0 to 1, which closeTo compares
 * in steps of 1/255.
 */
#include "tests/scene/scene_fixture.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "image/image.h"
#include "model3ds/writer3ds.h"

namespace {

float clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}

Image plainImage(int width, int height, std::array<uint8_t, 3> colour) {
    Image image;
    image.components = 3;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < image.pixels.size(); i += 3) {
        image.pixels[i] = colour[0];
        image.pixels[i + 1] = colour[1];
        image.pixels[i + 2] = colour[2];
    }
    return image;
}

void writeModel(const std::string& folder, std::array<uint8_t, 3> paintColour) {
    File3ds file;
    Material3ds& material = file.materials.emplace_back();
    material.name = "PLATE";
    // Filled in completely before PAINT is appended, since growing the list may move the stored
    // materials and leave this reference dangling.
    material.diffuse = Color24{255, 255, 255};
    material.textureMap = TextureMap3ds{"plate.bmp"};
    Object3ds& plate = file.objects.emplace_back();
    plate.name = "plate";
    // Z-up in the file: a 6 x 6 square upright in the world's z = 0 plane, facing +z, where the
    // model camera looks at it from (0, 3, 10).
    plate.vertices = {{-3, 0, 0}, {3, 0, 0}, {3, 0, 6}, {-3, 0, 6}};
    // The winding decides the side the plate faces: the edges (6, 0, 0) x (6, 0, 6) give (0, -36,
    // 0), so the normal is -y in the file, which is +z in the world.
    plate.faces = {{0, 1, 2}, {0, 2, 3}};
    plate.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The name has to match the material's name above; the numbers index the two faces.
    plate.faceMaterials = {{"PLATE", {0, 1}}};
    // An upright strip to the right of the plate whose material has no texture and which has
    // no texture coordinates: the bump passes draw it with the flat normal map.
    Material3ds& paint = file.materials.emplace_back();
    paint.name = "PAINT";
    paint.diffuse = Color24{paintColour[0], paintColour[1], paintColour[2]};
    Object3ds& strip = file.objects.emplace_back();
    strip.name = "strip";
    strip.vertices = {{3.5f, 0, 1}, {5, 0, 1}, {5, 0, 5}, {3.5f, 0, 5}};
    strip.faces = {{0, 1, 2}, {0, 2, 3}};
    strip.faceMaterials = {{"PAINT", {0, 1}}};
    std::string error;
    if (!write3dsFile(file, folder + "/model.3ds", error)) {
        ADD_FAILURE() << error;
    }
}

}  // namespace

Rgb dot3(Rgb a, Rgb b) {
    // Each channel stores a signed component as 0.5 + v / 2, and the factor 4 undoes both
    // halvings. The flat normal (0.5, 0.5, 1) with itself gives 4 * 0.25 = 1; opposed vectors go
    // negative and clamp to 0.
    const float d = clamp01(4.0f * ((a.r - 0.5f) * (b.r - 0.5f) + (a.g - 0.5f) * (b.g - 0.5f) +
                                    (a.b - 0.5f) * (b.b - 0.5f)));
    return {d, d, d};
}
Rgb modulate(Rgb a, Rgb b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}
Rgb add(Rgb a, Rgb b) {
    return {clamp01(a.r + b.r), clamp01(a.g + b.g), clamp01(a.b + b.b)};
}
Rgb scale(Rgb a, float s) {
    return {a.r * s, a.g * s, a.b * s};
}
Rgb interpolate(Rgb a, Rgb b, float t) {
    return {a.r * t + b.r * (1 - t), a.g * t + b.g * (1 - t), a.b * t + b.b * (1 - t)};
}
Rgb multipliedPower(Rgb src, int n) {
    // Only the stored value is rounded, while the factor src keeps full precision. For src 0.5 and
    // n = 2 the first write stores 128/255 and the second 64/255. An n of 1 or less gives just the
    // rounded src.
    auto quantise = [](float v) { return std::round(v * 255.0f) / 255.0f; };
    Rgb result = {quantise(src.r), quantise(src.g), quantise(src.b)};
    for (int pass = 1; pass < n; ++pass) {
        result = {quantise(result.r * src.r), quantise(result.g * src.g),
                  quantise(result.b * src.b)};
    }
    return result;
}

::testing::AssertionResult closeTo(Rgb actual, Rgb expected, float tolerance255) {
    // The worst single channel decides, so an error in one channel is not averaged away by the
    // other two.
    const float worst =
        std::max({std::fabs(actual.r - expected.r), std::fabs(actual.g - expected.g),
                  std::fabs(actual.b - expected.b)}) *
        255.0f;
    if (worst <= tolerance255) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << actual.r * 255 << ", " << actual.g * 255 << ", " << actual.b * 255
           << "), expected (" << expected.r * 255 << ", " << expected.g * 255 << ", "
           << expected.b * 255 << ")";
}

// Expects width * height * 3 bytes without row padding. False means the file could not be opened;
// errors inside libjpeg go to its standard handler, which ends the process.
bool writeJpeg(const std::string& path, int width, int height,
               const std::vector<uint8_t>& rgbTopDown) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    jpeg_compress_struct compress;
    jpeg_error_mgr errors;
    // The error handler must be in place before the compressor is created, because creation
    // already reports through it.
    compress.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compress);
    jpeg_stdio_dest(&compress, file);
    compress.image_width = width;
    compress.image_height = height;
    compress.input_components = 3;
    compress.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that has to be set first, and the quality
    // call then adjusts the tables set up here.
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, 100, TRUE);
    jpeg_start_compress(&compress, TRUE);
    while (compress.next_scanline < compress.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(
            &rgbTopDown[static_cast<size_t>(compress.next_scanline) * width * 3]);
        jpeg_write_scanlines(&compress, &row, 1);
    }
    // Finishing writes out the buffered data, so it has to come before fclose.
    jpeg_finish_compress(&compress);
    jpeg_destroy_compress(&compress);
    std::fclose(file);
    return true;
}

void writeSceneAssets(const TempDir& dir, const SceneAssets& assets) {
    const std::string data = dir.path() + "/data";
    // Comes first because writeJpeg uses fopen, which creates no directories.
    dir.write("data/024model/.keep", "");
    if (assets.writeFont) {
        Image sheet = plainImage(256, 256, {0, 0, 0});
        if (assets.whiteGlyphs) {
            std::fill(sheet.pixels.begin(), sheet.pixels.end(), 255);
        }
        ASSERT_TRUE(writeBmp(sheet, data + "/font.bmp"));
    }
    const int side = 64;
    std::vector<uint8_t> colour(side * side * 3);
    for (size_t i = 0; i < colour.size(); i += 3) {
        std::copy(assets.globeColour.begin(), assets.globeColour.end(), colour.begin() + i);
    }
    if (assets.corruptGlobeTexture) {
        dir.write("data/Earth.jpg", "\xFF\xD8\xFF\xE0 not a picture");
    } else {
        ASSERT_TRUE(writeJpeg(data + "/Earth.jpg", side, side, colour));
    }
    // A height map of gentle hills, so that the normals lean differently across the globe.
    std::vector<uint8_t> height(side * side * 3);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Heights stay within 68 and 188, so the cast to a byte cannot overflow. One full
            // period fits each side, so the hills join up across the picture's edges.
            const double h =
                128 + 60 * std::sin(x * 6.2831853 / side) * std::cos(y * 6.2831853 / side);
            std::fill_n(height.begin() + (y * side + x) * 3, 3, static_cast<uint8_t>(h));
        }
    }
    ASSERT_TRUE(writeJpeg(data + "/earth_NVIDIA_SDK.JPG", side, side, height));

    if (assets.writeModel) {
        ASSERT_TRUE(writeBmp(plainImage(16, 16, assets.modelColour), data + "/024model/plate.bmp"));
        // A ready normal map leaning towards +x and +y in tangent space.
        ASSERT_TRUE(
            writeBmp(plainImage(16, 16, {165, 150, 230}), data + "/024model/platedot3.bmp"));
        writeModel(data + "/024model", assets.paintColour);
    }
    // Removal runs before corruption, so a path in both lists ends up as a corrupt file.
    for (const std::string& file : assets.removedFiles) {
        std::remove((data + "/" + file).c_str());
    }
    for (const std::string& file : assets.corruptFiles) {
        dir.write("data/" + file, "\xFF\xD8\xFF\xE0 not a picture");
    }
}

void SceneTest::SetUp() {
    HeadlessGlTest::SetUp();
    // Copied here rather than in the constructor, because a derived fixture may set width and
    // height in its own constructor.
    settings.width = width;
    settings.height = height;
    settings.fullscreen = false;
    inDir = std::make_unique<ScopedWorkingDirectory>(dir.path());
}

void SceneTest::TearDown() {
    // The scene goes while the GL context still exists, and the working directory is restored
    // before the temporary folder is destroyed with the members.
    scene.reset();
    inDir.reset();
    HeadlessGlTest::TearDown();
}

::testing::AssertionResult SceneTest::buildScene(const SceneAssets& assets) {
    writeSceneAssets(dir, assets);
    const SceneContext context{headless, settings, language, inputState, demoState, caps, report};
    // Relative to the working directory (the temporary folder), as the demo names its files;
    // screenshots land there too.
    scene = std::make_unique<Scene>(context, sceneFilesIn("data"));
    // The scene is kept even on failure, so a test can still call it afterwards.
    if (report.failed()) {
        std::ostringstream messages;
        for (const RecordedMessage& message : headless.messages) {
            messages << message.caption << ": " << message.text << "\n";
        }
        return ::testing::AssertionFailure() << "scene not built:\n" << messages.str();
    }
    return ::testing::AssertionSuccess();
}

std::vector<uint8_t> SceneTest::render(int mode, int phase) {
    // Mode and phase stay set after the call, and keys still marked in inputState act on this
    // frame too.
    demoState.mode = mode;
    demoState.phase = phase;
    scene->renderFrame();
    glFinish();
    return readRgb();
}

Rgb SceneTest::at(const std::vector<uint8_t>& picture, int x, int y) const {
    // Rows run from the bottom up. In a picture 160 wide, (3, 2) starts at byte (2 * 160 + 3) * 3
    // = 969.
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {picture[i] / 255.0f, picture[i + 1] / 255.0f, picture[i + 2] / 255.0f};
}

std::vector<std::array<int, 2>> SceneTest::samplePoints() const {
    std::vector<std::array<int, 2>> points;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            // At 160 x 120 this gives x from 62 to 98 and y from 36 to 68. The offsets are fixed
            // pixels, so a window less than 48 high would yield negative rows.
            points.push_back({width / 2 + dx * 9, height / 2 - 8 + dy * 8});
        }
    }
    return points;
}
