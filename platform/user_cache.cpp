/*
 * Works out the cache folder from the environment and reads or replaces small files in it. Writing
 * makes the folder, fills a temporary file, closes it and renames it, and a failure after the
 * temporary file exists removes it.
 */
#include "platform/user_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/file_handle.h"

namespace {
// mkdir -p with the base-directory mode for what it makes.
bool makeFolders(const std::string& folder) {
    if (folder.empty()) {
        return false;
    }
    // Makes each parent in turn: /a/b gives /a, then /a/b once find returns npos. Starting at 1
    // skips the root slash.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    struct stat status {};
    // mkdir also reports EEXIST for a plain file, so this check is what proves a folder.
    return stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}
}  // namespace

std::string userCacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache != nullptr && cache[0] == '/') {
        return std::string(cache) + "/lumivale";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.cache/lumivale";
    }
    return "";
}

bool readCacheFile(const std::string& path, std::string& text, size_t maxBytes) {
    FileHandle file = openRegularFile(path);
    if (!file) {
        return false;
    }
    // The extra byte tells a file of exactly maxBytes from a longer one. Once the file is open,
    // text is overwritten even if the result is false.
    text.assign(maxBytes + 1, '\0');
    const size_t got = std::fread(&text[0], 1, text.size(), file.get());
    const bool failed = std::ferror(file.get()) != 0;
    text.resize(got);
    return !failed && got <= maxBytes;
}

bool writeCacheFile(const std::string& folder, const std::string& name, const std::string& text) {
    if (!makeFolders(folder)) {
        return false;
    }
    std::string temporary = folder + "/." + name + ".XXXXXX";
    const int descriptor = mkstemp(&temporary[0]);
    if (descriptor < 0) {
        return false;
    }
    // After a successful fdopen the handle owns the descriptor; only on failure is it closed
    // directly.
    FileHandle file(fdopen(descriptor, "wb"));
    if (!file) {
        close(descriptor);
        std::remove(temporary.c_str());
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    // Closing comes before the rename because buffered bytes may fail only when flushed.
    if (!closeFile(file) || !written ||
        std::rename(temporary.c_str(), (folder + "/" + name).c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
