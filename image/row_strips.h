#pragma once
// Runs a job over consecutive strips of rows on a few threads created for the call. Each strip
// is computed by one call that depends only on its row range, so the result is the same
// whatever the number of threads.

#include <algorithm>
#include <thread>
#include <vector>

// job(firstRow, endRow) for threadCount strips of nearly equal height (the first strips take
// one row more when the rows do not divide evenly); never more strips than rows. The calling
// thread takes the first strip.
template <typename StripJob>
void forEachRowStrip(int rowCount, int threadCount, const StripJob& job) {
    const int strips = std::max(1, std::min(threadCount, rowCount));
    const int base = rowCount / strips, extra = rowCount % strips;
    std::vector<std::thread> helpers;
    helpers.reserve(size_t(strips - 1));
    int first = base + (extra > 0 ? 1 : 0);
    for (int strip = 1; strip < strips; ++strip) {
        const int end = first + base + (strip < extra ? 1 : 0);
        helpers.emplace_back([&job, first, end] { job(first, end); });
        first = end;
    }
    job(0, base + (extra > 0 ? 1 : 0));
    for (std::thread& helper : helpers) {
        helper.join();
    }
}
