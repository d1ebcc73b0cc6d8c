#pragma once
// Every model format libassimp reads, imported into the model data the 3DS reader fills:
//   - one object per mesh placed by a node of the file's scene graph (a mesh placed twice gives
//     two objects), its vertices and normals carried through the node transforms, named after
//     the mesh (or its node), with its triangles: polygons are cut into triangles, points and
//     lines are left out, vertices the same in every attribute are shared, and a mesh of more
//     than 65 535 vertices is cut into objects within that limit (the model data counts them
//     in 16 bits, as 3DS files do);
//   - its first set of texture coordinates, and the normals the file gives;
//   - per material its name, ambient, diffuse, specular (times the shininess strength) and
//     emissive colours, its shininess (kept within the 0 to 128 OpenGL takes), the file of its
//     diffuse texture (or base colour texture), and its own normal map and height map;
//   - the pictures a file holds itself (.glb) that the materials name.
// assimp checks the structure it built before anything uses it (aiProcess_ValidateDataStructure),
// and every index is checked again here; what is out of range is left out.

#include <string>

#include "model_import/model_file.h"
#include "platform/load_report.h"

namespace Assimp {
class Importer;
}

// The most vertices one object holds: its faces count them in 16 bits.
constexpr unsigned maxObjectVertices = 65535;

// Sets the importer's properties as the import uses them and returns the post-processing steps
// it asks for, so that the yardstick of the import's speed (lumivale-bench) is assimp doing the
// same work alone. The file system is left as it is: the import puts its own in.
unsigned prepareImporter(Assimp::Importer& importer);

// Imports path into file, whose up stays as the caller set it. A missing file is reported as
// the 3DS reader reports one ("Unable to find the file: FILE!"); a file assimp cannot read,
// or one that holds no triangles, as "Unable to import the model file FILE: REASON", with
// assimp's own reason. False in either case, and nothing is kept.
bool importModelFile(const std::string& path, ModelFile& file, LoadReport& report);
