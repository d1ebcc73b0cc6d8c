#pragma once
// The GLSL files of scene/twin/shaders, built into the program by name (the build generates the
// table from the files that are there, so a new file needs no code here).

#include <cstddef>
#include <string>

struct ShaderFile {
    const char* name;  // the file name, e.g. "surface.frag.glsl"
    const char* text;
};

extern const ShaderFile shaderFiles[];
extern const size_t shaderFileCount;

// The text of the named file; null when the build holds no such file.
const char* shaderFileText(const std::string& name);
