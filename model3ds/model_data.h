#pragma once
// The records of a model as the readers fill them (the 3DS reader, and the import of every other
// format) and the drawing passes read them, and the per-object steps that derive what lighting
// needs: face links, normals, the change from the file's Z-up axes to the drawing's Y-up axes,
// and the tangent frames for bump mapping.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/vector3.h"

// Names are held in fields of 255 bytes including the terminator: longer names are cut to 254
// bytes. The names in face material lists are cut the same way, so that a long material name
// still matches the lists that name it.
constexpr size_t maxNameLength = 254;

struct TexCoord {
    float u;
    float v;
};

// Three vertex indices, corners in file order.
using ModelFace = std::array<uint16_t, 3>;

struct FaceLink {
    // Entry k: the face sharing the edge from corner k to corner (k + 1) % 3; -1 for none.
    std::array<int32_t, 3> neighbours;
    // The face plane: (a, b, c) the unit face normal (or zero), d = -((a, b, c) . first corner).
    float a;
    float b;
    float c;
    float d;
};

struct ModelObject {
    int32_t vertexCount = 0;
    int32_t faceCount = 0;
    int32_t texCoordCount = 0;
    int32_t materialIndex = 0;  // -1: no material; 0 when the file names none
    bool hasTexture = false;    // the material has a texture file
    std::string name;
    std::vector<Vector3> vertices;
    // vertexCount entries, or faceCount with flat normals. A reader may fill one per vertex from
    // the file (3DS files hold none); computeNormals then keeps them.
    std::vector<Vector3> normals;
    std::vector<Vector3> tangents;   // vertexCount entries, or none
    std::vector<Vector3> binormals;  // vertexCount entries, or none
    std::vector<TexCoord> texCoords;
    std::vector<ModelFace> faces;
    std::vector<FaceLink> faceLinks;  // faceCount entries when asked for, else none
};

// Texture coordinates are used by vertex index, so a list shorter than the vertex list cannot
// texture the object: such an object is treated everywhere as one without coordinates.
inline bool hasTexCoords(const ModelObject& object) {
    return object.texCoordCount > 0 && object.texCoordCount >= object.vertexCount;
}

using Rgba = std::array<float, 4>;

struct ModelMaterial {
    std::string name;
    std::string textureFile;  // empty: no texture
    Rgba ambient{};
    Rgba diffuse{};
    Rgba specular{};  // already scaled by the shininess strength
    float shininess = 0.0f;
    Rgba emission{};  // diffuse x self-illumination / 100
    // The material's own normal map and height map where the file names them (OBJ's norm and
    // bump, glTF's normal texture; 3DS files name none): they take the place of the naming
    // rule's files, the normal map first.
    std::string normalMapFile;
    std::string heightMapFile;
    int32_t textureIndex = -1;
    int32_t bumpIndex = -1;
};

// A picture a model file holds itself (the textures of a .glb), named in the materials'
// texture fields by the name the file gives it ("*0" for its first).
struct EmbeddedPicture {
    std::string name;
    // The picture's file bytes, in the format formatHint says ("png", "jpg", ...; it may be
    // empty or wrong, and the bytes decide then); or, with width and height, width x height
    // texels of four bytes (blue, green, red, alpha), the top row first.
    std::vector<uint8_t> bytes;
    std::string formatHint;
    int width = 0;
    int height = 0;
};

// Links every face to the faces that share its edges (either direction). Sorted edge lists make
// this linear in practice; the outcome on edges shared by more than two faces is that of
// comparing each face with every later one: a face's entry ends at the last later match, and
// every later match links back to it. Fills faceLinks (allocating it).
void computeFaceLinks(ModelObject& object);

enum class ModelNormals { Smooth, Flat };  // one normal per vertex, or per face
enum class FaceLinks { Skip, Build };      // each face's neighbours

// Face normals (p1 - p0) x (p2 - p0), normalised; with face links also the face planes, which
// needs faceLinks in place. With flat normals they are the object's normals; otherwise each
// vertex gets the normalised mean of the normals of the faces it is a corner of (each face
// counted once, degenerate faces included with a zero normal), summed in ascending face order.
// Smooth normals the object already holds, one per vertex (from its file), are kept,
// normalised; a vertex whose normal is zero or not finite gets the mean as above.
// False when memory runs out; the object then keeps no normals.
bool computeNormals(ModelObject& object, ModelNormals normals, FaceLinks faceLinks);

// From the file's Z-up system to the drawing's Y-up one: (x, y, z) becomes (x, z, -y) for
// vertices and normals, and face planes (a, b, c, d) become (a, c, -b, d).
void convertAxes(ModelObject& object);
// The file's Z-up vector (x, y, z) in the drawing's Y-up axes: (x, z, -y), as convertAxes turns
// vertices and normals.
inline Vector3 inDrawingAxes(Vector3 fileVector) {
    return Vector3(fileVector.x, fileVector.z, -fileVector.y);
}

// Per-vertex tangents (the normalised sum of the face tangents around the vertex, not divided
// by the count) and binormals N x T, for objects with texture coordinates and faces. Faces whose
// texture coordinates span no area add nothing; sums of zero or non-finite length give (0, 0, 0).
// Needs one normal per vertex: with flat normals no object gets a tangent frame, and the bump
// passes then leave the model out. False when memory runs out.
bool computeTangentSpace(ModelObject& object, ModelNormals normals);
