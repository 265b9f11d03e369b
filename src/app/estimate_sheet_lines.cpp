// The physical estimate's lines of the winding sheet.
#include "app/estimate_sheet_lines.h"

#include <cstddef>
#include <cstdio>

#include "cli/command_line_text.h"

namespace trafo {

namespace {

// Writes the physical estimate as text lines for the winding sheet. The first line names the
// steel, the building factor and the ambient whatever the outcome; the status then decides whether
// one line of failure or the full figures follow. The lines with values pass through a 256-byte
// buffer, so a longer text is cut to 255 bytes, and the values must match the format's conversions
// in type and order.
template <typename... Values>
std::string formatted(const char* format, Values... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// A source other than the two tested, an empty one included, reads as the default.
const char* steelWords(const std::string& source) {
    if (source == "steel") return cliText("zvoleny");
    if (source == "lossNumber") return cliText("jakost ztratoveho cisla");
    return cliText("vychozi");
}

}  // namespace

std::vector<std::string> estimateSheetLines(const DesignRecord& record,
                                            const PhysicalEstimate& estimate,
                                            const EstimateSettings& settings) {
    std::vector<std::string> lines;
    lines.push_back(
        formatted(cliText("Odhad: fyzikalni; plech %s (%s), cinitel stavby jadra %g, okoli %g C"),
                  settings.steelGrade.c_str(), steelWords(settings.steelSource),
                  settings.buildingFactor, settings.ambient));
    // Both failed states return before the figures, so no losses, currents or voltages are printed
    // for them.
    if (estimate.status == EstimateStatus::ThermalRunaway) {
        lines.push_back(cliText("Tepelny utek: vinuti se neustali pri zadne teplote"));
        return lines;
    }
    if (estimate.status == EstimateStatus::PrimaryOverloaded) {
        lines.push_back(formatted(cliText("Primar neunese jmenovity vykon pri %.0f C"),
                                  estimate.windingTemperature));
        return lines;
    }
    lines.push_back(
        formatted(cliText("Ztraty v zeleze %.2f W, v medi %.2f W pri %.1f C, ucinnost %.1f %%, "
                          "otepleni %.1f K"),
                  estimate.coreLoss, estimate.copperLoss, estimate.windingTemperature,
                  estimate.efficiencyPercent, estimate.temperatureRise));
    std::string primary = formatted(cliText("Proud primaru %.3f A, %.2f A/mm2"),
                                    estimate.primaryCurrent, estimate.primaryCurrentDensity);
    if (estimate.primaryOverCurrentDensity)
        primary += formatted(cliText(", nad zadanymi %.2f A/mm2"), record.currentDensity);
    lines.push_back(primary);
    // Secondaries count from 1: with secondaryCount 2 the loop reads windings[1] and windings[2],
    // so the array needs one entry more than the count.
    for (int k = 1; k <= estimate.secondaryCount; ++k) {
        const WindingEstimate& winding = estimate.windings[static_cast<std::size_t>(k)];
        lines.push_back(formatted(
            cliText("Sekundar %d: %.2f V naprazdno, %.2f V pri %.3f A, zmena napeti %.1f %%"), k,
            winding.noLoadVoltage, winding.loadedVoltage, winding.current,
            winding.regulationPercent));
    }
    return lines;
}

}  // namespace trafo
