// The command line in the language chosen: Czech by default and with --lang cs, English with
// --lang en or the environment's language, the help and the usage errors alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_language.h"
#include "run_program.h"

namespace trafo {
namespace {

using testing::ProgramLanguage;
using testing::runProgram;

// A plain search, line breaks included, so a part that begins with a line break also fixes where
// its line starts.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// One run of the program: its environment, its arguments, and whether English is expected;
// otherwise Czech is.
struct LanguageCase {
    const char* environment;  // LANGUAGE, nullptr: no language set
    std::vector<std::string> arguments;
    bool english;
};

// The test also requires the other language's parts to be absent, so no part may occur in both
// helps. The second usage line differs by its indent alone: nine blanks under "pouziti: " here,
// seven under "usage: " in the English help.
const char* const kCzechHelp[] = {"pouziti: trafo [--window] [--printer PATH]",
                                  "\n         trafo --keys FILE|- [--screens DIR]",
                                  "\nVolby interaktivniho programu:\n",
                                  "ukaze tuto napovedu a skonci",
                                  "\nPodprikazy:\n  design ",
                                  "\nPriklady:\n  trafo   ",
                                  "# dialog v tomto terminalu",
                                  "Ztratove cislo (--loss-number, W/kg pri 1 T"};
// Keep as many parts here as in the Czech list. The loops choose between the two arrays with ?:,
// which yields an array to iterate over only while both have the same type, length included.
const char* const kEnglishHelp[] = {"usage: trafo [--window] [--printer PATH]",
                                    "\n       trafo --keys FILE|- [--screens DIR]",
                                    "\nOptions of the interactive program:\n",
                                    "show this help and exit",
                                    "\nSubcommands:\n  design ",
                                    "\nExamples:\n  trafo   ",
                                    "# the dialogue in this terminal",
                                    "Loss number (--loss-number, W/kg at 1 T"};

TEST(CommandLineLanguage, HelpIsInTheLanguageChosen) {
    // --lang wins over the environment, as in the second case, where "en" with --lang cs gives
    // Czech. A language that is neither, such as "de", falls back to Czech. The last two cases put
    // --lang before --help and after it in the equals form.
    const LanguageCase cases[] = {
        {nullptr, {"--help"}, false},
        {"en", {"--help", "--lang", "cs"}, false},
        {"de", {"--help"}, false},
        {"en", {"--help"}, true},
        {nullptr, {"--lang", "en", "--help"}, true},
        {nullptr, {"--help", "--lang=en"}, true},
    };
    for (const LanguageCase& c : cases) {
        // Set up before the run and kept until the end of the loop body, so the program is started
        // with this case's language.
        const ProgramLanguage language(c.environment);
        const auto run = runProgram(TRAFO_BINARY, c.arguments);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        for (const char* part : c.english ? kEnglishHelp : kCzechHelp) {
            EXPECT_TRUE(contains(run.out, part)) << part << "\n" << run.out;
        }
        // The other language's parts must be missing, which catches a help text that is translated
        // only in places.
        for (const char* part : c.english ? kCzechHelp : kEnglishHelp) {
            EXPECT_FALSE(contains(run.out, part)) << part << "\n" << run.out;
        }
    }
}

// A subcommand takes --lang too, before or after its name.
TEST(CommandLineLanguage, SubcommandHelpFollowsTheLanguage) {
    // With no language in the environment the first run shows the Czech default, and the later
    // ones can be English only because of --lang.
    const ProgramLanguage none(nullptr);
    const auto czech = runProgram(TRAFO_BINARY, {"design", "--help"});
    EXPECT_TRUE(contains(czech.out, "napeti primaru ve voltech")) << czech.out;
    // The mark for a required option and the heading of the option list are checked besides the
    // option's own description, so the whole layout has to follow the language.
    EXPECT_TRUE(contains(czech.out, "--core K (povinna)")) << czech.out;
    EXPECT_TRUE(contains(czech.out, "\nVolby:\n  -h,--help ")) << czech.out;
    // The same request with --lang ahead of the subcommand and after its --help. The vector type
    // is written out because a range-for cannot deduce it from nested braces.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--lang", "en", "design", "--help"},
          std::vector<std::string>{"design", "--help", "--lang", "en"}}) {
        const auto english = runProgram(TRAFO_BINARY, arguments);
        EXPECT_EQ(english.exitStatus, 0) << english.err;
        EXPECT_TRUE(contains(english.out, "primary voltage in volts")) << english.out;
        EXPECT_TRUE(contains(english.out, "--core K (required)")) << english.out;
        EXPECT_TRUE(contains(english.out, "\nOptions:\n  -h,--help ")) << english.out;
        EXPECT_TRUE(contains(english.out, "  --lang cs|en ")) << english.out;
    }
}

