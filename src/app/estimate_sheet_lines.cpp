// The physical estimate's lines of the winding sheet.
#include "app/estimate_sheet_lines.h"

#include <cstddef>
#include <cstdio>

namespace trafo {

namespace {

template <typename... Values>
std::string formatted(const char* format, Values... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

const char* steelWords(const std::string& source) {
    if (source == "steel") return "chosen";
    if (source == "lossNumber") return "the grade of the loss number";
    return "default";
}

}  // namespace

std::vector<std::string> estimateSheetLines(const DesignRecord& record,
                                            const PhysicalEstimate& estimate,
                                            const EstimateSettings& settings) {
    std::vector<std::string> lines;
    lines.push_back(
        formatted("Estimate: physical; steel %s (%s), building factor %g, ambient %g degrees C",
                  settings.steelGrade.c_str(), steelWords(settings.steelSource),
                  settings.buildingFactor, settings.ambient));
    if (estimate.status == EstimateStatus::ThermalRunaway) {
        lines.push_back("Thermal runaway: the windings do not settle at any temperature");
        return lines;
    }
    if (estimate.status == EstimateStatus::PrimaryOverloaded) {
        lines.push_back(formatted("The primary cannot carry the rated power at %.0f degrees C",
                                  estimate.windingTemperature));
        return lines;
    }
    lines.push_back(formatted(
        "Core loss %.2f W, copper loss %.2f W at %.1f degrees C, efficiency %.1f %%, rise %.1f K",
        estimate.coreLoss, estimate.copperLoss, estimate.windingTemperature,
        estimate.efficiencyPercent, estimate.temperatureRise));
    std::string primary = formatted("Primary current %.3f A, %.2f A/mm2", estimate.primaryCurrent,
                                    estimate.primaryCurrentDensity);
    if (estimate.primaryOverCurrentDensity)
        primary += formatted(", above the %.2f A/mm2 asked", record.currentDensity);
    lines.push_back(primary);
    for (int k = 1; k <= estimate.secondaryCount; ++k) {
        const WindingEstimate& winding = estimate.windings[static_cast<std::size_t>(k)];
        lines.push_back(
            formatted("Secondary %d: %.2f V at no load, %.2f V at %.3f A, regulation %.1f %%", k,
                      winding.noLoadVoltage, winding.loadedVoltage, winding.current,
                      winding.regulationPercent));
    }
    return lines;
}

}  // namespace trafo
