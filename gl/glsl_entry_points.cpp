/*
 * Fills a GlslEntryPoints table by asking the platform for each function under its GL name and
 * folding the results into one answer. One missing name makes the whole load fail, with the
 * pointers found before and after it still stored in the table.
 */
#include "gl/glsl_entry_points.h"

#include "gl/entry_points.h"

bool loadGlslEntryPoints(Platform& platform, GlslEntryPoints& gl) {
    bool found = true;
    const auto resolve = [&](auto& target, const char* name) {
        // The lookup stands left of && so that it runs even when found is already false; with the
        // operands swapped, the first missing name would end the lookups. A later success cannot
        // restore found.
        found = resolveEntryPoint(platform, target, name) && found;
    };
    resolve(gl.glCreateShader, "glCreateShader");
    resolve(gl.glShaderSource, "glShaderSource");
    resolve(gl.glCompileShader, "glCompileShader");
    resolve(gl.glGetShaderiv, "glGetShaderiv");
    resolve(gl.glGetShaderInfoLog, "glGetShaderInfoLog");
    resolve(gl.glDeleteShader, "glDeleteShader");
    resolve(gl.glCreateProgram, "glCreateProgram");
    resolve(gl.glAttachShader, "glAttachShader");
    resolve(gl.glBindAttribLocation, "glBindAttribLocation");
    resolve(gl.glLinkProgram, "glLinkProgram");
    resolve(gl.glGetProgramiv, "glGetProgramiv");
    resolve(gl.glGetProgramInfoLog, "glGetProgramInfoLog");
    resolve(gl.glDeleteProgram, "glDeleteProgram");
    resolve(gl.glGetUniformLocation, "glGetUniformLocation");
    resolve(gl.glUseProgram, "glUseProgram");
    resolve(gl.glUniform1i, "glUniform1i");
    resolve(gl.glUniform1f, "glUniform1f");
    resolve(gl.glUniform3fv, "glUniform3fv");
    resolve(gl.glEnableVertexAttribArray, "glEnableVertexAttribArray");
    resolve(gl.glDisableVertexAttribArray, "glDisableVertexAttribArray");
    resolve(gl.glVertexAttribPointer, "glVertexAttribPointer");
    resolve(gl.glVertexAttrib2f, "glVertexAttrib2f");
    return found;
}
