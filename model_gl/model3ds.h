#pragma once
// One model read from a 3DS file: its objects, materials and their GL textures, with the
// per-vertex normals and tangent frames the lighting passes need. Everything is computed in the
// constructor; afterwards the model is only read and drawn. Construction and destruction need
// the GL context current (textures are created and deleted).

#include <string>
#include <vector>

#include "geometry/vector3.h"
#include "gl/gl_caps.h"
#include "gl/texture.h"
#include "model3ds/model_data.h"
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
};

// What draw does with textures, per object.
enum class ModelTexturing {
    Untextured,     // texturing off
    OwnTextures,    // the object's colour texture (untextured without one)
    CallerBinding,  // texture coordinates, with whatever the caller has bound
    CallerState,    // the caller's texture state as it is, and no coordinates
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

class Model3ds {
  public:
    // Reads `path`, derives face links, normals, loads the material textures with the options'
    // filter and, with bump maps, one normal map per material, converts to Y-up axes and, with
    // bump maps, computes tangent frames. Failures go to report as they happen; the model stays
    // valid. caps must outlive the model: the drawing passes use its entry points.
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

    // Whether the bump passes draw the object: it needs texture coordinates, a tangent frame and
    // a material with both a colour texture and a normal map.
    bool passesBumpFilter(const ModelObject& object) const;

    // Colour textures of the materials (entry i), then their normal maps (entry N + i) when bump
    // maps were asked for; empty when the model has no materials.
    std::vector<Texture> textures;
    std::vector<ModelMaterial> materials;
    std::vector<ModelObject> objects;
    bool buildFaceLinks;
    bool flatNormals;

  private:
    bool loadMaterialTextures(const std::string& path, TextureFilter filterMode, BumpMaps bumpMaps,
                              MipmapLevels normalMapLevels, LoadReport& report);
    // Sets up unit 0 for one object of draw; true when its texture coordinates are to be sent.
    bool prepareTexturing(const ModelObject& object, ModelTexturing texturing) const;
    template <typename VectorAt>
    bool drawEncodedVectors(const ModelObject& object, VectorAt&& vectorAt,
                            VectorSource source) const;

    const GlCaps& caps;
};
