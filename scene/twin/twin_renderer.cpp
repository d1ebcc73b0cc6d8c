/*
 * Draws the globe or the model with GLSL programs, one per term, and shows or measures how the
 * result differs from the fixed-function picture. Building checks the GLSL version, loads the
 * entry points, then makes the programs and two textures; a renderer is handed out only if all of
 * it succeeds. Each surface pass selects a program, binds the normal map on unit 0 and the base
 * map on unit 1, draws from client memory and returns to fixed function. For a difference, the
 * fixed picture is kept first, the twin is drawn next, and only then is the difference shown;
 * measuring reads the two textures this leaves behind.
 */
#include "scene/twin/twin_renderer.h"

#include <GL/glext.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "geometry/sphere.h"
#include "gl/gl_errors.h"
#include "model_gl/model3ds.h"
#include "scene/twin/shader_files.h"

namespace {

// Attribute locations of the surface program, in the order bound before linking.
enum SurfaceAttribute : GLuint {
    // The values run from 0 and double as positions in surfaceAttributes, so both lists must
    // change together; otherwise a shader input would read another input's array.
    PositionAttribute,
    TexCoordAttribute,
    TangentAttribute,
    BinormalAttribute,
    NormalAttribute
};
const std::vector<std::string> surfaceAttributes = {"position", "texCoord", "tangent", "binormal",
                                                    "normal"};
// The difference program has one attribute, so it takes location 0. Between glBegin and glEnd,
// setting attribute 0 is what emits a vertex.
constexpr GLuint cornerAttribute = 0;

const char* const surfaceVertexFile = "surface.vert.glsl";
const char* const surfaceFragmentFile = "surface.frag.glsl";
const char* const differenceVertexFile = "difference.vert.glsl";
const char* const differenceFragmentFile = "difference.frag.glsl";

// The stage's complete text: the version line, the term's defines, then the file.
bool stageSource(GLenum stage, const char* file, const std::vector<const char*>& defines,
                 const ShaderLookup& lookup, ShaderStageSource& source, LoadReport& report) {
    // A lookup passed in replaces the built-in table entirely: a file it does not find is not
    // searched for in the table.
    const char* text = lookup ? lookup(file) : shaderFileText(file);
    if (text == nullptr) {
        report.note(std::string("shader ") + file + " is not built into the program");
        return false;
    }
    source.stage = stage;
    source.name = file;
    // GLSL accepts only comments and white space before the version line, so it comes ahead of the
    // defines.
    source.text = "#version 120\n";
    for (const char* define : defines) {
        source.text += std::string("#define ") + define + "\n";
    }
    // Compiler messages count lines from here, as in the file.
    source.text += "#line 1\n";
    source.text += text;
    return true;
}

bool buildFromFiles(const GlslEntryPoints& glsl, const char* vertexFile, const char* fragmentFile,
                    const std::vector<const char*>& fragmentDefines,
                    const std::vector<std::string>& attributes, const ShaderLookup& lookup,
                    GlProgram& program, LoadReport& report) {
    ProgramSources sources;
    sources.attributes = attributes;
    sources.stages.resize(2);
    // The chain stops at the first failure, so the program is built only when both stages have
    // their text.
    return stageSource(GL_VERTEX_SHADER, vertexFile, {}, lookup, sources.stages[0], report) &&
           stageSource(GL_FRAGMENT_SHADER, fragmentFile, fragmentDefines, lookup, sources.stages[1],
                       report) &&
           buildProgram(glsl, sources, program, report);
}

// Makes a texture without an image; copyViewport gives it its size later. The default minifying
// filter expects mipmaps, which these never get, so it has to be replaced. Nearest filtering also
// keeps neighbouring pixels from blending.
void makePictureTexture(GlTextureName& texture) {
    texture.generate();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

// Reads "major.minor" and ignores what follows the minor digits. "1.20 vendor" and "1.2" both give
// 20 and pass, "1.10" gives 10 and fails, and "4.60" passes on its major number alone. Null, a
// missing dot or a missing minor number counts as no support.
bool offersGlsl120(const char* shadingLanguageVersion) {
    if (shadingLanguageVersion == nullptr) {
        return false;
    }
    char* end = nullptr;
    const long major = std::strtol(shadingLanguageVersion, &end, 10);
    if (end == shadingLanguageVersion || *end != '.') {
        return false;
    }
    const char* minorStart = end + 1;
    const long minor = std::strtol(minorStart, &end, 10);
    if (end == minorStart) {
        return false;
    }
    // "1.2" and "1.20" are the same version; minors are written with two digits.
    const long minorHundredths = end - minorStart == 1 ? minor * 10 : minor;
    return major > 1 || (major == 1 && minorHundredths >= 20);
}

// Until the last step the renderer belongs to a local pointer, so each early return destroys the
// partly built one and hands back a null renderer with the reason.
TwinBuild TwinRenderer::build(const TwinSetup& setup, const ShaderLookup& lookup) {
    TwinBuild result;
    LoadReport& report = setup.report;
    std::unique_ptr<TwinRenderer> renderer(new TwinRenderer(setup.caps, report));
    // The version is tested first, so entry points are not looked up on a GL that is too old.
    if (!offersGlsl120(setup.shadingLanguageVersion) ||
        !loadGlslEntryPoints(setup.platform, renderer->glsl)) {
        result.failure = TwinFailure::NoGlsl120;
        return result;
    }
    const GlslEntryPoints& glsl = renderer->glsl;
    bool built = true;
    // Programs are stored at their term's numeric value, the index useSurfaceProgram reads. The
    // first failure ends the loop.
    for (int term = 0; term < twinTermCount && built; ++term) {
        built = buildFromFiles(glsl, surfaceVertexFile, surfaceFragmentFile,
                               twinTermDefines(static_cast<TwinTerm>(term)), surfaceAttributes,
                               lookup, renderer->surfacePrograms[term], report);
    }
    built = built && buildFromFiles(glsl, differenceVertexFile, differenceFragmentFile, {},
                                    {"corner"}, lookup, renderer->differenceProgram, report);
    if (built) {
        const std::string what = "the shader twin's two picture textures";
        // GL keeps an error until it is read, so earlier ones are dealt with first; they would
        // otherwise be blamed on these textures and fail the build.
        setAsideEarlierGlErrors(what, report);
        makePictureTexture(renderer->fixedPicture);
        makePictureTexture(renderer->twinPicture);
        built = warnOfGlErrors(what, report);
    }
    if (!built) {
        // A texture error is reported under this value too, not only a shader that failed.
        result.failure = TwinFailure::ProgramFailed;
        return result;
    }
    result.renderer = std::move(renderer);
    return result;
}

TwinRenderer::~TwinRenderer() = default;

// Leaves the given unit active. Callers bind unit 1 before unit 0, so they continue with unit 0
// active.
void TwinRenderer::bindOnUnit(GLenum unit, GLuint texture) const {
    caps.glActiveTextureARB(unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

// Program 0 hands drawing back to the fixed-function pipeline, and later texture calls expect unit
// 0. The textures themselves stay bound.
void TwinRenderer::endPass() const {
    glsl.glUseProgram(0);
    caps.glActiveTextureARB(GL_TEXTURE0);
}

void TwinRenderer::useSurfaceProgram(TwinTerm term, const TwinLighting& lighting) const {
    const GlProgram& program = surfacePrograms[static_cast<int>(term)];
    // Uniform calls act on the program in use, so this has to precede them.
    glsl.glUseProgram(program.name());
    // These unit numbers must agree with the bindOnUnit calls in drawGlobe and drawModel.
    glsl.glUniform1i(program.uniform("normalMap"), 0);
    glsl.glUniform1i(program.uniform("baseMap"), 1);
    // GL reads three floats from this address, so x, y and z must lie next to each other in the
    // vector type.
    glsl.glUniform3fv(program.uniform("lightPosition"), 1, &lighting.lightPosition.x);
    glsl.glUniform3fv(program.uniform("eyePosition"), 1, &lighting.eyePosition.x);
    glsl.glUniform1f(program.uniform("ambient"), lighting.ambient);
    glsl.glUniform1f(program.uniform("specularScale"), twinSpecularScale(term, lighting.specular));
    glsl.glUniform1f(program.uniform("specularExponent"),
                     static_cast<float>(lighting.specularExponent));
}

// Keeps one mesh and rebuilds it only when a division count changes. The reference and its data
// are good until a call with other counts refills the vector.
const TwinRenderer::GlobeMesh& TwinRenderer::globeMesh(int divisionN, int divisionM) {
    if (globe.divisionN != divisionN || globe.divisionM != divisionM) {
        globe.divisionN = divisionN;
        globe.divisionM = divisionM;
        globe.vertices.clear();
        for (const TangentSphereVertex& vertex : sphereMesh(divisionN, divisionM).vertices) {
            // Eleven floats per vertex: position at 0, texture coordinates at 3, tangent at 5 and
            // binormal at 8. The offsets and recordFloats in drawGlobe depend on this layout.
            const float record[] = {vertex.position.x, vertex.position.y, vertex.position.z,
                                    vertex.s,          vertex.t,          vertex.tangent.x,
                                    vertex.tangent.y,  vertex.tangent.z,  vertex.binormal.x,
                                    vertex.binormal.y, vertex.binormal.z};
            globe.vertices.insert(globe.vertices.end(), std::begin(record), std::end(record));
        }
    }
    return globe;
}

void TwinRenderer::drawGlobe(TwinTerm term, const GlobeSurface& surface,
                             const TwinLighting& lighting) {
    const GlobeMesh& mesh = globeMesh(surface.divisionN, surface.divisionM);
    // Leaving before a program is selected means there is no pass to end.
    if (mesh.vertices.empty()) {
        return;
    }
    useSurfaceProgram(term, lighting);
    bindOnUnit(GL_TEXTURE1, surface.base);
    bindOnUnit(GL_TEXTURE0, surface.normalMap);
    constexpr GLsizei recordFloats = 11;
    constexpr GLsizei stride = recordFloats * sizeof(float);
    const float* data = mesh.vertices.data();
    // The arrays point into the one interleaved buffer. The normal has no floats of its own: it
    // reads the position again, which has the normal's direction on a sphere centred on the
    // origin.
    const struct {
        GLuint location;
        GLint size;
        const float* data;
    } arrays[] = {
        {PositionAttribute, 3, data},    {TexCoordAttribute, 2, data + 3},
        {TangentAttribute, 3, data + 5}, {BinormalAttribute, 3, data + 8},
        {NormalAttribute, 3, data},
    };
    for (const auto& array : arrays) {
        glsl.glEnableVertexAttribArray(array.location);
        glsl.glVertexAttribPointer(array.location, array.size, GL_FLOAT, GL_FALSE, stride,
                                   array.data);
    }
    // One strip per band: both rings of every column and the seam repeated.
    const GLsizei perBand = 2 * (surface.divisionM + 1);
    const GLsizei vertexCount = static_cast<GLsizei>(mesh.vertices.size() / recordFloats);
    // With divisionM 4 a band takes 2 * 5 = 10 vertices, so 30 vertices give strips starting at 0,
    // 10 and 20. Separate calls keep triangles from joining one band to the next, and an
    // incomplete last band is not drawn.
    for (GLsizei first = 0; first + perBand <= vertexCount; first += perBand) {
        glDrawArrays(GL_TRIANGLE_STRIP, first, perBand);
    }
    // An array left enabled would be read by later draws, through a pointer that may no longer be
    // valid.
    for (const auto& array : arrays) {
        glsl.glDisableVertexAttribArray(array.location);
    }
    endPass();
}

// One program and one set of uniforms serve the whole model; textures and arrays change per
// object.
void TwinRenderer::drawModel(TwinTerm term, const Model3ds& model,
                             const TwinLighting& lighting) const {
    useSurfaceProgram(term, lighting);
    for (const ModelObject& object : model.objects) {
        // Objects without a bump surface or without faces are skipped and add nothing to the
        // twin's picture.
        const std::optional<BumpSurface> surface = model.bumpSurface(object);
        if (!surface || object.faces.empty()) {
            continue;
        }
        bindOnUnit(GL_TEXTURE1, surface->base);
        bindOnUnit(GL_TEXTURE0, surface->normalMap);
        // Unlike the globe's, these arrays are separate, one per attribute, so each stride is the
        // size of its own element type.
        const struct {
            GLuint location;
            GLint size;
            const void* data;
            GLsizei stride;
        } arrays[] = {
            {PositionAttribute, 3, object.vertices.data(), sizeof(Vector3)},
            {TexCoordAttribute, 2, object.texCoords.data(), sizeof(TexCoord)},
            {TangentAttribute, 3, object.tangents.data(), sizeof(Vector3)},
            {BinormalAttribute, 3, object.binormals.data(), sizeof(Vector3)},
            {NormalAttribute, 3, object.normals.data(), sizeof(Vector3)},
        };
        for (const auto& array : arrays) {
            // The 1 x 1 textures of an object without a colour texture read their one texel
            // wherever they are sampled; the object may have no coordinates at all.
            if (array.location == TexCoordAttribute && !surface->sendTexCoords) {
                // The constant applies only while the array at this location is disabled, which
                // the loop after each object's draw ensures.
                glsl.glVertexAttrib2f(TexCoordAttribute, 0.0f, 0.0f);
                continue;
            }
            glsl.glEnableVertexAttribArray(array.location);
            glsl.glVertexAttribPointer(array.location, array.size, GL_FLOAT, GL_FALSE, array.stride,
                                       array.data);
        }
        // Faces are read as packed triples of 16-bit indices: 12 faces send 36. A face type with
        // further members would break this.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(object.faces.size() * 3),
                       GL_UNSIGNED_SHORT, object.faces.data());
        for (const auto& array : arrays) {
            glsl.glDisableVertexAttribArray(array.location);
        }
    }
    endPass();
}

// Copies the viewport's rectangle from the framebuffer and gives the texture that size anew on
// each call, so it follows a resized window. The texture stays bound on unit 0.
void TwinRenderer::copyViewport(GLuint texture) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const std::string what = "the copy of the " + std::to_string(viewport[2]) + " x " +
                             std::to_string(viewport[3]) +
                             " picture into the shader twin's texture";
    if (!copyRefusalSaid) {
        setAsideEarlierGlErrors(what, report);
    }
    caps.glActiveTextureARB(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, viewport[0], viewport[1], viewport[2], viewport[3],
                     0);
    // Every frame of the difference copies; a refusal is said once, not once a frame.
    if (!copyRefusalSaid && !warnOfGlErrors(what, report)) {
        copyRefusalSaid = true;
    }
}

void TwinRenderer::keepFixedPicture() {
    copyViewport(fixedPicture.get());
    // Clearing colour gives the twin the same empty background, and clearing depth keeps the fixed
    // surface, at nearly the same depths, from hiding the twin's. The copy must come first.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void TwinRenderer::showDifference(float factor) {
    // The twin's picture has to be taken before the quad below paints over it.
    copyViewport(twinPicture.get());
    const bool depthTest = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    // The depth buffer still holds the twin's surface, which could reject parts of the quad. The
    // earlier setting is put back at the end.
    glDisable(GL_DEPTH_TEST);
    glsl.glUseProgram(differenceProgram.name());
    glsl.glUniform1i(differenceProgram.uniform("fixedPicture"), 0);
    glsl.glUniform1i(differenceProgram.uniform("twinPicture"), 1);
    glsl.glUniform1f(differenceProgram.uniform("factor"), factor);
    bindOnUnit(GL_TEXTURE1, twinPicture.get());
    bindOnUnit(GL_TEXTURE0, fixedPicture.get());
    glBegin(GL_QUADS);
    // Each call emits one corner, counter-clockwise from the lower left, so no glVertex call is
    // needed.
    glsl.glVertexAttrib2f(cornerAttribute, -1.0f, -1.0f);
    glsl.glVertexAttrib2f(cornerAttribute, 1.0f, -1.0f);
    glsl.glVertexAttrib2f(cornerAttribute, 1.0f, 1.0f);
    glsl.glVertexAttrib2f(cornerAttribute, -1.0f, 1.0f);
    glEnd();
    endPass();
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
    }
}

// Measures the pictures of the latest difference frame, so keepFixedPicture and showDifference
// must have run. Both buffers take their size from the fixed picture, so the viewport must be the
// same for both copies. Reading textures back makes the program wait for the GPU.
DifferenceFigures TwinRenderer::measureDifference() const {
    caps.glActiveTextureARB(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fixedPicture.get());
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    // Clamping keeps a negative size from turning into a huge unsigned one. A texture that has had
    // no copy yet reports 0 and yields zero figures.
    const size_t pixels = size_t(std::max(0, width)) * size_t(std::max(0, height));
    if (pixels == 0) {
        return {};
    }
    // Four bytes a texel: the layout the driver keeps, so the read is a plain copy.
    std::vector<uint8_t> fixed(pixels * 4);
    std::vector<uint8_t> twin(pixels * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, fixed.data());
    glBindTexture(GL_TEXTURE_2D, twinPicture.get());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, twin.data());
    // The textures hold no alpha, so GL fills the fourth byte with 255; the comparison steps over
    // it.
    return differenceFigures(fixed.data(), twin.data(), pixels, 4);
}
