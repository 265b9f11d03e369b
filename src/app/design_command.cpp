// `trafo design`: the options, one pass of the dialogue's calculations, and the JSON answer.
#include "app/design_command.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/catalogue_options.h"
#include "app/documents_module_loader.h"
#include "app/library_command.h"
#include "app/material_options.h"
#include "cli/command_line_text.h"
#include "cli/mains_options.h"
#include "cli/number_parser.h"
#include "cli/option_table.h"
#include "cli/strict_layers_option.h"
#include "console/calculation_step.h"
#include "design/bill_of_materials.h"
#include "design/core_catalogue.h"
#include "design/design_pass.h"
#include "design/design_record.h"
#include "documents/winding_sheet_file.h"
#include "library/design_answer_json.h"
#include "record_io/json_text.h"
#include "record_io/layer_fit_json.h"
#include "record_io/record_json.h"

namespace trafo {

namespace {

constexpr int kRuntimeError = 1;

const NumberRule kDesignNumber{.notANumber = CLI_N_("\"%s\" neni cislo")};
const NumberRule kDesignCore{.notANumber = CLI_N_("\"%s\" neni cislo"), .floored = true};

Secondary parseSecondary(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        throw std::invalid_argument(
            "--secondary: " +
            filledIn(cliText("\"%s\" neni napeti a proud, U,I"), {std::string(text)}));
    }
    return Secondary{parseNumber("--secondary", text.substr(0, comma), kDesignNumber),
                     parseNumber("--secondary", text.substr(comma + 1), kDesignNumber)};
}

OptionRow numberRow(OptionSpec spec, std::optional<double>& slot, const NumberRule& rule) {
    OptionRow row;
    row.spec = spec;
    row.required = true;
    row.take = [&slot, &rule, name = spec.name](const std::string& text) {
        slot = parseNumber(name, text, rule);
    };
    return row;
}

}  // namespace

