/*
 * Sizes the windings that feed DC outputs and refines them against a simulated rectifier. The
 * ratio-based sizing adds one secondary per output to a copy of the requirement, and a design pass
 * turns that into a record with real turns and resistances. From that record the rectifier's
 * source is derived, the correction compares the simulated mean DC voltage and rms current with
 * what was asked, and the changed figures go back into the requirement for the next pass. Once no
 * correction is needed or the passes run out, an accepted record is simulated at low, nominal and
 * high mains for the final checks.
 */
#include "dc_design/dc_output_design.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <vector>

#include "design/winding_forms.h"

namespace trafo {

namespace {

// Near enough that another pass is not worth it: a fifth of the tolerance.
constexpr double kNearFractionOfTolerance = 0.2;

bool isCentreTapped(RectifierKind kind) {
    return kind == RectifierKind::CentreTap || kind == RectifierKind::Dual;
}

// The output's figures are those of one half when centre-tapped, while the requirement wants the
// whole winding. Two halves of 12 V in series are asked as 24 V, at the unchanged current of a
// half. Winding numbers start at 1 for the first secondary, hence the index less one.
void askWinding(DesignRequirement& requirement, const DcOutputDesign& output) {
    SecondaryRequirement& secondary =
        requirement.secondaries[static_cast<std::size_t>(output.winding) - 1];
    secondary.voltage = output.centreTapped ? 2 * output.windingVoltage : output.windingVoltage;
    secondary.current = output.windingCurrent;
}

// The winding (one half of a centre-tapped one) as its rectifier sees it at nominal mains: the
// record's no-load voltage, its own resistance and the primary's referred to it.
RectifierSource sourceOf(const DesignRecord& record, const DcOutputDesign& output) {
    const Winding& primary = record.windings[0];
    const Winding& winding = record.windings[static_cast<std::size_t>(output.winding)];
    // A half has half the turns, voltage and resistance of the whole winding. Resistance is
    // referred by the square of the turns ratio: with 1000 primary turns and a centre-tapped
    // winding of 100, the ratio is 0.05, so 20 ohms in the primary add 0.05 ohm to the source.
    const double share = output.centreTapped ? 0.5 : 1;
    const double ratio = winding.turns * share / primary.turns;
    return {winding.noLoadVoltage * share,
            winding.dcResistance * share + primary.dcResistance * ratio * ratio,
            record.mainsFrequency};
}

// Takes the source by value, so the output's nominal one stays unchanged; resistance and frequency
// do not follow the mains voltage.
RectifierSource atMains(RectifierSource source, double factor) {
    source.noLoadRms *= factor;
    return source;
}

}  // namespace

DesignRequirement withDcWindings(const DesignRequirement& requirement, const DcRequirement& dc,
                                 double mainsFrequency, std::vector<DcOutputDesign>& outputs) {
    DesignRequirement sized = requirement;
    outputs.clear();
    double winding = requirement.secondaryCount;
    for (const DcOutput& asked : dc.outputs) {
        // Outputs that find no winding number left are dropped, so `outputs` can be shorter than
        // the list asked. With two AC secondaries the first DC output gets winding 3.
        if (winding >= kMaxSecondaries) break;
        ++winding;
        DcOutputDesign output;
        output.asked = asked;
        output.winding = winding;
        output.centreTapped = isCentreTapped(asked.kind);
        output.byRatio = acWindingByRatio(asked, dc.diodeDrop);
        output.windingVoltage = output.byRatio.voltage;
        output.windingCurrent = output.byRatio.current;
        output.capacitance = dc.capacitance
                                 ? *dc.capacitance
                                 : capacitorForRipple(asked, mainsFrequency, dc.ripplePercent);
        // The forms are indexed by the winding number itself, the secondaries by that number less
        // one.
        sized.forms.form[static_cast<std::size_t>(winding)] =
            output.centreTapped ? WindingForm::CentreTapped : WindingForm::Plain;
        askWinding(sized, output);
        outputs.push_back(output);
    }
    sized.secondaryCount = winding;
    return sized;
}

void simulateDcOutputs(const DesignRecord& record, const DcRequirement& dc,
                       std::vector<DcOutputDesign>& outputs) {
    const double low = 1 - dc.mainsTolerancePercent / 100;
    const double high = 1 + dc.mainsTolerancePercent / 100;
    for (DcOutputDesign& output : outputs) {
        output.source = sourceOf(record, output);
        output.simulated = output.asked.filter == RectifierFilter::Capacitor;
        // Outputs with another filter get their source but no simulation, so their two check
        // results stay as they were.
        if (!output.simulated) continue;
        output.nominal =
            simulateRectifier(output.asked, output.source, dc.diodeDrop, output.capacitance);
        output.low = simulateRectifier(output.asked, atMains(output.source, low), dc.diodeDrop,
                                       output.capacitance);
        output.high = simulateRectifier(output.asked, atMains(output.source, high), dc.diodeDrop,
                                        output.capacitance);
        const double deviation =
            std::abs(output.nominal.meanDcVoltage - output.asked.voltage) / output.asked.voltage;
        output.withinTolerance = deviation * 100 <= dc.tolerancePercent;
        const double diameter =
            record.windings[static_cast<std::size_t>(output.winding)].wireDiameter;
        const double area = std::numbers::pi * diameter * diameter / 4;
        output.rmsCurrentDensity = output.nominal.windingRmsCurrent / area;
        output.withinCurrentDensity = output.rmsCurrentDensity <= record.currentDensity;
    }
}

DcDesign designWithDcOutputs(DesignRecord& record, const DesignRequirement& requirement,
                             const DesignAnswers& answers, const DcRequirement& dc) {
    DcDesign design;
    DesignRequirement sized =
        withDcWindings(requirement, dc, record.mainsFrequency, design.outputs);
    design.forms = sized.forms;
    // Every pass begins from this copy, so nothing an earlier pass wrote into the record leaks
    // into the next.
    const DesignRecord startUp = record;
    // Each output's correction after the pass before, so the next follows both passes' windings.
    std::vector<std::optional<AcCorrection>> previous(design.outputs.size());
    // A 5 % tolerance gives 0.2 * 5 / 100 = 0.01, so a voltage within 1 % of the asked one is left
    // alone.
    const double near = kNearFractionOfTolerance * dc.tolerancePercent / 100;
    for (int pass = 0;; ++pass) {
        record = startUp;
        design.outcome = runDesignPass(record, sized, answers);
        // Leaving the third pass here, before any correction, keeps the requirement equal to what
        // the record was designed from.
        if (design.outcome.status != PassStatus::Accepted || pass == 2) break;
        bool corrected = false;
        for (std::size_t k = 0; k < design.outputs.size(); ++k) {
            DcOutputDesign& output = design.outputs[k];
            if (output.asked.filter != RectifierFilter::Capacitor) continue;
            const AcCorrection correction = correctAcWinding(
                output.asked, output.windingVoltage, sourceOf(record, output), dc.diodeDrop,
                output.capacitance, previous[k] ? &*previous[k] : nullptr);
            previous[k] = correction;
            // An unsettled simulation or an unusable voltage leaves this winding as asked; the
            // other outputs can still call for another pass.
            if (!correction.settled ||
                !(std::isfinite(correction.nextAskedRms) && correction.nextAskedRms > 0)) {
                continue;
            }
            const double deviation =
                std::abs(correction.meanDcVoltage - output.asked.voltage) / output.asked.voltage;
            const double rms = correction.simulated.windingRmsCurrent;
            const bool voltageOff = deviation > near;
            // The current is only ever raised: with a margin of 0.01, a winding asked for 2 A
            // changes when the simulation shows more than 2.02 A.
            const bool currentOff = std::isfinite(rms) && rms > output.windingCurrent * (1 + near);
            if (!voltageOff && !currentOff) continue;
            if (voltageOff) output.windingVoltage = correction.nextAskedRms;
            if (currentOff) output.windingCurrent = rms;
            ++output.corrections;
            askWinding(sized, output);
            corrected = true;
        }
        if (!corrected) break;
    }
    design.requirement = sized;
    if (design.outcome.status == PassStatus::Accepted)
        simulateDcOutputs(record, dc, design.outputs);
    return design;
}

}  // namespace trafo
