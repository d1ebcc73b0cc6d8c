#include "tools/lumivale-bench/own_figures.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "image/image.h"
#include "model3ds/writer3ds.h"
#include "model_gl/model3ds.h"
#include "model_import/model_file.h"
#include "scene/scene.h"
#include "tools/common/output_path.h"
#include "tools/common/scratch_folder.h"
#include "tools/common/tool_session.h"
#include "tools/lumivale-bench/assimp_import.h"
#include "tools/lumivale-bench/grid_faces.h"

namespace {

// An upright wavy wall facing the model camera, 2 * columns * rows faces, 100 times the
// built-in model's size and far from its place, so that the fit has work to do.
Object3ds wall(const std::string& name, const std::string& material, int columns, int rows,
               float offset) {
    Object3ds object;
    object.name = name;
    object.faceMaterials.push_back({material, {}});
    for (int y = 0; y <= rows; ++y) {
        for (int x = 0; x <= columns; ++x) {
            const float u = float(x) / columns, v = float(y) / rows;
            // The file's Z-up axes: x across, z up, y towards the back.
            object.vertices.push_back(
                {5000 + 640 * u, 3000 + offset + 20 * std::sin(u * 20), -2000 + 400 * v});
            object.texCoords.push_back({4 * u, 4 * v});
        }
    }
    // Wound to face -y in the file, towards the camera.
    object.faces = gridFaces(columns, rows);
    return object;
}

// objects walls of 25 000 faces; textured: the material names WALL.BMP, else it has none.
bool writeWalls(const std::string& path, int objects, bool textured, std::string& error) {
    File3ds file;
    Material3ds paint;
    paint.name = "PAINT";
    paint.diffuse = Color24{200, 180, 160};
    if (textured) {
        paint.textureMap = TextureMap3ds{"WALL.BMP"};
    }
    file.materials = {paint};
    for (int i = 0; i < objects; ++i) {
        file.objects.push_back(wall("wall" + std::to_string(i), "PAINT", 125, 100, 60.0f * i));
    }
    return write3dsFile(file, path, error);
}

// The same walls as an OBJ, as exporters write one: positions, texture coordinates and normals
// of their own, Y-up (the turn to Z-up gives the 3DS walls back), every corner v/vt/vn.
bool writeObjWalls(const std::string& path, int objects, std::string& error) {
    std::string text;
    size_t base = 1;
    char line[128];
    for (int i = 0; i < objects; ++i) {
        const Object3ds object = wall("wall" + std::to_string(i), "", 125, 100, 60.0f * i);
        text += "o " + object.name + "\n";
        for (const auto& v : object.vertices) {
            std::snprintf(line, sizeof line, "v %.6g %.6g %.6g\n", v[0], v[2], -v[1]);
            text += line;
        }
        for (const auto& t : object.texCoords) {
            std::snprintf(line, sizeof line, "vt %.6g %.6g\n", t[0], t[1]);
            text += line;
        }
        for (size_t v = 0; v < object.vertices.size(); ++v) {
            text += "vn 0 0 1\n";
        }
        for (const auto& f : object.faces) {
            const size_t a = base + f[0], b = base + f[1], c = base + f[2];
            std::snprintf(line, sizeof line, "f %zu/%zu/%zu %zu/%zu/%zu %zu/%zu/%zu\n", a, a, a, b,
                          b, b, c, c, c);
            text += line;
        }
        base += object.vertices.size();
    }
    return writeOutputBytes(path, text.data(), text.size(), error);
}

bool writeWallTexture(const std::string& path) {
    Image checker;
    checker.components = 3;
    checker.width = 256;
    checker.height = 256;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const uint8_t level = ((x / 16 + y / 16) % 2 == 0) ? 220 : 90;
            checker.pixels.insert(checker.pixels.end(), {level, uint8_t(level - 20), 60});
        }
    }
    return writeBmp(checker, path);
}

Summary timeLoads(ToolSession& session, const std::string& file, const ModelPlacement& placement,
                  int repeat, int& faces, std::string& error) {
    return timeRuns(repeat, [&] {
        RecordingReport report(RecordingReport::Echo::StandardError);
        ModelOptions options;
        options.placement = placement;
        const Model3ds model(file, options, session.caps(), report);
        faces = 0;
        for (const ModelObject& object : model.objects) {
            faces += object.faceCount;
        }
        if (report.failed()) {
            error = "the model " + file + " did not load";
        }
    });
}

// The import into the model data and assimp's import alone, taken in turn run by run, so that
// whatever else the machine does falls on both alike.
void timeObjImports(const std::string& file, int repeat, OwnFigures& figures) {
    std::vector<double> imports;
    std::vector<double> alone;
    for (int i = 0; i <= repeat; ++i) {
        double start = secondsNow();
        ModelFile model;
        RecordingReport report(RecordingReport::Echo::StandardError);
        if (!readModelFile(file, model, report)) {
            figures.objError = "the OBJ " + file + " did not import";
            return;
        }
        const double imported = secondsNow() - start;
        start = secondsNow();
        const AssimpImport import = importAsTheImportAsks(file);
        const double assimpAlone = secondsNow() - start;
        if (!import.imported) {
            figures.objError = "assimp did not import " + file + ": " + import.error;
            return;
        }
        figures.objFaces = 0;
        for (const ModelObject& object : model.objects) {
            figures.objFaces += object.faceCount;
        }
        if (i > 0) {
            imports.push_back(imported);
            alone.push_back(assimpAlone);
        }
    }
    figures.objImport = summarize(imports);
    figures.objAssimpImport = summarize(alone);
}

