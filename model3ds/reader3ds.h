#pragma once
// The 3DS chunk reader: one file into the material and object lists of a model. It takes
// triangle meshes (vertices, faces, texture coordinates, one material per object) and the
// material colours, shininess, self-illumination and first texture map; every other chunk is
// passed over.
//
// Damaged files. A chunk whose length is smaller than its own header, one that reaches past its
// parent or past the end of the file, data shorter than its counts say, a name that is not
// terminated inside its chunk and a stream that ends early all follow one rule: what was read
// completely is kept (a chunk reaching too far is read up to the end of its parent, a list keeps
// its complete records), its parent reads nothing after it, the load fails and the first
// such problem of the file goes to the report as an "Error" message that names the file, the
// problem and its offset. Faces naming a vertex the object does not have are dropped (and reported
// the same way), so every index held afterwards is below vertexCount. Names longer than their
// fields are cut. The nesting the reader follows is fixed by the format, so its depth is bounded.
//
// Float values. The value inside a colour or percentage chunk is taken as bytes, except in the
// float forms some exporters write: a colour chunk 0x0010 holds three floats (each clamped to
// 0 to 1, NaN giving 0) and a percentage chunk 0x0031 one float (rounded, clamped to 0 and the
// largest value of the byte form). Read as bytes they would give nonsense colours and powers.

#include <cstdio>
#include <string>
#include <vector>

#include "model3ds/model_data.h"
#include "platform/load_report.h"

// Opens and reads `path`. False when nothing could be read: the file cannot be opened or does
// not start with the main chunk (both reported as failures). True otherwise, also for a
// damaged file (reported as a failure).
bool read3dsFile(const std::string& path, std::vector<ModelMaterial>& materials,
                 std::vector<ModelObject>& objects, LoadReport& report);

// The same on a stream open for reading at the start of the file; `path` names it in messages.
// The stream is not closed.
bool read3dsStream(std::FILE* stream, const std::string& path,
                   std::vector<ModelMaterial>& materials, std::vector<ModelObject>& objects,
                   LoadReport& report);
