#pragma once
// The floor of the shader twin's one-pass phases: the least a GLSL program needs to draw the
// same picture. One vertex buffer holds every vertex the pass draws, one index buffer every
// triangle, and each material (or untextured object's pair of 1 x 1 textures) is one draw with
// its own two textures; the fragment stage does the phase's term and nothing else. The bench times
// the twin's pass against it.
//
// Its shaders are its own, written for this, so that a slower twin cannot make a slower floor.

#include <GL/gl.h>
#include <GL/glext.h>

#include <memory>
#include <vector>

#include "gl/gl_caps.h"
#include "gl/gl_program.h"
#include "gl/glsl_entry_points.h"
#include "platform/load_report.h"
#include "scene/twin/twin_renderer.h"

class Model3ds;
class Platform;

class TwinFloor {
  public:
    // Null, with the reason noted in report (a program's log, GL's refusal too), when the
    // context lacks GLSL 1.20 or buffer objects.
    static std::unique_ptr<TwinFloor> build(Platform& platform, const GlCaps& caps,
                                            LoadReport& report);
    ~TwinFloor();
    TwinFloor(const TwinFloor&) = delete;
    TwinFloor& operator=(const TwinFloor&) = delete;

    // The geometry the passes draw goes into the buffers once; these draw it under the current
    // matrices, as the twin's drawGlobe and drawModel do.
    void setGlobe(const GlobeSurface& globe);
    void setModel(const Model3ds& model);
    void drawGlobe(TwinTerm term, const TwinLighting& lighting);
    void drawModel(TwinTerm term, const TwinLighting& lighting);

  private:
    struct BufferEntryPoints {
        PFNGLGENBUFFERSPROC glGenBuffers = nullptr;
        PFNGLBINDBUFFERPROC glBindBuffer = nullptr;
        PFNGLBUFFERDATAPROC glBufferData = nullptr;
        PFNGLDELETEBUFFERSPROC glDeleteBuffers = nullptr;
    };
    // One material's triangles: a range of the index buffer and its textures.
    struct Draw {
        GLuint base = 0;
        GLuint normalMap = 0;
        size_t firstIndex = 0;
        GLsizei indexCount = 0;
    };
    // Interleaved vertices (position, texture coordinates, tangent, binormal, normal) and
    // 32-bit indices in two buffers, drawn material by material.
    struct Geometry {
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        std::vector<Draw> draws;
    };

    TwinFloor(const GlCaps& caps) : caps(caps) {}
    void upload(Geometry& geometry, const std::vector<float>& vertices,
                const std::vector<uint32_t>& indices);
    void release(Geometry& geometry);
    void draw(const Geometry& geometry, TwinTerm term, const TwinLighting& lighting);

    const GlCaps& caps;
    GlslEntryPoints glsl;
    BufferEntryPoints buffers;
    GlProgram programs[twinTermCount];
    Geometry globe;
    Geometry model;
};
