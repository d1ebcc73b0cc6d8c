#pragma once
// One textured cube in the formats people bring, made as they would be: an OBJ whose MTL names
// a colour texture (map_Kd) and a normal map of its own (norm), and what assimp (Debian package
// assimp-utils) writes from it: glTF 2 (.gltf with its .bin), STL (text and binary), Collada,
// PLY (text and binary). Beside them lies skindot3.bmp, another normal map, the one the naming
// rule would find for skin.bmp: a file that has its own map must not take it. Apart from them:
//   - the 3DS assimp writes from the same OBJ, with skin.bmp and, as skindot3.bmp, the OBJ's own
//     normal map, which the naming rule finds there;
//   - a binary glTF holding its pictures itself (PNG, in its buffer) with nothing beside it.

#include <string>
#include <vector>

struct FormatFixtures {
    std::string folder;  // <dir>/models: the OBJ, what assimp wrote from it, the textures
    std::string obj, mtl, gltf, bin, stl, binaryStl, dae, ply, binaryPly;
    std::string colourTexture;   // skin.bmp: red and green squares
    std::string ownNormalMap;    // relief.bmp, which the MTL names
    std::string namedNormalMap;  // skindot3.bmp, which only the naming rule would take
    std::string named3ds;        // <dir>/named/cube.3ds, its skindot3.bmp the OBJ's relief.bmp
    std::string packedGlb;       // <dir>/packed/cube.glb, its textures inside it
};

// Writes every fixture into dir; false with the reason when assimp is missing or fails.
bool writeFormatFixtures(const std::string& dir, FormatFixtures& fixtures, std::string& error);

// A copy of the file's bytes; empty when it cannot be read.
std::vector<char> fileContents(const std::string& path);
bool writeContents(const std::string& path, const std::vector<char>& bytes);
