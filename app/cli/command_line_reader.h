#pragma once
// The one way the demo and every tool read their command lines, CLI11 underneath. A program
// names its options and what each value means; the reader tokenises the words ("--name VALUE"
// or "--name=VALUE"), hands every value to its option in the order given and turns whatever
// cannot be used into one plain reason. --help, -h and --version need no declaring: the first
// of them ends the reading, so the words before it are still checked and the words after it
// are not. After "--" every word is a plain one, however it looks.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace CLI {
class App;
}

enum class CommandLineRequest { Run, Help, Version };

// Takes one value of an option; false with a one-line reason that names the option when the
// value cannot be used.
using TakeValue = std::function<bool(const std::string& value, std::string& error)>;

// Stores the value as it is.
TakeValue storeIn(std::string& target);

class CommandLineReader {
  public:
    CommandLineReader();
    ~CommandLineReader();
    CommandLineReader(const CommandLineReader&) = delete;
    CommandLineReader& operator=(const CommandLineReader&) = delete;

    // An option with one value. Given more than once, each value is taken in turn, so the last
    // one counts unless take collects them. An empty value is refused before take sees it.
    void option(const std::string& name, TakeValue take);
    // An option without a value; given is set when it appears (once or more).
    void flag(const std::string& name, bool& given);
    // The words that are no option, in their order.
    void words(const std::string& name, std::vector<std::string>& words);
    // The reason given for a word that looks like an option but is none of this line's; by
    // default "unknown option 'WORD'".
    void describeUnknownOption(std::function<std::string(const std::string& word)> describe);

    // Reads the words after the program's name. False with the reason when they cannot be
    // used; request says whether the program is to run or to answer --help or --version.
    bool read(const std::vector<std::string>& arguments, CommandLineRequest& request,
              std::string& error);
    bool read(int argc, const char* const* argv, CommandLineRequest& request, std::string& error);

  private:
    std::unique_ptr<CLI::App> app;
    std::vector<std::string> valueOptions;
    std::function<std::string(const std::string&)> unknownOption;
};
