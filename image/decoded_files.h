#pragma once
// Image files decoded ahead on threads of their own while the caller goes on with other work,
// then handed out by name. The readers report nothing (image/image.h), so decoding early and in
// parallel changes no message and no order: the loaders that take the images say what they
// would have said had they read the files themselves.

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "image/image.h"

// How a loader gets the pixels of a file, or why there are none; readImageFileWithReason unless
// the caller has them ahead.
using ImageRead = std::function<ImageReadResult(const std::string& fileName)>;

// Pixels the decodes ahead may hold before the caller takes them: a thread does not start the
// next file while the images waiting for their takes reach this. The files a caller lists are
// often more than it takes (the normal-map candidates after the one that loads), and large
// pictures among them would otherwise all be held at once.
constexpr uint64_t decodedAheadBytes = uint64_t{128} << 20;

class DecodedFiles {
  public:
    // Starts reading the files with readImageFileWithReason, in the order listed and each
    // distinct name once, on up to maxThreads threads created here, holding at most about
    // aheadBytes of images not taken yet (beyond the decodes under way). A name may be listed
    // more than once: each listing is one take.
    explicit DecodedFiles(const std::vector<std::string>& files, int maxThreads = 8,
                          uint64_t aheadBytes = decodedAheadBytes);
    // Waits for the decodes still running; images never taken are dropped.
    ~DecodedFiles();
    DecodedFiles(const DecodedFiles&) = delete;
    DecodedFiles& operator=(const DecodedFiles&) = delete;

    // The image of fileName, or why there is none: the decode made ahead (waited for when under
    // way), or one made now on the calling thread when the file has not been started yet. Only
    // the first take of a name gets the decode ahead; a later listing of the same name reads
    // the file again then, so that no second copy of a large picture is held in between. A
    // name not listed, or taken more often than listed, is read now too.
    ImageReadResult take(const std::string& fileName);
    // take as an ImageRead; valid while this object lives.
    ImageRead reader();

  private:
    enum class State { Waiting, Decoding, Decoded, Taken };
    struct Entry {
        std::string fileName;
        int takesLeft = 0;
        State state = State::Waiting;
        ImageReadResult read;        // from the end of its decode to the first take
        std::exception_ptr failure;  // what the decode threw, thrown again at the take
    };
    void work();

    std::vector<Entry> entries;
    const uint64_t aheadBytes;
    std::mutex mutex;
    std::condition_variable changed;
    size_t nextEntry = 0;    // the next entry a thread may start
    uint64_t heldBytes = 0;  // pixels of the Decoded entries
    bool stopping = false;
    std::vector<std::thread> workers;
};
