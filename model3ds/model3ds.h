#pragma once
// One model read from a 3DS file: its objects, materials and their GL textures, with the
// per-vertex normals and tangent frames the lighting passes need. Everything is computed in the
// constructor; afterwards the model is only read and drawn. Construction and destruction need
// the GL context current (textures are created and deleted).

#include <string>
#include <vector>

#include "geometry/vector3.h"
#include "image/texture.h"
#include "model3ds/model_data.h"

class Model3ds {
  public:
    // Reads `path`, derives face links (when buildFaceLinks), normals (one per face when
    // flatNormals), loads the material textures with `filterMode` and, when bumpMaps, one normal
    // map per material, converts to Y-up axes and, when bumpMaps, computes tangent frames.
    // Failures are reported where they happen and set loadFailed; the model stays valid.
    Model3ds(const std::string& path, TextureFilter filterMode, bool flatNormals,
             bool buildFaceLinks, bool bumpMaps);
    virtual ~Model3ds();
    Model3ds(const Model3ds&) = delete;
    Model3ds& operator=(const Model3ds&) = delete;

    // Plain geometry with normals. textureMode 0: untextured; 1: each object's colour texture
    // (untextured without one); any other odd value: texture coordinates with the caller's
    // binding; other even values: the caller's texture state, no coordinates. applyMaterials
    // sets each object's material (lit) or tints the current colour by its diffuse colour (unlit)
    // and restores the caller's afterwards.
    void draw(int textureMode, bool applyMaterials) const;
    // The per-pixel diffuse stages: 0 the normal map, 1 the tangent-space light vectors as
    // colours, 2 N.L, 3 N.L times the colour texture; other stages use the caller's combiners.
    void drawDiffusePass(Vector3 lightPosition, unsigned stage) const;
    // The per-pixel specular stages: 0 the normal map, 1 the half vectors as colours, others N.H;
    // from stage 3 the result is raised to `passes` by multiplicative blending, and stage 4
    // scales it by specularLevel when that is below 0.99.
    void drawSpecularPass(Vector3 lightPosition, Vector3 eyePosition, int stage, int passes,
                          float specularLevel) const;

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
    bool loadMaterialTextures(const std::string& path, TextureFilter filterMode, bool bumpMaps);
    template <typename VectorAt>
    void drawEncodedVectors(const ModelObject& object, VectorAt&& vectorAt) const;
};

// Puts a texture unit (0 for GL_TEXTURE0_ARB) into combine mode with the given RGB function,
// sources and operands; the alpha combiner is left as it is.
void setTextureCombiner(int unit, int combineRgb, int source0, int operand0, int source1,
                        int operand1, int source2, int operand2);

// The end of every bump pass: texturing off on units 1 and above, and unit 0 active, textured
// and modulating its texture with the incoming colour.
void resetTextureUnits();

// Where a model's textures are looked for: the path up to and including its last "/"; empty
// when it has none ("\" is not a separator).
std::string modelDirectory(const std::string& path);

// The seven files tried, in order, for the normal map of a texture: ready maps (dot3.bmp,
// dot3.jpg, dot3.tga), height maps (bump.bmp, bump.jpg, bump.tga), then the colour texture
// itself read as a height map. Empty when the texture name has no ".".
std::vector<std::string> normalMapCandidates(const std::string& directory,
                                             const std::string& textureFile);
// How many of the candidates are ready normal maps; the rest are height maps.
constexpr size_t readyNormalMapCandidates = 3;
