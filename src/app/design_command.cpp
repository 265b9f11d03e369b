// `trafo design`: the options, one pass of the dialogue's calculations, and the JSON answer.
#include "app/design_command.h"

#include <charconv>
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

#include "app/bill_json.h"
#include "app/command_line_text.h"
#include "app/documents_module_loader.h"
#include "app/json_text.h"
#include "app/mains_options.h"
#include "app/record_json.h"
#include "console/calculation_step.h"
#include "design/bill_of_materials.h"
#include "design/core_catalogue.h"
#include "design/design_pass.h"
#include "design/design_record.h"

namespace trafo {

namespace {

constexpr int kRuntimeError = 1;

struct Secondary {
    double voltage = 0;
    double current = 0;
};

struct DesignOptions {
    std::optional<double> primaryVoltage;
    std::vector<Secondary> secondaries;
    std::optional<double> core;
    std::optional<double> fluxDensity;
    std::optional<double> currentDensity;
    bool interlayers = true;
    MainsSettings mains;
    std::optional<std::string> sheet;  // the winding sheet's PDF file
};

// The number the whole text is, or why not.
std::optional<double> numberOf(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

double parseNumber(std::string_view text) {
    if (const auto value = numberOf(text)) return *value;
    throw CLI::ValidationError(filledIn(cliText("\"%s\" neni cislo"), {std::string(text)}));
}

Secondary parseSecondary(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        throw CLI::ValidationError(
            filledIn(cliText("\"%s\" neni napeti a proud, U,I"), {std::string(text)}));
    }
    return Secondary{parseNumber(text.substr(0, comma)), parseNumber(text.substr(comma + 1))};
}

double parseCore(std::string_view text) {
    const double number = std::floor(parseNumber(text));
    if (number < 1 || number > storedCoreCatalogue().size()) {
        throw CLI::ValidationError(filledIn(cliText("cislo jadra musi lezet v rozsahu 1..%s"),
                                            {std::to_string(storedCoreCatalogue().size())}));
    }
    return number;
}

// A value option that keeps what `parse` makes of its text; CLI11 names the option in the
// message of what `parse` throws.
template <typename Parse>
CLI::Option* addValue(CLI::App& command, const char* name, std::optional<double>& slot, Parse parse,
                      const char* type, const std::string& help) {
    return command
        .add_option_function<std::string>(
            name,
            [&slot, parse, name](const std::string& value) {
                try {
                    slot = parse(value);
                } catch (const CLI::ValidationError& error) {
                    throw CLI::ValidationError(name, error.what());
                }
            },
            help)
        ->type_name(type)
        ->required();
}

nlohmann::ordered_json refused(std::string_view reason) {
    return {{"status", "refused"}, {"reason", reason}};
}

DesignRequirement requirementOf(const DesignOptions& options) {
    DesignRequirement requirement;
    requirement.primaryVoltage = *options.primaryVoltage;
    requirement.secondaryCount = static_cast<double>(options.secondaries.size());
    for (std::size_t k = 0; k < options.secondaries.size(); ++k) {
        requirement.secondaries[k] = {options.secondaries[k].voltage,
                                      options.secondaries[k].current};
    }
    return requirement;
}

DesignAnswers answersOf(const DesignOptions& options) {
    return {static_cast<int>(*options.core), *options.fluxDensity, *options.currentDensity,
            options.interlayers};
}

// The outcome as the dialogue would meet it: where it stops, or that it goes on.
nlohmann::ordered_json outcomeToJson(const PassOutcome& outcome) {
    switch (outcome.status) {
        case PassStatus::Accepted:
            return {{"status", "accepted"}};
        case PassStatus::PrimaryVoltageNotPositive:
            return refused("primaryVoltageNotPositive");
        case PassStatus::SecondaryVoltageNotPositive:
            return refused("secondaryVoltageNotPositive");
        case PassStatus::SecondaryCurrentNotPositive:
            return refused("secondaryCurrentNotPositive");
        case PassStatus::SecondaryPowerOverLimit:
            return refused("secondaryPowerOverLimit");
        case PassStatus::SecondaryPowerZero:
            return refused("secondaryPowerZero");
        case PassStatus::FluxDensityRefused:
            return {{"status", "fluxDensityRefused"}};
        case PassStatus::PrimaryTurnsZero:
            return refused("primaryTurnsZero");
        case PassStatus::CurrentDensityRefused:
            return {{"status", "currentDensityRefused"}};
        case PassStatus::NoWire:
            return {{"status", "noWire"}, {"winding", outcome.failedWinding}};
        case PassStatus::WindowTooSmall:
            return {{"status", "windowTooSmall"}, {"missingPercent", outcome.missingPercent}};
        case PassStatus::CalculationFault:
            return {{"status", "refused"},
                    {"reason", "calculationFault"},
                    {"error", runtimeErrorNumber(outcome.faultFlags)}};
    }
    return refused("unknown");
}

int runDesignCommand(const DesignOptions& options, std::ostream& out) {
    DesignRecord record;
    initialiseRecord(record, options.mains);
    const PassOutcome outcome = runDesignPass(record, requirementOf(options), answersOf(options));
    nlohmann::ordered_json answer = recordToJson(record);
    if (outcome.status == PassStatus::Accepted)
        answer["bill"] = billToJson(billOfMaterials(record));
    answer["outcome"] = outcomeToJson(outcome);
    writeJsonText(out, answer);
    if (outcome.status == PassStatus::CalculationFault) return kRuntimeError;
    if (options.sheet) {
        if (outcome.status != PassStatus::Accepted) {
            std::cerr << "trafo design: --sheet: no winding sheet, the design is not accepted\n";
            return kRuntimeError;
        }
        try {
            documentsModule().writeWindingSheet(record, *options.sheet);
        } catch (const std::system_error& error) {
            std::cerr << "trafo design: --sheet: cannot write " << error.what() << "\n";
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
    CLI::App& command = *program.add_subcommand(
        "design", cliText("jeden pruchod vypoctu navrhu bez obrazovky, v poradi dialogu;\n"
                          "vypise zaznam navrhu a kde pruchod skoncil jako JSON. Navratovy\n"
                          "kod 0 pro kazdou odpoved, i odmitnuti; 1, kdyz krok skonci\n"
                          "chybou plovouci carky."));
    addValue(command, "--primary", options->primaryVoltage, parseNumber, "V",
             cliText("napeti primaru ve voltech"));
    command
        .add_option_function<std::vector<std::string>>(
            "--secondary",
            [options](const std::vector<std::string>& values) {
                if (values.size() > kMaxSecondaries) {
                    throw CLI::ValidationError("--secondary",
                                               cliText("vice nez 7 sekundarnich vinuti"));
                }
                try {
                    for (const std::string& value : values) {
                        options->secondaries.push_back(parseSecondary(value));
                    }
                } catch (const CLI::ValidationError& error) {
                    throw CLI::ValidationError("--secondary", error.what());
                }
            },
            cliText("sekundarni vinuti: jeho napeti ve voltech a proud v amperech, mezi nimi "
                    "carka; jednou pro kazde sekundarni vinuti, 1 az 7krat"))
        ->type_name("U,I")
        ->required()
        ->allow_extra_args(false);
    addValue(command, "--core", options->core, parseCore, "K",
             filledIn(cliText("cislo jadra v katalogu, 1..%s (zlomek se zahodi)"),
                      {std::to_string(storedCoreCatalogue().size())}));
    addValue(command, "--flux-density", options->fluxDensity, parseNumber, "B",
             cliText("magneticka indukce v teslach; odmitne se nad doporucenim jadra + 0.09 T"));
    addValue(command, "--current-density", options->currentDensity, parseNumber, "J",
             cliText("proudova hustota v A/mm2; odmitne se pod doporucenim - 0.2 A/mm2"));
    addParsedOption(command, "--frequency", options->mains.mainsFrequency, parseMainsFrequency,
                    "50|60", cliText(kFrequencyText));
    addParsedOption(command, "--loss-number", options->mains.lossNumber, parseLossNumber, "W/KG",
                    cliText(kLossNumberText));
    command.add_flag(
        "--no-interlayers", [options](std::int64_t) { options->interlayers = false; },
        cliText("vinout bez izolace mezi vrstvami; vychozi: s ni"));
    command
        .add_option_function<std::string>(
            "--sheet", [options](const std::string& path) { options->sheet = path; },
            cliText("zapise take list vinuti prijateho navrhu, PDF; neprijaty navrh zadny "
                    "nedostane (navratovy kod 1)"))
        ->type_name("FILE.pdf");
    setSynopsis(command, {"trafo design --primary V --secondary U,I ... --core K "
                          "--flux-density B --current-density J [--no-interlayers] "
                          "[--frequency 50|60] [--loss-number W/KG] [--sheet FILE.pdf]"});
    setExamples(command,
                {"trafo design --primary 230 --secondary 12,1 --core 15 --flux-density 1.16 "
                 "--current-density 3.5",
                 "trafo design --primary 230 --secondary 12,1 --secondary 6,0.5 --core 18 "
                 "--flux-density 1.1 --current-density 3 --no-interlayers",
                 "trafo design --frequency 60 --loss-number 1.1 --primary 120 --secondary 12,1 "
                 "--core 15 --flux-density 1.16 --current-density 4",
                 "trafo design --primary 230 --secondary 12,1 --core 15 --flux-density 1.16 "
                 "--current-density 3.5 --sheet sheet.pdf"},
                cliText(kSteelGradeTable));
    return Subcommand{&command, [options] { return runDesignCommand(*options, std::cout); }};
}

}  // namespace trafo
