#pragma once
// One model read from a 3DS file, or from any other format through assimp
// (model_import/model_file.h): its objects, materials and their GL textures, with the
// per-vertex normals and tangent frames the lighting passes need. Everything is computed in the
// constructor; afterwards the model is only read and drawn. Construction and destruction need
// the GL context current (textures are created and deleted).

#include <optional>
#include <string>
#include <vector>

#include "geometry/vector3.h"
#include "gl/gl_caps.h"
#include "gl/texture.h"
#include "model3ds/model_data.h"
#include "model3ds/model_placement.h"
#include "model3ds/texture_files.h"
#include "platform/load_report.h"

enum class BumpMaps { Skip, Load };  // a normal map per material, and tangent frames

struct ModelOptions {
    TextureFilter filter = TextureFilter::MipmapLinear;
    ModelNormals normals = ModelNormals::Smooth;
    FaceLinks faceLinks = FaceLinks::Skip;
    BumpMaps bumpMaps = BumpMaps::Load;
    // How the normal maps' mipmap levels are made.
    MipmapLevels normalMapLevels = MipmapLevels::Averaged;
    // The up turn and the fit, applied to the vertices as read; the built-in model's AsRead
    // leaves them alone.
    ModelPlacement placement;
};

// What draw does with textures, per object.
enum class ModelTexturing {
    Untextured,     // texturing off
    OwnTextures,    // the object's colour texture (untextured without one)
    CallerBinding,  // texture coordinates, with whatever the caller has bound
    CallerState,    // the caller's texture state as it is, and no coordinates
    OwnBases,       // as OwnTextures, with the plain base of the objects bumpSurface gives one
};

// Whether draw applies each object's material (lit) or tints the current colour by its diffuse
// colour (unlit), restoring the caller's afterwards.
enum class MaterialUse { Ignore, Apply };

// What the diffuse pass shows; its vertex colours carry the tangent-space vectors to the light.
enum class DiffusePass {
    NormalMap,        // the normal map itself
    LightVectors,     // the vertex colours
    Diffuse,          // N.L
    DiffuseBase,      // N.L times the colour texture, on unit 1
    CallerCombiners,  // whatever the caller has set up
};

// What the specular pass shows; its vertex colours carry the half vectors.
enum class SpecularPass {
    NormalMap,            // the normal map itself
    HalfVectors,          // the vertex colours
    Specular,             // N.H
    SpecularPower,        // (N.H)^passes by multiplicative blending
    ScaledSpecularPower,  // the same times specularLevel, where specularPassScales says so
};

// Where the bump passes' combiners find the vector to the light or the half vector.
struct VectorSource {
    // 0: the vertex colours carry it, encoded, on unit 0's GL_PREVIOUS_ARB. Otherwise a
    // normalisation cube map (gl/normalisation_cube_map.h) on unit 0 looks up the vector, sent
    // unencoded as unit 0's texture coordinates, and every unit of the pass moves up by one.
    GLuint cubeMap = 0;
};

// Whether ScaledSpecularPower draws its scaling pass: only below full intensity (0.99).
bool specularPassScales(float specularLevel);

// What the bump passes (and the shader twin) draw one object with.
struct BumpSurface {
    GLuint normalMap = 0;
    GLuint base = 0;  // the colour texture, on unit 1 where a pass multiplies it in
    // False for the 1 x 1 textures of an object without a colour texture: any texture
    // coordinate reads their one texel, and the object may have none.
    bool sendTexCoords = true;
};

class Model3ds {
  public:
    // Reads `path`, places it (the up turn, with the format's convention where the placement
    // leaves it open, and the fit), derives face links, normals (keeping those the file gives,
    // with smooth normals), loads the material textures with the options' filter and, with bump
    // maps, one normal map per material, converts to Y-up axes and, with bump maps, computes
    // tangent frames. Failures go to report as they happen; the model stays valid. caps must
    // outlive the model: the drawing passes use its entry points.
    Model3ds(const std::string& path, const ModelOptions& options, const GlCaps& caps,
             LoadReport& report);
    virtual ~Model3ds();
    Model3ds(const Model3ds&) = delete;
    Model3ds& operator=(const Model3ds&) = delete;

    // Plain geometry with normals.
    void draw(ModelTexturing texturing, MaterialUse materialUse) const;
    // The bump passes draw the objects passesBumpFilter admits and return how many times they
    // sent each one's geometry (every object takes the same draws; 0 when none was drawn).
    int drawDiffusePass(Vector3 lightPosition, DiffusePass pass,
                        VectorSource source = VectorSource()) const;
    int drawSpecularPass(Vector3 lightPosition, Vector3 eyePosition, SpecularPass pass, int passes,
                         float specularLevel, VectorSource source = VectorSource()) const;

    // Whether the bump passes draw the object with its material's textures: it needs texture
    // coordinates, a tangent frame and a material with both a colour texture and a normal map.
    bool passesBumpFilter(const ModelObject& object) const;
    // What the bump passes draw the object with, if they draw it: the objects passesBumpFilter
    // admits with their material's textures, and (with bump maps) every object whose material
    // has no texture, or which has no material, with the flat normal map and a 1 x 1 base of its
    // material's diffuse colour (white without a material), so that it is lit per pixel as
    // smoothly as per vertex. Other objects are not drawn by the bump passes.
    std::optional<BumpSurface> bumpSurface(const ModelObject& object) const;

    // Colour textures of the materials (entry i), then their normal maps (entry N + i) when bump
    // maps were asked for; empty when the model has no materials.
    std::vector<Texture> textures;
    std::vector<ModelMaterial> materials;
    std::vector<ModelObject> objects;
    bool buildFaceLinks;
    bool flatNormals;
    // For objects without a colour texture, made with bump maps when there are any: one texel of
    // the unit normal (128, 128, 255), and per material a texel of its diffuse colour (entry i
    // for material i, empty for materials with a texture), then a white one for objects
    // without a material.
    Texture flatNormalMap;
    std::vector<Texture> plainBases;

  private:
    // pictures: those the file holds itself, which its materials may name.
    bool loadMaterialTextures(const std::string& path, const std::vector<EmbeddedPicture>& pictures,
                              TextureFilter filterMode, BumpMaps bumpMaps,
                              MipmapLevels normalMapLevels, LoadReport& report);
    // The flat normal map and the plain bases, when an object needs them; false after the
    // first that GL refused (reported to report).
    bool makePlainTextures(LoadReport& report);
    // Sets up unit 0 for one object of draw; true when its texture coordinates are to be sent.
    bool prepareTexturing(const ModelObject& object, ModelTexturing texturing) const;
    template <typename VectorAt>
    bool drawEncodedVectors(const ModelObject& object, bool sendTexCoords, VectorAt&& vectorAt,
                            VectorSource source) const;

    const GlCaps& caps;
};
