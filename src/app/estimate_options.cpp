// Reading the estimate options.
#include "app/estimate_options.h"

#include <stdexcept>

#include "cli/command_line_text.h"
#include "cli/number_parser.h"
#include "console/free_text.h"

namespace trafo {

namespace {

// Turns the texts of the estimate options into a checked choice of estimate and its settings. The
// rows only store what was typed; physicalEstimateAsked, estimateSettingsOf and designAmbientOf
// check it later, and an empty text means the option was not given. The steel has to be picked by
// estimateSteelOf before the settings are made, since they copy its losses and name.
constexpr const char* kDefaultGrade = "M530-50A";

const NumberRule kBuildingFactorRule{
    .notANumber = CLI_N_("\"%s\" neni cislo"),
    .lowest = NumberBound{1, true, CLI_N_("cinitel stavby jadra musi lezet v rozsahu 1 az 3")},
    .highest = NumberBound{3, true, CLI_N_("cinitel stavby jadra musi lezet v rozsahu 1 az 3")},
};
const NumberRule kAmbientRule{
    .notANumber = CLI_N_("\"%s\" neni cislo"),
    .lowest = NumberBound{-50, true, CLI_N_("teplota okoli musi lezet v rozsahu -50 az 100")},
    .highest = NumberBound{100, true, CLI_N_("teplota okoli musi lezet v rozsahu -50 az 100")},
};

OptionRow textRow(OptionSpec spec, std::string& slot, const char* field) {
    OptionRow row;
    row.spec = spec;
    // The closure holds a reference, so the string behind slot must outlive the row and its
    // copies.
    row.take = [&slot](const std::string& text) { slot = text; };
    row.field = field;
    return row;
}

}  // namespace

OptionRow estimateRow(std::string& slot, const char* field) {
    return textRow({"--estimate", "1992|physical",
                    CLI_N_("odhad vykonu: 1992 (vychozi, vzorce programu z roku 1992) nebo "
                           "physical (ztraty v jadre z krivky plechu, med pri teplote vinuti, "
                           "primarni proud z bilance vykonu)"),
                    "[--estimate 1992|physical]"},
                   slot, field);
}

OptionRow buildingFactorRow(std::string& slot, const char* field) {
    return textRow({"--building-factor", "F",
                    CLI_N_("cinitel stavby jadra pro fyzikalni odhad: kolikrat vic ztraci "
                           "svazek razenych plechu EI nez plech sam, 1 az 3 (vychozi 1.2)"),
                    "[--building-factor F]"},
                   slot, field);
}

OptionRow ambientRow(std::string& slot) {
    return textRow({"--ambient", "DEGREES",
                    CLI_N_("teplota okoli ve stupnich C pro fyzikalni odhad (vychozi 40)"),
                    "[--ambient DEGREES]"},
                   slot, "");
}

bool physicalEstimateAsked(const EstimateTexts& texts, bool ambientIsOwn) {
    const bool physical = texts.estimate == "physical";
    // An empty text counts as 1992. The comparison is exact, so "Physical" is refused like any
    // other unknown word.
    if (!physical && !texts.estimate.empty() && texts.estimate != "1992") {
        throw std::invalid_argument(
            "--estimate: " + filledIn(cliText("\"%s\" neni 1992 ani physical"), {texts.estimate}));
    }
    if (!physical && !texts.buildingFactor.empty()) {
        throw std::invalid_argument("--building-factor: " +
                                    std::string(cliText("plati jen s --estimate physical")));
    }
    // With ambientIsOwn false, an ambient beside the 1992 estimate passes without an error.
    if (!physical && ambientIsOwn && !texts.ambient.empty()) {
        throw std::invalid_argument("--ambient: " +
                                    std::string(cliText("plati jen s --estimate physical")));
    }
    return physical;
}

EstimateSteel estimateSteelOf(const SteelGrade* chosen, double lossNumber, double mainsFrequency) {
    if (chosen) return {chosen, "steel"};
    for (const SteelGrade& grade : steelGrades()) {
        // The doubles must be equal to the last bit; a loss number slightly off a grade's own
        // falls through to the default grade. The first match wins when several grades share a
        // number.
        if (gradeLossNumber(grade, mainsFrequency) == lossNumber) return {&grade, "lossNumber"};
    }
    return {steelGradeNamed(kDefaultGrade), "default"};
}

EstimateSettings estimateSettingsOf(const EstimateTexts& texts, const EstimateSteel& steel,
                                    double ambient) {
    EstimateSettings settings;
    // The grade is read without a test, so steel.grade must not be null here.
    settings.steel = {steel.grade->lossAt1T, steel.grade->lossAt15T};
    settings.steelGrade = steel.grade->name;
    settings.steelSource = steel.source;
    settings.ambient = ambient;
    // Without a text the factor keeps the value EstimateSettings starts with.
    if (!texts.buildingFactor.empty()) {
        settings.buildingFactor =
            parseNumber("--building-factor", texts.buildingFactor, kBuildingFactorRule);
    }
    return settings;
}

double designAmbientOf(const EstimateTexts& texts) {
    return texts.ambient.empty() ? 40 : parseNumber("--ambient", texts.ambient, kAmbientRule);
}

}  // namespace trafo
