// The program's command line on CLI11: the program-wide help, --version and usage errors, and
// the options of the interactive program (no subcommand).
//
// Adding a subcommand `trafo NAME`: write src/app/NAME_command.{h,cpp} with a registration
//     Subcommand addNameCommand(CLI::App& program);
// that adds the subcommand with its usage line and an example (`setSynopsis`, `setExamples`)
// and returns it with the function that runs it once parsed and the one that registers its
// option table (cli/option_table.h: each option with its unit and default in the text); then
// add one line to the list in main.cpp. Parsing, --help, --version,
// the usage errors (exit status 2) and the check that standard output took everything are
// done here, for every subcommand alike. An option of the program for every subcommand goes
// on the program's App outside the interactive program's group (those are refused together
// with a subcommand). Every option also goes into man/trafo.1 and the README's command-line
// section: a test compares them with `trafo --list-options`.
//
// The texts a user reads (descriptions, option texts, example comments, messages) are written
// in Czech through cliText() or CLI_N_() (cli/command_line_text.h), with "%s" and filledIn()
// for what is put in, and their English goes into po/en.po (`cmake --build build --target pot`,
// then msgmerge). The language is chosen before the App is built; every subcommand takes
// --lang, added here.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/option_table.h"
#include "design/design_record.h"

namespace trafo {

inline constexpr int kExitNormal = 0;
inline constexpr int kExitRuntimeError = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitKeysExhausted = 3;

// A subcommand as registered: its App, and what runs it when the command line chose it. `run`
// returns the exit status; it may throw UsageError for a fault found only after parsing.
// `addOptions` registers the subcommand's options: only when the command line names it (or
// names none), since registering every option of every subcommand is most of the start-up.
struct Subcommand {
    CLI::App* app = nullptr;
    std::function<int()> run;
    std::function<void()> addOptions = {};
};

// A command-line fault found after parsing; the text names the option.
class UsageError : public CLI::ValidationError {
  public:
    explicit UsageError(const std::string& message) : CLI::ValidationError(message) {}
};

// The usage lines of an App ("trafo design --primary V ..."), shown on --help and on errors.
void setSynopsis(CLI::App& app, std::vector<std::string> lines);
std::vector<std::string> synopsisOf(const CLI::App& app);
// The example section closing the App's --help, and what follows it there.
void setExamples(CLI::App& app, std::vector<std::string> examples,
                 const std::string& afterwards = {});

// An option whose value `parse` reads; what `parse` throws as std::invalid_argument (naming
// the option) is a usage error.
template <typename Slot, typename Parse>
CLI::Option* addParsedOption(CLI::App& app, const std::string& name, Slot& slot, Parse parse,
                             const std::string& type, const std::string& text) {
    return app
        .add_option_function<std::string>(
            name,
            [&slot, parse](const std::string& value) {
                try {
                    slot = parse(value);
                } catch (const std::invalid_argument& error) {
                    throw CLI::ValidationError(error.what());
                }
            },
            text)
        ->type_name(type);
}

// The App of the program itself: its description, --help, --version.
std::unique_ptr<CLI::App> makeProgramApp();

// Parses the arguments and runs the chosen subcommand, or `interactive` without one. Help and
// version go to standard output; a usage error goes to standard error with the usage, and is
// exit status 2; standard output that cannot be written is reported and status 1.
int runCommandLine(CLI::App& program, const std::vector<Subcommand>& subcommands,
                   const std::function<int()>& interactive, int argc, char** argv);

// Every long option of the App and its subcommands that an option table gives, and --help and
// --version, one a line ("design --primary"), for the check that the manual and README name
// them all.
std::string listOptions(const CLI::App& program);

// The options of the interactive program.
struct ProgramOptions {
    bool window = false;
    std::optional<std::string> keysFile;  // "-" reads the keys from standard input
    std::optional<std::string> screensFolder;
    std::optional<std::string> clock;
    std::optional<std::string> printer;
    MainsSettings mains;
    std::optional<std::string> language;  // --lang: cs or en, any other gives Czech
    // --catalogue and --wires as typed: the cores and wires the dialogue offers.
    std::optional<std::string> catalogue;
    std::optional<std::string> wires;
    bool history = false;                 // every design whose results page is reached is saved
    std::optional<std::string> library;   // with --history: the library, else the default one
};

// The interactive program's options, parsed into `options`.
OptionTable programOptionTable(ProgramOptions& options);

// Adds the interactive program's options to the program's App; they are checked together by
// `checkProgramOptions`, which throws UsageError.
void addProgramOptions(CLI::App& program, ProgramOptions& options);
void checkProgramOptions(const ProgramOptions& options);

}  // namespace trafo
