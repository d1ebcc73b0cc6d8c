/*
 * Runs the render tool to its end, reads the picture it wrote and compares it with the demo's. A
 * failed run or an unreadable file yields whatever bytes there are, possibly none, and the size
 * checks of the comparison then report it.
 */
#include "tests/support/tool_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/support/child_process.h"

std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

std::vector<uint8_t> renderedByTool(const TempDir& out, const std::string& name,
                                    const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {std::string(LUMIVALE_BUILD_DIR) + "/lumivale-render", "--data",
                                     std::string(LUMIVALE_BUILD_DIR) + "/data", "--out",
                                     out.path() + "/" + name};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::string output;
    const int status = runToEnd(argv, {}, output, 120.0);
    // Does not stop on failure: ASSERT_EQ cannot be used in a function that returns a value.
    EXPECT_EQ(status, 0) << "lumivale-render " << name << ":\n" << output;
    return fileBytes(out.path() + "/" + name);
}

void expectSamePicture(const std::vector<uint8_t>& demo, const std::vector<uint8_t>& tool,
                       const std::string& what) {
    // A BMP file header of 14 bytes and an info header of 40.
    constexpr size_t headerBytes = 54;
    // These two assertions return on failure, which keeps the indexing below within both files.
    ASSERT_GT(demo.size(), headerBytes) << what;
    ASSERT_EQ(demo.size(), tool.size()) << what;
    EXPECT_TRUE(std::equal(demo.begin(), demo.begin() + headerBytes, tool.begin())) << what;
    int worst = 0;
    size_t differing = 0;
    for (size_t i = headerBytes; i < demo.size(); ++i) {
        // Signed, so 200 against 202 gives 2 and fails the limit of 1.
        const int difference = std::abs(int(demo[i]) - int(tool[i]));
        worst = std::max(worst, difference);
        differing += difference != 0;
    }
    EXPECT_LE(worst, 1) << what << ": " << differing << " bytes differ";
}
