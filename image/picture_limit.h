#pragma once
// How many bytes of pixels one picture file may decode to. A file's header promises its sides
// before a byte of its pixels is read; a short file that claims a huge picture must cost
// nothing, so the readers hold the promise against this limit before they allocate anything.

#include <cstdint>
#include <string>

#include "image/image.h"

// Half of maxImageBytes (1 GiB): the load of a picture holds its decoded pixels beside what is
// made from them (the red channel of a height map, the copy fitted to the texture size limit),
// so a picture gets half of what one image may take. A 9000 x 9000 colour picture takes
// 232 MiB; one of 16000 x 16000 would take 732 MiB and is refused.
constexpr uint64_t maxPictureBytes = maxImageBytes / 2;

// Whether width x height pixels of components bytes stay within maxPictureBytes.
bool withinPictureLimit(uint64_t width, uint64_t height, uint64_t components);

// The limit in words, for the message of a refused file: "512 MiB of pixels".
std::string pictureLimitText();
