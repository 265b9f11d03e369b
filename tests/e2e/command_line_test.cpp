// The program's command line: help and version, usage errors that name the option, and
// standard output that cannot be written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_language.h"
#include "run_program.h"

namespace trafo {
namespace {

// Its messages are checked in English.
class CommandLine : public testing::EnglishMessages {};

using testing::runProgram;

constexpr const char* kWorkedDesign[] = {
    "design", "--primary",      "230",  "--secondary",       "12,1", "--core",
    "15",     "--flux-density", "1.16", "--current-density", "3.5"};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The help text with every run of blanks and line breaks as one blank: lines are wrapped.
std::string flowing(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n';
        if (!blank || out.empty() || out.back() != ' ') out += blank ? ' ' : c;
    }
    return out;
}

TEST_F(CommandLine, HelpExplainsEveryOptionWithAnExample) {
    const auto run = runProgram(TRAFO_BINARY, {"--help"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(run.err.empty()) << run.err;
    for (const char* part :
         {"usage: trafo [--window] [--printer PATH]", "--keys FILE|-", "--screens DIR",
          "--clock \"YYYY-MM-DD HH:MM:SS.CC\"", "default: \"1992-03-05 10:00:00.00\"",
          "--printer PATH", "default: $TRAFO_PRINTER, else trafo.prn", "--version",
          "Subcommands:", "design", "Examples: trafo "}) {
        EXPECT_TRUE(contains(flowing(run.out), part)) << part << "\n" << run.out;
    }
}

TEST_F(CommandLine, DesignHelpGivesUnitsAndAnExample) {
    const auto run = runProgram(TRAFO_BINARY, {"design", "--help"});
    EXPECT_EQ(run.exitStatus, 0);
    for (const char* part :
         {"usage: trafo design --primary V --secondary U,I ... --core K", "in volts",
          "current in amperes", "1..40", "in tesla", "in A/mm2", "--no-interlayers",
          "default: with it",
          "Examples: trafo design --primary 230 --secondary 12,1 --core 15 --flux-density 1.16 "
          "--current-density 3.5 "}) {
        EXPECT_TRUE(contains(flowing(run.out), part)) << part << "\n" << run.out;
    }
    EXPECT_FALSE(contains(run.out, "--window")) << run.out;
}

TEST_F(CommandLine, VersionIsTheProjectVersion) {
    const auto run = runProgram(TRAFO_BINARY, {"--version"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "trafo " TRAFO_VERSION "\n");
}

// The worked design's arguments with one option's value in place of its own, or with
// `option value` added where it has none (`value` empty: `option` alone).
std::vector<std::string> withWorkedDesign(const std::string& option, const std::string& value) {
    std::vector<std::string> arguments(std::begin(kWorkedDesign), std::end(kWorkedDesign));
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == option && option != "--primary") {
            arguments[i + 1] = value;
            return arguments;
        }
    }
    arguments.push_back(option);
    if (!value.empty()) arguments.push_back(value);
    return arguments;
}

std::vector<std::string> withKeys(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--keys", "x"});
    return arguments;
}

struct UsageCase {
    std::vector<std::string> arguments;
    std::string message;
};

// Each fault is reported on standard error with the option named, the usage after it, and
// exit status 2; nothing goes to standard output.
TEST_F(CommandLine, UsageErrorsNameTheOption) {
    const UsageCase cases[] = {
        {{"--kyes", "x"}, "trafo: unknown option --kyes (did you mean --keys?)"},
        {{"--window", "--keys", "x"}, "trafo: option --window cannot be combined with --keys"},
        {{"--clock", "x"}, "trafo: option --clock needs --keys"},
        {withWorkedDesign("--window", ""), "trafo design: unknown option --window"},
        {withKeys(withWorkedDesign("--no-interlayers", "")), "do not go with trafo design"},
        {{"design", "--primary", "23O"}, "trafo design: --primary: \"23O\" is not a number"},
        {{"design", "--primary", "230", "--secondary", "12,1", "--core", "15", "--flux-density",
          "1"},
         "--current-density is required"},
        {withWorkedDesign("--secondary", "12"),
         "--secondary: \"12\" is not a voltage and a current"},
        {withWorkedDesign("--core", "41"), "--core: the core number must lie within 1..40"},
        {withWorkedDesign("--flux-density", "1e999"), "--flux-density: \"1e999\" is not a number"},
        {withWorkedDesign("--primary", "231"), "--primary"},
        {withWorkedDesign("stray", ""), "trafo design: unexpected argument stray"},
    };
    for (const UsageCase& c : cases) {
        const auto run = runProgram(TRAFO_BINARY, c.arguments);
        EXPECT_EQ(run.exitStatus, 2) << c.message;
        EXPECT_TRUE(contains(run.err, c.message)) << run.err;
        EXPECT_TRUE(contains(run.err, "\nusage: trafo")) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

TEST_F(CommandLine, DesignTakesNegativeNumbersAndTheEqualsForm) {
    const auto run =
        runProgram(TRAFO_BINARY, {"design", "--primary=-230", "--secondary", "12,1", "--core=15",
                                  "--flux-density", "1.16", "--current-density", "3.5"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "\"reason\": \"primaryVoltageNotPositive\"")) << run.out;
}

// What the program writes must arrive: a full device or a closed standard output is a
// run-time error, status 1, with a line on standard error.
TEST_F(CommandLine, UnwritableStandardOutputIsAnError) {
    std::vector<std::vector<std::string>> commands = {
        {"--help"}, {"--version"}, {"design", "--help"}};
    commands.emplace_back(std::begin(kWorkedDesign), std::end(kWorkedDesign));
    for (const char* redirection : {">/dev/full", ">&-"}) {
        for (const auto& arguments : commands) {
            std::vector<std::string> shell = {
                "-c", std::string("exec \"$0\" \"$@\" ") + redirection, TRAFO_BINARY};
            shell.insert(shell.end(), arguments.begin(), arguments.end());
            const auto run = runProgram("/bin/sh", shell);
            EXPECT_EQ(run.exitStatus, 1) << redirection << " " << arguments.front();
            EXPECT_TRUE(contains(run.err, "trafo: cannot write standard output")) << run.err;
        }
    }
}

}  // namespace
}  // namespace trafo
