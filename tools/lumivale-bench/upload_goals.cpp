/*
 * Times texture uploads on the session's context and sets them, with load figures measured
 * earlier, against the least work they could take. constructionWork first lists the files and
 * fitted images that building the scene involves; measureUploadGoals then times each decode and
 * store by itself and adds up the medians. Three goals come out, each a ratio with its limit. The
 * load figures must be in the unit of timeRuns, because the two are added and divided.
 */
#include "tools/lumivale-bench/upload_goals.h"

#include <GL/gl.h>

#include <algorithm>
#include <string>

#include "gl/texture.h"
#include "image/image.h"
#include "image/normal_map.h"
#include "image/resample.h"
#include "model3ds/reader3ds.h"
#include "model_gl/model3ds.h"
#include "platform/load_report.h"
#include "tools/common/command_line.h"
#include "tools/common/tool_session.h"
#include "tools/lumivale-bench/plain_jpeg.h"

namespace {
bool isJpegFile(const std::string& path) {
    const std::string lower = lowerCase(path);
    const auto endsWith = [&](const std::string& tail) {
        // The size test comes first: for a name shorter than the tail the unsigned subtraction
        // would wrap round.
        return lower.size() >= tail.size() &&
               lower.compare(lower.size() - tail.size(), tail.size(), tail) == 0;
    };
    return endsWith(".jpg") || endsWith(".jpeg");
}

// What the scene's construction reads and uploads: the files in the order it reads them (a
// file read twice counted once) and every texture as it is stored, fitted as the loaders fit
// them. The model's normal maps are found as its loader finds them: the first candidate that
// yields an image, a ready map or a height map to convert.
struct ConstructionWork {
    std::vector<std::string> files;
    std::vector<Image> textures;

    void read(const std::string& file) {
        if (std::find(files.begin(), files.end(), file) == files.end()) {
            files.push_back(file);
        }
    }
    // Fits its own copy of the image in place. One that fitTextureSize turns down is left out and
    // so adds nothing to the floor.
    void store(Image image, int maxSide) {
        if (fitTextureSize(image, maxSide)) {
            textures.push_back(std::move(image));
        }
    }
};

// Reads and converts everything once, outside any timing; only the resulting lists are timed
// later.
ConstructionWork constructionWork(const SceneFiles& files, int maxSide) {
    ConstructionWork work;
    for (const std::string& file : {files.font, files.globeTexture}) {
        work.read(file);
        work.store(readImageFile(file), maxSide);
    }
    work.read(files.globeHeightMap);
    work.store(normalMapFromHeightMap(readImageFile(files.globeHeightMap), 1.0f), maxSide);

    std::vector<ModelMaterial> materials;
    std::vector<ModelObject> objects;
    RecordingReport ignored;
    read3dsFile(files.model, materials, objects, ignored);
    const std::string directory = modelDirectory(files.model);
    for (const ModelMaterial& material : materials) {
        if (material.textureFile.empty()) {
            continue;
        }
        work.read(directory + material.textureFile);
        work.store(readImageFile(directory + material.textureFile), maxSide);
        // The list has the ready maps first, so the index alone tells below whether an image is
        // stored as it is or converted from heights.
        const std::vector<std::string> candidates =
            normalMapCandidates(directory, material.textureFile);
        for (size_t c = 0; c < candidates.size(); ++c) {
            Image image = readImageFile(candidates[c]);
            if (!image.empty()) {
                // Only the candidate that gave an image counts as read; the names tried before it
                // add no decode to the floor.
                work.read(candidates[c]);
                work.store(c < readyNormalMapCandidates
                               ? std::move(image)
                               : normalMapFromHeightMap(std::move(image), 1.0f),
                           maxSide);
                break;
            }
        }
    }
    return work;
}

// Each run makes a new texture, so no run reuses the storage of the one before. The copy of the
// image falls inside the timed part, for both filters alike.
Summary timeUpload(int repeat, const Image& image, TextureFilter filter, const GlCaps& caps) {
    RecordingReport report(RecordingReport::Echo::StandardError);
    return timeRuns(repeat, [&] {
        Texture texture;
        texture.image = image;
        texture.upload(TextureOptions{TextureWrap::Repeat, filter, TextureCompression::Off}, caps,
                       report);
        // GL may return before the upload is done; waiting here puts the whole transfer inside the
        // run.
        glFinish();
    });
}
}  // namespace

std::vector<Goal> measureUploadGoals(ToolSession& session, const LoadFigures& loads, int repeat) {
    const SceneFiles& files = session.files();
    const GlCaps& caps = session.caps();
    std::vector<Goal> goals;

    Image colour = readImageFile(files.globeTexture);
    // Fitted before the timing, so that scaling an oversized image down is in neither figure.
    fitTextureSize(colour, caps.maxTextureSize);
    const double mipmapped = timeUpload(repeat, colour, TextureFilter::MipmapLinear, caps).median;
    const double levelZero = timeUpload(repeat, colour, TextureFilter::Linear, caps).median;
    goals.push_back(
        {"globe texture upload with mipmaps / level-0 store", ratio(mipmapped, levelZero), 1.3});

    // A strength step converts the kept height map and stores the result: nothing less than the
    // conversion and the store of level 0 can make the new map.
    Image normals = normalMapFromHeightMap(readImageFile(files.globeHeightMap), 1.3f);
    fitTextureSize(normals, caps.maxTextureSize);
    const double normalStore = timeUpload(repeat, normals, TextureFilter::Linear, caps).median;
    // With a conversion of 4 and a store of 1 the yardstick is 5, and the factor 1.3 puts the
    // limit at 6.5.
    goals.push_back({"normal-map regeneration / (conversion + level-0 store)",
                     ratio(loads.regeneration.median, loads.conversion.median + normalStore), 1.3});

    const ConstructionWork work = constructionWork(files, caps.maxTextureSize);
    // The sum of the separate medians. A file that is not a JPEG adds no decode time, but its
    // texture is still counted as a store. With nothing to decode or store the sum stays 0, and
    // the ratio is then NaN.
    double floor = 0.0;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0, components = 0;
    for (const std::string& file : work.files) {
        if (isJpegFile(file)) {
            floor += timeRuns(repeat, [&] {
                         decodeJpegPlainly(file, pixels, width, height, components);
                     }).median;
        }
    }
    for (const Image& image : work.textures) {
        floor += timeUpload(repeat, image, TextureFilter::Linear, caps).median;
    }
    goals.push_back({"scene construction / (JPEG decodes + level-0 stores)",
                     ratio(loads.construction.median, floor), 1.5});
    return goals;
}
