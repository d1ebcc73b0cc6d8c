#pragma once
// The sections of lumivale-bench, each from its options to its table and JSON.

#include <string>
#include <vector>

#include "tools/lumivale-bench/bench_figures.h"
#include "tools/lumivale-bench/bench_options.h"
#include "tools/lumivale-bench/progress_line.h"

struct SectionReport {
    std::string table;        // for standard output
    std::string json;         // for --json
    std::vector<Goal> goals;  // every goal of the table, for its last line and the exit status
};

// Each takes its figures and fills report; false with a one-line reason when it cannot. The
// model section refuses a --model or --data that is not there before it times anything.
bool runFramesSection(const BenchOptions& options, const Progress& progress, SectionReport& report,
                      std::string& error);
bool runImagesSection(const BenchOptions& options, const Progress& progress, SectionReport& report,
                      std::string& error);
bool runStartupSection(const BenchOptions& options, const Progress& progress, SectionReport& report,
                       std::string& error);
bool runModelSection(const BenchOptions& options, const Progress& progress, SectionReport& report,
                     std::string& error);
bool runOwnSection(const BenchOptions& options, const Progress& progress, SectionReport& report,
                   std::string& error);
bool runMemorySection(const BenchOptions& options, const Progress& progress, SectionReport& report,
                      std::string& error);
// The fidelity section also writes --markdown, which it checks before any picture is drawn.
bool runFidelitySection(const BenchOptions& options, const Progress& progress,
                        SectionReport& report, std::string& error);
