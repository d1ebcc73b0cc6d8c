/*
 * Times the start-up and its parts, from whole scenes down to single steps, and writes the
 * summaries into figures.loads. measureLoads first builds complete scenes, then repeats the
 * separate loads and stops with a reason if any of these failed, so the later figures rest on
 * files that load. After that come the JPEG decodes, the strength step with its parts, and the
 * model geometry beside assimp. The parts share the session's files, capabilities and demo state,
 * and the loads are appended, so figures should arrive with empty lists.
 */
#include "tools/lumivale-bench/load_figures.h"

#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "font/bitmap_font.h"
#include "image/image.h"
#include "image/kept_height_map.h"
#include "image/normal_map.h"
#include "image/resample.h"
#include "model3ds/flat_map_frames.h"
#include "model3ds/reader3ds.h"
#include "model_gl/model3ds.h"
#include "platform/input_state.h"
#include "scene/demo_state.h"
#include "scene/scene.h"
#include "tools/common/tool_session.h"
#include "tools/lumivale-bench/assimp_import.h"
#include "tools/lumivale-bench/plain_jpeg.h"

namespace {
// Letter keys are indexed by their ASCII codes.
constexpr int keyM = 'M';
constexpr int keyN = 'N';

// The model as the demo's loader builds it, minus the material textures: the file, its
// placement, smooth normals, the change of axes and the tangent frames (the flat normal map's
// for the objects without a texture).
bool loadModelGeometry(const std::string& modelFile, const ModelPlacement& placement) {
    std::vector<ModelMaterial> materials;
    std::vector<ModelObject> objects;
    // Problems are echoed to standard error as well as recorded, so the reason for a false result
    // is visible there.
    RecordingReport report(RecordingReport::Echo::StandardError);
    if (!read3dsFile(modelFile, materials, objects, report)) {
        return false;
    }
    // The order matters: each step works on what the one before left in the object, so normals are
    // computed from placed vertices and tangent frames after the axes have changed.
    placeModel(objects, placement);
    for (ModelObject& object : objects) {
        computeNormals(object, ModelNormals::Smooth, FaceLinks::Skip);
        convertAxes(object);
        computeTangentSpace(object, ModelNormals::Smooth);
        if (!object.hasTexture) {
            computeFlatMapFrames(object, ModelNormals::Smooth);
        }
    }
    return true;
}

// The three lists run in parallel, one entry per counted run, and whole is the sum of the other
// two.
struct StartupSamples {
    std::vector<double> whole;
    std::vector<double> construction;
    std::vector<double> firstFrame;
};

// The scene as the shell builds it, then its first frame; the first run is not counted.
StartupSamples timeStartup(ToolSession& session, int repeat, bool& failed) {
    StartupSamples samples;
    for (int i = 0; i <= repeat; ++i) {
        // Every run starts from the default demo state, whatever an earlier measurement left in
        // the session.
        session.demo() = DemoState{};
        const double start = secondsNow();
        auto scene = std::make_unique<Scene>(session.sceneContext(), session.files());
        const double built = secondsNow();
        // A scene whose loads failed is not drawn; the failure is passed on through failed, and
        // the caller then gives up.
        if (!session.loadFailed()) {
            scene->renderFrame();
            session.headless().swapBuffers();
        }
        // Taken before the scene is destroyed, so tearing it down counts in none of the figures.
        const double end = secondsNow();
        scene.reset();
        failed = failed || session.loadFailed();
        if (i > 0) {
            samples.whole.push_back(end - start);
            samples.construction.push_back(built - start);
            samples.firstFrame.push_back(end - built);
        }
    }
    return samples;
}

// Held M, then N, and so on: the strength goes up and down again instead of running away.
Summary timeStrengthSteps(ToolSession& session, int repeat) {
    DemoState& demoState = session.demo();
    InputState& inputState = session.input();
    demoState = DemoState{};
    // The model is switched off for these frames, so drawing it does not add to the time of the
    // step.
    demoState.showModel = false;
    demoState.mode = 2;
    demoState.phase = 1;
    std::vector<double> samples;
    // Always odd, so that the loop, which runs once more, presses both keys equally often. A
    // repeat of 5 or 6 gives 2 * 3 + 1 = 7: eight frames, four with each key, of which the first
    // is dropped and seven are kept.
    const int steps = 2 * ((repeat + 1) / 2) + 1;
    for (int i = 0; i <= steps; ++i) {
        inputState.keys[keyM] = i % 2 == 0 ? 1 : 0;
        inputState.keys[keyN] = i % 2 == 0 ? 0 : 1;
        const double start = secondsNow();
        session.scene().renderFrame();
        if (i > 0) {
            samples.push_back(secondsNow() - start);
        }
    }
    // The input state belongs to the session, so a key left down would go on changing the strength
    // in later frames.
    inputState.keys[keyM] = 0;
    inputState.keys[keyN] = 0;
    return summarize(samples);
}

}  // namespace

