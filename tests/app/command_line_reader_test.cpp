// The command-line kit every program reads its line with: how words become values, where
// --help and --version end the reading, the reasons a line is refused with, and the strict
// readings of numbers and sizes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli/command_line_reader.h"
#include "app/cli/text_values.h"
#include "app/cli/usage.h"

namespace {

// A line of a value option --data, a repeatable --set, a flag --quick and words, as read from
// the given words.
struct Read {
    // What line.read returned; the tests look at the error text when this is false.
    bool accepted = false;
    // Starts as Run, so a Help or Version found here was put there by the reading itself.
    CommandLineRequest request = CommandLineRequest::Run;
    std::string error;
    std::string data;
    std::vector<std::string> sets;
    bool quick = false;
    std::vector<std::string> words;
};

// Builds a fresh reader for each line, so no value carries over from one case to the next. The
// options, the flag and the words all write into the local result, which is declared before the
// reader and so outlives it.
Read readLine(const std::vector<std::string>& arguments) {
    Read read;
    CommandLineReader line;
    line.option("--data", storeIn(read.data));
    // A handler of the test's own stands in for a program's check: it refuses one value with its
    // own message and stores nothing for it. Being called once per --set, it also keeps the values
    // in their order.
    line.option("--set", [&read](const std::string& value, std::string& error) {
        if (value == "bad") {
            error = "--set cannot take 'bad'";
            return false;
        }
        read.sets.push_back(value);
        return true;
    });
    line.flag("--quick", read.quick);
    line.words("WORDS", read.words);
    read.accepted = line.read(arguments, read.request, read.error);
    return read;
}

// The first --quick sets the flag, while the second follows --set and is taken as its value. In
// the same way -2 becomes the value of --data, though it starts with a dash, until --data=last
// replaces it. In --set=b=2 the first equals sign ends the option's name, and the rest, b=2, is
// the value.
TEST(CommandLineReader, TakesValuesInEitherFormAndInTheirOrder) {
    const Read read = readLine({"--set", "a=1", "w1", "--set=b=2", "--quick", "--data", "-2",
                                "--set", "--quick", "w2", "--data=last"});
    ASSERT_TRUE(read.accepted) << read.error;
    EXPECT_EQ(read.request, CommandLineRequest::Run);
    EXPECT_EQ(read.sets, (std::vector<std::string>{"a=1", "b=2", "--quick"}))
        << "a value is the next word, whatever it looks like";
    EXPECT_EQ(read.data, "last") << "given twice, the last value counts";
    EXPECT_TRUE(read.quick);
    EXPECT_EQ(read.words, (std::vector<std::string>{"w1", "w2"}));

    // The separator itself does not reach the words, and --quick behind it no longer sets the
    // flag.
    const Read plain = readLine({"--", "--quick", "-x"});
    ASSERT_TRUE(plain.accepted) << plain.error;
    EXPECT_FALSE(plain.quick);
    EXPECT_EQ(plain.words, (std::vector<std::string>{"--quick", "-x"})) << "after --, all words";
}

// Words are read from left to right, and the first --help, -h or --version ends the reading. What
// stands behind it is not looked at, so --bogus or a bad --set does no harm there; what stands
// before it can still get the line refused. With both requests on one line, the earlier one wins.
TEST(CommandLineReader, HelpAndVersionEndTheReading) {
    const struct {
        std::vector<std::string> words;
        bool accepted;
        CommandLineRequest request;
    } cases[] = {
        {{"--help"}, true, CommandLineRequest::Help},
        {{"-h", "--bogus"}, true, CommandLineRequest::Help},
        {{"--version", "--set", "bad"}, true, CommandLineRequest::Version},
        {{"--quick", "--version", "--help"}, true, CommandLineRequest::Version},
        {{"--bogus", "--help"}, false, CommandLineRequest::Help},
        {{"--set", "bad", "--version"}, false, CommandLineRequest::Version},
        {{"--data", "--help"}, true, CommandLineRequest::Run},  // a folder named --help
        {{"--", "--help"}, true, CommandLineRequest::Run},
    };
    for (const auto& c : cases) {
        const Read read = readLine(c.words);
        EXPECT_EQ(read.accepted, c.accepted) << testing::PrintToString(c.words) << read.error;
        // A refused line has its request left unchecked, so the request column means nothing in
        // the rows that expect false.
        if (read.accepted) {
            EXPECT_EQ(read.request, c.request) << testing::PrintToString(c.words);
        }
    }
    // Run alone would not show where the word went; this proves that it became the folder's name.
    EXPECT_EQ(readLine({"--data", "--help"}).data, "--help");
}

// An absent value and an empty one get different reasons: --data at the end of the line and
// --data= both say that a value is needed, while a separate empty word is called empty. An unknown
// option is quoted with its =value part, exactly as typed.
TEST(CommandLineReader, RefusesWhatItCannotUseWithOneReason) {
    const struct {
        std::vector<std::string> words;
        std::string error;
    } cases[] = {
        {{"--data"}, "--data needs a value"},
        {{"--quick", "--set"}, "--set needs a value"},
        {{"--data="}, "--data needs a value"},
        {{"--data", ""}, "--data needs a value, not an empty one"},
        {{"--set", "a", "--set", ""}, "--set needs a value, not an empty one"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus=1'"},
        {{"-b"}, "unknown option '-b'"},
        {{"--set", "bad"}, "--set cannot take 'bad'"},
    };
    for (const auto& c : cases) {
        const Read read = readLine(c.words);
        EXPECT_FALSE(read.accepted) << testing::PrintToString(c.words);
        EXPECT_EQ(read.error, c.error) << testing::PrintToString(c.words);
    }

    // This reader has no options and takes no words, so each line below has to be refused. It is
    // read several times with the same error string, so every refusal must replace the message of
    // the one before.
    CommandLineReader line;
    // The callback supplies the whole message, in place of the usual unknown option text.
    line.describeUnknownOption([](const std::string& word) { return word + " is elsewhere"; });
    CommandLineRequest request = CommandLineRequest::Run;
    std::string error;
    EXPECT_FALSE(line.read({"--runs"}, request, error));
    EXPECT_EQ(error, "--runs is elsewhere");
    EXPECT_FALSE(line.read({"stray"}, request, error)) << "no words are taken";
    EXPECT_EQ(error, "unexpected argument 'stray'");
    // After "--" every word is a plain argument, however it looks.
    EXPECT_FALSE(line.read({"--", "--help"}, request, error));
    EXPECT_EQ(error, "unexpected argument '--help'");
    // Request is shared by the calls above, so a --help taken as an option behind the separator
    // would show here.
    EXPECT_EQ(request, CommandLineRequest::Run);
    // The first -- is the separator and the second is already a plain word.
    EXPECT_FALSE(line.read({"--", "--"}, request, error));
    EXPECT_EQ(error, "unexpected argument '--'");
}

TEST(CommandLineReader, AUsageErrorIsOneLinePointingToHelp) {
    EXPECT_EQ(usageErrorLine("lumivale-render", "unknown option '--bogus'"),
              "lumivale-render: unknown option '--bogus' (see lumivale-render --help)");
    // Finding no character outside digits and dots means that the version holds nothing else.
    EXPECT_EQ(std::string(lumivaleVersion()).find_first_not_of("0123456789."), std::string::npos)
        << lumivaleVersion();
}

TEST(TextValues, NumbersAndSizesAreWholeWordsOrNothing) {
    // Starts at a value that no accepted text below produces, so a parser that stored nothing
    // would be noticed.
    int whole = -7;
    float real = -7.0f;
    EXPECT_TRUE(parseWholeInt("-12", whole));
    EXPECT_EQ(whole, -12);
    EXPECT_TRUE(parseWholeFloat("2.5e1", real));
    // 25 has an exact float form, so plain equality is enough.
    EXPECT_EQ(real, 25.0f);
    // Blanks, trailing letters and a hexadecimal prefix are refused rather than read in part. The
    // last text is a proper number but does not fit a 32-bit int.
    for (const char* text : {"", " 1", "1 ", "12x", "0x10", "99999999999"}) {
        whole = -7;
        EXPECT_FALSE(parseWholeInt(text, whole)) << "'" << text << "'";
        EXPECT_EQ(whole, -7) << "untouched after '" << text << "'";
    }
    // 1e40 is beyond the largest float, about 3.4e38, and is refused like the spelled-out
    // infinity.
    for (const char* text : {"", " 1", "1.5f", "inf", "nan", "1e40"}) {
        EXPECT_FALSE(parseWholeFloat(text, real)) << "'" << text << "'";
    }

    // The limit of 16384 is itself allowed, and both sides start at 1. Signs, blanks, a capital X
    // and a third side are refused, while leading zeros pass, as in 08x06.
    const struct {
        const char* text;
        bool accepted;
    } sizes[] = {
        {"800x600", true},  {"1x1", true},    {"16384x16384", true}, {"16385x600", false},
        {"0x600", false},   {"800x0", false}, {"+800x600", false},   {"-800x600", false},
        {"800X600", false}, {"800", false},   {"800x600x2", false},  {" 800x600", false},
        {"x600", false},    {"800x", false},  {"08x06", true},       {"99999999999x1", false},
    };
    for (const auto& size : sizes) {
        int width = -1;
        int height = -1;
        EXPECT_EQ(parseSize(size.text, 16384, width, height), size.accepted) << size.text;
        // In 800x0 the width is good and the height is not, so an untouched width shows that
        // nothing is stored before both sides have passed.
        if (!size.accepted) {
            EXPECT_EQ(width, -1) << "untouched after " << size.text;
        }
    }
    int width = 0;
    int height = 0;
    // Two different odd sides would reveal a swap or a rounding.
    ASSERT_TRUE(parseSize("801x333", 16384, width, height));
    EXPECT_EQ(width, 801);
    EXPECT_EQ(height, 333);
    std::string error;
    // The message names the limit passed in, here 4096, not a fixed one.
    EXPECT_FALSE(takeSizeOption("big", 4096, width, height, error));
    EXPECT_EQ(error, "--size takes WxH with sides from 1 to 4096, not 'big'");
}

}  // namespace