// One faulty command line and a part of standard error expected for it in each language; the
// arguments are written without --lang.
struct UsageCase {
    std::vector<std::string> arguments;
    const char* czech;
    const char* english;
};

// The program's own messages and CLI11's, with the usage and the pointer to --help after them.
TEST(CommandLineLanguage, UsageErrorsInBothLanguages) {
    // Each text is only a part of the output, with the line break and the start of the usage added
    // where the order matters. The case with --core 41 lacks the other required options, yet the
    // message about the value is the one expected. The unreadable key file's text stops at the
    // colon, before the reason.
    const UsageCase cases[] = {
        {{"--kyes", "x"},
         "trafo: neznama volba --kyes (myslite --keys?)\npouziti: trafo",
         "trafo: unknown option --kyes (did you mean --keys?)\nusage: trafo"},
        {{"--keys"},
         "trafo: volba --keys potrebuje hodnotu\n",
         "trafo: option --keys needs a value\n"},
        {{"design", "--primary", "230", "--secondary", "12,1", "--core", "15", "--flux-density",
          "1"},
         "trafo design: volba --current-density je povinna\npouziti: trafo design",
         "trafo design: option --current-density is required\nusage: trafo design"},
        {{"design", "--core", "41"},
         "--core: cislo jadra musi lezet v rozsahu 1..40",
         "--core: the core number must lie within 1..40"},
        {{"--frequency", "55"},
         "--frequency: sitovy kmitocet je 50 nebo 60 Hz, ne \"55\"",
         "--frequency: the mains frequency is 50 or 60 Hz, not \"55\""},
        {{"--screens", "x"}, "Vice ukaze 'trafo --help'.\n", "Run 'trafo --help' for more.\n"},
        {{"--keys", "a", "--keys", "b"},
         "trafo: volba --keys je zadana vicekrat, nez smi\n",
         "trafo: option --keys is given more often than it may be\n"},
        {{"--keys", "/nonexistent/keys"},
         "trafo: nelze cist soubor klaves /nonexistent/keys: ",
         "trafo: cannot read key file /nonexistent/keys: "},
        // CLI11 refuses a flag's value with a bare exception; it is a usage error all the same.
        {{"design", "--primary", "230", "--secondary", "12,1", "--core", "15", "--flux-density",
          "1.16", "--current-density", "3.5", "--no-interlayers=x"},
         "trafo design: volba --no-interlayers nebere hodnotu\n",
         "trafo design: option --no-interlayers takes no value\n"},
    };
    // Holds for the whole loop, so the runs without --lang answer in Czech.
    const ProgramLanguage none(nullptr);
    for (const UsageCase& c : cases) {
        const auto czech = runProgram(TRAFO_BINARY, c.arguments);
        EXPECT_EQ(czech.exitStatus, 2) << czech.err;
        EXPECT_TRUE(contains(czech.err, c.czech)) << c.czech << "\n" << czech.err;
        std::vector<std::string> inEnglish = c.arguments;
        // In front of everything, --lang comes before a subcommand's name: design --core 41
        // becomes --lang en design --core 41. The copy leaves the case's own arguments as they
        // are.
        inEnglish.insert(inEnglish.begin(), {"--lang", "en"});
        const auto english = runProgram(TRAFO_BINARY, inEnglish);
        // The status is 2 in both languages; only the wording may change.
        EXPECT_EQ(english.exitStatus, 2) << english.err;
        EXPECT_TRUE(contains(english.err, c.english)) << c.english << "\n" << english.err;
    }
}

}  // namespace
}  // namespace trafo
