// The subcommands' option tables: each row's option taken and refused at its edges as the
// command line parses it, the usage lines made from the tables, and every option of the
// program coming from a row of one.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/design_command.h"
#include "app/explore_command.h"
#include "app/explore_option_table.h"
#include "app/explore_run.h"
#include "app/explore_save.h"
#include "app/printout_command.h"
#include "app/serve_command.h"
#include "cli/command_line.h"
#include "cli/option_table.h"

namespace trafo {
namespace {

// The program as main() makes it, without running anything.
struct Program {
    // Members are initialised in the order declared, so the app already exists when the
    // constructor body adds options and subcommands to it.
    std::unique_ptr<CLI::App> app = makeProgramApp();
    ProgramOptions options;
    std::vector<Subcommand> subcommands;

    // Adding a subcommand and adding its options are two steps. The second is run here for all
    // four, because the tests parse with the options, print their usage lines and list them.
    Program() {
        addProgramOptions(*app, options);
        subcommands = {addDesignCommand(*app), addPrintoutCommand(*app), addExploreCommand(*app),
                       addServeCommand(*app)};
        for (const Subcommand& subcommand : subcommands) subcommand.addOptions();
    }
    // CLI11 throws OptionNotFound for a name that was not added, so a misspelt name fails the test
    // and does not give a null reference.
    const CLI::App& subcommand(const std::string& name) const { return *app->get_subcommand(name); }
};

// What parsing `words` (after the program's name) says: "" when it takes them, else the
// message of the refusal.
std::string parsed(CLI::App& app, std::vector<std::string> words) {
    // CLI11 parses a vector from its back, so the words must be reversed first; in typed order an
    // option's value would be met before its name. The vector is taken by value, which leaves the
    // caller's words as they were.
    std::reverse(words.begin(), words.end());
    try {
        // An exception that is not a CLI::ParseError passes through and fails the test, so a row's
        // refusal has to arrive as a ParseError to be compared.
        app.parse(words);
    } catch (const CLI::ParseError& error) {
        // CLI11 also reports a request for help as a ParseError, so "--help" among the words would
        // come back as a message too and not as "".
        return error.what();
    }
    return "";
}

// Here a taken case has "" and not a null pointer, so the result of parsing is compared directly
// with refusal, without a branch for the two outcomes.
struct Case {
    std::vector<std::string> words;
    const char* refusal;  // "" when taken
};

// Puts a blank before each word, giving for example " --core 41". It serves the failure messages
// alone.
std::string label(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += " " + word;
    return text;
}

// Holds what the design command needs apart from --core, which the cases supply. It already
// contains one secondary winding, and that one counts towards the limit of 7 in the cases below.
const std::vector<std::string> kDesignRequirement = {
    "--primary",      "230",  "--secondary",       "12,1",
    "--flux-density", "1.16", "--current-density", "3.5"};

TEST(OptionTables, DesignRowsTakeAndRefuseTheirEdges) {
    // With the secondary from kDesignRequirement, six more make 7 windings and are taken, while
    // seven more make 8 and are refused. A core number may carry a fraction: 40.9 is still taken,
    // but 41 and 0.9 fall outside. The row with "x" shows that text which is no number gets a
    // different message from a number out of range.
    const Case cases[] = {
        {{"--core", "1"}, ""},
        {{"--core", "40.9"}, ""},
        {{"--core", "0.9"}, "--core: cislo jadra musi lezet v rozsahu 1..40"},
        {{"--core", "41"}, "--core: cislo jadra musi lezet v rozsahu 1..40"},
        {{"--core", "x"}, "--core: \"x\" neni cislo"},
        {{"--core", "15", "--secondary", "12"}, "--secondary: \"12\" neni napeti a proud, U,I"},
        {{"--core", "15", "--secondary", "1,1", "--secondary", "2,1", "--secondary", "3,1",
          "--secondary", "4,1", "--secondary", "5,1", "--secondary", "6,1"},
         ""},
        {{"--core", "15", "--secondary", "1,1", "--secondary", "2,1", "--secondary", "3,1",
          "--secondary", "4,1", "--secondary", "5,1", "--secondary", "6,1", "--secondary", "7,1"},
         "--secondary: vice nez 7 sekundarnich vinuti"},
        {{"--core", "15", "--frequency", "60"}, ""},
        {{"--core", "15", "--frequency", "55"},
         "--frequency: sitovy kmitocet je 50 nebo 60 Hz, ne \"55\""},
        {{"--core", "15", "--loss-number", "0"},
         "--loss-number: ztratove cislo je vetsi nez 0 W/kg, ne \"0\""},
        {{"--core", "15", "--no-interlayers", "--sheet", "s.pdf"}, ""},
    };
    for (const Case& c : cases) {
        // A new Program for each case keeps the windings and values gathered by one command line
        // from counting in the next.
        Program program;
        // The subcommand's name comes first, because the words go through the whole program and
        // the options after it belong to "design".
        std::vector<std::string> words = {"design"};
        words.insert(words.end(), kDesignRequirement.begin(), kDesignRequirement.end());
        words.insert(words.end(), c.words.begin(), c.words.end());
        EXPECT_EQ(parsed(*program.app, words), c.refusal) << label(c.words);
    }
}

// The explorer's rows take the texts as typed; the values are read with the rest.
std::string explored(const std::vector<std::string>& words) {
    // The rows write into texts while parsing, so it is declared before the app and outlives it.
    ExploreTexts texts;
    // A bare app with the table's rows stands in for the subcommand, so the words carry no
    // "explore" in front.
    CLI::App app;
    addOptionTable(app, exploreOptionTable(texts));
    // These two go before the words of each case. The secondary here counts as the first winding,
    // so seven more in a case make 8, one over the limit.
    std::vector<std::string> all = {"--primary", "230", "--secondary", "12,1"};
    all.insert(all.end(), words.begin(), words.end());
    // Refusals come in two stages: the command line may refuse while parsing, and toOptions may
    // refuse when it reads the texts. Either message is returned in the same form, so the cases
    // need not say which stage speaks.
    const std::string refused = parsed(app, all);
    if (!refused.empty()) return refused;
    try {
        // The options made are dropped; what counts is whether the conversion throws.
        toOptions(texts);
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "";
}

TEST(OptionTables, ExploreRowsTakeAndRefuseTheirEdges) {
    // Besides the edges of single values, some rows test options against each other: sorting by
    // cost needs a price, and --iron-price alone is enough; a limit for high mains needs a
    // tolerance above 0; --json and --csv exclude each other. The size "320x240" shows that the
    // height may be below 320, the least width, and "319x200" is refused by naming the width
    // alone.
    const Case cases[] = {
        {{"--cores", "1-40"}, ""},
        {{"--cores", "0-3"}, "--cores: jadro 0 je mimo 1..40"},
        {{"--cores", "39-41"}, "--cores: jadro 41 je mimo 1..40"},
        {{"--flux-density", "0.5:1.25:0.01"}, ""},
        {{"--flux-density", "0.5:0.4:0.01"},
         "--flux-density: \"0.5:0.4:0.01\" je obracene: FROM nad TO"},
        {{"--current-density", "2:5:0"}, "--current-density: krok \"2:5:0\" musi byt vetsi nez 0"},
        {{"--interlayers", "both"}, ""},
        {{"--interlayers", "maybe"}, "--interlayers: \"maybe\" neni yes, no ani both"},
        {{"--mains-tolerance", "99.9"}, ""},
        {{"--mains-tolerance", "100"}, "--mains-tolerance: procento musi byt mensi nez 100"},
        {{"--mains-tolerance", "-1"}, "--mains-tolerance: \"-1\" je mensi nez 0"},
        {{"--copper-price", "0"}, ""},
        {{"--iron-price", "-0.5"}, "--iron-price: \"-0.5\" je mensi nez 0"},
        {{"--sort", "cost"}, "--sort: cost potrebuje --copper-price nebo --iron-price"},
        {{"--sort", "cost", "--iron-price", "3"}, ""},
        {{"--top", "0"}, ""},
        {{"--top", "100000001"}, "--top: \"100000001\" neni cele cislo od 0 do 100000000"},
        {{"--threads", "256"}, ""},
        {{"--threads", "0"}, "--threads: \"0\" neni cele cislo od 1 do 256"},
        {{"--max-temperature-rise", "40", "--min-efficiency", "80", "--min-reserve", "10"}, ""},
        {{"--max-high-mains-temperature-rise", "50", "--mains-tolerance", "0"},
         "--max-high-mains-temperature-rise: potrebuje --mains-tolerance vetsi nez 0"},
        {{"--json", "--csv"}, "--json, --csv: zadejte jen jednu z nich"},
        {{"--plot", "p.svg", "--plot-size", "320x240", "--sheet", "s.pdf"}, ""},
        {{"--plot", "p.txt"}, "--plot: \"p.txt\" musi koncit .svg, .png nebo .pdf"},
        {{"--plot-size", "319x200"}, "--plot-size: \"319\" neni cele cislo od 320 do 8000"},
        {{"--frequency", "60", "--loss-number", "1.1"}, ""},
        {{"--frequency", "61"}, "--frequency: sitovy kmitocet je 50 nebo 60 Hz, ne \"61\""},
        {{"--secondary", "1,1", "--secondary", "2,1", "--secondary", "3,1", "--secondary", "4,1",
          "--secondary", "5,1", "--secondary", "6,1", "--secondary", "7,1"},
         "--secondary: vice nez 7 sekundarnich vinuti"},
    };
    for (const Case& c : cases) EXPECT_EQ(explored(c.words), c.refusal) << label(c.words);
}

TEST(OptionTables, ServeAndPrintoutNumbersAtTheirEdges) {
    // Both ends of each range are taken: 1 and 1000 sessions, 0.001 and 1000000 for the idle time.
    // The values just outside, such as 0.0009, are refused with the range in the message, while
    // "x" is refused as no number at all.
    const Case serveCases[] = {
        {{"--max-sessions", "1"}, ""},
        {{"--max-sessions", "1000"}, ""},
        {{"--max-sessions", "0"}, "--max-sessions: \"0\" neni cele cislo od 1 do 1000"},
        {{"--max-sessions", "1001"}, "--max-sessions: \"1001\" neni cele cislo od 1 do 1000"},
        {{"--idle-timeout", "0.001"}, ""},
        {{"--idle-timeout", "1000000"}, ""},
        {{"--idle-timeout", "0.0009"}, "--idle-timeout: \"0.0009\" neni cislo od 0.001 do 1000000"},
        {{"--idle-timeout", "x"}, "--idle-timeout: \"x\" neni cislo"},
        {{"--lang", "en"}, ""},
        {{"--lang", "de"}, ""},  // another language gives Czech, as for every command
        {{"--primary-voltage", "0"}, "--primary-voltage: napeti je vetsi nez 0 V, ne \"0\""},
    };
    for (const Case& c : serveCases) {
        // The rows store into options as they parse, so it is new for each case and declared
        // before the app that uses it.
        ServeOptions options;
        CLI::App app;
        addOptionTable(app, serveOptionTable(options));
        EXPECT_EQ(parsed(app, c.words), c.refusal) << label(c.words);
    }
    // The "-" is the positional input, which the usage line shows without brackets, so each case
    // gives it before its options. "PDF" in capitals passes, and so does "text", although the
    // refusal names the format txt.
    const Case printoutCases[] = {
        {{"-", "--dpi", "10"}, ""},
        {{"-", "--dpi", "1200"}, ""},
        {{"-", "--dpi", "9.99"}, "--dpi: \"9.99\" neni cislo od 10 do 1200"},
        {{"-", "--dpi", "1201"}, "--dpi: \"1201\" neni cislo od 10 do 1200"},
        {{"-", "--format", "PDF", "--paper", "a4"}, ""},
        {{"-", "--format", "text", "-o", "out.txt"}, ""},
        {{"-", "--format", "svg"}, "--format: \"svg\" neni pdf, png ani txt"},
        {{"-", "--paper", "b5"}, "--paper: \"b5\" neni fanfold, letter ani a4"},
    };
    for (const Case& c : printoutCases) {
        PrintoutOptions options;
        CLI::App app;
        addOptionTable(app, printoutOptionTable(options));
        EXPECT_EQ(parsed(app, c.words), c.refusal) << label(c.words);
    }
}

// The usage lines made from the tables are the ones the subcommands have always shown, with
// the material options after them.
TEST(OptionTables, UsageLinesComeFromTheTables) {
    // Nothing is parsed in this test; the usage lines and the help come from the options as they
    // were added.
    const Program program;
    // The pieces are adjacent string literals that join into one line, so each needs its blank at
    // the end, or two options would run together. Moving or renaming a row, or changing its value
    // word, changes this text.
    EXPECT_EQ(synopsisOf(program.subcommand("explore")),
              std::vector<std::string>{
                  "trafo explore --primary V --secondary U,I ... [--cores LIST] "
                  "[--flux-density FROM:TO:STEP] [--current-density FROM:TO:STEP] "
                  "[--interlayers yes|no|both] [--mains-tolerance PCT] [--copper-price P] "
                  "[--iron-price P] [--sort KEY] [--top N] [--max-temperature-rise K] "
                  "[--max-high-mains-temperature-rise K] [--min-efficiency PCT] "
                  "[--min-reserve PCT] [--insulation-class A|E|B|F|H] [--ambient DEGREES] "
                  "[--max-regulation PCT] [--designs] [--wide] [--strict-layers] "
                  "[--threads N] [--json | --csv] [--plot FILE] "
                  "[--plot-size WxH] [--sheet FILE.pdf] [--frequency 50|60] [--loss-number W/KG] "
                  "[--steel GRADE] [--wires TABLE|FILE] [--catalogue NAME|FILE] "
                  "[--bobbin none|standard|WALL,FLANGE] [--estimate 1992|physical] "
                  "[--building-factor F]"});
    EXPECT_EQ(synopsisOf(program.subcommand("design")),
              std::vector<std::string>{
                  "trafo design --primary V --secondary U,I ... --core K --flux-density B "
                  "--current-density J [--no-interlayers] [--strict-layers] [--frequency 50|60] "
                  "[--loss-number W/KG] [--steel GRADE] [--wires TABLE|FILE] [--sheet FILE.pdf] "
                  "[--catalogue NAME|FILE] [--bobbin none|standard|WALL,FLANGE] "
                  "[--estimate 1992|physical] [--building-factor F] [--ambient DEGREES]"});
    // This usage is four strings, one for each printed line, with the later lines indented to
    // stand under the first option. The commas between them are why the vector sits in extra
    // parentheses, which the macro needs to see one argument.
    EXPECT_EQ(synopsisOf(program.subcommand("serve")),
              (std::vector<std::string>{
                  "trafo serve [--listen ADDRESS:PORT] [--max-sessions N] [--idle-timeout MIN]",
                  "            [--frequency 50|60] [--loss-number W/KG] [--primary-voltage V]",
                  "            [--clock \"YYYY-MM-DD HH:MM:SS.CC\"] [--lang cs|en]",
                  "            [--allow-host NAME]... [--library PATH|URL]"}));
    EXPECT_EQ(synopsisOf(program.subcommand("printout")),
              std::vector<std::string>{"trafo printout IN.prn|- [-o OUT.pdf|OUT.png|OUT.txt] "
                                       "[--format pdf|png|txt] [--paper fanfold|letter|a4] "
                                       "[--dpi N]"});
    // Each row of the explorer with a usage piece shows its value word in --help as well.
    ExploreTexts texts;
    // The help is taken once from the assembled program, while the rows come from a table built
    // anew, so the loop compares the two and not the table with itself.
    const std::string help = program.subcommand("explore").help();
    for (const OptionRow& row : exploreOptionTable(texts)) {
        // An empty value word marks a row that takes no value, such as a flag, and there is
        // nothing to look for. The pointer is read without a null check, so a row must have at
        // least "".
        if (*row.spec.valueType == '\0') continue;
        const std::string shown = std::string(row.spec.name) + " " + row.spec.valueType;
        // Name and value word must stand together with a single blank between them, as in "--top
        // N"; finding the two words apart is not enough.
        EXPECT_NE(help.find(shown), std::string::npos) << shown;
    }
}

// An option added to CLI11 outside a table would be missing from --list-options, and so from
// the check of the manual and the README.
TEST(OptionTables, EveryOptionOfTheProgramComesFromATable) {
    const Program program;
    std::vector<const CLI::App*> apps = {program.app.get()};
    // The empty filter makes CLI11 return every subcommand. Called without an argument,
    // get_subcommands gives those met while parsing, and as nothing is parsed here the loop below
    // would see the main app alone.
    for (const CLI::App* subcommand : program.app->get_subcommands({})) apps.push_back(subcommand);
    for (const CLI::App* app : apps) {
        for (const CLI::Option* option : app->get_options()) {
            // Help, version and --list-options are the exceptions allowed outside a table. An app
            // without a version option gives a null pointer here, which equals no option. The long
            // name is given without its dashes, as CLI11 stores it.
            const bool builtIn = option == app->get_help_ptr() ||
                                 option == app->get_version_ptr() ||
                                 option->check_lname("list-options");
            EXPECT_TRUE(builtIn || fromOptionTable(*option))
                << app->get_name() << " " << option->get_name(false, true) << " is in no table";
        }
    }
    // The list names each table row of the explorer once, with the help.
    std::set<std::string> listed;
    // The list is one text for the whole program, with a line for each option that starts with its
    // command's name, so it is read line by line.
    std::istringstream lines(listOptions(*program.app));
    for (std::string line; std::getline(lines, line);) {
        // "explore " has 8 characters, so "explore --top" leaves "--top". Lines of the other
        // commands are passed over.
        if (line.starts_with("explore ")) listed.insert(line.substr(8));
    }
    ExploreTexts texts;
    // CLI11 adds --help itself, so it is in no table and has to be put in by hand.
    std::set<std::string> expected = {"--help"};
    for (const std::string& name : optionNames(exploreOptionTable(texts))) expected.insert(name);
    // The explorer's saving options come from a table of their own, so their names are added to
    // those of the main one.
    ExploreSave save;
    for (const std::string& name : optionNames(exploreSaveRows(save))) expected.insert(name);
    // Comparing whole sets catches both a row missing from the list and a listed name that no
    // table has.
    EXPECT_EQ(listed, expected);
}

}  // namespace
}  // namespace trafo
