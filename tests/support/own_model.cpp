/*
 * Writes a small cube or tower as OBJ text, has assimp turn it into a 3DS, and puts a checker
 * texture beside it. writeOwnModel runs these steps in order and stops at the first failure. The
 * same building blocks serve other fixtures, and countCheckerPixels finds the checker's two
 * colours again in a picture.
 */
#include "tests/support/own_model.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "image/png_writer.h"
#include "tests/support/child_process.h"

namespace fs = std::filesystem;

namespace {

// The cube's corners; the tower's are these scaled and lifted onto y = 0.
const float cubeCorners[8][3] = {{-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1},
                                 {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}};
// Six faces of four corners, 1-based, each with the whole texture.
const int cubeFaces[6][4] = {{1, 2, 3, 4}, {6, 5, 8, 7}, {5, 1, 4, 8},
                             {2, 6, 7, 3}, {4, 3, 7, 8}, {5, 6, 2, 1}};
// In the order of cubeFaces, as face f refers to normal f + 1.
const int faceNormals[6][3] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};

}  // namespace

// A textured mesh gets texture coordinates but no normals, an untextured one normals but no
// coordinates; the face lines below follow the same choice.
std::string ownMeshObj(const OwnMesh& mesh, bool textured) {
    std::ostringstream obj;
    obj << "mtllib cube.mtl\n";
    const float side = mesh.height / 6.0f;  // half the tower's side
    for (const auto& corner : cubeCorners) {
        if (mesh.tower) {
            // The tower is a third as wide as it is high and stands on the ground: with height 6,
            // side is 1, x and z run from -1 to 1, and y maps from -1..1 to 0..6.
            obj << "v " << corner[0] * side << " " << (corner[1] + 1.0f) * mesh.height / 2.0f << " "
                << corner[2] * side << "\n";
        } else {
            obj << "v " << corner[0] << " " << corner[1] << " " << corner[2] << "\n";
        }
    }
    if (textured) {
        obj << "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n";
    } else {
        for (const auto& normal : faceNormals) {
            obj << "vn " << normal[0] << " " << normal[1] << " " << normal[2] << "\n";
        }
    }
    obj << "usemtl skin\n";
    for (int f = 0; f < 6; ++f) {
        obj << "f";
        for (int k = 0; k < 4; ++k) {
            obj << " " << cubeFaces[f][k];
            // OBJ indices count from 1, with the normal after two slashes. The first face reads "f
            // 1/1 2/2 3/3 4/4" when textured and "f 1//1 2//1 3//1 4//1" when not.
            obj << (textured ? "/" + std::to_string(k + 1) : "//" + std::to_string(f + 1));
        }
        obj << "\n";
    }
    return obj.str();
}

namespace {

std::string meshMtl(const std::string& textureName) {
    if (textureName.empty()) {
        return "newmtl skin\nKa 0.2 0.2 0.2\nKd 0.9 0.5 0.2\nKs 0.5 0.5 0.5\nNs 20\n";
    }
    return "newmtl skin\nKa 0.2 0.2 0.2\nKd 0.8 0.8 0.8\nKs 0.5 0.5 0.5\nNs 20\nmap_Kd " +
           textureName + "\n";
}

}  // namespace

// Expects 1 or 3 components: any value but 1 gets three bytes per pixel.
Image checkerTexture(int components) {
    Image image;
    image.components = components;
    image.width = 64;
    image.height = 64;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Squares of 8 texels: (0, 0) gives 0 and the first colour, (8, 0) gives 1 and the
            // second, (8, 8) gives 2 and the first again.
            const bool first = (x / 8 + y / 8) % 2 == 0;
            if (components == 1) {
                image.pixels.push_back(first ? 60 : 200);
            } else {
                image.pixels.insert(image.pixels.end(),
                                    {uint8_t(first ? 255 : 0), uint8_t(first ? 0 : 255), 0});
            }
        }
    }
    return image;
}

