#pragma once
// The pictures a model file holds itself (the textures of a .glb), read from memory as the
// texture loads read files.

#include <string>

#include "image/image.h"
#include "model3ds/model_data.h"

// The name such a picture is loaded under, and named by in messages: "own/cube.glb, picture *0".
std::string embeddedPictureName(const std::string& modelPath, const std::string& pictureName);

// Its pixels, or why there are none, with the image readers' limits and reasons.
ImageReadResult readEmbeddedPicture(const EmbeddedPicture& picture);
