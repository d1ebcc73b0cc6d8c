#pragma once
// Runs a per-row job on a few threads. Each row is computed by exactly one call that depends
// on nothing but its row number, so the result is the same whatever the number of threads
// and whichever thread takes which row.

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

template <typename RowJob>
void forEachRow(int rowCount, const RowJob& job) {
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const int threadCount = static_cast<int>(std::min(hardware, 8u));
    std::atomic<int> nextRow{0};
    const auto work = [&]() {
        for (int row = nextRow++; row < rowCount; row = nextRow++) {
            job(row);
        }
    };
    std::vector<std::thread> helpers;
    for (int i = 1; i < threadCount; ++i) {
        helpers.emplace_back(work);
    }
    work();
    for (std::thread& helper : helpers) {
        helper.join();
    }
}
