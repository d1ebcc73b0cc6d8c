/*
 * Names the pictures held in a model file and turns them into images. Zero width and height mark
 * the bytes as an encoded image for the decoder; otherwise they are raw four-byte texels, copied
 * row by row.
 */
#include "model_gl/embedded_pictures.h"

#include <cstring>

#include "image/file_reading.h"

std::string embeddedPictureName(const std::string& modelPath, const std::string& pictureName) {
    return modelPath + ", picture " + pictureName;
}

ImageReadResult readEmbeddedPicture(const EmbeddedPicture& picture) {
    if (picture.width == 0 && picture.height == 0) {
        return readImageBytesWithReason(picture.bytes.data(), picture.bytes.size(),
                                        picture.formatHint);
    }
    // Texels of blue, green, red and alpha, the top row first: the rows turned bottom-up.
    ImageReadResult result;
    Image& image = result.image;
    if (!allocatePixels(image, picture.width, picture.height, 4, result.problem)) {
        return result;
    }
    const size_t rowBytes = size_t(picture.width) * 4;
    // The copy below trusts this size: 2 x 3 pixels need exactly 24 bytes, and fewer would be read
    // past their end.
    if (picture.bytes.size() != rowBytes * size_t(picture.height)) {
        image = Image();
        damaged(result.problem, "its " + std::to_string(picture.bytes.size()) +
                                    " bytes are not the texels of its " +
                                    std::to_string(picture.width) + " x " +
                                    std::to_string(picture.height) + " pixels");
        return result;
    }
    for (int y = 0; y < picture.height; ++y) {
        // Of three rows, source row 0 lands in row 2 and row 2 in row 0.
        std::memcpy(&image.pixels[size_t(picture.height - 1 - y) * rowBytes],
                    &picture.bytes[size_t(y) * rowBytes], rowBytes);
    }
    image.bgrOrder = true;
    return result;
}
