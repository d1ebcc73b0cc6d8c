#include "app/cli/command_line_reader.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <stdexcept>

#include "app/cli/text_values.h"

namespace {

// What a value that cannot be used throws from inside CLI11's parse; read() catches it and
// hands its reason on. Nothing else of CLI11 sees it, so the wording stays the program's own.
struct RefusedValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool endsTheReading(const std::string& word, CommandLineRequest& request) {
    if (word == "--help" || word == "-h") {
        request = CommandLineRequest::Help;
        return true;
    }
    if (word == "--version") {
        request = CommandLineRequest::Version;
        return true;
    }
    return false;
}

// CLI11 reports a value missing at the end of the line (or an empty "--name=") as
// "NAME: 1 required TYPE missing".
std::string missingValueReason(const CLI::ArgumentMismatch& mismatch) {
    const std::string message = mismatch.what();
    const size_t colon = message.find(':');
    if (colon == std::string::npos || message.rfind("-", 0) != 0) {
        return message;
    }
    return message.substr(0, colon) + " needs a value";
}

std::string emptyValueReason(const std::string& option) {
    return option + " needs a value, not an empty one";
}

}  // namespace

TakeValue storeIn(std::string& target) {
    return [&target](const std::string& value, std::string&) {
        target = value;
        return true;
    };
}

CommandLineReader::CommandLineReader() : app(std::make_unique<CLI::App>()) {
    // --help and --version are found by read() itself; every word CLI11 does not know is
    // collected and refused here, in this program's words.
    app->set_help_flag();
    app->allow_extras();
}

CommandLineReader::~CommandLineReader() = default;

void CommandLineReader::option(const std::string& name, TakeValue take) {
    valueOptions.push_back(name);
    // Every value given, in order: a repeated option is taken as often as it is given.
    app->add_option(
           name,
           [take, name](const CLI::results_t& values) {
               for (const std::string& value : values) {
                   // No option of any program means something by an empty value, and taking
                   // one would quietly mean the default ("--data ''" the usual folder).
                   if (value.empty()) {
                       throw RefusedValue(emptyValueReason(name));
                   }
                   std::string error;
                   if (!take(value, error)) {
                       throw RefusedValue(error.empty() ? name + ": " + quoted(value) : error);
                   }
               }
               return true;
           })
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

void CommandLineReader::flag(const std::string& name, bool& given) {
    app->add_flag(name, given);
}

void CommandLineReader::words(const std::string& name, std::vector<std::string>& words) {
    app->add_option(name, words);
}

void CommandLineReader::describeUnknownOption(
    std::function<std::string(const std::string& word)> describe) {
    unknownOption = std::move(describe);
}

bool CommandLineReader::read(const std::vector<std::string>& arguments, CommandLineRequest& request,
                             std::string& error) {
    // The words up to the first --help, -h or --version, stepping over the value of each
    // option that takes one as CLI11 does (so "--data --help" names a folder "--help").
    request = CommandLineRequest::Run;
    size_t end = 0;
    for (; end < arguments.size(); ++end) {
        const std::string& word = arguments[end];
        if (word == "--" || endsTheReading(word, request)) {
            break;
        }
        if (std::find(valueOptions.begin(), valueOptions.end(), word) != valueOptions.end()) {
            ++end;
        }
    }
    if (end < arguments.size() && arguments[end] == "--") {
        end = arguments.size();
    }
    end = std::min(end, arguments.size());

    // CLI11 takes its words last first.
    std::vector<std::string> reversed(arguments.rbegin() + (arguments.size() - end),
                                      arguments.rend());
    try {
        app->parse(reversed);
    } catch (const RefusedValue& refused) {
        error = refused.what();
        return false;
    } catch (const CLI::ArgumentMismatch& mismatch) {
        error = missingValueReason(mismatch);
        return false;
    } catch (const CLI::ParseError& failure) {
        error = failure.what();
        return false;
    }
    bool afterOptions = false;
    for (const std::string& word : app->remaining()) {
        if (word == "--" && !afterOptions) {
            afterOptions = true;  // the end of the options, which CLI11 hands back
            continue;
        }
        if (!afterOptions && word.size() > 1 && word[0] == '-') {
            error = unknownOption ? unknownOption(word) : "unknown option " + quoted(word);
        } else {
            error = "unexpected argument " + quoted(word);
        }
        return false;
    }
    return true;
}

bool CommandLineReader::read(int argc, const char* const* argv, CommandLineRequest& request,
                             std::string& error) {
    return read(std::vector<std::string>(argv + std::min(argc, 1), argv + argc), request, error);
}
