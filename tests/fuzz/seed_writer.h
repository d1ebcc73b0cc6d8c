/*
 * Turns named byte strings into files in the folder given as the sole argument, returning the exit
 * status for main, and offers a helper that appends the little-endian fields of seeds built by
 * hand.
 */
#pragma once
// Writing a seed corpus: the folder named on the command line, one file per seed.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

inline int writeSeeds(int argc, char** argv,
                      const std::vector<std::pair<std::string, std::vector<uint8_t>>>& seeds) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 1;
    }
    std::error_code error;
    // A folder that already exists is no error, so a corpus can be written again over the old one.
    std::filesystem::create_directories(argv[1], error);
    if (error) {
        std::fprintf(stderr, "%s: cannot create %s: %s\n", argv[0], argv[1],
                     error.message().c_str());
        return 1;
    }
    for (const auto& [name, bytes] : seeds) {
        const std::string path = std::string(argv[1]) + "/" + name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        // The result of fclose counts too, since buffered bytes may fail to reach the file only
        // then.
        if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
            std::fclose(file) != 0) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
            return 1;
        }
    }
    return 0;
}

// Lowest byte first: 300 with count 2 appends 0x2C, 0x01.
inline void appendLe(std::vector<uint8_t>& bytes, uint64_t value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes.push_back(uint8_t(value >> (8 * i)));
    }
}
