#pragma once
// Image files decoded ahead on threads of their own while the caller goes on with other work,
// then handed out by name. The readers report nothing (image/image.h), so decoding early and in
// parallel changes no message and no order: the loaders that take the images say what they
// would have said had they read the files themselves.

#include <atomic>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "image/image.h"

// How a loader gets the pixels of a file, or why there are none; readImageFileWithReason unless
// the caller has them ahead.
using ImageRead = std::function<ImageReadResult(const std::string& fileName)>;

class DecodedFiles {
  public:
    // Starts reading every file with readImageFileWithReason, each distinct name once, on up to
    // maxThreads threads created here. A name may be listed more than once: each listing is
    // one take.
    explicit DecodedFiles(const std::vector<std::string>& files, int maxThreads = 8);
    // Waits for the decodes still running; images never taken are dropped.
    ~DecodedFiles();
    DecodedFiles(const DecodedFiles&) = delete;
    DecodedFiles& operator=(const DecodedFiles&) = delete;

    // The image of fileName (or why there is none), waiting for its decode: a copy while
    // further listings of the name remain, the image itself at the last. A name not listed, or
    // taken more often than listed, is read now on the calling thread.
    ImageReadResult take(const std::string& fileName);
    // take as an ImageRead; valid while this object lives.
    ImageRead reader();

  private:
    struct Entry {
        std::string fileName;
        int takesLeft = 0;
        std::promise<ImageReadResult> promise;
        std::future<ImageReadResult> decoded;  // valid until the first take
        ImageReadResult image;                 // held from the first take to the last
    };
    std::vector<Entry> entries;
    std::atomic<size_t> nextEntry{0};
    std::vector<std::thread> workers;
};
