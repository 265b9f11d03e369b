/*
 * Turns the texts of --catalogue and --bobbin into a CatalogueChoice, and that choice into the
 * catalogue a design runs on and the words the outputs name it by. The two row functions only
 * build the options and pass the text to a callback; the caller's callback is expected to run
 * takeCatalogue or parseBobbinChoice and store the result. Bobbins are not applied while parsing:
 * chosenCatalogue does that later, so the two options may come in either order. Bad texts leave
 * here as std::invalid_argument with the option's name in front.
 */
#include "app/catalogue_options.h"

#include <stdexcept>

#include "catalogue/catalogue_files.h"
#include "cli/command_line_text.h"
#include "cli/number_parser.h"

namespace trafo {

namespace {

// Zero is allowed for a wall or a flange: the bound 0 is inclusive. The same rule serves both
// thicknesses.
const NumberRule kBobbinThicknessRule{
    .notANumber = CLI_N_("\"%s\" neni cislo"),
    .lowest = NumberBound{0, true, CLI_N_("tloustka je 0 mm nebo vic, ne \"%s\"")},
};

// Joins the registered names with ", " for the error message; the separator is left out while the
// list is still empty, so none leads.
std::string knownNames() {
    std::string names;
    for (const KnownCoreCatalogue& known : knownCoreCatalogues()) {
        names += (names.empty() ? "" : ", ") + std::string(known.name);
    }
    return names;
}

}  // namespace

const CoreCatalogue& parseCatalogueName(std::string_view option, std::string_view text) {
    const CoreCatalogue* catalogue = coreCatalogueNamed(text);
    if (catalogue == nullptr) {
        throw std::invalid_argument(std::string(option) + ": " +
                                    filledIn(cliText("neznamy katalog jader \"%s\" (znamy: %s)"),
                                             {std::string(text), knownNames()}));
    }
    return *catalogue;
}

void takeCatalogue(CatalogueChoice& choice, std::string_view option, const std::string& text) {
    // A slash or a dot marks a path, as in "cores.json". A registered name is still looked up
    // first, so a name with a dot in it would not be opened as a file.
    const bool file = text.find('/') != std::string::npos || text.find('.') != std::string::npos;
    if (!file || coreCatalogueNamed(text) != nullptr) {
        // Parsing comes before the reset, so an unknown name throws and leaves the earlier choice
        // whole.
        choice.catalogue = &parseCatalogueName(option, text);
        choice.file.reset();
        return;
    }
    try {
        choice.file = std::make_shared<const CoreCatalogue>(readCoreFile(text));
    } catch (const CatalogueFileError& error) {
        // A file error gets the same type as a bad name, so callers need to catch only
        // std::invalid_argument.
        throw std::invalid_argument(std::string(option) + ": " + error.what());
    }
    // The raw pointer looks into the object that choice.file owns. The two must change together; a
    // copy of the choice stays valid because it shares the ownership.
    choice.catalogue = choice.file.get();
}

BobbinChoice parseBobbinChoice(std::string_view option, std::string_view text) {
    if (text == "standard") return {BobbinChoice::Kind::Standard};
    if (text == "none") return {BobbinChoice::Kind::None};
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        throw std::invalid_argument(
            std::string(option) + ": " +
            filledIn(cliText("\"%s\" neni none, standard ani WALL,FLANGE"), {std::string(text)}));
    }
    // The split is at the first comma: "1.5,2" gives a wall of 1.5 and a flange of 2. Braces
    // evaluate left to right, so a bad wall is reported before a bad flange.
    return {BobbinChoice::Kind::Given,
            parseNumber(option, text.substr(0, comma), kBobbinThicknessRule),
            parseNumber(option, text.substr(comma + 1), kBobbinThicknessRule)};
}

std::shared_ptr<const CoreCatalogue> chosenCatalogue(const CatalogueChoice& choice) {
    if (choice.bobbin.kind == BobbinChoice::Kind::Standard) {
        // A catalogue from a file is returned with shared ownership, so it outlives the choice if
        // the caller keeps it longer.
        if (choice.file) return choice.file;
        // The catalogue lives as long as the program: shared without a copy.
        return std::shared_ptr<const CoreCatalogue>(choice.catalogue, [](const CoreCatalogue*) {});
    }
    auto chosen =
        std::make_shared<const CoreCatalogue>(withBobbins(*choice.catalogue, choice.bobbin));
    // Zero means that no core failed, which works because cores are numbered from 1; another value
    // is the number of the core to name in the message.
    if (const int core = firstCoreWithoutWindingSpace(*chosen)) {
        throw std::invalid_argument(
            "--bobbin: " + filledIn(cliText("civka nenecha jadru %s (%s) misto pro vinuti"),
                                    {std::to_string(core), chosen->row(core).name}));
    }
    return chosen;
}

nlohmann::ordered_json catalogueToJson(const CatalogueChoice& choice) {
    return {{"name", choice.catalogue->name},
            {"version", choice.catalogue->version},
            {"bobbin", bobbinChoiceText(choice.bobbin)}};
}

std::string catalogueText(const CatalogueChoice& choice) {
    return "catalogue " + choice.catalogue->name + " " + choice.catalogue->version + ", bobbins " +
           bobbinChoiceText(choice.bobbin);
}

OptionRow catalogueRow(std::function<void(const std::string&)> take) {
    OptionRow row;
    row.spec = {"--catalogue", "NAME|FILE",
                CLI_N_("katalog jader: 1992 (vychozi), ei-scrapless, nebo soubor JSON ci CSV "
                       "(docs/catalogue-files.md); seznam vypise trafo catalogue"),
                "[--catalogue NAME|FILE]"};
    row.kind = OptionKind::Custom;
    row.add = [take = std::move(take)](CLI::App& app, const std::string& name,
                                       const std::string& help) {
        return app
            .add_option_function<std::string>(
                name,
                [take](const std::string& text) {
                    // CLI11 reports its own error types as faults of the command line, so the
                    // exception is translated before it crosses the library.
                    try {
                        take(text);
                    } catch (const std::invalid_argument& error) {
                        throw CLI::ValidationError(error.what());
                    }
                },
                help)
            ->type_name("NAME|FILE")
            ->trigger_on_parse();
    };
    return row;
}

OptionRow bobbinRow(std::function<void(const std::string&)> take) {
    OptionRow row;
    row.spec = {"--bobbin", "none|standard|WALL,FLANGE",
                CLI_N_("kostra civky: standard (vychozi: kazde jadro svou, jadra 1992 zadnou), "
                       "none (cele okno) nebo tloustka steny a celi v mm"),
                "[--bobbin none|standard|WALL,FLANGE]"};
    row.take = std::move(take);
    return row;
}

}  // namespace trafo
