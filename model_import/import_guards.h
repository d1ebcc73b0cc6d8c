#pragma once
// What assimp 5.2 does not come back from, refused before it gets there:
//   - its PLY reader loops for ever on a header that ends before its "end_header" line, and
//     takes element counts far beyond the file as they are;
//   - its OBJ material-library reader follows a null pointer at a material statement (Kd,
//     map_Kd, ...) that comes before the library's first "newmtl" line;
//   - its glTF readers follow a wild pointer at a "mimeType" without a "/", and a .glb whose
//     chunk lengths reach past the file has them allocate gigabytes before they give up;
//   - its Collada reader writes past an array at a float_array whose count attribute is
//     missing or wrong, and loops for ever at anything but a digit in an index list (<p>);
//   - its post-processing aborts the program on a face without corners (a PLY file cut inside
//     its face list gives one), which its own validation lets through;
// and what it would take for a whole model: a text STL cut short, whose facets before the cut
// its reader gives as if they were all.
// Each guard gives the reason for the message, or nothing when the import may go on.

#include <assimp/scene.h>

#include <cstdio>
#include <string>

// Before assimp reads a file it opens (the model, or one the model names), by the name's
// ending: a .ply file must hold its whole header and elements that fit in the rest of it; a
// .mtl file may hold only comments and blank or indented lines before its first newmtl; every
// mimeType of a .gltf or .glb file holds a "/", and the chunks of a .glb lie inside it; every
// float_array of a .dae file says how many numbers it holds, and its index lists (p, vcount,
// h) hold digits and spaces alone; a text .stl ends with its endsolid line. file is open at
// its start, and is left there.
std::string refusalOfFile(const std::string& name, std::FILE* file);

// Between reading and post-processing: every face has at least one corner.
std::string refusalBeforeProcessing(const aiScene& scene);
