/*
 * Draws the globe or the model with the short GLSL program of one term, from geometry flattened
 * into one vertex buffer and one index buffer. build resolves the GL entry points and links the
 * programs of all terms ahead of any drawing; setGlobe and setModel each replace one geometry, and
 * drawGlobe and drawModel go through the same draw. A geometry not set yet has an empty draw list,
 * so drawing it puts nothing on the screen. Textures are kept by name only and must still exist
 * when drawn. The GL calls, the destructor's included, need the context current.
 */
#include "tools/lumivale-bench/twin_floor.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "geometry/sphere.h"
#include "gl/entry_points.h"
#include "model_gl/model3ds.h"

namespace {

// Position 3, texture coordinates 2, tangent 3, binormal 3 and normal 3 make 14 floats, or 56
// bytes a vertex. appendVertex and the layout table in draw must change together with it.
constexpr int floatsPerVertex = 14;
// draw feeds these as locations 0 to 4, so the order here must stay that of its layout table.
const std::vector<std::string> attributes = {"position", "texCoord", "tangent", "binormal",
                                             "normal"};

// Position and tangent frame go on untransformed, so the fragment stage works in object space, and
// the light and eye given to draw must be in that space too.
const char* const vertexStage = R"(#version 120
attribute vec3 position;
attribute vec2 texCoord;
attribute vec3 tangent;
attribute vec3 binormal;
attribute vec3 normal;
varying vec3 p;
varying vec2 uv;
varying vec3 t;
varying vec3 b;
varying vec3 n;
void main() {
    p = position;
    uv = texCoord;
    t = tangent;
    b = binormal;
    n = normal;
    gl_Position = gl_ModelViewProjectionMatrix * vec4(position, 1.0);
}
)";

// What every term may use; the compiler keeps only what the term's colour reads.
const char* const fragmentHead = R"(#version 120
uniform sampler2D normalMap;
uniform sampler2D baseMap;
uniform vec3 light;
uniform vec3 eye;
uniform float ambient;
uniform float scale;
uniform float power;
varying vec3 p;
varying vec2 uv;
varying vec3 t;
varying vec3 b;
varying vec3 n;
vec3 local(vec3 d) {
    return normalize(vec3(dot(d, normalize(t)), dot(d, normalize(b)), dot(d, normalize(n))));
}
void main() {
    vec3 N = normalize(texture2D(normalMap, uv).rgb * 2.0 - 1.0);
    vec3 L = local(light - p);
    vec3 H = local((light - p) + (eye - p));
    vec3 base = texture2D(baseMap, uv).rgb;
    float d = max(dot(N, L), 0.0);
    float s = pow(max(dot(N, H), 0.0), power) * scale;
)";

// The colour of each term, in the order of TwinTerm.
const char* const termColours[twinTermCount] = {
    "0.5 * N + 0.5",
    "0.5 * L + 0.5",
    "0.5 * H + 0.5",
    "vec3(d)",
    "d * base",
    "vec3(ambient + (1.0 - ambient) * d)",
    "(ambient + (1.0 - ambient) * d) * base",
    "vec3(d + ambient)",
    "(d + ambient) * base",
    "vec3(s)",
    "vec3(s)",
    "vec3(s) + ambient * base",
    "vec3(s) + d * base",
    "vec3(s) + (d + ambient) * base",
};

// Appends one interleaved record. The order of its fields is what the offsets in draw count on:
// for example the tangent starts at float 5, after three of position and two of texture
// coordinates.
void appendVertex(std::vector<float>& out, const Vector3& position, float s, float t,
                  const Vector3& tangent, const Vector3& binormal, const Vector3& normal) {
    const float record[floatsPerVertex] = {
        position.x, position.y, position.z, s,          t,        tangent.x, tangent.y,
        tangent.z,  binormal.x, binormal.y, binormal.z, normal.x, normal.y,  normal.z};
    out.insert(out.end(), record, record + floatsPerVertex);
}

}  // namespace

