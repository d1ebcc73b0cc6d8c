/*
 * Writes grid models of growing size into a scratch folder, loads each repeatedly in one headless
 * context and records the times, then does the same with the default model if its file opens.
 * measureModels drives the sequence, writeGridModel puts a model on disk and timeLoads times
 * whatever load it is handed. Failing to make the folder, open the context or write a grid ends
 * the run with false and a reason in error; a missing default model does not.
 */
#include "tools/lumivale-bench/model_figures.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "model3ds/reader3ds.h"
#include "model3ds/writer3ds.h"
#include "model_gl/model3ds.h"
#include "platform/file_handle.h"
#include "tools/common/scratch_folder.h"
#include "tools/lumivale-bench/bare_context.h"
#include "tools/lumivale-bench/grid_faces.h"

namespace {

// A wavy grid of quads in the file's XY plane: 2 * columns * rows faces.
Object3ds grid(const std::string& name, int columns, int rows, float offset) {
    Object3ds object;
    object.name = name;
    object.faceMaterials.push_back({"CLAY", {}});
    // The counts are of quads, so both loops include their end: 125 x 100 quads take 126 x 101 =
    // 12726 vertices, within the reach of the 16-bit face indices of 3DS. gridFaces sees only the
    // two counts and so depends on this row-by-row order.
    for (int y = 0; y <= rows; ++y) {
        for (int x = 0; x <= columns; ++x) {
            const float u = float(x) / columns, v = float(y) / rows;
            object.vertices.push_back({u * 8 - 4, v * 8 - 4, offset + 0.2f * std::sin(u * 20)});
            object.texCoords.push_back({u, v});
        }
    }
    object.faces = gridFaces(columns, rows);
    return object;
}

// Returns an empty string on success, else the reason.
std::string writeGridModel(int objects, const std::string& path) {
    File3ds file;
    Material3ds clay;
    clay.name = "CLAY";
    clay.diffuse = Color24{180, 140, 100};
    file.materials = {clay};
    for (int i = 0; i < objects; ++i) {
        // Each object has 2 * 125 * 100 = 25000 faces, the number measureModels multiplies by, so
        // the two must change together. The 0.5 step exceeds the wave's 0.4 from trough to crest,
        // which keeps neighbouring sheets apart.
        file.objects.push_back(grid("grid" + std::to_string(i), 125, 100, 0.5f * i));
    }
    std::string error;
    return write3dsFile(file, path, error) ? std::string() : error;
}

// Every one of `repeat` loads, timed.
template <typename Load>
Summary timeLoads(int repeat, Load&& load) {
    std::vector<double> samples;
    for (int i = 0; i < repeat; ++i) {
        const double start = secondsNow();
        // What the load creates locally is destroyed before the clock is read again, so releasing
        // the model counts too.
        load();
        samples.push_back(secondsNow() - start);
    }
    return summarize(samples);
}

}  // namespace

bool measureModels(const ModelRun& run, ModelFigures& figures, const Progress& progress,
                   std::string& error) {
    figures.repeat = run.repeat;
    figures.defaultModelFile = run.defaultModelFile;
    // The folder before the context: llvmpipe starts threads, and only while there are none
    // does an ending signal wait until the folder is registered for removal.
    ScratchFolder folder;
    if (!folder.makeInFirstOf(temporaryFolders(), "lumivale-bench-model", error)) {
        return false;
    }
    BareContext context;
    if (!context.open(16, 16, error)) {
        return false;
    }
    // Four grids and the default model.
    const int steps = 5;
    int step = 0;
    bool written = true;
    for (int objects : {1, 2, 4, 8}) {
        const std::string name =
            "writer grid, " + std::to_string(objects) + (objects == 1 ? " object" : " objects");
        progress("model: " + name, ++step, steps);
        const std::string path = folder.path() + "/grid" + std::to_string(objects) + ".3ds";
        error = writeGridModel(objects, path);
        if (!error.empty()) {
            written = false;
            break;
        }
        ModelLoad load;
        load.name = name;
        load.faces = objects * 25000;
        load.time = timeLoads(run.repeat, [&] {
            RecordingReport report(RecordingReport::Echo::StandardError);
            const Model3ds model(path, ModelOptions{}, context.caps(), report);
        });
        figures.grids.push_back(load);
        std::remove(path.c_str());
    }
    if (!written) {
        return false;
    }

    progress("model: default model", ++step, steps);
    // An empty path or one that does not open leaves hasDefaultModel false, and the run still
    // succeeds.
    if (!run.defaultModelFile.empty() && openRegularFile(run.defaultModelFile)) {
        ModelLoad& load = figures.defaultModel;
        load.name = "default model (with textures)";
        bool failed = false;
        load.time = timeLoads(run.repeat, [&] {
            RecordingReport report(RecordingReport::Echo::StandardError);
            const Model3ds model(run.defaultModelFile, ModelOptions{}, context.caps(), report);
            // One failed load marks the whole row, even when later ones succeed.
            failed = failed || report.failed();
            // Counted afresh on each load, or five repeats would report five times the faces.
            load.faces = 0;
            for (const ModelObject& object : model.objects) {
                load.faces += object.faceCount;
            }
        });
        load.loadFailed = failed;
        figures.hasDefaultModel = true;
    }
    return true;
}
