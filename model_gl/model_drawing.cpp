#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <vector>

#include "gl/combiners.h"
#include "gl/normalisation_cube_map.h"
#include "model_gl/model3ds.h"

namespace {

bool within(int32_t index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) < size;
}

// A tangent, binormal and normal for every vertex: what the bump passes take the vectors into
// the tangent space with.
bool hasTangentFrame(const ModelObject& object) {
    const size_t vertexCount = object.vertexCount;
    return object.tangents.size() == vertexCount && object.binormals.size() == vertexCount &&
           object.normals.size() == vertexCount;
}

// The five front-material values draw sets and restores.
struct FrontMaterial {
    GLfloat ambient[4];
    GLfloat diffuse[4];
    GLfloat specular[4];
    GLfloat emission[4];
    GLfloat shininess;
};

FrontMaterial currentFrontMaterial() {
    FrontMaterial material;
    glGetMaterialfv(GL_FRONT, GL_AMBIENT, material.ambient);
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, material.diffuse);
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, material.specular);
    glGetMaterialfv(GL_FRONT, GL_EMISSION, material.emission);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &material.shininess);
    return material;
}

void setFrontMaterial(const GLfloat* ambient, const GLfloat* diffuse, const GLfloat* specular,
                      const GLfloat* emission, GLfloat shininess) {
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialfv(GL_FRONT, GL_EMISSION, emission);
    glMaterialf(GL_FRONT, GL_SHININESS, shininess);
}

}  // namespace

namespace {
// The object's triangles from client arrays in one call. Immediate mode costs a library call per
// attribute per corner, which on a software rasteriser outweighs the drawing itself for a model
// of tens of thousands of faces; the arrays send exactly the same corners in the same order.
void drawFaces(const ModelObject& object) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(object.faces.size() * 3), GL_UNSIGNED_SHORT,
                   object.faces.data());
}

// The index of the corner drawn last: after an array draw the current attributes are undefined,
// so the callers set them to what the corner-by-corner loop would have left.
uint16_t lastCorner(const ModelObject& object) {
    return object.faces.back()[2];
}
}  // namespace

namespace {
// What draw changes for the objects' materials and gives back afterwards.
struct SavedLook {
    bool lit = false;
    FrontMaterial material{};
    GLfloat color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

SavedLook saveLook() {
    SavedLook saved;
    saved.lit = glIsEnabled(GL_LIGHTING);
    if (saved.lit) {
        saved.material = currentFrontMaterial();
    } else {
        glGetFloatv(GL_CURRENT_COLOR, saved.color);
    }
    return saved;
}

void restoreLook(const SavedLook& saved) {
    if (saved.lit) {
        const FrontMaterial& m = saved.material;
        setFrontMaterial(m.ambient, m.diffuse, m.specular, m.emission, m.shininess);
    } else {
        glColor3fv(saved.color);
    }
}

// Lit: the material itself; unlit: the caller's colour tinted by the diffuse colour.
void applyMaterial(const ModelMaterial& material, const SavedLook& saved) {
    if (saved.lit) {
        setFrontMaterial(material.ambient.data(), material.diffuse.data(), material.specular.data(),
                         material.emission.data(), material.shininess);
    } else {
        glColor3f(saved.color[0] * material.diffuse[0], saved.color[1] * material.diffuse[1],
                  saved.color[2] * material.diffuse[2]);
    }
}

// One normal per face cannot come from a per-vertex array.
void drawFlatFaces(const ModelObject& object, bool sendTexCoords) {
    const bool haveNormals = object.normals.size() == size_t(object.faceCount);
    glBegin(GL_TRIANGLES);
    for (int32_t f = 0; f < object.faceCount; ++f) {
        if (haveNormals) {
            glNormal3fv(&object.normals[f].x);
        }
        for (uint16_t i : object.faces[f]) {
            if (sendTexCoords) {
                glTexCoord2f(object.texCoords[i].u, object.texCoords[i].v);
            }
            glVertex3fv(&object.vertices[i].x);
        }
    }
    glEnd();
}

void drawSmoothFaces(const ModelObject& object, bool sendTexCoords) {
    const bool haveNormals = object.normals.size() == size_t(object.vertexCount);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vector3), object.vertices.data());
    if (haveNormals) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, sizeof(Vector3), object.normals.data());
    }
    if (sendTexCoords) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, sizeof(TexCoord), object.texCoords.data());
    }
    drawFaces(object);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    const uint16_t last = lastCorner(object);
    if (haveNormals) {
        glNormal3fv(&object.normals[last].x);
    }
    if (sendTexCoords) {
        glTexCoord2f(object.texCoords[last].u, object.texCoords[last].v);
    }
}
}  // namespace

