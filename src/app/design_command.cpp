// `trafo design`: the options, one pass of the dialogue's calculations, and the JSON answer.
#include "app/design_command.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/catalogue_options.h"
#include "app/dc_output_json.h"
#include "app/dc_output_options.h"
#include "app/design_report_file.h"
#include "app/documents_module_loader.h"
#include "app/estimate_sheet_lines.h"
#include "app/library_command.h"
#include "app/material_options.h"
#include "app/sheet_materials.h"
#include "app/winding_leads_text.h"
#include "catalogue/catalogue_files.h"
#include "catalogue/wire_tables.h"
#include "cli/centre_tap_text.h"
#include "cli/command_line_text.h"
#include "cli/mains_options.h"
#include "cli/number_parser.h"
#include "cli/option_table.h"
#include "cli/strict_layers_option.h"
#include "console/calculation_step.h"
#include "dc_design/dc_output_design.h"
#include "design/bill_of_materials.h"
#include "design/core_catalogue.h"
#include "design/design_pass.h"
#include "design/design_record.h"
#include "design/winding_forms.h"
#include "documents/winding_sheet_file.h"
#include "library/design_answer_json.h"
#include "record_io/json_text.h"
#include "record_io/layer_fit_json.h"
#include "record_io/physical_estimate_json.h"
#include "record_io/record_json.h"
#include "record_io/winding_leads_json.h"

