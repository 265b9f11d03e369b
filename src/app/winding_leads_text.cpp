#include "app/winding_leads_text.h"

#include <cstddef>
#include <cstdio>

#include "app/dc_output_options.h"

namespace trafo {

namespace {

std::string number(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string turn(double turns) {
    return number("%.0f", turns);
}

std::string windingName(double k) {
    return k == 0 ? "0 primary" : number("%.0f", k) + " secondary";
}

std::string rectifierLine(const DcOutputDesign& output) {
    std::string line = "   DC output " + number("%g", output.asked.voltage) + " V " +
                       number("%g", output.asked.current) + " A from winding " +
                       number("%.0f", output.winding) + ": " +
                       rectifierKindName(output.asked.kind) + " rectifier, " +
                       rectifierFilterName(output.asked.filter) + " input";
    if (!output.simulated) return line + " (sized by the published ratio, not simulated)";
    const RectifierResult& high = output.high;
    const RectifierResult& nominal = output.nominal;
    line += "; capacitor " + number("%.0f", output.capacitance * 1e6) + " uF for " +
            number("%.1f", high.capacitorNoLoadVoltage) + " V (no load, high mains); diodes " +
            number("%.1f", high.diodePeakInverse) + " V peak inverse, " +
            number("%.2f", high.diodePeakCurrent) + " A peak; expected DC " +
            number("%.2f", nominal.meanDcVoltage) + " V, ripple " +
            number("%.1f", nominal.ripplePercent) + " % (leakage inductance neglected)";
    return line;
}

}  // namespace

std::vector<std::string> windingLeadLines(const DesignRecord& record, const WindingForms& forms,
                                          const std::vector<double>& primaryTaps,
                                          const std::vector<DcOutputDesign>& dcOutputs) {
    std::vector<std::string> lines;
    for (double k = 0; k <= record.secondaryCount && k < kWindingSlots; ++k) {
        const Winding& winding = record.windings[static_cast<std::size_t>(k)];
        std::string line = windingName(k) + ": ";
        if (k == 0 && forms.dualPrimary()) {
            const std::string half = turn(centreTapOf(winding).firstHalfTurns);
            line +=
                "two halves wound one over the other, each start (dot) at turn 0, finish "
                "at turn " +
                half + "; " + number("%g", winding.voltage) +
                " V: halves in series, finish 1 to start 2, mains on start 1 and finish 2; " +
                number("%g", winding.voltage / 2) +
                " V: halves in parallel, start 1 to start 2 and finish 1 to finish 2";
            lines.push_back(line);
            continue;
        }
        line += "start (dot) at turn 0";
        if (forms.centreTapped(k)) {
            line += ", centre tap at turn " + turn(centreTapOf(winding).firstHalfTurns) +
                    " (no insulation at the tap)";
        }
        if (k == 0) {
            for (const double voltage : primaryTaps) {
                line += ", tap for " + number("%g", voltage) + " V mains at turn " +
                        turn(primaryTapTurns(record, voltage));
            }
        }
        line += ", finish at turn " + turn(winding.turns);
        if (k == 0 && !primaryTaps.empty()) {
            line += " for " + number("%g", winding.voltage) + " V mains";
        }
        lines.push_back(line);
    }
    for (const DcOutputDesign& output : dcOutputs) lines.push_back(rectifierLine(output));
    return lines;
}

}  // namespace trafo