bool Model3ds::prepareTexturing(const ModelObject& object, ModelTexturing texturing) const {
    switch (texturing) {
        case ModelTexturing::Untextured:
            glDisable(GL_TEXTURE_2D);
            return false;
        case ModelTexturing::OwnTextures:
            // A texture flag whose material index went astray (several face material lists
            // that disagree) binds nothing rather than a texture outside the array.
            if (!object.hasTexture || !within(object.materialIndex, textures.size())) {
                glDisable(GL_TEXTURE_2D);
                return false;
            }
            glBindTexture(GL_TEXTURE_2D, textures[object.materialIndex].name());
            if (!hasTexCoords(object)) {
                glDisable(GL_TEXTURE_2D);
                return false;
            }
            glEnable(GL_TEXTURE_2D);
            return true;
        case ModelTexturing::OwnBases:
            if (const std::optional<BumpSurface> surface = bumpSurface(object);
                surface && !surface->sendTexCoords) {
                glBindTexture(GL_TEXTURE_2D, surface->base);
                glEnable(GL_TEXTURE_2D);
                return false;
            }
            return prepareTexturing(object, ModelTexturing::OwnTextures);
        case ModelTexturing::CallerBinding:
            if (!hasTexCoords(object)) {
                glDisable(GL_TEXTURE_2D);
                return false;
            }
            return true;
        case ModelTexturing::CallerState:
            break;
    }
    return false;
}

void Model3ds::draw(ModelTexturing texturing, MaterialUse materialUse) const {
    const bool applyMaterials = materialUse == MaterialUse::Apply;
    const SavedLook saved = applyMaterials ? saveLook() : SavedLook{};
    for (const ModelObject& object : objects) {
        const bool sendTexCoords = prepareTexturing(object, texturing);
        if (applyMaterials && within(object.materialIndex, materials.size())) {
            applyMaterial(materials[object.materialIndex], saved);
        }
        if (object.faces.empty()) {
            continue;
        }
        if (flatNormals) {
            drawFlatFaces(object, sendTexCoords);
        } else {
            drawSmoothFaces(object, sendTexCoords);
        }
    }
    if (applyMaterials) {
        restoreLook(saved);
    }
}

bool Model3ds::passesBumpFilter(const ModelObject& object) const {
    if (!hasTexCoords(object) || !object.hasTexture ||
        !within(object.materialIndex, materials.size()) || !hasTangentFrame(object)) {
        return false;
    }
    const ModelMaterial& material = materials[object.materialIndex];
    return within(material.textureIndex, textures.size()) &&
           within(material.bumpIndex, textures.size());
}

std::optional<BumpSurface> Model3ds::bumpSurface(const ModelObject& object) const {
    if (passesBumpFilter(object)) {
        const ModelMaterial& material = materials[object.materialIndex];
        return BumpSurface{textures[material.bumpIndex].name(),
                           textures[material.textureIndex].name(), true};
    }
    if (object.hasTexture || flatNormalMap.name() == 0 || !hasTangentFrame(object)) {
        return std::nullopt;
    }
    // The last plain base is the white one of the objects without a material.
    const size_t base = within(object.materialIndex, materials.size())
                            ? static_cast<size_t>(object.materialIndex)
                            : materials.size();
    if (base >= plainBases.size() || plainBases[base].name() == 0) {
        return std::nullopt;
    }
    return BumpSurface{flatNormalMap.name(), plainBases[base].name(), false};
}

