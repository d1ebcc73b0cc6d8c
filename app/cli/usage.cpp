/*
 * Turns the outcome of reading a command line into output and an exit status. readOrAnswer reads
 * the line and passes the result to answerWithoutWork, which picks between a usage error, an
 * answer on standard output and an empty optional that lets the program carry on.
 */
#include "app/cli/usage.h"

#include <cstdio>

const char* lumivaleVersion() {
    return LUMIVALE_VERSION;
}

std::string usageErrorLine(const std::string& program, const std::string& reason) {
    return program + ": " + reason + " (see " + program + " --help)";
}

int reportUsageError(const std::string& program, const std::string& reason) {
    std::fprintf(stderr, "%s\n", usageErrorLine(program, reason).c_str());
    return exitUsageError;
}

int toolFailure(const std::string& program, const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), reason.c_str());
    return exitFailure;
}

int answerRequest(const std::string& program, CommandLineRequest request,
                  const std::string& usage) {
    // Whatever is not Version prints the usage, Run included; answerWithoutWork keeps Run from
    // getting here.
    if (request == CommandLineRequest::Version) {
        std::printf("%s %s\n", program.c_str(), lumivaleVersion());
    } else {
        std::fputs(usage.c_str(), stdout);
    }
    return 0;
}

std::optional<int> answerWithoutWork(const std::string& program, bool accepted,
                                     const std::string& error, CommandLineRequest request,
                                     const std::string& usage) {
    // The refusal is tested before the request because read() can set both: "--bad --help" leaves
    // request at Help yet is refused for "--bad", and must end with status 2 instead of the usage
    // and 0.
    if (!accepted) {
        return reportUsageError(program, error);
    }
    if (request != CommandLineRequest::Run) {
        return answerRequest(program, request, usage);
    }
    return std::nullopt;
}

std::optional<int> readOrAnswer(CommandLineReader& line, int argc, const char* const* argv,
                                const std::string& program, const std::string& usage) {
    CommandLineRequest request = CommandLineRequest::Run;
    std::string error;
    const bool accepted = line.read(argc, argv, request, error);
    return answerWithoutWork(program, accepted, error, request, usage);
}
