#pragma once
// Where the texture files of a model's materials are looked for: the model's own folder, and
// beside each colour texture the files that may hold its normal map.

#include <cstddef>
#include <string>
#include <vector>

#include "model3ds/texture_names.h"

// Where a model's textures are looked for: the path up to and including its last "/"; empty
// when it has none ("\\" is not a separator).
std::string modelDirectory(const std::string& path);

// The nine files tried, in order, for the normal map of a texture: ready maps (dot3.bmp,
// dot3.jpg, dot3.tga, dot3.png), height maps (bump.bmp, bump.jpg, bump.tga, bump.png), then
// the colour texture itself read as a height map; each as findTextureFile finds it. Empty when
// the texture name has no ".".
std::vector<std::string> normalMapCandidates(const std::string& directory,
                                             const std::string& textureFile);
// The same with the folders listed while finding them kept in listings.
std::vector<std::string> normalMapCandidates(const std::string& directory,
                                             const std::string& textureFile,
                                             FolderListings& listings);
// How many of the candidates are ready normal maps; the rest are height maps.
constexpr size_t readyNormalMapCandidates = 4;