namespace {
// The vector vectorAt(vertex) of every vertex taken into the vertex's tangent space.
template <typename VectorAt>
std::vector<Vector3> tangentVectors(const ModelObject& object, VectorAt&& vectorAt) {
    std::vector<Vector3> vectors(object.vertices.size());
    for (size_t i = 0; i < vectors.size(); ++i) {
        const Vector3 w = vectorAt(object.vertices[i]);
        vectors[i] = Vector3(dot(w, object.tangents[i]), dot(w, object.binormals[i]),
                             dot(w, object.normals[i]));
    }
    return vectors;
}

// The colour of every vertex: its tangent-space vector encoded as 0.5 * v + 0.5 (a zero vector
// becomes mid-grey).
template <typename VectorAt>
std::vector<Vector3> encodedColors(const ModelObject& object, VectorAt&& vectorAt) {
    std::vector<Vector3> colors = tangentVectors(object, vectorAt);
    for (Vector3& local : colors) {
        local.normalize();
        local = local * 0.5f + 0.5f;
    }
    return colors;
}

// What a pass sends for its vectors, one per vertex: the encoded colours, or for a cube map the
// tangent-space vectors unencoded, which it renormalises itself.
template <typename VectorAt>
std::vector<Vector3> passVectors(const ModelObject& object, VectorAt&& vectorAt,
                                 VectorSource source) {
    return source.cubeMap == 0 ? encodedColors(object, vectorAt) : tangentVectors(object, vectorAt);
}

// The object's texture coordinate arrays on units first to end - 1.
void enableTexCoords(const GlCaps& caps, const ModelObject& object, int first, int end) {
    for (int unit = first; unit < end; ++unit) {
        caps.glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, sizeof(TexCoord), object.texCoords.data());
    }
}

// The arrays off again on units end - 1 down to first; the client unit ends on unit 0.
void disableTexCoords(const GlCaps& caps, int first, int end) {
    for (int unit = end - 1; unit >= first; --unit) {
        caps.glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    if (first != 0) {
        caps.glClientActiveTextureARB(GL_TEXTURE0_ARB);
    }
}

// Every corner of the object with its vertex colour and, when sendTexCoords, its texture
// coordinates on units 0 and 1.
void drawColoredCorners(const GlCaps& caps, const ModelObject& object,
                        const std::vector<Vector3>& colors, bool sendTexCoords) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vector3), object.vertices.data());
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(3, GL_FLOAT, sizeof(Vector3), colors.data());
    if (sendTexCoords) {
        enableTexCoords(caps, object, 0, 2);
    }
    drawFaces(object);
    if (sendTexCoords) {
        disableTexCoords(caps, 0, 2);
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    const uint16_t last = lastCorner(object);
    glColor3fv(&colors[last].x);
    if (sendTexCoords) {
        caps.glMultiTexCoord2fvARB(GL_TEXTURE0_ARB, &object.texCoords[last].u);
        caps.glMultiTexCoord2fvARB(GL_TEXTURE1_ARB, &object.texCoords[last].u);
    }
}

