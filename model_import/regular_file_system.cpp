/*
 * Gives assimp read-only access to files, and only to those refusalOfFile has passed. Open keeps
 * the first refusal for importModelFile, which asks for it after ReadFile, and enters each stream
 * in live. A stream takes itself out of live when destroyed, so Close and the file system's
 * destructor need only delete it.
 */
#include "model_import/regular_file_system.h"

#include <assimp/IOStream.hpp>

#include <cstring>

#include "model_import/import_guards.h"
#include "platform/file_handle.h"

namespace {

class RegularFileStream : public Assimp::IOStream {
  public:
    // owner is held by reference and called from the destructor, so a stream must not outlive its
    // file system.
    RegularFileStream(FileHandle file, size_t size, RegularFileSystem& owner)
        : file(std::move(file)), size(size), owner(owner) {}
    ~RegularFileStream() override { owner.forget(this); }
    RegularFileStream(const RegularFileStream&) = delete;
    RegularFileStream& operator=(const RegularFileStream&) = delete;

    size_t Read(void* buffer, size_t size, size_t count) override {
        return size == 0 ? 0 : std::fread(buffer, size, count, file.get());
    }
    size_t Write(const void*, size_t, size_t) override { return 0; }
    // Offsets arrive unsigned; one from the current place or the end may stand for a negative
    // number, as assimp's own stream takes them.
    aiReturn Seek(size_t offset, aiOrigin origin) override {
        const int whence = origin == aiOrigin_SET   ? SEEK_SET
                           : origin == aiOrigin_CUR ? SEEK_CUR
                                                    : SEEK_END;
        // The cast brings the sign back: size_t(-4) with SEEK_CUR moves four bytes back.
        return std::fseek(file.get(), static_cast<long>(offset), whence) == 0 ? aiReturn_SUCCESS
                                                                              : aiReturn_FAILURE;
    }
    size_t Tell() const override {
        const long position = std::ftell(file.get());
        // ftell fails with -1, which unsigned would be a huge position.
        return position < 0 ? 0 : static_cast<size_t>(position);
    }
    size_t FileSize() const override { return size; }
    void Flush() override {}

  private:
    FileHandle file;
    size_t size;
    RegularFileSystem& owner;
};

bool writes(const char* mode) {
    // "r" and "rb" pass; "r+" is caught by its plus, and a null mode counts as writing.
    return mode == nullptr || std::strpbrk(mode, "wa+") != nullptr;
}

}  // namespace

bool RegularFileSystem::Exists(const char* file) const {
    // No guard runs here, so a file can exist for assimp and still be refused by Open.
    return file != nullptr && openRegularFile(file) != nullptr;
}

Assimp::IOStream* RegularFileSystem::Open(const char* file, const char* mode) {
    if (file == nullptr || writes(mode)) {
        return nullptr;
    }
    FileHandle handle = openRegularFile(file);
    if (!handle || std::fseek(handle.get(), 0, SEEK_END) != 0) {
        return nullptr;
    }
    const long size = std::ftell(handle.get());
    // Back to the start after measuring, where the guard and then assimp begin to read.
    if (size < 0 || std::fseek(handle.get(), 0, SEEK_SET) != 0) {
        return nullptr;
    }
    if (const std::string& why = verdictOf(file, handle.get()); !why.empty()) {
        // Later refusals leave the first in place.
        if (refusal.reason.empty()) {
            refusal = {file, why};
        }
        return nullptr;
    }
    Assimp::IOStream* stream = new RegularFileStream(std::move(handle), size_t(size), *this);
    live.insert(stream);
    return stream;
}

const std::string& RegularFileSystem::verdictOf(const std::string& file, std::FILE* handle) {
    auto known = verdicts.find(file);
    if (known == verdicts.end()) {
        // Kept by name, so a file opened again is not scanned again.
        known = verdicts.emplace(file, refusalOfFile(file, handle)).first;
    }
    return known->second;
}

RegularFileSystem::~RegularFileSystem() {
    // begin() is taken anew each round, as the delete removes the entry it pointed to.
    while (!live.empty()) {
        delete *live.begin();  // which forgets it
    }
}

void RegularFileSystem::Close(Assimp::IOStream* stream) {
    delete stream;
}