OptionTable designOptionTable(DesignOptions& options) {
    OptionRow secondary;
    secondary.spec = {"--secondary", "U,I",
                      CLI_N_("sekundarni vinuti: jeho napeti ve voltech a proud v amperech, mezi "
                             "nimi carka; jednou pro kazde sekundarni vinuti, 1 az 7krat"),
                      "--secondary U,I ..."};
    secondary.kind = OptionKind::Repeated;
    secondary.required = true;
    secondary.takeAll = [&options](const std::vector<std::string>& values) {
        if (values.size() > kMaxSecondaries) {
            throw std::invalid_argument("--secondary: " +
                                        std::string(cliText("vice nez 7 sekundarnich vinuti")));
        }
        for (const std::string& value : values)
            options.secondaries.push_back(parseSecondary(value));
    };
    OptionRow core = numberRow(
        {"--core", "K", CLI_N_("cislo jadra v katalogu, 1..%s (zlomek se zahodi)"), "--core K"},
        options.core, kDesignCore);
    core.helpFillers = {std::to_string(storedCoreCatalogue().size())};
    // --catalogue is taken while the line is read, before this.
    core.take = [&options](const std::string& text) {
        const CoreCatalogue& catalogue = *options.catalogue.catalogue;
        const double number = parseNumber("--core", text, kDesignCore);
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
    interlayers.kind = OptionKind::Custom;
    interlayers.add = [&options](CLI::App& app, const std::string& name, const std::string& help) {
        return app.add_flag(
            name, [&options](std::int64_t) { options.interlayers = false; }, help);
    };
    OptionRow strictLayers;
    strictLayers.spec = {"--strict-layers", "", kStrictLayersHelp, "[--strict-layers]"};
    strictLayers.kind = OptionKind::Custom;
    strictLayers.add = [&options](CLI::App& app, const std::string& name, const std::string& help) {
        return app.add_flag(name, options.strictLayers, help);
    };
    // --catalogue goes before --core in the table, its piece of the usage line with --wires.
    OptionRow wires = wiresRow(options.materials);
    OptionRow sheet;
    sheet.spec = {"--sheet", "FILE.pdf",
                  CLI_N_("zapise take list vinuti prijateho navrhu, PDF; neprijaty navrh zadny "
                         "nedostane (navratovy kod 1)"),
                  "[--sheet FILE.pdf]"};
    sheet.take = [&options](const std::string& path) {
        if (!isWindingSheetPath(path)) {
            throw std::invalid_argument("--sheet: " +
                                        filledIn(cliText("\"%s\" musi koncit .pdf"), {path}));
        }
        options.sheet = path;
    };
    return {
        numberRow({"--primary", "V", CLI_N_("napeti primaru ve voltech"), "--primary V"},
                  options.primaryVoltage, kDesignNumber),
        secondary,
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
        steelRow(options.materials, options.steelOrLossNumber),
        wires,
        sheet,
        catalogueRow([&options](const std::string& text) {
            takeCatalogue(options.catalogue, "--catalogue", text);
        }),
        bobbinRow([&options](const std::string& text) {
            options.catalogue.bobbin = parseBobbinChoice("--bobbin", text);
        }),
    };
}

AskedDesign askedOf(const DesignOptions& options) {
    AskedDesign asked = askedOnStoredCatalogue();
    asked.primaryVoltage = *options.primaryVoltage;
    for (const Secondary& secondary : options.secondaries)
        asked.secondaries.push_back({secondary.voltage, secondary.current});
    asked.core = static_cast<int>(*options.core);
    asked.fluxDensity = *options.fluxDensity;
    asked.currentDensity = *options.currentDensity;
    asked.interlayers = options.interlayers;
    asked.mainsFrequency = options.mains.mainsFrequency;
    asked.lossNumber = options.mains.lossNumber;
    return asked;
}

void requireStoredMaterials(const DesignOptions& options, const char* option) {
    // The library recomputes a design from what was asked, always with the dialogue's layers.
    if (options.strictLayers) {
        throw UsageError(std::string(option) + ": " +
                         cliText("knihovna zatim uchova jen navrhy s vrstvami pocitanymi jako v "
                                 "dialogu, bez --strict-layers"));
    }
    if (options.catalogue.isDefault() && !options.materials.wires) return;
    throw UsageError(std::string(option) + ": " +
                     cliText("knihovna zatim uchova jen navrhy na katalogu a dratech 1992"));
}

namespace {

int runDesignCommand(const DesignOptions& options, const LibrarySave& save, std::ostream& out) {
    std::shared_ptr<const CoreCatalogue> cores;
    try {
        cores = chosenCatalogue(options.catalogue);
    } catch (const std::invalid_argument& error) {
        throw UsageError(error.what());
    }
    if (save.name) requireStoredMaterials(options, "--save");
    DesignRecord record;
    MainsSettings mains = options.mains;
    options.materials.applyTo(mains);
    initialiseRecord(record, mains);
    AskedDesign asked = askedOf(options);
    asked.lossNumber = mains.lossNumber;
    DesignRequirement requirement = requirementOf(asked);
    options.materials.applyTo(requirement);
    requirement.cores = cores.get();
    requirement.strictLayers = options.strictLayers;
    const PassOutcome outcome = runDesignPass(record, requirement, answersOf(asked));
    nlohmann::ordered_json answer = designAnswerJson(record, outcome);
    if (options.strictLayers) answer["layers"] = layerFitJson(record);
    if (!options.catalogue.isDefault()) answer["catalogue"] = catalogueToJson(options.catalogue);
    addMaterialsJson(answer, options.materials, record);
    writeJsonText(out, answer);
    if (save.name && saveComputedDesign("trafo design", save, asked, record, outcome) != 0) {
        return kRuntimeError;
    }
    if (outcome.status == PassStatus::CalculationFault) return kRuntimeError;
    if (options.sheet) {
        if (outcome.status != PassStatus::Accepted) {
            std::cerr << "trafo design: --sheet: "
                      << cliText("zadny navijeci list, navrh nebyl prijat") << "\n";
            return kRuntimeError;
        }
        try {
            documentsModule().writeWindingSheet(record, *options.sheet);
        } catch (const std::system_error& error) {
            std::cerr << "trafo design: --sheet: "
                      << filledIn(cliText("nelze zapsat %s"), {error.what()}) << "\n";
            return kRuntimeError;
        } catch (const std::runtime_error& error) {
            std::cerr << "trafo design: --sheet: " << error.what() << "\n";
            return kRuntimeError;
        }
    }
    return 0;
}

}  // namespace

Subcommand addDesignCommand(CLI::App& program) {
    auto options = std::make_shared<DesignOptions>();
    auto save = std::make_shared<LibrarySave>();
    CLI::App& command = *program.add_subcommand(
        "design", cliText("jeden pruchod vypoctu navrhu bez obrazovky, v poradi dialogu;\n"
                          "vypise zaznam navrhu a kde pruchod skoncil jako JSON. Navratovy\n"
                          "kod 0 pro kazdou odpoved, i odmitnuti; 1, kdyz krok skonci\n"
                          "chybou plovouci carky."));
    setSynopsis(command, {synopsisLine("trafo design", designOptionTable(*options))});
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
                 "--core 15 --flux-density 1.16 --current-density 3.5"},
                cliText(kSteelGradeTable));
    return Subcommand{&command,
                      [options, save] { return runDesignCommand(*options, *save, std::cout); },
                      [&command, options, save] {
                          OptionTable table = designOptionTable(*options);
                          for (OptionRow& row : librarySaveRows(*save))
                              table.push_back(std::move(row));
                          addOptionTable(command, table);
                      }};
}

}  // namespace trafo