namespace trafo {

namespace {

// The exit code for a fault in the calculation, a document that is not written or a failed save. A
// refused design alone still ends in 0.
constexpr int kRuntimeError = 1;

// A file just read by its option, read again whole for the library to keep.
std::string fileContent(const std::string& path) {
    // Binary mode keeps the bytes, line endings included, as they are on the disk.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A figure as a message shows it: up to three places, no trailing zeros.
std::string formatted(double value) {
    // 12.5 prints as "12.500" and is cut to "12.5"; 100 prints as "100.000" and becomes "100". The
    // decimal point stops the loop, so zeros of the whole part stay.
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string shown = text;
    while (!shown.empty() && shown.back() == '0') shown.pop_back();
    if (!shown.empty() && shown.back() == '.') shown.pop_back();
    return shown;
}

const NumberRule kDesignNumber{.notANumber = CLI_N_("\"%s\" neni cislo")};
const NumberRule kDesignCore{.notANumber = CLI_N_("\"%s\" neni cislo"), .floored = true};

// Splits at the first comma, then takes the mark of a centre tap off the voltage. The voltage
// stored is that of one half; askedOf doubles it for the whole winding.
Secondary parseSecondary(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        throw std::invalid_argument(
            "--secondary: " +
            filledIn(cliText("\"%s\" neni napeti a proud, U,I"), {std::string(text)}));
    }
    const CentreTappedText voltage = splitCentreTap("--secondary", text.substr(0, comma));
    return Secondary{parseNumber("--secondary", voltage.voltage, kDesignNumber),
                     parseNumber("--secondary", text.substr(comma + 1), kDesignNumber),
                     voltage.centreTapped};
}

// Builds a required option whose callback fills the slot. The slot belongs to DesignOptions and
// the rule is a constant of this file; both are held by reference and must outlive the row.
OptionRow numberRow(OptionSpec spec, std::optional<double>& slot, const NumberRule& rule) {
    OptionRow row;
    row.spec = spec;
    row.required = true;
    row.take = [&slot, &rule, name = spec.name](const std::string& text) {
        slot = parseNumber(name, text, rule);
    };
    return row;
}

// The options whose texts the library keeps as typed when a design needs them.
constexpr std::array<const char*, 8> kTypedOptions = {
    "--primary",    "--primary-taps", "--secondary", "--dc",
    "--diode-drop", "--ripple",       "--capacitor", "--dc-tolerance"};

// Wraps the callbacks of the listed rows so that each text is also recorded under its option's
// name. The list it appends to is held by reference and must outlive the table.
void keepTypedTexts(OptionTable& table, std::vector<TypedOption>& typed) {
    for (OptionRow& row : table) {
        const std::string name = row.spec.name;
        if (std::find(kTypedOptions.begin(), kTypedOptions.end(), name) == kTypedOptions.end()) {
            continue;
        }
        if (row.take) {
            row.take = [take = row.take, &typed, name](const std::string& text) {
                // The real callback goes first: a text it refuses throws and is never recorded.
                take(text);
                typed.push_back({name, text});
            };
        }
        if (row.takeAll) {
            row.takeAll = [takeAll = row.takeAll, &typed,
                           name](const std::vector<std::string>& texts) {
                takeAll(texts);
                // A repeated option gives one entry for each text, so two --secondary options stay
                // two entries in their typed order.
                for (const std::string& text : texts) typed.push_back({name, text});
            };
        }
    }
}

}  // namespace

// Builds the rows that read a design's options. Their callbacks write into the options passed
// here, so that object must stay in place until the parsing is over. Several rows first take a
// finished row and then wrap or replace its callback, which keeps the help and the other settings
// of the original.
OptionTable designOptionTable(DesignOptions& options) {
    OptionRow secondary;
    secondary.spec = {"--secondary", "U,I",
                      CLI_N_("sekundarni vinuti: jeho napeti ve voltech a proud v amperech, mezi "
                             "nimi carka; jednou pro kazde sekundarni vinuti, 1 az 7krat"),
                      "--secondary U,I ..."};
    secondary.kind = OptionKind::Repeated;
    // Required unless --dc is given: checked with the DC outputs.
    secondary.takeAll = [&options](const std::vector<std::string>& values) {
        // Counts only the secondaries; the total with the DC outputs is checked in
        // requireWindings, when both lists are known.
        if (values.size() > kMaxSecondaries) {
            throw std::invalid_argument("--secondary: " +
                                        std::string(cliText("vice nez 7 sekundarnich vinuti")));
        }
        for (const std::string& value : values)
            options.secondaries.push_back(parseSecondary(value));
    };
    // numberRow supplies the description and the required mark; its callback is replaced below by
    // one that also checks the range.
    OptionRow core = numberRow(
        {"--core", "K", CLI_N_("cislo jadra v katalogu, 1..%s (zlomek se zahodi)"), "--core K"},
        options.core, kDesignCore);
    // Fills the %s of the help text. It is the stored catalogue's size, while the check below uses
    // the catalogue actually chosen.
    core.helpFillers = {std::to_string(storedCoreCatalogue().size())};
    // --catalogue is taken while the line is read, before this.
    core.take = [&options](const std::string& text) {
        const CoreCatalogue& catalogue = *options.catalogue.catalogue;
        const double number = parseNumber("--core", text, kDesignCore);
        // Written as a negated range, so that a value that is not a number fails too.
        if (!(number >= 1 && number <= catalogue.size())) {
            throw std::invalid_argument("--core: " +
                                        filledIn(cliText("cislo jadra musi lezet v rozsahu 1..%s"),
                                                 {std::to_string(catalogue.size())}));
        }
        options.core = number;
    };
    OptionRow interlayers;
    interlayers.spec = {"--no-interlayers", "",
                        CLI_N_("vinout bez izolace mezi vrstvami; vychozi: s ni"),
                        "[--no-interlayers]"};
    // A flag has no text to hand to a take callback, so it registers itself with CLI11.
    interlayers.kind = OptionKind::Custom;
    interlayers.add = [&options](CLI::App& app, const std::string& name, const std::string& help) {
        return app.add_flag(
            name, [&options](std::int64_t) { options.interlayers = false; }, help);
    };
    OptionRow strictLayers;
    strictLayers.spec = {"--strict-layers", "", kStrictLayersHelp, "[--strict-layers]"};
    strictLayers.kind = OptionKind::Custom;
    strictLayers.add = [&options](CLI::App& app, const std::string& name, const std::string& help) {
        // Bound straight to the field, so the row has no take callback. takeTypedOptions has to
        // handle this option by its name for that reason.
        return app.add_flag(name, options.strictLayers, help);
    };
    // --catalogue goes before --core in the table, its piece of the usage line with --wires.
    OptionRow wires = wiresRow(options.materials);
    // Wraps the row's own callback to keep what was typed. Since that callback runs first, a
    // refused table leaves the kept texts as they were.
    wires.take = [take = wires.take, &options](const std::string& text) {
        take(text);
        options.given.wires = text;
        // A text that set a table but is not a known name must have been a path, and then the
        // file's content is kept beside it.
        const bool file = options.materials.wires && wireTableNamed(text) == nullptr;
        options.given.wiresFile = file ? fileContent(text) : "";
    };
    OptionRow steel = steelRow(options.materials, options.steelOrLossNumber);
    steel.take = [take = steel.take, &options](const std::string& text) {
        // The grade is checked by the original callback before its name is kept for the library.
        take(text);
        options.given.steel = text;
    };
    OptionRow sheet;
    sheet.spec = {"--sheet", "FILE.pdf",
                  CLI_N_("zapise take list vinuti prijateho navrhu, PDF; neprijaty navrh zadny "
                         "nedostane (navratovy kod 1)"),
                  "[--sheet FILE.pdf]"};
    sheet.take = [&options](const std::string& path) {
        // The ending is checked while the options are read, so a wrong path stops the command
        // before anything is computed.
        if (!isWindingSheetPath(path)) {
            throw std::invalid_argument("--sheet: " +
                                        filledIn(cliText("\"%s\" musi koncit .pdf"), {path}));
        }
        options.sheet = path;
    };
    OptionRow report;
    report.spec = {"--report", "FILE.pdf",
                   CLI_N_("zapise take tiskovou zpravu prijateho navrhu, jak ji tiskne dialog, "
                          "PDF; neprijaty navrh zadnou nedostane (navratovy kod 1)"),
                   ""};
    report.take = [&options](const std::string& path) {
        if (!isWindingSheetPath(path)) {
            throw std::invalid_argument("--report: " +
                                        filledIn(cliText("\"%s\" musi koncit .pdf"), {path}));
        }
        options.report = path;
    };
    OptionRow primary = numberRow({"--primary", "V",
                                   CLI_N_("napeti primaru ve voltech; 2xU dva poloviny po U, "
                                          "zapojene do serie pro 2U a paralelne pro U"),
                                   "--primary V"},
                                  options.primaryVoltage, kDesignNumber);
    // Replaces the plain callback to accept two halves. "2x115" sets dualPrimary and stores 230,
    // the voltage of the halves in series; "230" stores 230 with the mark off.
    primary.take = [&options](const std::string& text) {
        const CentreTappedText voltage = splitCentreTap("--primary", text);
        const double value = parseNumber("--primary", voltage.voltage, kDesignNumber);
        options.dualPrimary = voltage.centreTapped;
        options.primaryVoltage = voltage.centreTapped ? 2 * value : value;
    };
    OptionRow taps;
    taps.spec = {"--primary-taps", "V,V...",
                 CLI_N_("odbocky primaru pro jina napeti site ve voltech, kazda v 50 az 150 "
                        "procentech napeti primaru"),
                 ""};
    taps.take = [&options](const std::string& text) {
        // Cleared first, so a second --primary-taps replaces the list and does not add to it.
        options.primaryTaps.clear();
        std::string_view rest = text;
        for (;;) {
            const std::size_t comma = rest.find(',');
            options.primaryTaps.push_back(
                parseNumber("--primary-taps", rest.substr(0, comma), kDesignNumber));
            // The field before the test is already stored, so "115,240" gives two taps and a text
            // without a comma gives one.
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    };
    OptionTable table{
        primary,
        taps,
        secondary,
    };
    // The table is built in three steps so that the DC rows stand right after --secondary; the
    // table's order is also the order its rows are listed in.
    for (OptionRow& row : dcOutputRows(options.dc)) table.push_back(std::move(row));
    OptionTable rest{
        core,
        numberRow({"--flux-density", "B",
                   CLI_N_("magneticka indukce v teslach; odmitne se nad doporucenim jadra + "
                          "0.09 T"),
                   "--flux-density B"},
                  options.fluxDensity, kDesignNumber),
        numberRow({"--current-density", "J",
                   CLI_N_("proudova hustota v A/mm2; odmitne se pod doporucenim - 0.2 A/mm2"),
                   "--current-density J"},
                  options.currentDensity, kDesignNumber),
        interlayers,
        strictLayers,
        frequencyRow(options.mains),
        lossNumberBesideSteelRow(options.mains, options.steelOrLossNumber),
        steel,
        wires,
        sheet,
        report,
        catalogueRow([&options](const std::string& text) {
            // The choice is made first; only a catalogue that was accepted has its text and file
            // content kept for the library.
            takeCatalogue(options.catalogue, "--catalogue", text);
            options.given.catalogue = text;
            options.given.catalogueFile = options.catalogue.file ? fileContent(text) : "";
        }),
        bobbinRow([&options](const std::string& text) {
            options.catalogue.bobbin = parseBobbinChoice("--bobbin", text);
            options.given.bobbin = text;
        }),
    };
    for (OptionRow& row : rest) table.push_back(std::move(row));
    // Comes last, when the primary's callback has its final form and the DC rows are in; a row
    // added after this call is not recorded.
    keepTypedTexts(table, options.typed);
    return table;
}

// Checks what no single option can see alone, so it must run after the whole command line is read.
void requireWindings(const DesignOptions& options) {
    if (options.secondaries.empty() && options.dc.outputs.empty()) {
        throw UsageError(filledIn(cliText("volba %s je povinna"), {"--secondary"}));
    }
    // A DC output takes a winding of its own and shares the limit: with a limit of 7, five
    // secondaries and three DC outputs are refused.
    if (options.secondaries.size() + options.dc.outputs.size() > kMaxSecondaries) {
        throw UsageError("--dc: " + std::string(cliText("vice nez 7 sekundarnich vinuti")));
    }
    // The checks below compare taps with the primary, so there is nothing to do without both.
    if (options.primaryTaps.empty() || !options.primaryVoltage) return;
    if (options.dualPrimary) {
        throw UsageError("--primary-taps: " +
                         std::string(cliText("odbocky nejdou s primarem ze dvou polovin (2xU)")));
    }
    const double primary = *options.primaryVoltage;
    for (const double tap : options.primaryTaps) {
        // For a primary of 230 V a tap may lie from 115 to 345 V. The primary's own voltage is
        // refused, since such a tap would repeat an existing lead.
        if (!(tap >= 0.5 * primary && tap <= 1.5 * primary) || tap == primary) {
            throw UsageError(
                "--primary-taps: " +
                filledIn(cliText("odbocka %s V neni jine napeti v 50 az 150 procentech primaru"),
                         {formatted(tap)}));
        }
    }
}

namespace {

// The mains voltages of the tapped primary's leads before its finish, lowest first.
std::vector<double> tapsBelowFinish(const DesignOptions& options) {
    // For a primary of 230 V with taps at 240 and 115, the sorted list is 115, 230, 240. The
    // highest is the finish of the winding and is dropped, which leaves 115 and 230.
    std::vector<double> all = options.primaryTaps;
    // No taps must stay an empty list: runDesign takes that as a plain primary.
    if (all.empty()) return all;
    all.push_back(*options.primaryVoltage);
    std::sort(all.begin(), all.end());
    // Needs the sorted order, as unique removes only neighbours; a tap typed twice becomes one
    // lead.
    all.erase(std::unique(all.begin(), all.end()), all.end());
    all.pop_back();
    return all;
}

// What the library keeps of the options beyond the 1992 requirement: the windings' texts when
// a winding has two halves (then every secondary's, in order), the others' as typed, the
// strict layer count and the estimate.
std::vector<TypedOption> typedOptionsOf(const DesignOptions& options) {
    // The stored numbers hold a halved winding's full voltage and cannot show that it has two
    // halves, so the typed text must go along.
    const bool halves =
        options.dualPrimary || std::any_of(options.secondaries.begin(), options.secondaries.end(),
                                           [](const Secondary& s) { return s.centreTapped; });
    std::vector<TypedOption> typed;
    for (const TypedOption& option : options.typed) {
        const bool winding = option.name == "--primary" || option.name == "--secondary";
        // Plain windings are fully described by their numbers and are left out. This keeps the
        // typed list empty for a simple design, which recomputeAsked relies on for its direct
        // path.
        if (!winding || halves) typed.push_back(option);
    }
    if (options.strictLayers) typed.push_back({"--strict-layers", ""});
    const EstimateTexts& estimate = options.estimate;
    for (const auto& [name, text] : {std::pair{"--estimate", &estimate.estimate},
                                     std::pair{"--building-factor", &estimate.buildingFactor},
                                     std::pair{"--ambient", &estimate.ambient}}) {
        // Only the estimate options that were given are kept.
        if (!text->empty()) typed.push_back({name, *text});
    }
    return typed;
}

}  // namespace

// Turns parsed options into the form the library stores. The primary voltage, the core, the flux
// density and the current density are read without a check and must be set.
AskedDesign askedOf(const DesignOptions& options) {
    AskedDesign asked = askedOnStoredCatalogue();
    asked.primaryVoltage = *options.primaryVoltage;
    for (const Secondary& secondary : options.secondaries) {
        // The whole winding counts here: a centre-tapped 12 V secondary is asked as 24 V, with the
        // current unchanged.
        const double voltage = secondary.centreTapped ? 2 * secondary.voltage : secondary.voltage;
        asked.secondaries.push_back({voltage, secondary.current});
    }
    asked.core = static_cast<int>(*options.core);
    asked.fluxDensity = *options.fluxDensity;
    asked.currentDensity = *options.currentDensity;
    asked.interlayers = options.interlayers;
    asked.mainsFrequency = options.mains.mainsFrequency;
    // This is the loss number as typed. Where a steel applies, runDesign and the save path replace
    // it afterwards with the one the materials give.
    asked.lossNumber = options.mains.lossNumber;
    asked.materials = options.given;
    asked.typedOptions = typedOptionsOf(options);
    return asked;
}

namespace {

// The design's rows and the estimate's, which only `trafo design` takes.
OptionTable designCommandTable(DesignOptions& options) {
    OptionTable table = designOptionTable(options);
    table.push_back(estimateRow(options.estimate.estimate));
    table.push_back(buildingFactorRow(options.estimate.buildingFactor));
    table.push_back(ambientRow(options.estimate.ambient));
    return table;
}

// The physical estimate's settings when --estimate physical asks for it.
std::optional<EstimateSettings> physicalSettingsOf(const DesignOptions& options) {
    if (!physicalEstimateAsked(options.estimate, true)) return std::nullopt;
    // A copy, so that applying the materials leaves the options as they were typed.
    MainsSettings mains = options.mains;
    options.materials.applyTo(mains);
    return estimateSettingsOf(
        options.estimate,
        estimateSteelOf(options.materials.steel, mains.lossNumber, mains.mainsFrequency),
        designAmbientOf(options.estimate));
}

// What a winder must know of a DC output that the design does not settle by itself.
void warnAboutDcOutputs(const std::vector<DcOutputDesign>& outputs, std::ostream& err) {
    // The warnings go to their own stream, so the JSON on the standard output stays readable by a
    // program.
    for (const DcOutputDesign& output : outputs) {
        const std::string which = "--dc " + formatted(output.asked.voltage) + "," +
                                  formatted(output.asked.current) + ": ";
        if (premagnetisesCore(output.asked)) {
            err << "trafo design: " << which
                << cliText(
                       "jednocestny usmernovac: stejnosmerny proud vinuti predmagnetizuje "
                       "jadro")
                << "\n";
        }
        // The warning above depends only on what was asked; the two below need simulated figures
        // and are skipped without them.
        if (!output.simulated) continue;
        if (!output.withinTolerance) {
            err << "trafo design: " << which
                << filledIn(cliText("simulovane stejnosmerne napeti %s V je mimo toleranci"),
                            {formatted(output.nominal.meanDcVoltage)})
                << "\n";
        }
        if (!output.withinCurrentDensity) {
            err << "trafo design: " << which
                << filledIn(cliText("efektivni proud vinuti %s A dava proudovou hustotu %s A/mm2 "
                                    "nad zadanou"),
                            {formatted(output.nominal.windingRmsCurrent),
                             formatted(output.rmsCurrentDensity)})
                << "\n";
        }
    }
}

// Slot 0 is the primary and secondary k has slot k + 1. The bound on k + 1 keeps the writes inside
// the array whatever the length of the list.
WindingForms formsOf(const DesignOptions& options) {
    WindingForms forms;
    if (options.dualPrimary) forms.form[0] = WindingForm::DualHalves;
    for (std::size_t k = 0; k < options.secondaries.size() && k + 1 < kWindingSlots; ++k) {
        if (options.secondaries[k].centreTapped) forms.form[k + 1] = WindingForm::CentreTapped;
    }
    return forms;
}

// A design as `trafo design` makes it, with what its sheet and its warnings need besides.
struct DesignRun {
    ComputedDesign computed;
    // Empty unless the physical estimate was asked for; later steps use it as the test for that.
    std::optional<EstimateSettings> physical;
    WindingForms forms;
    // The leads below the finish as tapsBelowFinish lists them, empty for an untapped primary.
    std::vector<double> taps;
    // Set only when the design has DC outputs; the JSON, the warnings and the lead lines test it.
    std::optional<DcDesign> dc;
};

// Carries the options through to a finished answer: settles catalogue and materials, builds the
// requirement, runs the pass and writes the JSON. It throws for impossible input but returns
// normally for a refused design, whose state is in the outcome.
DesignRun runDesign(const DesignOptions& options) {
    // Held to the end of the function because the requirement below gets only a raw pointer to the
    // catalogue.
    const std::shared_ptr<const CoreCatalogue> cores = chosenCatalogue(options.catalogue);
    DesignRun run;
    run.physical = physicalSettingsOf(options);
    ComputedDesign& computed = run.computed;
    DesignRecord& record = computed.record;
    MainsSettings mains = options.mains;
    // The materials change the mains settings before the record is initialised from them; in the
    // other order the record would start from the typed values.
    options.materials.applyTo(mains);
    initialiseRecord(record, mains);
    AskedDesign asked = askedOf(options);
    // askedOf copied the typed loss number, so the value after the materials were applied is put
    // in its place.
    asked.lossNumber = mains.lossNumber;
    DesignRequirement requirement = requirementOf(asked);
    options.materials.applyTo(requirement);
    requirement.cores = cores.get();
    requirement.strictLayers = options.strictLayers;
    // Set before the pass, which needs to know the halved windings.
    requirement.forms = formsOf(options);
    run.taps = tapsBelowFinish(options);
    if (!run.taps.empty()) {
        // Wound up to the highest tap; the wire for the current at the lowest.
        requirement.forms.primaryCurrentVoltage = run.taps.front();
        // With a primary of 230 V and taps at 115 and 240, the winding is made for 240 V and its
        // wire for the current at 115 V. If the taps are all lower, the primary's own voltage
        // stays the highest.
        for (const double tap : options.primaryTaps)
            requirement.primaryVoltage = std::max(requirement.primaryVoltage, tap);
    }
    if (options.dc.outputs.empty()) {
        computed.outcome = runDesignPass(record, requirement, answersOf(asked));
    } else {
        // DC outputs bring windings of their own, so this call runs the pass itself and returns
        // the outcome with the forms of all the windings.
        run.dc = designWithDcOutputs(record, requirement, answersOf(asked), options.dc);
        computed.outcome = run.dc->outcome;
        // The DC design's forms replace those set above, so the leads in the JSON and on the sheet
        // include the rectifier windings.
        requirement.forms = run.dc->forms;
    }
    run.forms = requirement.forms;
    nlohmann::ordered_json answer = designAnswerJson(record, computed.outcome);
    // This key and the ones below are added only when their option is in use, so a plain design's
    // answer does not change.
    if (options.strictLayers) answer["layers"] = layerFitJson(record);
    if (run.forms.any() || run.dc)
        answer["windingLeads"] = windingLeadsJson(record, run.forms, run.taps);
    if (run.dc) answer["dc"] = dcOutputsJson(options.dc, run.dc->outputs);
    // A choice other than the stored catalogue with standard bobbins is named, as the core's
    // number alone would not tell which core was used.
    if (!options.catalogue.isDefault()) answer["catalogue"] = catalogueToJson(options.catalogue);
    addMaterialsJson(answer, options.materials, record);
    // An estimate that was asked for always has its key: null says that the design was not
    // accepted and has no figures to give.
    if (run.physical) {
        answer["physicalEstimate"] =
            computed.outcome.status == PassStatus::Accepted
                ? physicalEstimateJson(estimatePhysical(record, *run.physical), *run.physical)
                : nlohmann::ordered_json(nullptr);
    }
    std::ostringstream text;
    writeJsonText(text, answer);
    // The text is made once and kept, so what is printed and what is saved to the library are the
    // same.
    computed.json = text.str();
    return run;
}

}  // namespace

ComputedDesign answerOfDesign(const DesignOptions& options) {
    return runDesign(options).computed;
}

namespace {

// The options typed for a design read again by the rows that read them the first time; the
// windings' replace those of the numbers.
void takeTypedOptions(DesignOptions& options, const std::vector<TypedOption>& typed) {
    // Feeds stored texts through the same rows as the command line, so both obey the same checks.
    // Options go in the table's order; texts of one option keep the order they were stored in.
    const auto has = [&typed](const char* name) {
        return std::any_of(typed.begin(), typed.end(),
                           [name](const TypedOption& option) { return option.name == name; });
    };
    // The secondaries' callback appends, and optionsOfAsked has already filled the list from the
    // numbers. Without this, a winding stored as both 24 V and its two 12 V halves would be
    // counted twice.
    if (has("--secondary")) options.secondaries.clear();
    OptionTable table = designCommandTable(options);
    for (OptionRow& row : table) {
        std::vector<std::string> texts;
        // Collected before a callback runs, because takeAll expects an option's texts together in
        // one call.
        for (const TypedOption& option : typed)
            if (option.name == row.spec.name) texts.push_back(option.text);
        if (texts.empty()) continue;
        // This row only knows how to register a flag and has no callback to feed, so the field is
        // set directly.
        if (std::string_view(row.spec.name) == "--strict-layers") {
            options.strictLayers = true;
        } else if (row.takeAll) {
            row.takeAll(texts);
        } else if (row.take) {
            for (const std::string& text : texts) row.take(text);
        }
    }
    // The wrapped callbacks have recorded some of the texts again; the stored list replaces that
    // partial copy.
    options.typed = typed;
}

}  // namespace

// The reverse of askedOf. Numbers come first, then the materials, and the typed texts last because
// they overrule the windings read from the numbers.
DesignOptions optionsOfAsked(const AskedDesign& asked) {
    DesignOptions options;
    options.primaryVoltage = asked.primaryVoltage;
    for (const SecondaryRequirement& secondary : asked.secondaries)
        options.secondaries.push_back({secondary.voltage, secondary.current});
    options.core = asked.core;
    options.fluxDensity = asked.fluxDensity;
    options.currentDensity = asked.currentDensity;
    options.interlayers = asked.interlayers;
    options.mains.mainsFrequency = asked.mainsFrequency;
    options.mains.lossNumber = asked.lossNumber;
    const AskedMaterials& m = asked.materials;
    if (!m.steel.empty()) options.materials.steel = steelGradeOf("--steel", m.steel);
    // A kept content is parsed in place of reading the path again, so the design can be recomputed
    // after the file was changed or removed. The path is passed along beside it.
    if (!m.wiresFile.empty()) {
        options.materials.wires =
            std::make_shared<const NamedWireTable>(parseWireFile(m.wires, m.wiresFile));
    } else if (!m.wires.empty()) {
        options.materials.wires = wireTableOf("--wires", m.wires);
    }
    if (!m.catalogueFile.empty()) {
        options.catalogue.file =
            std::make_shared<const CoreCatalogue>(parseCoreFile(m.catalogue, m.catalogueFile));
        // Points into the object held by the shared pointer, not into the options, so it stays
        // valid when the options are returned or copied.
        options.catalogue.catalogue = options.catalogue.file.get();
    } else if (!m.catalogue.empty()) {
        takeCatalogue(options.catalogue, "--catalogue", m.catalogue);
    }
    if (!m.bobbin.empty()) options.catalogue.bobbin = parseBobbinChoice("--bobbin", m.bobbin);
    // Kept so that askedOf gives the same materials back.
    options.given = m;
    takeTypedOptions(options, asked.typedOptions);
    return options;
}

namespace {

// What was asked read as options, a fault of its materials a LibraryError.
template <typename Compute>
auto computedFromAsked(const AskedDesign& asked, Compute compute) {
    try {
        // The computation runs inside the try as well, so a fault found only there, such as a
        // bobbin that leaves no winding space, is also reported as a library error.
        return compute(optionsOfAsked(asked));
    } catch (const CatalogueFileError& error) {
        throw LibraryError(filledIn(cliText("zadani navrhu: %s"), {error.what()}));
    } catch (const std::invalid_argument& error) {
        throw LibraryError(filledIn(cliText("zadani navrhu: %s"), {error.what()}));
    }
}

}  // namespace

ComputedDesign recomputeAsked(const AskedDesign& asked) {
    // With no materials and no typed options the numbers say everything, and the design is
    // computed from them directly.
    if (asked.materials.empty() && asked.typedOptions.empty()) return computeDesign(asked);
    return computedFromAsked(asked, answerOfDesign);
}

DesignDocuments recomputeAskedWithDocuments(const AskedDesign& asked) {
    // The direct path has no extra lines for the documents, so the sheet options and report
    // materials are left at their defaults.
    if (asked.materials.empty() && asked.typedOptions.empty())
        return {computeDesign(asked), {}, {}};
    return computedFromAsked(asked, designDocumentsOf);
}

namespace {

// The leads' lines of the sheet and the report: none for plain windings.
std::vector<std::string> leadLinesOf(const DesignRun& run) {
    // A DC design gets its lines even when no winding is halved or tapped, because its rectifiers
    // must be listed.
    if (!run.forms.any() && !run.dc) return {};
    return windingLeadLines(run.computed.record, run.forms, run.taps,
                            run.dc ? run.dc->outputs : std::vector<DcOutputDesign>{});
}

// What the report names beyond the record for the design the run made.
ReportMaterials reportMaterialsOf(const DesignOptions& options, const DesignRun& run) {
    return designReportMaterials(options.materials, run.computed.record, leadLinesOf(run));
}

// The winding sheet's options for the design the run made.
render::WindingSheetOptions sheetOptionsOf(const DesignOptions& options, const DesignRun& run) {
    const DesignRecord& record = run.computed.record;
    render::WindingSheetOptions sheet;
    // The sheet has to count layers by the same rule the design was made with, or its layers would
    // differ from the answer's.
    sheet.rule = options.strictLayers ? LayerRule::Strict : LayerRule::Rule1992;
    if (run.physical) {
        sheet.estimateLines =
            estimateSheetLines(record, estimatePhysical(record, *run.physical), *run.physical);
    }
    sheet.materials = sheetMaterialsOf(options.materials, record);
    sheet.leads = leadLinesOf(run);
    return sheet;
}

// The report as the dialogue prints it, with the leads and the rectifiers under the results
// when the design has any.
int writeReportOf(const DesignOptions& options, const DesignRun& run, const std::string& path) {
    const DesignRecord& record = run.computed.record;
    // A report is promised only for an accepted design, so a refusal here ends in 1 although the
    // JSON answer was printed.
    if (run.computed.outcome.status != PassStatus::Accepted) {
        std::cerr << "trafo design: --report: "
                  << cliText("zadna tiskova zprava, navrh nebyl prijat") << "\n";
        return kRuntimeError;
    }
    try {
        writeDesignReport(record, reportMaterialsOf(options, run), path);
    } catch (const std::system_error& error) {
        // std::system_error derives from std::runtime_error, so it must be caught first to get the
        // message about writing the file.
        std::cerr << "trafo design: --report: "
                  << filledIn(cliText("nelze zapsat %s"), {error.what()}) << "\n";
        return kRuntimeError;
    } catch (const std::runtime_error& error) {
        std::cerr << "trafo design: --report: " << error.what() << "\n";
        return kRuntimeError;
    }
    return 0;
}

// Runs the command in a fixed order: check, compute, print, warn, save, then write the sheet and
// the report. The JSON goes out before a step that may fail, so the answer is there even when the
// exit code is 1.
int runDesignCommand(const DesignOptions& options, const LibrarySave& save, std::ostream& out) {
    requireWindings(options);
    DesignRun run;
    try {
        run = runDesign(options);
    } catch (const std::invalid_argument& error) {
        // Bad input found only during the computation, for example by chosenCatalogue, is still a
        // fault of the command line and is reported as one.
        throw UsageError(error.what());
    }
    const DesignRecord& record = run.computed.record;
    const PassOutcome& outcome = run.computed.outcome;
    out << run.computed.json;
    if (run.dc) warnAboutDcOutputs(run.dc->outputs, std::cerr);
    if (save.name) {
        AskedDesign asked = askedOf(options);
        MainsSettings mains = options.mains;
        options.materials.applyTo(mains);
        // Follows the same steps as runDesign, so the library keeps the loss number the design was
        // computed with and not the one typed.
        asked.lossNumber = mains.lossNumber;
        // Reached for any outcome, since the status is tested only afterwards. A failed save ends
        // the command before the documents are written.
        if (saveComputedDesign("trafo design", save, asked, run.computed.json) != 0)
            return kRuntimeError;
    }
    // A fault in the calculation ends here, so it does not get the message about a refused design
    // that the sheet would give.
    if (outcome.status == PassStatus::CalculationFault) return kRuntimeError;
    if (options.sheet) {
        if (outcome.status != PassStatus::Accepted) {
            std::cerr << "trafo design: --sheet: "
                      << cliText("zadny navijeci list, navrh nebyl prijat") << "\n";
            return kRuntimeError;
        }
        try {
            // The sheet's options are worked out inside the try, so a runtime error from them is
            // reported under --sheet like one from the writing.
            documentsModule().writeWindingSheet(record, sheetOptionsOf(options, run),
                                                *options.sheet);
        } catch (const std::system_error& error) {
            std::cerr << "trafo design: --sheet: "
                      << filledIn(cliText("nelze zapsat %s"), {error.what()}) << "\n";
            return kRuntimeError;
        } catch (const std::runtime_error& error) {
            std::cerr << "trafo design: --sheet: " << error.what() << "\n";
            return kRuntimeError;
        }
    }
    // Reached only when the sheet, if asked for, was written; a failed sheet leaves no report.
    if (options.report) return writeReportOf(options, run, *options.report);
    return 0;
}

}  // namespace

DesignDocuments designDocumentsOf(const DesignOptions& options) {
    DesignRun run = runDesign(options);
    // Both sets of options are built from the run before its computed design is moved out below;
    // the other order would read an emptied record.
    render::WindingSheetOptions sheet = sheetOptionsOf(options, run);
    ReportMaterials report = reportMaterialsOf(options, run);
    return {std::move(run.computed), std::move(sheet), std::move(report)};
}

Subcommand addDesignCommand(CLI::App& program) {
    // Shared by the callbacks returned below, which run after this function has ended. The option
    // rows also point into these objects, so they must not be replaced by copies.
    auto options = std::make_shared<DesignOptions>();
    auto save = std::make_shared<LibrarySave>();
    CLI::App& command = *program.add_subcommand(
        "design", cliText("jeden pruchod vypoctu navrhu bez obrazovky, v poradi dialogu;\n"
                          "vypise zaznam navrhu a kde pruchod skoncil jako JSON. Navratovy\n"
                          "kod 0 pro kazdou odpoved, i odmitnuti; 1, kdyz krok skonci\n"
                          "chybou plovouci carky."));
    // This table serves only to make the usage line and is then dropped; the one that reads the
    // values is built in the last callback.
    setSynopsis(command, {synopsisLine("trafo design", designCommandTable(*options))});
    setExamples(command,
                {"trafo design --primary 230 --secondary 12,1 --core 15 --flux-density 1.16 "
                 "--current-density 3.5",
                 "trafo design --primary 230 --secondary 12,1 --secondary 6,0.5 --core 18 "
                 "--flux-density 1.1 --current-density 3 --no-interlayers",
                 "trafo design --frequency 60 --loss-number 1.1 --primary 120 --secondary 12,1 "
                 "--core 15 --flux-density 1.16 --current-density 4",
                 "trafo design --primary 230 --secondary 12,1 --core 15 --flux-density 1.16 "
                 "--current-density 3.5 --sheet sheet.pdf",
                 "trafo design --wires iec-grade2 --steel M400-50A --primary 230 --secondary 12,1 "
                 "--core 15 --flux-density 1.16 --current-density 3.5",
                 "trafo design --estimate physical --steel M400-50A --ambient 25 --primary 230 "
                 "--secondary 12,4.167 --core 29 --flux-density 1.2 --current-density 4"},
                cliText(kSteelGradeTable));
    return Subcommand{&command,
                      [options, save] { return runDesignCommand(*options, *save, std::cout); },
                      [&command, options, save] {
                          OptionTable table = designCommandTable(*options);
                          // The library's rows are added here and not in designCommandTable, so
                          // they are read by the command but do not appear in the usage line made
                          // above.
                          for (OptionRow& row : librarySaveRows(*save))
                              table.push_back(std::move(row));
                          addOptionTable(command, table);
                      }};
}

}  // namespace trafo
