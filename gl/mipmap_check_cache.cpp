/*
 * Answers whether the driver's mipmaps equal the CPU chain's, from a kept text record when one
 * fits and by running the check otherwise. The record is compared whole and not parsed, so its
 * writer is also the only definition of its format. A GL context must be current, because the
 * driver's strings are read from it.
 */
#include "gl/mipmap_check_cache.h"

#include <GL/gl.h>

#include <cinttypes>
#include <cstdio>

#include "platform/user_cache.h"

namespace {
std::string glText(GLenum name) {
    const GLubyte* text = glGetString(name);
    // glGetString returns null on an error, and a std::string must not be built from a null
    // pointer.
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// A key that holds a line feed cannot be written as one line: such a driver is checked every
// time.
bool fitsOneLine(const DriverIdentity& driver) {
    for (const std::string* key : {&driver.vendor, &driver.renderer, &driver.version}) {
        if (key->find_first_of("\r\n") != std::string::npos) {
            return false;
        }
    }
    return true;
}

std::string hexDigest(uint64_t digest) {
    // Sixteen digits and the terminating zero. The padding keeps the length fixed: a digest of 255
    // becomes 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, digest);
    return text;
}
}  // namespace

DriverIdentity currentDriver() {
    return {glText(GL_VENDOR), glText(GL_RENDERER), glText(GL_VERSION)};
}

std::string mipmapCheckRecord(const DriverIdentity& driver, uint64_t digest, bool match) {
    return "lumivale mipmap check\nvendor: " + driver.vendor + "\nrenderer: " + driver.renderer +
           "\nversion: " + driver.version + "\nlevels: " + hexDigest(digest) +
           "\nmatch: " + (match ? "yes" : "no") + "\n";
}

bool readMipmapCheckRecord(const std::string& text, const DriverIdentity& driver, uint64_t digest,
                           bool& match) {
    if (!fitsOneLine(driver)) {
        return false;
    }
    // Builds the record for each possible answer and looks for an exact match; match is written
    // only when one is found.
    for (const bool answer : {true, false}) {
        if (text == mipmapCheckRecord(driver, digest, answer)) {
            match = answer;
            return true;
        }
    }
    return false;
}

MipmapCheckAnswer cachedMipmapCheck(const std::string& folder, MipmapChainBuilder build) {
    const DriverIdentity driver = currentDriver();
    const uint64_t digest = mipmapCheckDigest(build);
    const std::string path = folder + "/" + mipmapCheckFileName;
    MipmapCheckAnswer answer;
    std::string kept;
    if (!folder.empty() && readCacheFile(path, kept) &&
        readMipmapCheckRecord(kept, driver, digest, answer.match)) {
        return answer;
    }
    answer.match = cpuMipmapsMatchDriver(build);
    answer.checked = true;
    // The same test makes readMipmapCheckRecord refuse such a driver, so a record written for it
    // could not be used.
    if (!folder.empty() && fitsOneLine(driver)) {
        writeCacheFile(folder, mipmapCheckFileName,
                       mipmapCheckRecord(driver, digest, answer.match));
    }
    return answer;
}