bool measureLoads(ToolSession& session, int repeat, BenchFigures& figures, std::string& error) {
    LoadFigures& loads = figures.loads;
    bool failed = false;
    const StartupSamples startup = timeStartup(session, repeat, failed);
    loads.startup = summarize(startup.whole);
    loads.construction = summarize(startup.construction);
    loads.firstFrame = summarize(startup.firstFrame);

    const SceneFiles& files = session.files();
    const GlCaps& caps = session.caps();
    RecordingReport report(RecordingReport::Echo::StandardError);
    loads.loads.push_back({"font", timeRuns(repeat, [&] {
                               BitmapFont font(files.font, caps, report);
                               // Failures are gathered across the runs and examined once after all
                               // four loads, so one bad run among good ones still counts.
                               failed = failed || !font.loaded();
                           })});
    loads.loads.push_back({"model", timeRuns(repeat, [&] {
                               // The model returns no result here; its failures are noticed
                               // through the shared report, checked below.
                               Model3ds model(files.model, ModelOptions{}, caps, report);
                           })});
    loads.loads.push_back(
        {"globe texture", timeRuns(repeat, [&] {
             Texture texture;
             // The load stands on the left of || on purpose: after an earlier failure the short
             // circuit would otherwise skip it and time an empty run. The normal map below does
             // the same.
             failed = !texture.load(files.globeTexture, TextureOptions{}, caps, report) || failed;
         })});
    loads.loads.push_back({"normal map", timeRuns(repeat, [&] {
                               Texture texture;
                               failed = !texture.loadNormalMap(files.globeHeightMap,
                                                               NormalMapOptions{}, caps, report) ||
                                        failed;
                           })});
    if (failed || report.failed() || session.loadFailed()) {
        error = "a start-up load failed (see the messages above)";
        return false;
    }

    // Declared outside the runs, so the same buffer is handed to each decode.
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    int components = 0;
    loads.jpegDecodeSum = 0.0;
    for (const std::string& name : jpegFilesUnder(session.dataFolder())) {
        const std::string path = session.dataFolder() + "/" + name;
        bool decoded = true;
        const Summary time = timeRuns(repeat, [&] {
            // The decode comes first for the same reason: with decoded on the left, a failed run
            // would turn the following ones into no-ops.
            decoded = decodeJpegPlainly(path, pixels, width, height, components) && decoded;
        });
        if (!decoded) {
            error = "libjpeg cannot decode " + session.dataFolder() + "/" + name;
            return false;
        }
        loads.jpegFiles.push_back({name, time});
        // A sum of medians, one per file, not the median of whole passes: files at 4, 6 and 10 ms
        // give 20 ms.
        loads.jpegDecodeSum += time.median;
    }
    loads.heightMapDecode = timeRuns(repeat, [&] {
        decodeJpegPlainly(files.globeHeightMap, pixels, width, height, components);
    });

    loads.strengthStepFrame = timeStrengthSteps(session, repeat);
    // As the scene makes it at a strength step: from the height map's pixels kept since its
    // decode (the file unchanged), converted and stored.
    KeptHeightMap keptHeights;
    ImageProblem unread;
    // Filled before the clock starts, so the runs below can take the kept pixels instead of
    // decoding the file.
    keptHeights.heights(files.globeHeightMap, unread);
    loads.regeneration = timeRuns(repeat, [&] {
        Texture texture;
        NormalMapOptions options;
        options.strength = 1.3f;
        texture.loadNormalMap(files.globeHeightMap, options, caps, report, keptHeights);
    });

    // The load's own steps: reading the height map (which a strength step takes from the kept
    // pixels instead), then the conversion; the rest is fitting and uploading the result.
    Image heightMap;
    loads.heightMapRead =
        timeRuns(repeat, [&] { heightMap = readImageFile(files.globeHeightMap); });
    // Done once and outside the clock, so neither the read nor the conversion figure includes it.
    swapRedBlue(heightMap);
    // The same strength as in the regeneration above, so that the two figures can be compared.
    // This result is kept as the source for the uploads, while the timed conversions discard
    // theirs.
    const Image normalMap = makeNormalMap(heightMap, 1.3f);
    loads.conversion = timeRuns(repeat, [&] { makeNormalMap(heightMap, 1.3f); });
    std::vector<double> uploads;
    for (int i = 0; i <= repeat; ++i) {
        Texture texture;
        // Each run gets a fresh copy, made before the clock starts, because fitTextureSize works
        // on the texture's own image.
        texture.image = normalMap;
        const double start = secondsNow();
        fitTextureSize(texture.image, caps.maxTextureSize);
        texture.upload(TextureOptions{}, caps, report);
        // OpenGL may queue the upload and return early; waiting for it puts the whole transfer
        // inside the measured time.
        glFinish();
        if (i > 0) {
            uploads.push_back(secondsNow() - start);
        }
    }
    loads.upload = summarize(uploads);

    loads.modelGeometry =
        timeRuns(repeat, [&] { loadModelGeometry(files.model, files.modelPlacement); });
    AssimpImport import;
    // Each run overwrites import, so the vertex count and the error reported below are those of
    // the last one. An assimp error is recorded as a figure and does not fail the section.
    loads.assimpImport = timeRuns(repeat, [&] { import = importWithAssimp(files.model); });
    loads.assimpVertices = import.vertices;
    loads.assimpError = import.error;
    return true;
}