// Every corner of the object for a cube map on unit 0: the vectors as unit 0's three texture
// coordinates and, when sendTexCoords, the object's own on units 1 and 2 (the normal map, the
// colour texture) where there are such units. No colour is sent.
void drawCubeMapCorners(const GlCaps& caps, const ModelObject& object,
                        const std::vector<Vector3>& vectors, bool sendTexCoords) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vector3), object.vertices.data());
    caps.glClientActiveTextureARB(GL_TEXTURE0_ARB);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(3, GL_FLOAT, sizeof(Vector3), vectors.data());
    const int units = sendTexCoords ? std::min(3, caps.maxTextureUnits) : 1;
    enableTexCoords(caps, object, 1, units);
    drawFaces(object);
    disableTexCoords(caps, 0, units);
    glDisableClientState(GL_VERTEX_ARRAY);
    const uint16_t last = lastCorner(object);
    caps.glMultiTexCoord3fvARB(GL_TEXTURE0_ARB, &vectors[last].x);
    for (int unit = 1; unit < units; ++unit) {
        caps.glMultiTexCoord2fvARB(GL_TEXTURE0_ARB + unit, &object.texCoords[last].u);
    }
}

void drawPassCorners(const GlCaps& caps, const ModelObject& object,
                     const std::vector<Vector3>& vectors, VectorSource source, bool sendTexCoords) {
    if (source.cubeMap == 0) {
        drawColoredCorners(caps, object, vectors, sendTexCoords);
    } else {
        drawCubeMapCorners(caps, object, vectors, sendTexCoords);
    }
}
}  // namespace

// Every corner of the object with the vector vectorAt(i) taken into the tangent space of its
// vertex and sent as the source wants it, and, when sendTexCoords, its texture coordinates;
// false when the object has no faces to send.
template <typename VectorAt>
bool Model3ds::drawEncodedVectors(const ModelObject& object, bool sendTexCoords,
                                  VectorAt&& vectorAt, VectorSource source) const {
    if (object.faces.empty()) {
        return false;
    }
    // Each vertex's vector depends only on the vertex, so it is computed once, not per corner.
    drawPassCorners(caps, object, passVectors(object, vectorAt, source), source, sendTexCoords);
    return true;
}

bool specularPassScales(float specularLevel) {
    return specularLevel < 0.99f;
}

int Model3ds::drawDiffusePass(Vector3 lightPosition, DiffusePass pass, VectorSource source) const {
    // The normal map shows without any vector.
    if (pass == DiffusePass::NormalMap) {
        source = VectorSource();
    }
    int sends = 0;
    for (const ModelObject& object : objects) {
        const std::optional<BumpSurface> surface = bumpSurface(object);
        if (!surface) {
            continue;
        }
        const GLuint normalMap = surface->normalMap;
        // The units after the vectors' own: 0, or 1 behind the cube map on unit 0.
        const int unit =
            pass == DiffusePass::CallerCombiners ? 0 : startCubeMapPass(caps, source.cubeMap);
        switch (pass) {
            case DiffusePass::NormalMap:
                useCombiner(caps, 0, Combiner::ShowTexture, normalMap, 0.0f);
                break;
            case DiffusePass::LightVectors:
                // The cube map's texel is shown as it is.
                if (unit == 0) {
                    useCombiner(caps, 0, Combiner::ShowVertexColour, 0, 0.0f);
                }
                break;
            case DiffusePass::Diffuse:
                useCombiner(caps, unit, Combiner::Dot3, normalMap, 0.0f);
                break;
            case DiffusePass::DiffuseBase:
                useCombiner(caps, unit, Combiner::Dot3, normalMap, 0.0f);
                useCombiner(caps, unit + 1, Combiner::Modulate, surface->base, 0.0f);
                break;
            case DiffusePass::CallerCombiners:
                break;
        }
        if (drawEncodedVectors(
                object, surface->sendTexCoords,
                [&](Vector3 vertex) { return lightPosition - vertex; }, source)) {
            sends = 1;
        }
        if (pass == DiffusePass::DiffuseBase) {
            caps.glActiveTextureARB(GL_TEXTURE0_ARB + unit + 1);
            glDisable(GL_TEXTURE_2D);
        }
    }
    endCubeMapPass(caps, source.cubeMap);
    return sends;
}

