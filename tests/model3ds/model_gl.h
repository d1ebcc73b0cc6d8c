#pragma once
// Models on a headless GL context: writer-made files with their textures in a temporary
// folder, a top view of the file's XY plane, and the vertex stream read back through feedback.

#include <GL/gl.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model3ds/writer3ds.h"
#include "model_gl/model3ds.h"
#include "platform/load_report.h"
#include "tests/support/headless_gl.h"
#include "tests/support/temp_dir.h"

// One vertex as GL feedback (GL_3D_COLOR_TEXTURE) reports it.
struct FedVertex {
    std::array<float, 3> window;
    std::array<float, 4> color;
    std::array<float, 4> texCoord;
};

class ModelGlTest : public HeadlessGlTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A file of solid-colour BMP texels at dir/name (4 x 4 pixels).
    std::string writeSolidBmp(const std::string& name, uint8_t r, uint8_t g, uint8_t b);
    // A 4 x 4 uncompressed 24-bit TGA of one colour.
    std::string writeSolidTga(const std::string& name, uint8_t r, uint8_t g, uint8_t b);
    // A 4 x 4 8-bit RGB PNG of one colour.
    std::string writeSolidPng(const std::string& name, uint8_t r, uint8_t g, uint8_t b);
    // Writes the file as dir/subfolder/model.3ds (or dir/model.3ds) and constructs the model
    // with nearest filtering, reporting to report.
    Model3ds& load(const File3ds& file, BumpMaps bumpMaps = BumpMaps::Load,
                   const std::string& subfolder = "");

    // Looks down on the file's XY plane (the drawing's XZ plane): file (x, y) in [0, 1]^2 fills
    // the viewport, file +Z (drawing +Y) points at the viewer.
    void topView();
    std::vector<FedVertex> feedback(const std::function<void()>& draw);

    TempDir dir;
    // Every model of the test reports here, so what a test expects covers all it loaded.
    RecordingReport report;
    std::unique_ptr<Model3ds> model;
};

// Texel (0, 0) of a texture object's first level, RGB.
std::array<uint8_t, 3> firstTexel(GLuint name);

// A square in the file's XY plane, by default the unit square: corners (0,0), (1,0), (1,1),
// (0,1) scaled by size and moved by (x0, y0), texture coordinates equal to the unit corners,
// faces (0, 1, 2) and (0, 2, 3), using the named material.
Object3ds unitSquare(const std::string& name, const std::string& materialName, float x0 = 0,
                     float y0 = 0, float size = 1);