namespace {

// An uncompressed 8-bit grey TGA (image type 3), rows bottom-up.
bool writeGreyTga(const Image& grey, const std::string& path) {
    std::string bytes(18, '\0');
    bytes[2] = 3;
    // Only the low byte of each 16-bit size is set, which is enough up to 255; the checker's 64
    // fits.
    bytes[12] = char(grey.width);
    bytes[14] = char(grey.height);
    bytes[16] = 8;
    bytes.append(grey.pixels.begin(), grey.pixels.end());
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    return static_cast<bool>(file);
}

// The ending picks the format, and one other than .tga or .png gets BMP data. Only the TGA is
// grey.
bool writeTexture(const std::string& path) {
    const std::string ending = fs::path(path).extension().string();
    if (ending == ".tga") {
        return writeGreyTga(checkerTexture(1), path);
    }
    return ending == ".png" ? writePng(checkerTexture(3), path) : writeBmp(checkerTexture(3), path);
}

}  // namespace

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

bool assimpExport(const std::string& from, const std::string& to, const std::string& format,
                  std::string& error) {
    std::vector<std::string> line = {"assimp", "export", from, to};
    // Without a format assimp goes by the ending of the target file.
    if (!format.empty()) {
        line.push_back("-f" + format);
    }
    std::string output;
    const int status = runToEnd(line, {}, output);
    // A status of 0 is not taken as proof on its own; the target has to exist as well.
    if (status != 0 || !fs::exists(to)) {
        error = "assimp export " + from + " " + to + (format.empty() ? "" : " -f" + format) +
                " (package assimp-utils) ended with status " + std::to_string(status) + ": " +
                output;
        return false;
    }
    return true;
}

// The OBJ and MTL go to src and the results to own, so the 3DS does not lie next to the files it
// was made from.
bool writeOwnModel(const std::string& folder, OwnModel& model, std::string& error,
                   const OwnTexture& texture, const OwnMesh& mesh) {
    const fs::path source = fs::path(folder) / "src";
    const fs::path own = fs::path(folder) / "own";
    fs::create_directories(source);
    fs::create_directories(own);
    // The stored name is what the material refers to, while texture.file says where the picture
    // really goes under own, so the two can differ. An empty stored name means no texture at all.
    const bool textured = !texture.storedName.empty();
    if (!writeText(source / "cube.obj", ownMeshObj(mesh, textured)) ||
        !writeText(source / "cube.mtl", meshMtl(texture.storedName))) {
        error = "cannot write the OBJ in " + source.string();
        return false;
    }
    model.modelFile = (own / "cube.3ds").string();
    model.textureFile = textured ? (own / texture.file).string() : std::string();
    if (!assimpExport((source / "cube.obj").string(), model.modelFile, "", error)) {
        return false;
    }
    if (!textured) {
        return true;
    }
    // texture.file may contain a subfolder, which has to exist before the picture is written.
    fs::create_directories(fs::path(model.textureFile).parent_path());
    if (!writeTexture(model.textureFile)) {
        error = "cannot write " + model.textureFile;
        return false;
    }
    return true;
}

// Pictures with fewer than three components come back uncounted. A fourth component is stepped
// over.
CheckerPixels countCheckerPixels(const Image& picture) {
    CheckerPixels counted;
    const int step = picture.components;
    if (step < 3) {
        return counted;
    }
    for (size_t i = 0; i + 2 < picture.pixels.size(); i += static_cast<size_t>(step)) {
        const int first = picture.pixels[i];
        const int middle = picture.pixels[i + 1];
        const int last = picture.pixels[i + 2];
        // Accepts either channel order: (255, 0, 0) and (0, 0, 255) both count as red. The gap
        // between 60 and 120 leaves out blended pixels at the edges of squares, such as (128, 128,
        // 0), which count as neither colour.
        const bool redOrBlue = (first > 120 && last < 60) || (last > 120 && first < 60);
        if (redOrBlue && middle < 60) {
            ++counted.red;
        } else if (middle > 120 && first < 60 && last < 60) {
            ++counted.green;
        }
    }
    return counted;
}
