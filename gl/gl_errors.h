#pragma once
// OpenGL's error flags, read where the program makes GL objects and fills them. GL keeps an
// error of any earlier call until someone reads it, so a check first sets those aside (they
// are said as a note, neither lost nor blamed on what follows) and then blames only the calls
// it covers.

#include <GL/gl.h>

#include <string>

#include "platform/load_report.h"

// "GL_INVALID_ENUM" and the rest of the names of the core error codes; others in hex.
std::string glErrorName(GLenum error);

// Every error GL holds now (one flag per kind at most), named and joined by ", "; empty when
// there is none. Reading them clears them.
std::string takeGlErrors();

// Before the calls of what: the errors earlier calls left go to report as one note.
void setAsideEarlierGlErrors(const std::string& what, LoadReport& report);

// After the calls of what: "OpenGL error NAMES in WHAT", empty when GL recorded none.
std::string glErrorMessage(const std::string& what);

// The same as a failure (caption "ERROR") sent to report; true when there was none.
bool checkGlErrors(const std::string& what, LoadReport& report);
// The same as a warning, for what the program can do without (the shader twin's objects).
bool warnOfGlErrors(const std::string& what, LoadReport& report);