// The three scenes' frames, taken in turn frame by frame, so that whatever else the machine
// does falls on all of them alike. They share one context, so each puts back its own viewport
// and projection (its clipping planes differ) before its frame, as its own window would keep
// them; that step is the same for all three.
void timeFrames(ToolSession& session, const OwnRun& run,
                std::vector<std::unique_ptr<Scene>>& scenes, OwnPhaseFrames& figures) {
    std::vector<std::vector<double>> samples(scenes.size());
    for (int frame = 0; frame < run.warmup + run.frames; ++frame) {
        for (size_t i = 0; i < scenes.size(); ++i) {
            session.demo().mode = figures.mode;
            session.demo().phase = figures.phase;
            const double start = secondsNow();
            scenes[i]->resize(800, 600);
            scenes[i]->renderFrame();
            session.headless().swapBuffers();
            if (frame >= run.warmup) {
                samples[i].push_back(secondsNow() - start);
            }
        }
    }
    figures.fitted = summarize(samples[0]);
    figures.ownUnits = summarize(samples[1]);
    figures.untextured = summarize(samples[2]);
}

}  // namespace

bool measureOwnModels(const OwnRun& run, OwnFigures& figures, const Progress& progress,
                      std::string& error) {
    figures.frames = run.frames;
    figures.warmup = run.warmup;
    figures.repeat = run.repeat;
    ScratchFolder scratch;
    if (!scratch.makeInFirstOf(temporaryFolders(), "lumivale-bench-own", error)) {
        return false;
    }
    const std::string loadFile = scratch.path() + "/walls100k.3ds";
    const std::string textured = scratch.path() + "/textured.3ds";
    const std::string plain = scratch.path() + "/plain.3ds";
    const std::string objFile = scratch.path() + "/walls100k.obj";
    if (!writeWalls(loadFile, 4, false, error) || !writeWalls(textured, 2, true, error) ||
        !writeWalls(plain, 2, false, error) || !writeObjWalls(objFile, 4, error)) {
        return false;
    }
    if (!writeWallTexture(scratch.path() + "/WALL.BMP")) {
        error = "cannot write " + scratch.path() + "/WALL.BMP";
        return false;
    }

    ToolSession session;
    SessionRequest request;
    request.dataFolder = run.dataFolder;
    request.width = 800;
    request.height = 600;
    if (!session.open(request, error)) {
        return false;
    }
    const int steps = 6;
    progress("own: 100 000-face load, fitted", 1, steps);
    figures.fittedLoad =
        timeLoads(session, loadFile, ownModelPlacement, run.repeat, figures.loadFaces, error);
    progress("own: 100 000-face load, as read", 2, steps);
    int ignored = 0;
    figures.asReadLoad = timeLoads(session, loadFile, {}, run.repeat, ignored, error);
    progress("own: assimp import", 3, steps);
    AssimpImport import;
    figures.assimpImport = timeRuns(run.repeat, [&] { import = importWithAssimp(loadFile); });
    figures.assimpError = import.error;
    if (!error.empty()) {
        return false;
    }
    progress("own: 100 000-face OBJ, import and assimp alone", 4, steps);
    timeObjImports(objFile, run.repeat, figures);
    if (!figures.objError.empty()) {
        error = figures.objError;
        return false;
    }

    // The three scenes draw into the session's context, each with its own model.
    std::vector<std::unique_ptr<Scene>> scenes;
    const struct {
        const std::string& file;
        ModelFit fit;
    } models[] = {{textured, ModelFit::BuiltInBox},
                  {textured, ModelFit::OwnUnits},
                  {plain, ModelFit::BuiltInBox}};
    for (const auto& model : models) {
        SceneFiles files = session.files();
        files.model = model.file;
        files.modelPlacement = {UpAxis::Z, model.fit};
        session.demo() = DemoState{};
        scenes.push_back(std::make_unique<Scene>(session.sceneContext(), files));
        if (session.loadFailed()) {
            error = "the model " + model.file + " did not load into a scene";
            return false;
        }
    }
    figures.frameFaces = 50000;
    int step = 4;
    for (const auto& phase : {std::pair<int, int>{2, 3}, {5, 3}}) {
        progress(
            "own: frames of " + std::to_string(phase.first) + "." + std::to_string(phase.second),
            ++step, steps);
        OwnPhaseFrames frames;
        frames.mode = phase.first;
        frames.phase = phase.second;
        timeFrames(session, run, scenes, frames);
        figures.phases.push_back(frames);
    }
    scenes.clear();
    return true;
}
