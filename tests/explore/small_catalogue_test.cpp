// A catalogue of three cores and a table of five wires, made here: the design pass and the sweep
// design on them, not on the stored ones.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <vector>

#include "design/core_catalogue.h"
#include "design/design_pass.h"
#include "design/wire_catalogue.h"
#include "explore/candidate_sweep.h"
#include "explore/sweep_space.h"

namespace trafo {
namespace {

// The stored cores 14 (9.4 W), 15 (14.7 W) and 20 (39 W) as cores 1 to 3.
CoreCatalogue threeCores() {
    const CoreCatalogue& stored = storedCoreCatalogue();
    return CoreCatalogue{"three", "test 1", {stored.row(14), stored.row(15), stored.row(20)}};
}

// Five of the stored wires; the 0.6 mm wire the worked secondary takes is not among them.
WireTable fiveWires() {
    return WireTable("five", "test 1",
                     {{0.1, 0.121, 2.233},
                      {0.17, 0.2, 0.772},
                      {0.3, 0.338, 0.248},
                      {0.71, 0.775, 0.044},
                      {1.0, 1.08, 0.022}});
}

DesignRequirement workedRequirement(const CoreCatalogue& cores, const WireTable& wires) {
    DesignRequirement requirement;
    requirement.primaryVoltage = 230;
    requirement.secondaryCount = 1;
    requirement.secondaries[0] = {12, 1};
    requirement.cores = &cores;
    requirement.wires = &wires;
    return requirement;
}

TEST(SmallCatalogue, ThePassDesignsOnItsCoresAndWires) {
    const CoreCatalogue cores = threeCores();
    const WireTable wires = fiveWires();
    EXPECT_EQ(smallestSuitableCore(cores, 12), 2);
    EXPECT_EQ(smallestSuitableCore(cores, 40), 0);

    // The secondary's thicker wire no longer fits the window of the worked design's core.
    DesignRecord record;
    initialiseRecord(record);
    const PassOutcome tooSmall =
        runDesignPass(record, workedRequirement(cores, wires), DesignAnswers{2, 1.16, 3.5, true});
    EXPECT_EQ(tooSmall.status, PassStatus::WindowTooSmall);
    EXPECT_EQ(record.coreNumber, 2);
    EXPECT_EQ(record.core.name, "EI 20x25    ");
    EXPECT_EQ(record.windings[0].wireDiameter, 0.17);
    EXPECT_EQ(record.windings[1].wireDiameter, 0.71);  // the next of the five above 0.6 mm
    EXPECT_EQ(record.windings[1].resistancePerMetre, 0.044);

    initialiseRecord(record);
    const PassOutcome accepted =
        runDesignPass(record, workedRequirement(cores, wires), DesignAnswers{3, 1.16, 3.5, true});
    ASSERT_EQ(accepted.status, PassStatus::Accepted);
    EXPECT_EQ(record.core.name, "EI 28x28    ");
    EXPECT_EQ(record.windings[1].wireDiameter, 0.71);

    // The stored table gives the secondary its 0.6 mm wire: the five were used.
    DesignRecord stored;
    initialiseRecord(stored);
    DesignRequirement storedWires = workedRequirement(cores, wires);
    storedWires.wires = &storedWireTable();
    ASSERT_EQ(runDesignPass(stored, storedWires, DesignAnswers{2, 1.16, 3.5, true}).status,
              PassStatus::Accepted);
    EXPECT_EQ(stored.windings[1].wireDiameter, 0.6);
}

TEST(SmallCatalogue, APassThatNeedsAThickerWireThanTheFiveStopsAtIt) {
    const CoreCatalogue cores = threeCores();
    const WireTable wires = fiveWires();
    DesignRequirement requirement = workedRequirement(cores, wires);
    requirement.secondaries[0] = {6, 4};  // about 1.2 mm at 3.5 A/mm2
    DesignRecord record;
    initialiseRecord(record);
    const PassOutcome outcome =
        runDesignPass(record, requirement, DesignAnswers{3, 1.16, 3.5, true});
    EXPECT_EQ(outcome.status, PassStatus::NoWire);
    EXPECT_EQ(outcome.failedWinding, 1);
}

SweepSpace smallSpace(const CoreCatalogue& cores, const WireTable& wires) {
    SweepSpace space;
    space.requirement = workedRequirement(cores, wires);
    space.cores = defaultCores(cores, 12);
    space.fluxDensity = defaultFluxDensities();
    return space;
}

TEST(SmallCatalogue, TheSweepTakesItsCoresAndWires) {
    const CoreCatalogue cores = threeCores();
    const WireTable wires = fiveWires();
    const SweepSpace space = smallSpace(cores, wires);
    EXPECT_EQ(space.cores, (std::vector<int>{1, 2, 3}));

    std::set<double> diameters;
    std::atomic<bool> sawCore3{false};
    std::mutex seen;
    const CandidateVisitor visit = [&](const Candidate& candidate, const DesignRecord& record,
                                       const PassOutcome& outcome) {
        if (outcome.status != PassStatus::Accepted) return;
        if (candidate.answers.core == 3) sawCore3 = true;
        const std::lock_guard lock(seen);
        for (int k = 0; k <= 1; ++k) diameters.insert(record.windings[k].wireDiameter);
        EXPECT_EQ(record.core.name, cores.row(candidate.answers.core).name);
    };
    const SweepResult result = sweepCandidates(space, 2, {}, &visit);
    ASSERT_EQ(result.requirementOutcome.status, PassStatus::Accepted);
    EXPECT_EQ(result.coreOutsideCatalogue, 0);
    ASSERT_GT(result.accepted.size(), 0u);
    for (const ExploredDesign& design : result.accepted) {
        EXPECT_GE(design.core, 1);
        EXPECT_LE(design.core, 3);
    }
    EXPECT_TRUE(sawCore3);
    for (const double d : diameters) {
        EXPECT_TRUE(d == 0.1 || d == 0.17 || d == 0.3 || d == 0.71 || d == 1.0) << d;
    }
    EXPECT_TRUE(diameters.count(0.71));
}

TEST(SmallCatalogue, TheSweepRefusesACoreTheCatalogueLacks) {
    const CoreCatalogue cores = threeCores();
    const WireTable wires = fiveWires();
    for (const int core : {4, 40}) {
        SweepSpace space = smallSpace(cores, wires);
        space.cores = {1, core};
        const SweepResult result = sweepCandidates(space, 1);
        EXPECT_EQ(result.coreOutsideCatalogue, core);
        EXPECT_EQ(result.candidates, 0);
        EXPECT_EQ(result.accepted.size(), 0u);
    }
}

}  // namespace
}  // namespace trafo
