/*
 * Puts models and solid-colour textures into a temporary folder, loads them on the GL context and
 * reads back what GL holds or would draw. A test writes its images and calls load, which keeps the
 * model in the fixture; topView then sets the matrices that feedback's draw callback runs under.
 * Both helpers change global GL state and need the context that SetUp prepares.
 */
#include "tests/model3ds/model_gl.h"

#include <cstdio>
#include <filesystem>

#include "image/image.h"
#include "image/png_writer.h"

void ModelGlTest::SetUp() {
    HeadlessGlTest::SetUp();
    ASSERT_TRUE(probeCaps());
}

void ModelGlTest::TearDown() {
    model.reset();  // textures go while the context is current
    HeadlessGlTest::TearDown();
}

namespace {
// 4 x 4 pixels of one colour, to be written at dir/name by write; the folders on the way are
// made.
std::string writeSolid(const std::string& folder, const std::string& name, uint8_t r, uint8_t g,
                       uint8_t b, bool (*write)(const Image&, const std::string&)) {
    Image image;
    image.components = 3;
    image.width = image.height = 4;
    for (int i = 0; i < 16; ++i) {
        image.pixels.insert(image.pixels.end(), {r, g, b});
    }
    const std::string path = folder + "/" + name;
    // The name may hold folders itself: "maps/a.bmp" needs dir/maps to exist before the write.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_TRUE(write(image, path)) << path;
    return path;
}
}  // namespace

std::string ModelGlTest::writeSolidBmp(const std::string& name, uint8_t r, uint8_t g, uint8_t b) {
    return writeSolid(dir.path(), name, r, g, b, writeBmp);
}

std::string ModelGlTest::writeSolidPng(const std::string& name, uint8_t r, uint8_t g, uint8_t b) {
    return writeSolid(dir.path(), name, r, g, b, writePng);
}

// The texture stays bound and the pack alignment stays 1 afterwards.
std::array<uint8_t, 3> firstTexel(GLuint name) {
    glBindTexture(GL_TEXTURE_2D, name);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    // The three spare zero bytes keep the return below in range for a texture without a first
    // level, which then reads as black.
    std::vector<uint8_t> texels(static_cast<size_t>(width) * height * 3 + 3);
    // With the default alignment of 4, a row of 3 RGB texels would take 12 bytes instead of 9 and
    // the rows would overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    return {texels[0], texels[1], texels[2]};
}

std::string ModelGlTest::writeSolidTga(const std::string& name, uint8_t r, uint8_t g, uint8_t b) {
    // The 18-byte header stays zero but for the type, the low bytes of width and height, and the
    // bits per pixel. The pixels follow it directly, blue first.
    std::string bytes(18, '\0');
    bytes[2] = 2;  // uncompressed true colour
    bytes[12] = 4;
    bytes[14] = 4;
    bytes[16] = 24;
    for (int i = 0; i < 16; ++i) {
        bytes += {static_cast<char>(b), static_cast<char>(g), static_cast<char>(r)};
    }
    return dir.write(name, bytes);
}

// The returned reference lasts until the next load or TearDown, as the fixture owns one model at a
// time.
Model3ds& ModelGlTest::load(const File3ds& file, BumpMaps bumpMaps, const std::string& subfolder) {
    const std::string path =
        dir.path() + "/" + (subfolder.empty() ? "" : subfolder + "/") + "model.3ds";
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(write3ds(file, bytes, error)) << error;
    dir.write((subfolder.empty() ? "" : subfolder + "/") + "model.3ds",
              std::string(bytes.begin(), bytes.end()));
    ModelOptions options;
    options.filter = TextureFilter::Nearest;
    options.bumpMaps = bumpMaps;
    model = std::make_unique<Model3ds>(path, options, caps, report);
    return *model;
}

void ModelGlTest::topView() {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Eye z equals file z here, so only geometry with file z between -1 and 1 escapes clipping.
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(90, 1, 0, 0);  // drawing (x, y, z) to (x, -z, y): file (x, y, z) to (x, y, z)
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// GL wants the buffer named before feedback mode starts, and gives the number of values written on
// leaving it. A triangle takes 2 + 3 * 11 = 35 values. If the buffer overflows, that number is
// negative, the loop does not run and the result is empty.
std::vector<FedVertex> ModelGlTest::feedback(const std::function<void()>& draw) {
    std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint size = glRenderMode(GL_RENDER);
    std::vector<FedVertex> vertices;
    for (GLint i = 0; i < size;) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        // Other tokens have other lengths, so the walk cannot step over them and stops.
        if (token != GL_POLYGON_TOKEN) {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
        // Clipping can add corners, so the count may exceed 3. Each vertex is 3 window, 4 colour
        // and 4 texture values.
        const GLint count = static_cast<GLint>(buffer[i++]);
        for (GLint v = 0; v < count; ++v, i += 11) {
            FedVertex vertex;
            std::copy(&buffer[i], &buffer[i + 3], vertex.window.begin());
            std::copy(&buffer[i + 3], &buffer[i + 7], vertex.color.begin());
            std::copy(&buffer[i + 7], &buffer[i + 11], vertex.texCoord.begin());
            vertices.push_back(vertex);
        }
    }
    return vertices;
}

Object3ds unitSquare(const std::string& name, const std::string& materialName, float x0, float y0,
                     float size) {
    Object3ds square;
    square.name = name;
    square.vertices = {
        {x0, y0, 0}, {x0 + size, y0, 0}, {x0 + size, y0 + size, 0}, {x0, y0 + size, 0}};
    // Both faces run counter-clockwise seen from file +Z, the side topView looks from.
    square.faces = {{0, 1, 2}, {0, 2, 3}};
    square.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (!materialName.empty()) {
        square.faceMaterials = {{materialName, {0, 1}}};
    }
    return square;
}