std::unique_ptr<TwinFloor> TwinFloor::build(Platform& platform, const GlCaps& caps,
                                            LoadReport& report) {
    // On an early return the half-built floor is destroyed, possibly with glDeleteBuffers still
    // null; release never calls it then, because both buffer names are still 0.
    std::unique_ptr<TwinFloor> floor(new TwinFloor(caps));
    BufferEntryPoints& buffers = floor->buffers;
    if (!loadGlslEntryPoints(platform, floor->glsl) ||
        !resolveEntryPoint(platform, buffers.glGenBuffers, "glGenBuffers") ||
        !resolveEntryPoint(platform, buffers.glBindBuffer, "glBindBuffer") ||
        !resolveEntryPoint(platform, buffers.glBufferData, "glBufferData") ||
        !resolveEntryPoint(platform, buffers.glDeleteBuffers, "glDeleteBuffers")) {
        report.note("the floor needs GLSL and buffer objects");
        return nullptr;
    }
    // The loop index picks the colour and the program slot alike, and draw later indexes programs
    // by int(term). One term that fails to build gives up the whole floor.
    for (int term = 0; term < twinTermCount; ++term) {
        ProgramSources sources;
        sources.attributes = attributes;
        // The head leaves main open; the text added here ends it. Term 3 gives gl_FragColor =
        // vec4(clamp(vec3(d), 0.0, 1.0), 1.0); so each colour expression must be a vec3.
        sources.stages = {{GL_VERTEX_SHADER, "floor vertex stage", vertexStage},
                          {GL_FRAGMENT_SHADER, "floor fragment stage",
                           std::string(fragmentHead) + "    gl_FragColor = vec4(clamp(" +
                               termColours[term] + ", 0.0, 1.0), 1.0);\n}\n"}};
        if (!buildProgram(floor->glsl, sources, floor->programs[term], report)) {
            return nullptr;
        }
    }
    return floor;
}

TwinFloor::~TwinFloor() {
    release(globe);
    release(model);
}

// Leaves the geometry as if never set: names back at 0 and no draws. It can therefore run on an
// empty geometry or twice in a row.
void TwinFloor::release(Geometry& geometry) {
    for (GLuint* name : {&geometry.vertexBuffer, &geometry.indexBuffer}) {
        if (*name != 0) {
            buffers.glDeleteBuffers(1, name);
            *name = 0;
        }
    }
    geometry.draws.clear();
}

// Expects a released geometry: glGenBuffers overwrites both names, and buffers still held there
// could no longer be deleted.
void TwinFloor::upload(Geometry& geometry, const std::vector<float>& vertices,
                       const std::vector<uint32_t>& indices) {
    buffers.glGenBuffers(1, &geometry.vertexBuffer);
    buffers.glBindBuffer(GL_ARRAY_BUFFER, geometry.vertexBuffer);
    buffers.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)),
                         vertices.data(), GL_STATIC_DRAW);
    buffers.glGenBuffers(1, &geometry.indexBuffer);
    buffers.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, geometry.indexBuffer);
    buffers.glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                         indices.data(), GL_STATIC_DRAW);
    // With a buffer left bound, GL would take the pointers of later client-side vertex arrays as
    // offsets into it.
    buffers.glBindBuffer(GL_ARRAY_BUFFER, 0);
    buffers.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void TwinFloor::setGlobe(const GlobeSurface& surface) {
    release(globe);
    const SphereMesh mesh = sphereMesh(surface.divisionN, surface.divisionM);
    std::vector<float> vertices;
    for (const TangentSphereVertex& v : mesh.vertices) {
        // The position serves as the normal as well; the fragment stage normalizes it, so only its
        // direction counts.
        appendVertex(vertices, v.position, v.s, v.t, v.tangent, v.binormal, v.position);
    }
    // Each band's strip as the triangles it makes.
    std::vector<uint32_t> indices;
    const uint32_t strip = uint32_t(mesh.stripLength);
    // A strip of 6 vertices gives 4 triangles, from 0 1 2 to 3 4 5. The test for more than 2 also
    // ends the loop for a length of 0, which would never advance first.
    for (uint32_t first = 0; strip > 2 && first + strip <= mesh.vertices.size(); first += strip) {
        for (uint32_t i = first; i + 2 < first + strip; ++i) {
            indices.insert(indices.end(), {i, i + 1, i + 2});
        }
    }
    upload(globe, vertices, indices);
    globe.draws.push_back({surface.base, surface.normalMap, 0, GLsizei(indices.size())});
}

