// DC outputs designed on a finished winding: the simulated mean DC of each kind comes out as
// asked after the corrections, the centre-tapped kinds get a winding of even turns, a choke
// input keeps its ratio, and the figures at low and high mains bracket the nominal ones.
#include "dc_design/dc_output_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "design/design_pass.h"
#include "design/design_record.h"
#include "rectifier/rectifier.h"

namespace trafo {
namespace {

// Designs transformers with DC outputs and compares two results of the same run: the record, which
// holds the finished windings, and the returned DcDesign, which holds each output's rectifier
// source, simulated figures and verdicts. The designed helper initialises the record and then runs
// the design, in that order. Winding 0 is the primary, the secondaries asked for directly come
// next and the DC windings last, so an output's winding number leads into the record's windings.
// The tests go from single outputs to mixed secondaries, a given capacitor and a sweep of limits.
constexpr DesignAnswers kAnswers{25, 1.1, 3, true};

DesignRequirement primaryOnly() {
    DesignRequirement requirement;
    requirement.primaryVoltage = 230;
    return requirement;
}

// Starting from an initialised record lets one record serve several designs in turn. It then
// describes the last design only, while each returned DcDesign keeps its own outputs.
DcDesign designed(const DcRequirement& dc, DesignRecord& record,
                  const DesignRequirement& requirement = primaryOnly(),
                  const DesignAnswers& answers = kAnswers) {
    initialiseRecord(record);
    return designWithDcOutputs(record, requirement, answers, dc);
}

// An output and whether its winding has to be tapped in the middle, as the centre-tap and dual
// rectifiers need and the bridge and half-wave do not.
struct Case {
    DcOutput output;
    bool centreTapped;
};

TEST(DcOutputDesign, TheSimulatedMeanDcOfEachCapacitorInputIsTheAskedOne) {
    const std::vector<Case> cases{
        {{12, 1, RectifierKind::Bridge, RectifierFilter::Capacitor}, false},
        {{15, 0.5, RectifierKind::CentreTap, RectifierFilter::Capacitor}, true},
        {{15, 0.5, RectifierKind::Dual, RectifierFilter::Capacitor}, true},
        {{5, 0.1, RectifierKind::HalfWave, RectifierFilter::Capacitor}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output.voltage);
        SCOPED_TRACE(static_cast<int>(c.output.kind));
        DcRequirement dc;
        dc.outputs = {c.output};
        DesignRecord record;
        const DcDesign design = designed(dc, record);
        ASSERT_EQ(design.outcome.status, PassStatus::Accepted);
        ASSERT_EQ(design.outputs.size(), 1u);
        const DcOutputDesign& out = design.outputs[0];
        EXPECT_EQ(record.secondaryCount, 1);
        EXPECT_EQ(out.winding, 1);
        EXPECT_EQ(design.forms.centreTapped(1), c.centreTapped);
        const Winding& winding = record.windings[1];
        // windingVoltage is what one half gives when the winding is tapped, so the whole winding
        // carries twice as much.
        EXPECT_EQ(winding.voltage, (c.centreTapped ? 2 : 1) * out.windingVoltage);
        if (c.centreTapped) {
            // An even count gives both halves the same whole number of turns; fmod is used because
            // turns is not an integer type.
            EXPECT_EQ(std::fmod(winding.turns, 2), 0) << winding.turns;
        }
        ASSERT_TRUE(out.simulated);
        EXPECT_TRUE(out.nominal.settled);
        // The ratios alone miss by more than the corrections leave.
        EXPECT_GE(out.corrections, 1);
        // One percent either way: an output of 12 V has to come out between 11.88 and 12.12.
        EXPECT_NEAR(out.nominal.meanDcVoltage, c.output.voltage, 0.01 * c.output.voltage);
        EXPECT_TRUE(out.withinTolerance);
        EXPECT_LT(out.low.meanDcVoltage, out.nominal.meanDcVoltage);
        EXPECT_GT(out.high.meanDcVoltage, out.nominal.meanDcVoltage);
        // Without load the capacitor charges towards the crest of the voltage and is not drawn
        // down between crests, so it stands above the loaded mean.
        EXPECT_GT(out.high.capacitorNoLoadVoltage, out.high.meanDcVoltage);
        // The wire was asked for the simulated rms current, not the ratio's.
        EXPECT_GE(out.windingCurrent, out.nominal.windingRmsCurrent * 0.95);
        EXPECT_EQ(winding.current, out.windingCurrent);
    }
}

TEST(DcOutputDesign, TheRectifierSeesTheWindingAndThePrimaryReferredToIt) {
    DcRequirement dc;
    dc.outputs = {{15, 0.5, RectifierKind::CentreTap, RectifierFilter::Capacitor}};
    DesignRecord record;
    const DcDesign design = designed(dc, record);
    ASSERT_EQ(design.outcome.status, PassStatus::Accepted);
    const RectifierSource& source = design.outputs[0].source;
    const Winding& primary = record.windings[0];
    const Winding& whole = record.windings[1];
    // The rectifier draws on one half at a time, so it sees half the winding's voltage and
    // resistance. The primary's resistance is added times the square of the turns ratio: with 80
    // turns in a half and 1000 in the primary the ratio is 0.08, and 100 ohms count as 0.64.
    const double half = whole.turns / 2 / primary.turns;
    EXPECT_DOUBLE_EQ(source.noLoadRms, whole.noLoadVoltage / 2);
    EXPECT_DOUBLE_EQ(source.resistance,
                     whole.dcResistance / 2 + primary.dcResistance * half * half);
    EXPECT_EQ(source.mainsFrequency, record.mainsFrequency);
}

TEST(DcOutputDesign, AChokeInputKeepsItsRatioAndIsNotSimulated) {
    DcRequirement dc;
    dc.outputs = {{300, 0.1, RectifierKind::Bridge, RectifierFilter::Choke}};
    DesignRecord record;
    const DcDesign design = designed(dc, record);
    ASSERT_EQ(design.outcome.status, PassStatus::Accepted);
    const DcOutputDesign& out = design.outputs[0];
    EXPECT_FALSE(out.simulated);
    EXPECT_EQ(out.corrections, 0);
    // Without a simulation nothing corrects the ratio's figures, so the record has to hold exactly
    // these, and the comparison allows no margin.
    const AcWinding ratio = acWindingByRatio(dc.outputs[0], dc.diodeDrop);
    EXPECT_EQ(record.windings[1].voltage, ratio.voltage);
    EXPECT_EQ(record.windings[1].current, ratio.current);
}

TEST(DcOutputDesign, DcWindingsFollowTheSecondariesAndLeaveThemAsAsked) {
    DesignRequirement requirement = primaryOnly();
    requirement.secondaryCount = 2;
    requirement.secondaries[0] = {24, 1};
    requirement.secondaries[1] = {6.3, 2};
    // Forms are numbered by winding, with the primary at 0, so this taps the first secondary,
    // which is secondaries[0].
    requirement.forms.form[1] = WindingForm::CentreTapped;
    DcRequirement dc;
    dc.outputs = {{12, 1, RectifierKind::Bridge, RectifierFilter::Capacitor},
                  {15, 0.5, RectifierKind::Dual, RectifierFilter::Capacitor}};
    DesignRecord record;
    const DcDesign design = designed(dc, record, requirement, {32, 1.1, 3, true});
    ASSERT_EQ(design.outcome.status, PassStatus::Accepted);
    EXPECT_EQ(record.secondaryCount, 4);
    // The two plain secondaries take windings 1 and 2, which leaves 3 and 4 for the DC outputs in
    // the order they were asked.
    EXPECT_EQ(design.outputs[0].winding, 3);
    EXPECT_EQ(design.outputs[1].winding, 4);
    EXPECT_EQ(record.windings[1].voltage, 24);
    EXPECT_EQ(record.windings[2].current, 2);
    EXPECT_TRUE(design.forms.centreTapped(1));
    EXPECT_FALSE(design.forms.centreTapped(3));
    // The dual rectifier brings its own tap, beside the one asked for on winding 1.
    EXPECT_TRUE(design.forms.centreTapped(4));
    for (const DcOutputDesign& out : design.outputs) {
        EXPECT_NEAR(out.nominal.meanDcVoltage, out.asked.voltage, 0.01 * out.asked.voltage);
    }
}

TEST(DcOutputDesign, AGivenCapacitorIsTakenAndASmallerOneRipplesMore) {
    DcRequirement sized;
    sized.outputs = {{12, 1, RectifierKind::Bridge, RectifierFilter::Capacitor}};
    DcRequirement given = sized;
    // 1000 microfarads; the two requirements differ in nothing else, so the change in ripple comes
    // from the capacitor.
    given.capacitance = 1000e-6;
    DesignRecord record;
    const DcDesign bySize = designed(sized, record);
    const DcDesign byHand = designed(given, record);
    EXPECT_NEAR(bySize.outputs[0].capacitance,
                capacitorForRipple(sized.outputs[0], 50, sized.ripplePercent), 1e-12);
    EXPECT_EQ(byHand.outputs[0].capacitance, 1000e-6);
    // The last comparison means something only if the computed capacitor is the larger of the two.
    ASSERT_GT(bySize.outputs[0].capacitance, 1000e-6);
    EXPECT_GT(byHand.outputs[0].nominal.ripplePercent, bySize.outputs[0].nominal.ripplePercent);
}

// What a DC output is held to: its simulated mean DC within the tolerance, in percent of the
// asked voltage, and the simulated rms current over the bare wire's area within the design's
// current density; tolerances and current densities on both sides of what the designs reach.
TEST(DcOutputDesign, TheToleranceAndTheCurrentDensityAreHeldAsStated) {
    // Both results of each verdict are counted, and the checks after the loops want each at least
    // once; a flag stuck at one value could not pass.
    int within = 0;
    int outside = 0;
    int denseEnough = 0;
    int tooDense = 0;
    for (const double tolerance : {0.01, 0.03, 0.1, 0.3, 1.0, 3.0}) {
        for (const double currentDensity : {2.5, 3.0, 3.5, 4.0, 4.5}) {
            DcRequirement dc;
            dc.outputs = {{12, 1, RectifierKind::Bridge, RectifierFilter::Capacitor}};
            dc.tolerancePercent = tolerance;
            DesignRecord record;
            const DcDesign design =
                designed(dc, record, primaryOnly(), {25, 1.1, currentDensity, true});
            // A combination that the design refuses has no figures to compare; the counts at the
            // end still demand enough accepted ones.
            if (design.outcome.status != PassStatus::Accepted) continue;
            const DcOutputDesign& out = design.outputs.at(0);
            // In percent of the asked voltage: a mean of 12.06 is off by 0.5, outside a tolerance
            // of 0.3 and within 1.0. A deviation equal to the tolerance is within it.
            const double deviation = std::abs(out.nominal.meanDcVoltage - 12) / 12 * 100;
            EXPECT_EQ(out.withinTolerance, deviation <= tolerance)
                << tolerance << " " << currentDensity << " " << deviation;
            const double diameter = record.windings[1].wireDiameter;
            // Current over the area of a circle: 1.5 through a diameter of 0.8, an area of about
            // 0.503, gives 2.98, which a limit of 3.0 allows and 2.5 does not.
            const double density =
                out.nominal.windingRmsCurrent / (3.14159265358979 * diameter * diameter / 4);
            EXPECT_NEAR(out.rmsCurrentDensity, density, 1e-9 * density);
            // The limit comes from the record the design worked on, not from the loop's variable.
            EXPECT_EQ(out.withinCurrentDensity, density <= record.currentDensity);
            (out.withinTolerance ? within : outside) += 1;
            (out.withinCurrentDensity ? denseEnough : tooDense) += 1;
        }
    }
    EXPECT_GT(within, 0);
    EXPECT_GT(outside, 0);
    EXPECT_GT(denseEnough, 0);
    EXPECT_GT(tooDense, 0);
}

}  // namespace
}  // namespace trafo
