/*
 * Times the image readers, the normal-map conversion and the texture uploads against reference
 * decoders on the same files. measureImages writes the pictures to a temporary folder, opens a
 * headless context, reads the height maps back and builds a list of named measures. Each round
 * runs the whole list once, so that drift in the machine's speed spreads over all measures and
 * does not fall on one. The measures share one texture and one decode buffer, and each sets up
 * what it needs before using them.
 */
#include "tools/lumivale-bench/image_figures.h"

#include <GL/gl.h>
#include <stb_image.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "gl/texture.h"
#include "image/image.h"
#include "image/normal_map.h"
#include "platform/file_handle.h"
#include "tools/common/scratch_folder.h"
#include "tools/lumivale-bench/bare_context.h"
#include "tools/lumivale-bench/image_files.h"
#include "tools/lumivale-bench/plain_jpeg.h"

namespace {
struct Measure {
    const char* name;
    std::function<void()> run;
    // The default lets the list below give just a name and a function for each measure.
    std::vector<double> seconds = {};
};

// Keeps the compiler from dropping work whose result nobody reads.
volatile size_t sink = 0;
}  // namespace

bool measureImages(int runs, ImageFigures& figures, const Progress& progress, std::string& error) {
    figures.runs = runs;
    ScratchFolder folder;
    if (!folder.makeInFirstOf(temporaryFolders(), "lumivale-bench-images", error)) {
        return false;
    }

    BenchFiles files;
    if (!writeBenchFiles(folder.path(), files, error)) {
        return false;
    }
    BareContext context;
    if (!context.open(64, 64, error)) {
        return false;
    }

    const Image greyMap = readJpeg(files.greyJpeg);
    const Image colourMap = readJpeg(files.colourJpeg);
    // The measures further down index into maps made from these two, so empty pictures have to
    // stop the run here.
    if (greyMap.empty() || colourMap.empty()) {
        error = "the height maps just written do not read back";
        return false;
    }
    const Image normalMap = makeNormalMap(greyMap, 1.0f);
    // Kept outside the function, so that the buffer can be reused from round to round.
    std::vector<uint8_t> decoded;
    int decodedWidth = 0, decodedHeight = 0, decodedComponents = 0;
    auto plainDecode = [&](const std::string& file) {
        decodeJpegPlainly(file, decoded, decodedWidth, decodedHeight, decodedComponents);
        sink = sink + decoded.size();
    };
    // Declared after the context and so destroyed before it, while the context still exists.
    Texture texture;
    RecordingReport report(RecordingReport::Echo::StandardError);
    auto stbLoad = [](const std::string& file) {
        int w = 0, h = 0, n = 0;
        const FileHandle stream = openRegularFile(file);
        // The last argument, 0, keeps the channels the file has. A file that cannot be opened or
        // decoded gives a null pointer, which adds no pixel to the sink and may be passed to
        // stbi_image_free.
        stbi_uc* pixels = stream ? stbi_load_from_file(stream.get(), &w, &h, &n, 0) : nullptr;
        sink = sink + size_t(w) * size_t(h) * size_t(n) + (pixels ? pixels[0] : 0);
        stbi_image_free(pixels);
    };
    // The functions capture the locals above by reference, so they may only run within this call.
    std::vector<Measure> measures = {
        {"libjpeg decode, grey", [&] { plainDecode(files.greyJpeg); }},
        {"readJpeg, grey", [&] { sink = sink + readJpeg(files.greyJpeg).pixels.size(); }},
        {"makeNormalMap, grey", [&] { sink = sink + makeNormalMap(greyMap, 1.0f).pixels[7]; }},
        {"loadNormalMap, grey",
         [&] {
             texture.loadNormalMap(files.greyJpeg, NormalMapOptions{}, context.caps(), report);
             // Waits for OpenGL to finish the upload; without it part of the work would be counted
             // in the next measure.
             glFinish();
         }},
        {"upload with mipmaps",
         [&] {
             // The release below empties the picture, so each run needs a new copy. The copying is
             // part of the time, here and in the level-0 store alike.
             texture.image = normalMap;
             texture.upload(TextureOptions{}, context.caps(), report);
             texture.image.release();
             glFinish();
         }},
        {"level-0 store",
         [&] {
             texture.image = normalMap;
             // Plain linear filtering reads no mipmap levels, and compression is off, which leaves
             // the cost of storing the picture itself.
             texture.upload(TextureOptions{TextureWrap::Repeat, TextureFilter::Linear,
                                           TextureCompression::Off},
                            context.caps(), report);
             texture.image.release();
             glFinish();
         }},
        {"libjpeg decode, colour", [&] { plainDecode(files.colourJpeg); }},
        {"makeNormalMap, colour", [&] { sink = sink + makeNormalMap(colourMap, 1.0f).pixels[7]; }},
        {"loadNormalMap, colour",
         [&] {
             texture.loadNormalMap(files.colourJpeg, NormalMapOptions{}, context.caps(), report);
             glFinish();
         }},
        {"readBmp, 24-bit", [&] { sink = sink + readBmp(files.bmp).pixels.size(); }},
        {"stb_image, same BMP", [&] { stbLoad(files.bmp); }},
        {"readTga, 24-bit", [&] { sink = sink + readTga(files.tga).pixels.size(); }},
        {"stb_image, same TGA", [&] { stbLoad(files.tga); }},
    };
    // One round more than runs: 5 runs make 6 rounds and leave 5 samples for each measure.
    for (int round = 0; round <= runs; ++round) {
        progress(round == 0 ? "images: warm-up round" : "images: round " + std::to_string(round),
                 round + 1, runs + 1);
        for (Measure& measure : measures) {
            const double start = secondsNow();
            measure.run();
            const double end = secondsNow();
            if (round > 0) {  // round 0 warms caches, the file system and llvmpipe up
                measure.seconds.push_back(end - start);
            }
        }
    }
    if (texture.name() == 0) {
        error = "loadNormalMap failed";
        return false;
    }
    for (const Measure& measure : measures) {
        figures.timings.push_back({measure.name, summarize(measure.seconds)});
    }
    return true;
}
