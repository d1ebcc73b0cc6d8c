#pragma once
// The globe's two pictures made ready for storing on threads of their own while the font, the
// start screen and the model load on the GL thread: the colour picture read and prepared, the
// height map read, converted at the scene's strength and prepared. The loads report nothing;
// the scene stores each where it stored it before and reports what failed as it did.

#include <future>
#include <string>

#include "gl/gl_caps.h"
#include "gl/texture.h"
#include "image/image.h"
#include "platform/file_identity.h"

struct PreparedNormalMap {
    PreparedPicture normalMap;
    // The height map's pixels as read (red first), and the file's identity before the read:
    // a later strength step converts them again while the file is unchanged.
    Image heights;
    FileIdentity identity;
    bool identified = false;
};

struct GlobePictures {
    std::future<PreparedPicture> base;
    std::future<PreparedNormalMap> normalMap;
};

// Starts both; caps must be probed and outlive the futures. The futures wait for their work
// when destroyed untaken.
GlobePictures prepareGlobePictures(const std::string& baseFile, const std::string& heightMapFile,
                                   float strength, const GlCaps& caps);
