// The rows of `trafo explore`'s options.
#include "app/explore_option_table.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/catalogue_options.h"
#include "app/estimate_options.h"
#include "app/material_options.h"
#include "cli/command_line_text.h"
#include "cli/mains_options.h"
#include "cli/strict_layers_option.h"

namespace trafo {

namespace {

// Builds the table describing the options of the explore command: for each its name, help,
// synopsis and the member of ExploreTexts that receives what was typed. The small helpers make a
// row and bind it to its slot by reference, so the ExploreTexts has to outlive the table and its
// copies. Numbers, ranges and lists stay plain text here and are judged when the texts are read;
// only a flag given as a word is checked on the spot. A row's field is its name on a form, left
// empty for options that have none.
OptionRow textRow(OptionSpec spec, std::string& slot, const char* field = "") {
    OptionRow row;
    row.spec = spec;
    // Each call overwrites the slot, so of several texts handed to one row the last one stays.
    row.take = [&slot](const std::string& text) { slot = text; };
    row.field = field;
    return row;
}

// A flag; a form gives it as true or false.
OptionRow flagRow(OptionSpec spec, bool& slot, const char* field = "") {
    OptionRow row;
    row.spec = spec;
    // The slot is a bool and not a text, so the row brings its own add function for registering
    // with CLI11.
    row.kind = OptionKind::Custom;
    // On the command line CLI11 writes the bool itself through this reference; take below is the
    // second way in, for a value that arrives as text.
    row.add = [&slot](CLI::App& app, const std::string& name, const std::string& help) {
        return app.add_flag(name, slot, help);
    };
    // The name is copied into the closure as a std::string, since spec is a parameter and is gone
    // when the closure runs.
    row.take = [&slot, name = std::string(spec.name)](const std::string& text) {
        // Only the two exact words pass. "1", "True" or an empty text throws with the option's
        // name in front, and the slot keeps its former value.
        if (text != "true" && text != "false") {
            throw std::invalid_argument(name + ": " + std::string(cliText("ne true ani false")));
        }
        // Either word sets the slot, so "false" also clears a flag that was set before.
        slot = text == "true";
    };
    row.field = field;
    return row;
}

// Completes a row built by another helper: the take function is replaced and the field set, while
// the spec, the kind and the rest stay as they came. The row is passed by value, so the caller's
// own row is not changed.
OptionRow withField(OptionRow row, std::function<void(const std::string&)> take,
                    const char* field) {
    row.take = std::move(take);
    row.field = field;
    return row;
}

OptionRow dcRow(ExploreTexts& t) {
    OptionRow row;
    row.spec = {"--dc", "U,I[,KIND][,FILTER]",
                CLI_N_("stejnosmerny vystup pres usmernovac, jako u trafo design; radky se "
                       "simuluji v poradi a navrh mimo --dc-tolerance nebo s efektivnim proudem "
                       "nad proudovou hustotou vypadne"),
                ""};
    // A repeated row receives its texts together through takeAll instead of one by one through
    // take.
    row.kind = OptionKind::Repeated;
    row.takeAll = [&t](const std::vector<std::string>& texts) { t.dcOutputs = texts; };
    row.field = "dcOutputs";
    return row;
}

}  // namespace

// Calling this again over the same t gives fresh rows bound to the same members, so one table can
// serve the synopsis and another the parsing. Building a table changes nothing in t; its values
// change only when a row takes a text.
OptionTable exploreOptionTable(ExploreTexts& t) {
    OptionRow primary = textRow({"--primary", "V", CLI_N_("Napeti primaru ve V"), "--primary V"},
                                t.primary, "primary");
    // textRow has no parameter for this, so the mark is set on the finished row before it is
    // copied into the table.
    primary.required = true;
    OptionRow secondary;
    secondary.spec = {"--secondary", "U,I",
                      CLI_N_("Sekundarni vinuti: napeti ve V, proud v A (U,I); nejvys 7"),
                      "--secondary U,I ..."};
    // Several windings may be given, so the row is of the repeated kind. The limit of 7 stands
    // only in the help text here; the row itself stores any number of them.
    secondary.kind = OptionKind::Repeated;
    // Required unless --dc is given: checked when the texts are read.
    secondary.takeAll = [&t](const std::vector<std::string>& texts) { t.secondaries = texts; };
    // This row and the DC one are filled in by hand because textRow binds a single string, while
    // these keep a list.
    secondary.field = "secondaries";
    // The defaults quoted in the help are not set by the rows: an option left out leaves its
    // member untouched, so a changed default has to be changed in the help as well as where the
    // text is read. An empty synopsis keeps a row from having a piece of its own there, as with
    // --csv, which the --json row already shows as "[--json | --csv]". The rows for threads,
    // output format, plot, sheet and wide table pass no field. The catalogue and bobbin rows come
    // from shared helpers without one, so withField adds it.
    return {
        primary,
        secondary,
        textRow({"--cores", "LIST",
                 CLI_N_("Cisla jader, napr. 12-20,33 (vychozi: nejmensi jadro dimenzovane pro "
                        "vykon a pet nad nim)"),
                 "[--cores LIST]"},
                t.cores, "cores"),
        textRow({"--flux-density", "FROM:TO:STEP",
                 CLI_N_("Magneticke indukce v T, FROM:TO:STEP (vychozi 0.50:1.25:0.01)"),
                 "[--flux-density FROM:TO:STEP]"},
                t.fluxDensity, "fluxDensity"),
        textRow({"--current-density", "FROM:TO:STEP",
                 CLI_N_("Proudove hustoty v A/mm2, FROM:TO:STEP (vychozi: od doporuceni jadra "
                        "do 5 po 0.1)"),
                 "[--current-density FROM:TO:STEP]"},
                t.currentDensity, "currentDensity"),
        textRow({"--interlayers", "yes|no|both",
                 CLI_N_("yes, no nebo both: s prokladem, bez nej, oboji (vychozi yes)"),
                 "[--interlayers yes|no|both]"},
                t.interlayers, "interlayers"),
        textRow({"--mains-tolerance", "PCT",
                 CLI_N_("Tolerance site v procentech pro cisla pri vysokem a nizkem napeti "
                        "site; 0 vypne (vychozi 10)"),
                 "[--mains-tolerance PCT]"},
                t.mainsTolerance, "mainsTolerance"),
        textRow({"--copper-price", "P", CLI_N_("Cena medi za kg"), "[--copper-price P]"},
                t.copperPrice, "copperPrice"),
        textRow({"--iron-price", "P", CLI_N_("Cena jadra za kg"), "[--iron-price P]"}, t.ironPrice,
                "ironPrice"),
        textRow({"--sort", "KEY",
                 CLI_N_("efficiency, temperature, mass, cost nebo loss: ucinnost, otepleni, "
                        "hmotnost, cena, ztraty (vychozi mass)"),
                 "[--sort KEY]"},
                t.sort, "sort"),
        textRow({"--top", "N", CLI_N_("Kolik radku ukazat; 0 vsechny (vychozi 10)"), "[--top N]"},
                t.top, "top"),
        textRow({"--max-temperature-rise", "K", CLI_N_("Nejvyssi otepleni v K"),
                 "[--max-temperature-rise K]"},
                t.maxTemperatureRise, "maxTemperatureRise"),
        textRow({"--max-high-mains-temperature-rise", "K",
                 CLI_N_("Nejvyssi otepleni pri vysokem napeti site v K"),
                 "[--max-high-mains-temperature-rise K]"},
                t.maxHighMainsTemperatureRise, "maxHighMainsTemperatureRise"),
        textRow(
            {"--min-efficiency", "PCT", CLI_N_("Nejnizsi ucinnost v %"), "[--min-efficiency PCT]"},
            t.minEfficiency, "minEfficiency"),
        textRow({"--min-reserve", "PCT", CLI_N_("Nejmensi rezerva vysky okna v %"),
                 "[--min-reserve PCT]"},
                t.minReserve, "minReserve"),
        textRow({"--insulation-class", "A|E|B|F|H",
                 CLI_N_("Trida izolace: nejvyssi teplota vinuti A 100, E 115, B 120, F 140, "
                        "H 165 stupnu C; otepleni nad okoli nejvys jejich rozdil, pri "
                        "jmenovitem i vysokem napeti site (vychozi A)"),
                 "[--insulation-class A|E|B|F|H]"},
                t.insulationClass, "insulationClass"),
        textRow({"--ambient", "DEGREES", CLI_N_("Teplota okoli ve stupnich C (vychozi 40)"),
                 "[--ambient DEGREES]"},
                t.ambient, "ambient"),
        textRow({"--max-regulation", "PCT",
                 CLI_N_("Nejvyssi narust napeti naprazdno v %: 100 x (napeti naprazdno - "
                        "jmenovite) / jmenovite pri jmenovitem napeti site, nejhorsi sekundar"),
                 "[--max-regulation PCT]"},
                t.maxRegulation, "maxRegulation"),
        flagRow({"--designs", "",
                 CLI_N_("Vypsat kazdy navrh, ktery zustal, misto nejlepsiho navrhu kazdeho "
                        "jadra"),
                 "[--designs]"},
                t.designs, "designs"),
        flagRow({"--wide", "", CLI_N_("Tabulka se vsemi sloupci"), "[--wide]"}, t.wide),
        flagRow({"--strict-layers", "", kStrictLayersHelp, "[--strict-layers]"}, t.strictLayers,
                "strictLayers"),
        textRow(
            {"--threads", "N",
             CLI_N_(
                 "Pocet vlaken (vychozi: podle velikosti prostoru, nejvyse kazde jadro pocitace)"),
             "[--threads N]"},
            t.threads),
        flagRow({"--json", "", CLI_N_("Vypsat JSON"), "[--json | --csv]"}, t.json),
        flagRow({"--csv", "", CLI_N_("Vypsat CSV"), ""}, t.csv),
        textRow({"--plot", "FILE",
                 CLI_N_("Graf ucinnosti proti hmotnosti (nebo cene) do FILE.svg, .png nebo .pdf"),
                 "[--plot FILE]"},
                t.plot),
        textRow({"--plot-size", "WxH",
                 CLI_N_("Velikost grafu v pixelech, WIDTHxHEIGHT (vychozi 900x600)"),
                 "[--plot-size WxH]"},
                t.plotSize),
        textRow(
            {"--sheet", "FILE.pdf", CLI_N_("Zapise take list vinuti nejlepsiho navrhu do FILE.pdf"),
             "[--sheet FILE.pdf]"},
            t.sheet),
        textRow({"--primary-taps", "V,V...",
                 CLI_N_("odbocky primaru pro jina napeti site ve voltech, kazda v 50 az 150 "
                        "procentech napeti primaru"),
                 ""},
                t.primaryTaps, "primaryTaps"),
        dcRow(t),
        textRow(
            {"--diode-drop", "V", CLI_N_("ubytek napeti na jedne diode ve V; vychozi: 0.7"), ""},
            t.diodeDrop, "diodeDrop"),
        textRow({"--ripple", "PCT",
                 CLI_N_("zvlneni spicka-spicka v procentech stejnosmerneho napeti, z nehoz se "
                        "urci kondenzator; vychozi: 10"),
                 ""},
                t.ripple, "ripple"),
        textRow({"--capacitor", "UF",
                 CLI_N_("filtracni kondenzator v mikrofaradech; vychozi: podle --ripple"), ""},
                t.capacitor, "capacitor"),
        textRow({"--dc-tolerance", "PCT",
                 CLI_N_("navrhy se simulovanym stejnosmernym napetim dal od zadaneho nez tolik "
                        "procent vypadnou; vychozi: 5"),
                 ""},
                t.dcTolerance, "dcTolerance"),
        textRow(kFrequencyOption, t.frequency, "frequency"),
        textRow(kLossNumberOption, t.lossNumber, "lossNumber"),
        textRow(kSteelOption, t.steel, "steel"),
        textRow(kWiresOption, t.wires, "wires"),
        withField(
            catalogueRow([&t](const std::string& text) { t.catalogue = text; }),
            [&t](const std::string& text) { t.catalogue = text; }, "catalogue"),
        withField(
            bobbinRow([&t](const std::string& text) { t.bobbin = text; }),
            [&t](const std::string& text) { t.bobbin = text; }, "bobbin"),
        estimateRow(t.estimate, "estimate"),
        buildingFactorRow(t.buildingFactor, "buildingFactor"),
    };
}

}  // namespace trafo
