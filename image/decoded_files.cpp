#include "image/decoded_files.h"

#include <algorithm>

DecodedFiles::DecodedFiles(const std::vector<std::string>& files, int maxThreads) {
    for (const std::string& file : files) {
        const auto listed = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) {
            return entry.fileName == file;
        });
        if (listed != entries.end()) {
            ++listed->takesLeft;
            continue;
        }
        entries.emplace_back();
        entries.back().fileName = file;
        entries.back().takesLeft = 1;
    }
    for (Entry& entry : entries) {
        entry.decoded = entry.promise.get_future();
    }
    // The entries do not move from here on; the workers pull them in listing order, so the
    // first files the caller needs are the first decoded.
    const int threads = std::max(1, std::min(maxThreads, int(entries.size())));
    for (int i = 0; i < threads && !entries.empty(); ++i) {
        workers.emplace_back([this] {
            for (size_t index = nextEntry++; index < entries.size(); index = nextEntry++) {
                Entry& entry = entries[index];
                try {
                    entry.promise.set_value(readImageFileWithReason(entry.fileName));
                } catch (...) {
                    entry.promise.set_exception(std::current_exception());
                }
            }
        });
    }
}

DecodedFiles::~DecodedFiles() {
    for (std::thread& worker : workers) {
        worker.join();
    }
}

ImageReadResult DecodedFiles::take(const std::string& fileName) {
    const auto listed = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) {
        return entry.fileName == fileName && entry.takesLeft > 0;
    });
    if (listed == entries.end()) {
        return readImageFileWithReason(fileName);
    }
    // get() rethrows what the decode threw, as a read on this thread would have.
    if (listed->decoded.valid()) {
        listed->image = listed->decoded.get();
    }
    if (--listed->takesLeft > 0) {
        return listed->image;
    }
    return std::move(listed->image);
}

ImageRead DecodedFiles::reader() {
    return [this](const std::string& fileName) { return take(fileName); };
}
