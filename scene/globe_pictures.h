#pragma once
// The globe's two pictures made ready for storing on threads of their own while the font, the
// start screen and the model load on the GL thread: the colour picture read and prepared, the
// height map read, converted at the scene's strength and prepared. The work reports nothing;
// the scene stores each where it loaded it before (Texture::storePrepared with the file's
// problem), which reports what failed as the load did.

#include <future>
#include <string>

#include "gl/gl_caps.h"
#include "gl/texture.h"
#include "image/image.h"
#include "platform/file_identity.h"

struct PreparedFile {
    PreparedPicture picture;
    ImageProblem problem;  // why the file gave no pixels; fault None when it gave them
};

struct PreparedNormalMap {
    PreparedFile normalMap;
    // The height map's height channel as read, and the file's identity before the read: a
    // later strength step converts them again while the file is unchanged.
    Image heights;
    FileIdentity identity;
    bool identified = false;
};

struct GlobePictures {
    std::future<PreparedFile> base;
    std::future<PreparedNormalMap> normalMap;
};

// Starts both, the normal map prepared for storing with normalMapOptions; caps must be probed
// and outlive the futures. The futures wait for their work when destroyed untaken.
GlobePictures prepareGlobePictures(const std::string& baseFile, const std::string& heightMapFile,
                                   float strength, const TextureOptions& normalMapOptions,
                                   const GlCaps& caps);
