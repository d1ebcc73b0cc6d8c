#pragma once
// The files assimp opens (the model, an OBJ's material library, a glTF's buffers), opened the
// one way every input of the program is: openRegularFile, so a FIFO or a device in any of their
// places is refused at once instead of blocking the import. Reading only. A file assimp's
// readers would not come back from (model_import/import_guards.h) is not handed to them: it is
// refused as a missing one would be, and the refusal is kept for the message. Each file is
// checked once: assimp opens one several times (a .glb or .gltf four times, a .dae twice), and
// some checks read the whole file.

#include <assimp/IOSystem.hpp>

#include <cstdio>
#include <map>
#include <set>
#include <string>

class RegularFileSystem : public Assimp::IOSystem {
  public:
    RegularFileSystem() = default;
    // Closes the streams assimp opened and never gave back: some of its readers drop theirs on
    // the way out of a damaged file, and each holds an open file.
    ~RegularFileSystem() override;
    RegularFileSystem(const RegularFileSystem&) = delete;
    RegularFileSystem& operator=(const RegularFileSystem&) = delete;

    bool Exists(const char* file) const override;
    char getOsSeparator() const override { return '/'; }
    // Null for a mode that writes, a name that is no regular file, or a refused file.
    Assimp::IOStream* Open(const char* file, const char* mode) override;
    void Close(Assimp::IOStream* stream) override;

    // The first file refused and why; both empty when none was.
    struct Refusal {
        std::string file;
        std::string reason;
    };
    const Refusal& firstRefusal() const { return refusal; }

    // Streams opened here say when they end, whoever deletes them (assimp's readers mostly
    // delete theirs themselves rather than through Close).
    void forget(Assimp::IOStream* stream) { live.erase(stream); }

  private:
    // Why the file may not be read, or empty: worked out at its first opening, open at its start.
    const std::string& verdictOf(const std::string& file, std::FILE* handle);

    Refusal refusal;
    std::map<std::string, std::string> verdicts;  // by the name assimp opened the file with
    std::set<Assimp::IOStream*> live;
};
