// A subcommand's options as one table: each row is registered with CLI11, shown in --help and
// put into the usage line from the same place, so an option is defined once.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

namespace trafo {

// What an option is wherever it is taken: its name, the word for its value in the usage and
// the help ("50|60"; empty for a flag), its help text (a Czech msgid through cliText(); its
// "%s" are filled in with `helpFillers` of the row) and its piece of the usage line
// ("[--frequency 50|60]"; empty: the option is not in the usage line, e.g. when a piece of
// another names it too).
struct OptionSpec {
    const char* name = nullptr;
    const char* valueType = "";
    const char* help = "";
    const char* synopsis = "";
};

enum class OptionKind {
    Value,     // one value; given again, the last one counts
    Repeated,  // one value each time it is given, all of them to `takeAll`
    Custom,    // registered by `add` as CLI11 would (a flag bound to a bool, a checked range)
};

struct OptionRow {
    OptionSpec spec;
    OptionKind kind = OptionKind::Value;
    bool required = false;
    // Value: takes the text; Repeated: `takeAll` takes every text. Either throws
    // std::invalid_argument naming the option for a text it refuses: a usage error.
    std::function<void(const std::string&)> take;
    std::function<void(const std::vector<std::string>&)> takeAll;
    // Custom: adds the option with the name and the help text given.
    std::function<CLI::Option*(CLI::App&, const std::string& name, const std::string& help)> add;
    std::vector<std::string> helpFillers;
    // The usage lines (bit 0 the first) the row's piece goes into.
    unsigned synopsisLines = 1;
    // The value taken when the option is not given, as --help shows it ("16"); empty: none
    // shown.
    std::string shownDefault;
    // The name of the row's field where a form (a JSON object) gives the option, e.g. the
    // explorer page's; empty: no form takes it.
    std::string field;
};

using OptionTable = std::vector<OptionRow>;

// The help text of a row in the language in use.
std::string helpOf(const OptionRow& row);

// Registers every row on `app`, in the table's order (the order of --help).
void addOptionTable(CLI::App& app, const OptionTable& table);

// The usage line `line` (0 the first): `lead` and the pieces of the rows in it, in the table's
// order, one blank between them.
std::string synopsisLine(const std::string& lead, const OptionTable& table, unsigned line = 0);

// Every option name of the table ("--frequency"), in its order.
std::vector<std::string> optionNames(const OptionTable& table);

// Whether `option` was registered by addOptionTable (from a row of a table).
bool fromOptionTable(const CLI::Option& option);

}  // namespace trafo
