/*
 * Writes the leads of a design as lines of text, one for each winding and then one for each DC
 * output. Winding 0 is the primary and the numbers above it are secondaries. A winding's line is
 * put together from left to right: start, centre tap, mains taps, finish. A dual primary is the
 * exception and gets a single text on joining its two halves. Figures are turned into text first
 * and then placed in translated patterns by filledIn.
 */
#include "app/winding_leads_text.h"

#include <cstddef>
#include <cstdio>

#include "app/dc_output_options.h"
#include "cli/command_line_text.h"
#include "console/free_text.h"

namespace trafo {

namespace {

// The format must take exactly one double. Text longer than 63 characters would be cut by
// snprintf, not overrun the buffer.
std::string number(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Turns are shown as whole numbers, so 112.6 reads as "113". The rounding affects the text only.
std::string turn(double turns) {
    return number("%.0f", turns);
}

// Gives "0 primar" for 0 and, for example, "2 sekundar" for 2, before translation.
std::string windingName(double k) {
    return k == 0 ? cliText("0 primar") : number("%.0f", k) + cliText(" sekundar");
}

std::string rectifierLine(const DcOutputDesign& output) {
    std::string line =
        filledIn(cliText("   Stejnosmerny vystup %s V %s A z vinuti %s: usmernovac %s, vstup %s"),
                 {number("%g", output.asked.voltage), number("%g", output.asked.current),
                  number("%.0f", output.winding), rectifierKindName(output.asked.kind),
                  rectifierFilterName(output.asked.filter)});
    // Without a simulation the high and nominal results are not read, and the line ends after the
    // choice of rectifier.
    if (!output.simulated) return line + cliText(" (podle publikovaneho pomeru, bez simulace)");
    const RectifierResult& high = output.high;
    const RectifierResult& nominal = output.nominal;
    // The capacitor and diode figures come from the high mains result, the expected DC voltage and
    // ripple from the nominal one. Capacitance is held in farads, so 0.0022 is shown as 2200 uF.
    line += filledIn(
        cliText("; kondenzator %s uF na %s V (naprazdno, vysoka sit); diody %s V "
                "zaverne, %s A ve spicce; ocekavane DC %s V, zvlneni %s"),
        {number("%.0f", output.capacitance * 1e6), number("%.1f", high.capacitorNoLoadVoltage),
         number("%.1f", high.diodePeakInverse), number("%.2f", high.diodePeakCurrent),
         number("%.2f", nominal.meanDcVoltage), number("%.1f", nominal.ripplePercent)});
    // The percent sign is joined on outside filledIn, whose patterns use that character to mark a
    // place.
    return line + " % " + cliText("(rozptylova indukcnost zanedbana)");
}

}  // namespace

std::vector<std::string> windingLeadLines(const DesignRecord& record, const WindingForms& forms,
                                          const std::vector<double>& primaryTaps,
                                          const std::vector<DcOutputDesign>& dcOutputs) {
    std::vector<std::string> lines;
    // The second condition keeps k inside the windings array even if the secondary count is larger
    // than the slots.
    for (double k = 0; k <= record.secondaryCount && k < kWindingSlots; ++k) {
        const Winding& winding = record.windings[static_cast<std::size_t>(k)];
        std::string line = windingName(k) + ": ";
        if (k == 0 && forms.dualPrimary()) {
            // The winding's own voltage is the series one and half of it the parallel one: 230 V
            // in series becomes 115 V in parallel.
            line += filledIn(
                cliText("dve poloviny navinute jedna pres druhou, kazda se zacatkem (tecka) na "
                        "zavitu 0 a koncem na zavitu %s; %s V: poloviny v serii, konec 1 na "
                        "zacatek 2, sit na zacatek 1 a konec 2; %s V: poloviny paralelne, zacatek "
                        "1 se zacatkem 2 a konec 1 s koncem 2"),
                {turn(centreTapOf(winding).firstHalfTurns), number("%g", winding.voltage),
                 number("%g", winding.voltage / 2)});
            lines.push_back(line);
            // Skips the start, tap and finish texts below, which describe a winding with a single
            // start.
            continue;
        }
        line += cliText("zacatek (tecka) na zavitu 0");
        if (forms.centreTapped(k)) {
            line += filledIn(cliText(", stredni odbocka na zavitu %s (u odbocky bez izolace)"),
                             {turn(centreTapOf(winding).firstHalfTurns)});
        }
        if (k == 0) {
            for (const double voltage : primaryTaps) {
                line += filledIn(cliText(", odbocka pro sit %s V na zavitu %s"),
                                 {number("%g", voltage), turn(primaryTapTurns(record, voltage))});
            }
        }
        line += filledIn(cliText(", konec na zavitu %s"), {turn(winding.turns)});
        // The finish needs its mains voltage named only when taps offer other voltages on the same
        // winding.
        if (k == 0 && !primaryTaps.empty()) {
            line += filledIn(cliText(" pro sit %s V"), {number("%g", winding.voltage)});
        }
        lines.push_back(line);
    }
    for (const DcOutputDesign& output : dcOutputs) lines.push_back(rectifierLine(output));
    return lines;
}

}  // namespace trafo
