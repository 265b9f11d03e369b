/*
 * Lists core catalogues and wire tables, or checks a file, as the options of one subcommand ask.
 * The option rows only store what was typed into a shared options structure; the combinations are
 * judged later, when the subcommand runs. The run function takes the check first, then a wire
 * table, then a catalogue, and with none of these lists the known names. The output itself is
 * written by the listing and file-checking functions, and a refused request leaves as a
 * UsageError.
 */
#include "app/catalogue_command.h"

#include <iostream>
#include <memory>
#include <stdexcept>

#include "app/catalogue_listing.h"
#include "app/catalogue_options.h"
#include "catalogue/catalogue_files.h"
#include "catalogue/wire_tables.h"
#include "cli/command_line_text.h"
#include "console/free_text.h"

namespace trafo {

namespace {

// Builds a row for an option without a value: CLI11 writes straight into slot, so the bool must
// still exist when the command line is parsed.
OptionRow flagRow(OptionSpec spec, bool& slot) {
    OptionRow row;
    row.spec = spec;
    row.kind = OptionKind::Custom;
    row.add = [&slot](CLI::App& app, const std::string& name, const std::string& help) {
        return app.add_flag(name, slot, help);
    };
    return row;
}

// Puts the separator before each name except the first: "a" and "b" give "a, b", and an empty list
// gives an empty text.
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Looks the table up by name and returns the found entry itself; an unknown name throws, with the
// known names listed in the message.
const NamedWireTable& parseWireTableName(const std::string& text) {
    const NamedWireTable* table = wireTableNamed(text);
    if (table == nullptr) {
        throw UsageError("--wires: " + filledIn(cliText("neznama tabulka dratu \"%s\" (zname: %s)"),
                                                {text, joined(wireTableNames())}));
    }
    return *table;
}

// Reached only from runCatalogueCommand, which has already refused --csv together with --json, so
// the order of the two tests below does not matter.
int runWireListing(const CatalogueCommandOptions& options, std::ostream& out) {
    if (!options.catalogue.empty()) {
        throw UsageError("--catalogue, --wires: " +
                         std::string(cliText("zadejte jen jednu z nich")));
    }
    const NamedWireTable& table = parseWireTableName(options.wires);
    if (options.csv) {
        writeWireCsv(out, table);
    } else if (options.json) {
        writeWireJson(out, table);
    } else {
        writeWireTable(out, table);
    }
    return 0;
}

// Returns 0 or throws. An empty text stands for an option not given, so the order of the tests
// decides which listing is made.
int runCatalogueCommand(const CatalogueCommandOptions& options, std::ostream& out) {
    if (!options.check.empty()) {
        // Tested before the other rules, so --check with both --csv and --json gets this message
        // and not the one about the two formats.
        if (!options.catalogue.empty() || !options.wires.empty() || options.csv || options.json) {
            throw UsageError("--check: " + std::string(cliText("jen sama, bez dalsich voleb")));
        }
        try {
            checkCatalogueFile(options.check, out);
        } catch (const CatalogueFileError& error) {
            throw UsageError(std::string("--check: ") + error.what());
        }
        return 0;
    }
    // Stands before the split into wires and cores so that it holds for both listings.
    if (options.csv && options.json) {
        throw UsageError("--json, --csv: " + std::string(cliText("zadejte jen jednu z nich")));
    }
    if (!options.wires.empty()) return runWireListing(options, out);
    if (options.catalogue.empty()) {
        // The list of known names has a text form only, so a format needs a catalogue or a wire
        // table to apply to.
        if (options.csv || options.json) {
            throw UsageError("--json, --csv: " +
                             std::string(cliText("vypisuji jen katalog, chybi --catalogue")));
        }
        writeKnownCatalogues(out);
        return 0;
    }
    // A name, or a catalogue file listed as the program reads it.
    CatalogueChoice choice;
    // A refused name or file arrives as std::invalid_argument and goes on as a usage error with
    // its text unchanged.
    try {
        takeCatalogue(choice, "--catalogue", options.catalogue);
    } catch (const std::invalid_argument& error) {
        throw UsageError(error.what());
    }
    // The choice stays in scope until the listing is written, so the pointer is used only while
    // the object it came from exists.
    const CoreCatalogue* catalogue = choice.catalogue;
    if (options.csv) {
        writeCoreCsv(out, *catalogue);
    } else if (options.json) {
        writeCoreJson(out, *catalogue);
    } else {
        writeCoreTable(out, *catalogue);
    }
    return 0;
}

}  // namespace

// The callbacks and flags keep references into options, so the structure must outlive the parsing
// of the command line and must not move.
OptionTable catalogueOptionTable(CatalogueCommandOptions& options) {
    OptionRow catalogue;
    catalogue.spec = {"--catalogue", "NAME|FILE",
                      CLI_N_("vypise jadra katalogu NAME nebo souboru FILE tak, jak je program "
                             "cte"),
                      "[--catalogue NAME|FILE [--csv | --json]]"};
    catalogue.take = [&options](const std::string& text) { options.catalogue = text; };
    OptionRow check;
    check.spec = {"--check", "FILE",
                  CLI_N_("precte katalog jader nebo dratu ze souboru JSON nebo CSV a rekne, co "
                         "obsahuje, nebo proc ho odmita (soubor, radek a pole)"),
                  "[--check FILE]"};
    check.take = [&options](const std::string& path) { options.check = path; };
    OptionRow wires;
    wires.spec = {"--wires", "NAME", CLI_N_("vypise draty tabulky NAME"),
                  "[--wires NAME [--csv | --json]]"};
    wires.take = [&options](const std::string& text) { options.wires = text; };
    // The two flags have an empty synopsis because the rows of --catalogue and --wires already
    // show [--csv | --json].
    return {
        catalogue,
        wires,
        flagRow({"--csv", "", CLI_N_("jadra nebo draty jako CSV"), ""}, options.csv),
        flagRow({"--json", "", CLI_N_("jadra nebo draty jako JSON"), ""}, options.json),
        check,
    };
}

// The options live on the heap because the option callbacks write to them after this function has
// returned.
Subcommand addCatalogueCommand(CLI::App& program) {
    auto options = std::make_shared<CatalogueCommandOptions>();
    CLI::App& command = *program.add_subcommand(
        "catalogue",
        cliText("vypise katalogy jader a tabulky dratu, ktere program zna, nebo\n"
                "jadra jednoho katalogu ci draty jedne tabulky se vsemi jejich cisly."));
    const OptionTable table = catalogueOptionTable(*options);
    addOptionTable(command, table);
    setSynopsis(command, {synopsisLine("trafo catalogue", table)});
    setExamples(command, {"trafo catalogue", "trafo catalogue --catalogue ei-scrapless",
                          "trafo catalogue --catalogue 1992 --csv > my-cores.csv",
                          "trafo catalogue --wires iec-grade2 --csv > my-wires.csv",
                          "trafo catalogue --check my-cores.csv"});
    // Capturing the shared pointer keeps the options alive: the table's callbacks hold plain
    // references, so after the return this lambda is the owner. The options are read only when it
    // is called, after parsing has filled them.
    return Subcommand{&command, [options] { return runCatalogueCommand(*options, std::cout); }};
}

}  // namespace trafo