int Model3ds::drawSpecularPass(Vector3 lightPosition, Vector3 eyePosition, SpecularPass pass,
                               int passes, float specularLevel, VectorSource source) const {
    // Neither vector is normalised before the sum; only the projected half vector is.
    const auto halfVector = [&](Vector3 vertex) {
        Vector3 h = lightPosition - vertex;
        h += eyePosition - vertex;
        return h;
    };
    const bool power =
        pass == SpecularPass::SpecularPower || pass == SpecularPass::ScaledSpecularPower;
    const bool scaled =
        pass == SpecularPass::ScaledSpecularPower && specularPassScales(specularLevel);
    if (pass == SpecularPass::NormalMap) {
        source = VectorSource();
    }
    int sends = 0;
    for (const ModelObject& object : objects) {
        const std::optional<BumpSurface> surface = bumpSurface(object);
        if (!surface) {
            continue;
        }
        const GLuint normalMap = surface->normalMap;
        const int unit = startCubeMapPass(caps, source.cubeMap);
        if (pass == SpecularPass::NormalMap) {
            useCombiner(caps, 0, Combiner::ShowTexture, normalMap, 0.0f);
        } else if (pass == SpecularPass::HalfVectors) {
            // The cube map's texel is shown as it is.
            if (unit == 0) {
                useCombiner(caps, 0, Combiner::ShowVertexColour, 0, 0.0f);
            }
        } else {
            useCombiner(caps, unit, Combiner::Dot3, normalMap, 0.0f);
        }
        // The half vectors are the same in every draw of the exponent, so they are made once.
        const bool hasFaces = !object.faces.empty();
        const std::vector<Vector3> vectors =
            hasFaces ? passVectors(object, halfVector, source) : std::vector<Vector3>();
        int objectSends = 0;
        if (hasFaces) {
            drawPassCorners(caps, object, vectors, source, surface->sendTexCoords);
            ++objectSends;
        }

        if (power) {
            // Each further draw multiplies what is stored by N.H once more: (N.H)^passes.
            glEnable(GL_BLEND);
            glBlendFunc(GL_ZERO, GL_SRC_COLOR);
            glDepthFunc(GL_LEQUAL);
            for (int draw = 1; hasFaces && draw < passes; ++draw) {
                drawPassCorners(caps, object, vectors, source, surface->sendTexCoords);
                ++objectSends;
            }
            glDisable(GL_BLEND);
        }
        endCubeMapPass(caps, source.cubeMap);

        if (scaled) {
            // Multiplies the highlight by the object's lit colour under an ambient light of
            // specularLevel, which scales it down.
            const GLfloat level[4] = {specularLevel, specularLevel, specularLevel, specularLevel};
            glLightModelfv(GL_LIGHT_MODEL_AMBIENT, level);
            glEnable(GL_LIGHTING);
            glEnable(GL_BLEND);
            glBlendFunc(GL_ZERO, GL_SRC_COLOR);
            glDepthFunc(GL_LEQUAL);
            glPolygonOffset(-1.0f, -1.0f);
            glEnable(GL_POLYGON_OFFSET_FILL);
            useCombiner(caps, 0, Combiner::ShowVertexColour, 0, 0.0f);
            glEnableClientState(GL_VERTEX_ARRAY);
            glVertexPointer(3, GL_FLOAT, sizeof(Vector3), object.vertices.data());
            drawFaces(object);
            glDisableClientState(GL_VERTEX_ARRAY);
            glDisable(GL_POLYGON_OFFSET_FILL);
            glDisable(GL_BLEND);
            const GLfloat noAmbient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            glLightModelfv(GL_LIGHT_MODEL_AMBIENT, noAmbient);
            glDisable(GL_LIGHTING);
            resetTextureUnits(caps);
            objectSends += hasFaces ? 1 : 0;
        }
        sends = std::max(sends, objectSends);
    }
    return sends;
}
