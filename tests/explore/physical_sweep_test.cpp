// The sweep judged by the physical estimate: every candidate as its own pass and estimate would
// have it, the estimate's refusals counted by reason, on any number of threads.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "design/design_pass.h"
#include "explore/candidate_sweep.h"

namespace trafo {
namespace {

// Two small cores (rated 0.7 and 2.2 W) that cannot pass 4 W through their primaries once
// warm, and three that can, over a spread of B and J.
SweepSpace physicalSpace() {
    SweepSpace space;
    space.requirement.primaryVoltage = 230;
    space.requirement.secondaryCount = 1;
    // 24 V at 4/24 A makes the 4 W.
    space.requirement.secondaries[0] = {24, 4.0 / 24};
    space.cores = {4, 8, 11, 15, 20};
    // 15 flux densities x 41 current densities x 5 cores x 2 interlayer choices = 6150 candidates.
    space.fluxDensity = DecimalRange{50, 120, 5, 2};
    space.currentDensity = DecimalRange{10, 50, 1, 1};
    space.interlayers = InterlayerChoice::Both;
    EstimateSettings settings;
    settings.steel = {4.20, 9.40};  // M940-50A
    // Setting the optional is what makes the sweep judge by the estimate; without it the summary
    // takes the record's own figures.
    space.physical = settings;
    return space;
}

// Covers refusals by the design pass only. Those of the estimate come from summariseEstimated as a
// Refusal already, and an accepted status must not be passed in, as it would count as a
// calculation fault.
Refusal refusalOf(PassStatus status) {
    switch (status) {
        case PassStatus::CurrentDensityRefused:
            return Refusal::CurrentDensityBelowRecommendation;
        case PassStatus::NoWire:
            return Refusal::NoWire;
        case PassStatus::WindowTooSmall:
            return Refusal::WindowTooSmall;
        case PassStatus::PrimaryTurnsZero:
            return Refusal::PrimaryTurnsZero;
        default:
            return Refusal::CalculationFault;
    }
}

// Builds the expected counts and designs once, by a pass and then an estimate for each candidate,
// and holds the sweep to them on one thread and on three.
TEST(PhysicalSweep, EveryCandidateAsItsOwnPassAndEstimateWouldHaveIt) {
    const SweepSpace space = physicalSpace();
    std::array<std::int64_t, kRefusalCount> refused{};
    std::vector<ExploredDesign> kept;
    DesignRecord own;
    DesignRecord scratch;
    std::int64_t candidates = 0;
    // Same nesting as the sweep's order, with interlayers first, because the kept designs are
    // compared by place.
    for (const int core : space.cores) {
        for (std::int64_t b = 0; b < space.fluxDensity.count(); ++b) {
            for (std::int64_t j = 0; j < space.currentDensity->count(); ++j) {
                for (const bool interlayers : {true, false}) {
                    const Candidate candidate{
                        candidates++,
                        {core, space.fluxDensity.at(b), space.currentDensity->at(j), interlayers}};
                    initialiseRecord(own, space.mains);
                    const PassOutcome outcome =
                        runDesignPass(own, space.requirement, candidate.answers);
                    if (outcome.status != PassStatus::Accepted) {
                        ++refused[static_cast<std::size_t>(refusalOf(outcome.status))];
                        // A refused pass is counted once, under its own reason, and never reaches
                        // the estimate.
                        continue;
                    }
                    // Filled in by the call below when it returns no design; read only in that
                    // case.
                    Refusal refusal = Refusal::CalculationFault;
                    const std::optional<ExploredDesign> design =
                        summariseEstimated(own, candidate, space, scratch, refusal);
                    if (design) {
                        kept.push_back(*design);
                    } else {
                        ++refused[static_cast<std::size_t>(refusal)];
                    }
                }
            }
        }
    }
    // refusalOf never gives this reason, so a count above zero proves that the estimate itself
    // refused candidates.
    EXPECT_GT(refused[static_cast<std::size_t>(Refusal::PrimaryOverloaded)], 0);
    EXPECT_GT(kept.size(), 100u);
    for (const int threads : {1, 3}) {
        // Adds the thread count to a failure's message, which otherwise would not tell the two
        // rounds apart.
        SCOPED_TRACE(threads);
        const SweepResult result = sweepCandidates(space, threads);
        EXPECT_EQ(result.candidates, candidates);
        EXPECT_EQ(result.refused, refused);
        ASSERT_EQ(result.accepted.size(), kept.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            // A copy, so that the ordinal can be replaced without touching the result.
            ExploredDesign design = result.accepted[i];
            design.ordinal = kept[i].ordinal;  // the sweep numbers by its own grid
            ASSERT_TRUE(design == kept[i])
                << i << ": core " << kept[i].core << " B " << kept[i].fluxDensity << " J "
                << kept[i].currentDensity;
        }
    }
}

// The physical figures replace the 1992 ones in the summary; the bill stays.
TEST(PhysicalSweep, SummaryTakesThePhysicalFigures) {
    SweepSpace space = physicalSpace();
    DesignRecord record;
    initialiseRecord(record, space.mains);
    // The answers are core 15, B 1.0, J 3.0 and with interlayers.
    const Candidate candidate{0, {15, 1.0, 3.0, true}};
    ASSERT_EQ(runDesignPass(record, space.requirement, candidate.answers).status,
              PassStatus::Accepted);
    DesignRecord scratch;
    Refusal refusal = Refusal::CalculationFault;
    const std::optional<ExploredDesign> physical =
        summariseEstimated(record, candidate, space, scratch, refusal);
    ASSERT_TRUE(physical);
    // Estimated again from the same record, so the exact comparisons below hold only if
    // summarising left the record unchanged.
    const PhysicalEstimate estimate = estimatePhysical(record, *space.physical);
    EXPECT_EQ(physical->efficiencyPercent, estimate.efficiencyPercent);
    EXPECT_EQ(physical->temperatureRise, estimate.temperatureRise);
    EXPECT_EQ(physical->totalLoss, estimate.totalLoss);
    EXPECT_EQ(physical->worstRegulation, estimate.worstRegulation);
    // The rise at high mains must be above the one at nominal mains.
    EXPECT_GT(physical->highTemperatureRise, physical->temperatureRise);
    // From here the same record is summarised without the estimate, so any difference comes from
    // the physical settings alone.
    space.physical.reset();
    const ExploredDesign plain = summariseDesign(record, candidate, space, scratch);
    EXPECT_EQ(plain.efficiencyPercent, record.efficiencyPercent);
    // If both ways gave the same efficiency, the comparison with the estimate above would prove
    // nothing.
    EXPECT_NE(plain.efficiencyPercent, physical->efficiencyPercent);
    // The copper mass belongs to the bill and must not depend on which figures judge the design.
    EXPECT_EQ(plain.copperGrams, physical->copperGrams);
}

}  // namespace
}  // namespace trafo