void TwinFloor::setModel(const Model3ds& source) {
    release(model);
    // The objects the twin draws, grouped by their two textures: a material's, or the 1 x 1
    // pair of an object without a colour texture (whose coordinates, if any, do not matter).
    struct Group {
        BumpSurface surface;
        std::vector<const ModelObject*> objects;
    };
    std::vector<Group> groups;
    for (const ModelObject& object : source.objects) {
        const std::optional<BumpSurface> surface = source.bumpSurface(object);
        // An object without faces would otherwise open a group whose draw has no indices.
        if (!surface || object.faces.empty()) {
            continue;
        }
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            return g.surface.base == surface->base && g.surface.normalMap == surface->normalMap;
        });
        if (group == groups.end()) {
            groups.push_back({*surface, {}});
            // push_back may move the groups, so the iterator is taken anew.
            group = groups.end() - 1;
        }
        group->objects.push_back(&object);
    }
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    for (const Group& group : groups) {
        // The range starts where the index list ends now; its count is known only after the
        // group's objects are appended.
        Draw draw{group.surface.base, group.surface.normalMap, indices.size(), 0};
        for (const ModelObject* object : group.objects) {
            // Faces number the vertices of their own object, so they are shifted by those already
            // stored: 280 floats are 20 vertices, and face 0 1 2 becomes 20 21 22.
            const uint32_t first = uint32_t(vertices.size() / floatsPerVertex);
            for (size_t v = 0; v < object->vertices.size(); ++v) {
                const TexCoord uv =
                    group.surface.sendTexCoords ? object->texCoords[v] : TexCoord{0.0f, 0.0f};
                appendVertex(vertices, object->vertices[v], uv.u, uv.v, object->tangents[v],
                             object->binormals[v], object->normals[v]);
            }
            for (const ModelFace& face : object->faces) {
                indices.insert(indices.end(), {first + face[0], first + face[1], first + face[2]});
            }
        }
        draw.indexCount = GLsizei(indices.size() - draw.firstIndex);
        model.draws.push_back(draw);
    }
    upload(model, vertices, indices);
}

void TwinFloor::drawGlobe(TwinTerm term, const TwinLighting& lighting) {
    draw(globe, term, lighting);
}

void TwinFloor::drawModel(TwinTerm term, const TwinLighting& lighting) {
    draw(model, term, lighting);
}

// Sets up the program, the uniforms and the vertex layout once, then changes only textures and
// index range per draw. The matrices are whatever is loaded in GL at the call.
void TwinFloor::draw(const Geometry& geometry, TwinTerm term, const TwinLighting& lighting) {
    const GlProgram& program = programs[int(term)];
    glsl.glUseProgram(program.name());
    // The units match the binding loop below: normal map on 0, base on 1.
    glsl.glUniform1i(program.uniform("normalMap"), 0);
    glsl.glUniform1i(program.uniform("baseMap"), 1);
    // Passes the address of x as three floats, which relies on x, y and z lying side by side.
    glsl.glUniform3fv(program.uniform("light"), 1, &lighting.lightPosition.x);
    glsl.glUniform3fv(program.uniform("eye"), 1, &lighting.eyePosition.x);
    glsl.glUniform1f(program.uniform("ambient"), lighting.ambient);
    glsl.glUniform1f(program.uniform("scale"), twinSpecularScale(term, lighting.specular));
    glsl.glUniform1f(program.uniform("power"), float(lighting.specularExponent));
    buffers.glBindBuffer(GL_ARRAY_BUFFER, geometry.vertexBuffer);
    buffers.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, geometry.indexBuffer);
    const GLsizei stride = floatsPerVertex * sizeof(float);
    // Each offset is the sum of the sizes before it: 0, 3, 5, 8, 11, and the last 3 floats end at
    // 14.
    const struct {
        GLint size;
        size_t offset;  // floats
    } layout[] = {{3, 0}, {2, 3}, {3, 5}, {3, 8}, {3, 11}};
    for (GLuint location = 0; location < 5; ++location) {
        glsl.glEnableVertexAttribArray(location);
        // GL ties the pointer to the array buffer bound at this moment, so the binding above must
        // come first; the last argument is then a byte offset.
        glsl.glVertexAttribPointer(
            location, layout[location].size, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(layout[location].offset * sizeof(float)));
    }
    for (const Draw& draw : geometry.draws) {
        // Unit 1 comes first so that unit 0 is the active one afterwards.
        caps.glActiveTextureARB(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, draw.base);
        caps.glActiveTextureARB(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, draw.normalMap);
        // The offset is in bytes: a first index of 300 starts at byte 1200.
        glDrawElements(GL_TRIANGLES, draw.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(draw.firstIndex * sizeof(uint32_t)));
    }
    // Arrays, buffers and program are put back to none, so that fixed-function drawing can follow;
    // the textures stay bound.
    for (GLuint location = 0; location < 5; ++location) {
        glsl.glDisableVertexAttribArray(location);
    }
    buffers.glBindBuffer(GL_ARRAY_BUFFER, 0);
    buffers.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glsl.glUseProgram(0);
}
