// The options that choose the estimate: --estimate 1992|physical, --building-factor, and for
// `trafo design` --ambient; and the steel the physical estimate reads its losses from.
#pragma once

#include <optional>
#include <string>

#include "catalogue/steel_grades.h"
#include "cli/option_table.h"
#include "estimate/physical_estimate.h"

namespace trafo {

// The texts as typed; empty: not given.
struct EstimateTexts {
    std::string estimate;
    std::string buildingFactor;
    std::string ambient;
};

// Each row keeps its text as typed in `slot`; `field` names it on a form.
OptionRow estimateRow(std::string& slot, const char* field = "");
OptionRow buildingFactorRow(std::string& slot, const char* field = "");
OptionRow ambientRow(std::string& slot);

// Whether the texts ask for the physical estimate; std::invalid_argument naming the option for
// an estimate that is neither, or for --building-factor (or --ambient, when `ambientIsOwn`)
// given beside the 1992 one, which reads neither.
bool physicalEstimateAsked(const EstimateTexts& texts, bool ambientIsOwn);

// The grade the physical estimate uses: the one chosen; else the grade whose loss number at the
// mains frequency is the one given; else M530-50A, the grade whose 1.0 T loss (2.30 W/kg) is
// nearest the 1992 default loss number (2.6 W/kg).
struct EstimateSteel {
    const SteelGrade* grade = nullptr;
    const char* source = "";  // "steel", "lossNumber" or "default"
};
EstimateSteel estimateSteelOf(const SteelGrade* chosen, double lossNumber, double mainsFrequency);

// The settings of the physical estimate from the texts (a building factor 1 to 3, default
// 1.2), the steel and the ambient; std::invalid_argument naming the option.
EstimateSettings estimateSettingsOf(const EstimateTexts& texts, const EstimateSteel& steel,
                                    double ambient);

// --ambient of `trafo design`, default 40 degrees C.
double designAmbientOf(const EstimateTexts& texts);

}  // namespace trafo
