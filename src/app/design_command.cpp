// `trafo design`: the options, one pass of the dialogue's calculations, and the JSON answer.
#include "app/design_command.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/json_text.h"
#include "app/mains_options.h"
#include "app/record_json.h"
#include "console/calculation_step.h"
#include "console/program_end.h"
#include "design/core_catalogue.h"
#include "design/design_record.h"
#include "design/magnetic_design.h"
#include "design/performance.h"
#include "design/secondary_power.h"
#include "design/winding_build.h"
#include "design/wire_catalogue.h"

namespace trafo {

namespace {

constexpr int kMaxSecondaries = 7;
constexpr int kRuntimeError = 1;
constexpr int kBadCommandLine = 2;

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
};

// A command-line fault; the text names the option.
class UsageError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

double parseNumber(std::string_view option, std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        throw UsageError(std::string(option) + ": \"" + std::string(text) + "\" is not a number");
    }
    return value;
}

Secondary parseSecondary(std::string_view option, std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        throw UsageError(std::string(option) + ": \"" + std::string(text) +
                         "\" is not a voltage and a current, U,I");
    }
    return Secondary{parseNumber(option, text.substr(0, comma)),
                     parseNumber(option, text.substr(comma + 1))};
}

void setOnce(std::optional<double>& slot, std::string_view option, double value) {
    if (slot) throw UsageError(std::string(option) + ": given more than once");
    slot = value;
}

DesignOptions parseOptions(int argc, char** argv) {
    DesignOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view option = argv[i];
        if (option == "--no-interlayers") {
            options.interlayers = false;
            continue;
        }
        std::optional<std::string_view> value;
        if (const std::size_t equals = option.find('='); equals != std::string_view::npos) {
            value = option.substr(equals + 1);
            option = option.substr(0, equals);
        }
        const bool known = option == "--primary" || option == "--secondary" || option == "--core" ||
                           option == "--flux-density" || option == "--current-density" ||
                           option == "--frequency" || option == "--loss-number";
        if (!known) throw UsageError(std::string(option) + ": unknown option");
        if (!value) {
            if (i + 1 >= argc) throw UsageError(std::string(option) + ": value missing");
            value = argv[++i];
        }
        if (option == "--primary") {
            setOnce(options.primaryVoltage, option, parseNumber(option, *value));
        } else if (option == "--secondary") {
            options.secondaries.push_back(parseSecondary(option, *value));
            if (options.secondaries.size() > kMaxSecondaries) {
                throw UsageError("--secondary: more than 7 secondaries");
            }
        } else if (option == "--core") {
            const double number = std::floor(parseNumber(option, *value));
            if (number < 1 || number > kCoreCount) {
                throw UsageError("--core: the core number must lie within 1..40");
            }
            setOnce(options.core, option, number);
        } else if (option == "--frequency") {
            options.mains.mainsFrequency = parseMainsFrequency(*value);
        } else if (option == "--loss-number") {
            options.mains.lossNumber = parseLossNumber(*value);
        } else if (option == "--flux-density") {
            setOnce(options.fluxDensity, option, parseNumber(option, *value));
        } else {
            setOnce(options.currentDensity, option, parseNumber(option, *value));
        }
    }
    if (!options.primaryVoltage) throw UsageError("--primary: missing");
    if (options.secondaries.empty()) throw UsageError("--secondary: missing");
    if (!options.core) throw UsageError("--core: missing");
    if (!options.fluxDensity) throw UsageError("--flux-density: missing");
    if (!options.currentDensity) throw UsageError("--current-density: missing");
    return options;
}

nlohmann::ordered_json refused(std::string_view reason) {
    return {{"status", "refused"}, {"reason", reason}};
}

// The dialogue's steps in its order; the answer is where the dialogue would stop or go on.
nlohmann::ordered_json runDesignSteps(DesignRecord& record, const DesignOptions& options) {
    if (!(*options.primaryVoltage > 0)) return refused("primaryVoltageNotPositive");
    record.windings[0].voltage = *options.primaryVoltage;
    record.secondaryCount = static_cast<double>(options.secondaries.size());
    for (std::size_t k = 1; k <= options.secondaries.size(); ++k) {
        const Secondary& secondary = options.secondaries[k - 1];
        record.windings[k].voltage = secondary.voltage;
        record.windings[k].current = secondary.current;
        if (!(secondary.voltage > 0)) return refused("secondaryVoltageNotPositive");
        if (!(secondary.current > 0)) return refused("secondaryCurrentNotPositive");
    }
    calculationStep([&] { computeSecondaryPower(record); });
    if (isSecondaryPowerOverLimit(record)) return refused("secondaryPowerOverLimit");
    if (isSecondaryPowerZero(record)) return refused("secondaryPowerZero");

    CoreCatalogue catalogue;
    loadCoreCatalogue(catalogue);
    selectCore(record, catalogue, static_cast<int>(*options.core));
    calculationStep([&] { beginCoreDesign(record); });
    if (!isFluxDensityAccepted(record, *options.fluxDensity)) {
        return {{"status", "fluxDensityRefused"}};
    }
    calculationStep([&] { computeTurns(record); });
    if (isPrimaryTurnsZero(record)) return refused("primaryTurnsZero");
    if (!isCurrentDensityAccepted(record, *options.currentDensity)) {
        return {{"status", "currentDensityRefused"}};
    }
    calculationStep([&] { computePrimaryCurrent(record); });
    for (double k = 0; k <= record.secondaryCount; ++k) {
        if (!calculationStep([&] { return selectWireFor(record, k); })) {
            return {{"status", "noWire"}, {"winding", k}};
        }
    }
    calculationStep([&] { computeLayers(record); });
    if (!options.interlayers) removeInterlayers(record);
    if (!calculationStep([&] { return checkWindow(record); })) {
        return {{"status", "windowTooSmall"},
                {"missingPercent",
                 static_cast<double>(calculationStep([&] { return missingPercent(record); }))}};
    }
    calculationStep([&] { computeHeightReserve(record); });
    calculationStep([&] { evaluatePerformance(record); });
    for (double k = 1; k <= record.secondaryCount; ++k) {
        calculationStep([&] { return computeNoLoadVoltage(record, k); });
    }
    return {{"status", "accepted"}};
}

// A floating-point fault ends the pass where the dialogue would show its run-time error.
nlohmann::ordered_json runDesign(DesignRecord& record, const DesignOptions& options) {
    try {
        return runDesignSteps(record, options);
    } catch (const RuntimeError& fault) {
        return {{"status", "refused"}, {"reason", "calculationFault"}, {"error", fault.number}};
    }
}

}  // namespace

int runDesignCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
    DesignOptions options;
    try {
        options = parseOptions(argc, argv);
    } catch (const std::invalid_argument& error) {
        err << "trafo design: " << error.what() << "\n"
            << "usage: trafo design --primary V --secondary U,I ... --core K"
               " --flux-density B --current-density J [--no-interlayers]\n";
        return kBadCommandLine;
    }
    DesignRecord record;
    initialiseRecord(record, options.mains);
    const nlohmann::ordered_json outcome = runDesign(record, options);
    nlohmann::ordered_json answer = recordToJson(record);
    answer["outcome"] = outcome;
    writeJsonText(out, answer);
    return outcome.value("reason", "") == "calculationFault" ? kRuntimeError : 0;
}

}  // namespace trafo
