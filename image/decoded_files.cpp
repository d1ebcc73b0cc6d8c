/*
 * Decodes a list of picture files on worker threads ahead of the caller and hands the results over
 * by name. The constructor turns the list into entries and starts the threads; work claims entries
 * in order and stores what each decode gave or threw; take moves that result out, or reads on the
 * calling thread when there is none to use. One mutex guards the entries' states, nextEntry,
 * heldBytes and stopping, and one condition variable announces finished decodes, freed room and
 * the stop.
 */
#include "image/decoded_files.h"

#include <algorithm>

DecodedFiles::DecodedFiles(const std::vector<std::string>& files, int maxThreads,
                           uint64_t aheadBytes)
    : aheadBytes(aheadBytes) {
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
    // The entries do not move from here on; the workers start them in listing order, so the
    // first files the caller needs are the first decoded.
    const int threads = std::max(1, std::min(maxThreads, int(entries.size())));
    for (int i = 0; i < threads && !entries.empty(); ++i) {
        workers.emplace_back([this] { work(); });
    }
}

DecodedFiles::~DecodedFiles() {
    {
        // Set under the mutex: a worker between testing its condition and going to sleep could
        // otherwise miss the wake-up, and join would hang.
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    for (std::thread& worker : workers) {
        worker.join();
    }
}

void DecodedFiles::work() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        // The limit is compared with what is held now, not with the size to come, so several
        // threads may start together and overshoot it.
        changed.wait(lock, [this] {
            return stopping || nextEntry == entries.size() || heldBytes < aheadBytes;
        });
        if (stopping || nextEntry == entries.size()) {
            return;
        }
        Entry& entry = entries[nextEntry++];
        if (entry.state != State::Waiting) {
            continue;  // the caller took it before any thread got to it
        }
        entry.state = State::Decoding;
        lock.unlock();
        ImageReadResult read;
        std::exception_ptr failure;
        // An exception leaving a thread's function would end the program, so it is kept for take.
        try {
            read = readImageFileWithReason(entry.fileName);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        heldBytes += read.image.pixels.size();
        entry.read = std::move(read);
        entry.failure = failure;
        entry.state = State::Decoded;
        changed.notify_all();
    }
}

ImageReadResult DecodedFiles::take(const std::string& fileName) {
    std::unique_lock<std::mutex> lock(mutex);
    const auto listed = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) {
        return entry.fileName == fileName && entry.takesLeft > 0;
    });
    if (listed == entries.end()) {
        lock.unlock();
        return readImageFileWithReason(fileName);
    }
    Entry& entry = *listed;
    --entry.takesLeft;
    // A file not started is read here, not waited for: the threads may themselves be waiting for
    // room that takes free.
    if (entry.state == State::Waiting || entry.state == State::Taken) {
        entry.state = State::Taken;
        lock.unlock();
        return readImageFileWithReason(fileName);
    }
    changed.wait(lock, [&] { return entry.state == State::Decoded; });
    entry.state = State::Taken;
    // Subtracted while the pixels are still in the entry; after the move their size is gone.
    heldBytes -= entry.read.image.pixels.size();
    ImageReadResult read = std::move(entry.read);
    entry.read = ImageReadResult();
    const std::exception_ptr failure = entry.failure;
    lock.unlock();
    changed.notify_all();
    // What the decode threw, as a read on this thread would have.
    if (failure) {
        std::rethrow_exception(failure);
    }
    return read;
}

ImageRead DecodedFiles::reader() {
    return [this](const std::string& fileName) { return take(fileName); };
}
