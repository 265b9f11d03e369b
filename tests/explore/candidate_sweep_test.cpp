// The candidate sweep of the worked requirement: what it keeps and refuses, its records against
// the design pass, and its independence of the thread count.
#include "explore/candidate_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "design/design_pass.h"

namespace trafo {
namespace {

// Checks the candidate sweep against the design pass it is built on. The sweep tests start from
// this space, change single fields of it and read the refusal counts, the accepted designs in
// order or what a visitor is shown. For the reference, a record is initialised, run through a pass
// with the candidate's answers and compared with what the sweep left. No current density is set
// here, so the sweep picks its own range unless a test gives one. Further tests hold the default
// and clipped ranges to exact grid values and compare runs on different numbers of threads.
SweepSpace workedSpace() {
    SweepSpace space;
    space.requirement.primaryVoltage = 230;
    space.requirement.secondaryCount = 1;
    space.requirement.secondaries[0] = {12, 1};
    space.cores = defaultCores(12);
    space.fluxDensity = defaultFluxDensities();
    return space;
}

// Looks for the first accepted design with exactly these values. The exact comparison relies on
// the grid giving the same doubles as the literals, 3.5 for instance. The pointer leads into the
// result, which has to outlive it; null means that no such design was kept. Where both interlayer
// choices were swept, two designs can match and the first one wins.
const ExploredDesign* find(const SweepResult& result, int core, double b, double j) {
    for (const ExploredDesign& design : result.accepted) {
        if (design.core == core && design.fluxDensity == b && design.currentDensity == j) {
            return &design;
        }
    }
    return nullptr;
}

TEST(DefaultCandidates, CoresFromTwoBelowTheSmallestRatedOne) {
    // 12 W: core 15 (14.7 W) is the first rated for it.
    const std::vector<int> cores = defaultCores(12);
    // Two below core 15 is 13, and 13 to 40 inclusive makes 28 cores.
    ASSERT_EQ(cores.size(), 28u);
    EXPECT_EQ(cores.front(), 13);
    EXPECT_EQ(cores.back(), 40);
    EXPECT_EQ(defaultCores(0.2).front(), 1);
    // A power that no core is rated for gives an empty list, not an exception.
    EXPECT_TRUE(defaultCores(3000).empty());
}

TEST(DefaultCandidates, CurrentDensitiesFromTheRecommendationOnTheTenthsGrid) {
    // The start is rounded up to a tenth, never down below the recommendation: 3.27 gives 3.3, 3.3
    // stays where it is and 3.301 already gives 3.4.
    EXPECT_EQ(defaultCurrentDensities(3.27).at(0), 3.3);
    EXPECT_EQ(defaultCurrentDensities(3.3).at(0), 3.3);
    EXPECT_EQ(defaultCurrentDensities(3.301).at(0), 3.4);
    // Rounding up alone would leave 0 at 0; the grid starts one step above it.
    EXPECT_EQ(defaultCurrentDensities(0).at(0), 0.1);
    const DecimalRange range = defaultCurrentDensities(3.27);
    // From 3.3 to 5.0 in tenths there are 50 - 33 + 1 = 18 values.
    EXPECT_EQ(range.count(), 18);
    EXPECT_EQ(range.at(2), 3.5);
    EXPECT_EQ(range.at(range.count() - 1), 5);
    // A recommendation at the upper end leaves that one value.
    EXPECT_EQ(defaultCurrentDensities(5).count(), 1);
}

TEST(ClippedRanges, KeepWhatTheDialogueAccepts) {
    // The fields are first, last and step in units of the last decimal, then the number of
    // decimals. Clipping stays on the range's own grid: of -0.10, -0.05, 0, 0.05 and so on, the
    // first value kept is 0.05, as zero is refused too.
    const DecimalRange b = clippedFluxDensities(DecimalRange{-10, 140, 5, 2});  // -0.10..1.40
    EXPECT_EQ(b.at(0), 0.05);
    EXPECT_EQ(b.at(b.count() - 1), 1.25);
    // 1.30 to 1.50 lies wholly above the limit, which gives an empty range.
    EXPECT_EQ(clippedFluxDensities(DecimalRange{130, 150, 1, 2}).count(), 0);
    const DecimalRange j = clippedCurrentDensities(DecimalRange{0, 60, 5, 1});  // 0..6
    EXPECT_EQ(j.at(0), 0.5);
    EXPECT_EQ(j.at(j.count() - 1), 5);
}

TEST(CandidateSweep, WorkedRequirementKeepsTheWorkedDesignAndRefusesCore14ForTheWindow) {
    const SweepResult result = sweepCandidates(workedSpace(), 2);
    ASSERT_EQ(result.requirementOutcome.status, PassStatus::Accepted);
    const ExploredDesign* worked = find(result, 15, 1.16, 3.5);
    ASSERT_NE(worked, nullptr);
    EXPECT_NEAR(worked->efficiencyPercent, 75.78329, 5e-6);
    EXPECT_NEAR(worked->temperatureRise, 33.34456, 5e-6);
    EXPECT_EQ(worked->heightReserve, 14.706);
    EXPECT_NEAR(worked->copperGrams, 87.13, 0.02);
    EXPECT_NEAR(worked->highCoreLoss, 2.42, 0.005);
    EXPECT_GT(result.refused[static_cast<std::size_t>(Refusal::WindowTooSmall)], 0);
    // Accepted and refused together must give the number of candidates, so a candidate that is
    // dropped or counted twice shows up here even if every single figure above is right.
    std::int64_t counted = static_cast<std::int64_t>(result.accepted.size());
    for (const std::int64_t n : result.refused) counted += n;
    EXPECT_EQ(counted, result.candidates);
}

// Core 14 at B = 1.25 and J = 3.5, with or without interlayers, misses the window; without them
// by 0.6 %, the nearest miss of the core at that flux density.
TEST(CandidateSweep, Core14IsRefusedForTheWindowAtTheWorkedCurrentDensity) {
    SweepSpace space = workedSpace();
    // One core, one flux density and one current density, each range having equal ends, times two
    // interlayer choices: two candidates, and hence the two refusals expected below.
    space.cores = {14};
    space.fluxDensity = DecimalRange{125, 125, 1, 2};
    space.currentDensity = DecimalRange{35, 35, 1, 1};
    space.interlayers = InterlayerChoice::Both;
    int refused = 0;
    // The plain counter is enough because the sweep runs on one thread; with more, the visitor
    // would be called from several at once and would need an atomic one.
    const CandidateVisitor visit = [&](const Candidate&, const DesignRecord&,
                                       const PassOutcome& outcome) {
        EXPECT_EQ(outcome.status, PassStatus::WindowTooSmall);
        ++refused;
    };
    const SweepResult result = sweepCandidates(space, 1, {}, &visit);
    EXPECT_EQ(refused, 2);
    EXPECT_TRUE(result.accepted.empty());
    EXPECT_EQ(result.refused[static_cast<std::size_t>(Refusal::WindowTooSmall)], 2);
    ASSERT_TRUE(result.nearestWindowMiss);
    EXPECT_FALSE(result.nearestWindowMiss->candidate.answers.interlayers);
    EXPECT_EQ(result.nearestWindowMiss->missingPercent, 0.6);
}

// Every 37th candidate's record, as the sweep left it, is the record of a pass of its own.
TEST(CandidateSweep, RecordsAreThoseOfTheDesignPass) {
    SweepSpace space = workedSpace();
    space.interlayers = InterlayerChoice::Both;
    int seen = 0;
    int compared = 0;
    int acceptedCompared = 0;
    const CandidateVisitor visit = [&](const Candidate& candidate, const DesignRecord& record,
                                       const PassOutcome& outcome) {
        // Counts every call, refused candidates included, and takes calls 0, 37, 74 and so on. The
        // stride is odd, so it does not settle on one of two alternating interlayer choices.
        if (seen++ % 37 != 0) return;
        // A new record for each sample, so that nothing left by an earlier candidate can reach the
        // reference.
        DesignRecord own;
        initialiseRecord(own, space.mains);
        const PassOutcome ownOutcome = runDesignPass(own, space.requirement, candidate.answers);
        // A failed ASSERT returns from this call of the visitor only; the sweep goes on with the
        // next candidate.
        ASSERT_EQ(outcome.status, ownOutcome.status);
        // Refused candidates are compared by their status alone, not by the record.
        if (outcome.status != PassStatus::Accepted) return;
        ++acceptedCompared;
        ++compared;
        EXPECT_TRUE(own == record) << candidate.answers.core << " " << candidate.answers.fluxDensity
                                   << " " << candidate.answers.currentDensity;
    };
    sweepCandidates(space, 1, {}, &visit);
    // Keeps the test from passing with nothing compared: more than 100 accepted samples at a
    // stride of 37 need at least 3701 calls.
    EXPECT_GT(acceptedCompared, 100);
    EXPECT_GT(compared, 100);
}

// A fault on one of the threads reaches the caller as the exception it was, after the other
// threads have stopped; the next sweep runs as usual.
TEST(CandidateSweep, AnExceptionOnAThreadReachesTheCaller) {
    const SweepSpace space = workedSpace();
    // Shared by the four threads that call the visitor.
    std::atomic<int> seen{0};
    const CandidateVisitor visit = [&](const Candidate&, const DesignRecord&, const PassOutcome&) {
        // The increment hands each call its own number, so exactly one call sees 500 and one
        // exception is thrown, however the threads interleave.
        if (++seen == 500) throw std::length_error("visitor");
    };
    EXPECT_THROW(sweepCandidates(space, 4, {}, &visit), std::length_error);
    // Compared with a run on one thread to show that the broken-off sweep left nothing behind that
    // changes a later one.
    const SweepResult four = sweepCandidates(space, 4);
    const SweepResult one = sweepCandidates(space, 1);
    EXPECT_EQ(four.refused, one.refused);
    EXPECT_TRUE(four.accepted == one.accepted);
}

// Every 23rd kept design, taken over from the candidate before it or computed, sums up the
// record of a pass of its own.
TEST(CandidateSweep, KeptDesignsAreThoseOfTheDesignPass) {
    SweepSpace space = workedSpace();
    space.interlayers = InterlayerChoice::Both;
    space.copperPricePerKg = 9.5;
    space.ironPricePerKg = 2;
    const SweepResult result = sweepCandidates(space, 3);
    // With at least 1001 designs, a step of 23 checks 44 or more of them.
    ASSERT_GT(result.accepted.size(), 1000u);
    DesignRecord own;
    DesignRecord scratch;
    for (std::size_t i = 0; i < result.accepted.size(); i += 23) {
        const ExploredDesign& kept = result.accepted[i];
        // The candidate is put together again from the kept design, with its ordinal, because the
        // comparison below covers the ordinal as well.
        const Candidate candidate{
            kept.ordinal, {kept.core, kept.fluxDensity, kept.currentDensity, kept.interlayers}};
        // The record is reused from one round to the next, so it has to be initialised before each
        // pass.
        initialiseRecord(own, space.mains);
        ASSERT_EQ(runDesignPass(own, space.requirement, candidate.answers).status,
                  PassStatus::Accepted);
        EXPECT_TRUE(summariseDesign(own, candidate, space, scratch) == kept)
            << kept.core << " " << kept.fluxDensity << " " << kept.currentDensity;
    }
}

// Equal accepted lists mean equal order too, so the pieces found by eight threads must be joined
// in the sweep's order. The nearest miss is compared by ordinal: which thread finishes first must
// not decide between candidates.
TEST(CandidateSweep, SameResultOnOneThreadAndOnEight) {
    SweepSpace space = workedSpace();
    space.interlayers = InterlayerChoice::Both;
    const SweepResult one = sweepCandidates(space, 1);
    const SweepResult eight = sweepCandidates(space, 8);
    EXPECT_EQ(one.candidates, eight.candidates);
    EXPECT_EQ(one.refused, eight.refused);
    EXPECT_TRUE(one.accepted == eight.accepted);
    ASSERT_TRUE(one.nearestWindowMiss && eight.nearestWindowMiss);
    EXPECT_EQ(one.nearestWindowMiss->candidate.ordinal, eight.nearestWindowMiss->candidate.ordinal);
}

// All 40 cores x B 0.50..1.25 step 0.01 x J 1.0..5.0 step 0.1.
TEST(CandidateSweep, FullSpaceOfTheWorkedRequirement) {
    SweepSpace space = workedSpace();
    space.cores.clear();
    for (int core = 1; core <= 40; ++core) space.cores.push_back(core);
    space.currentDensity = DecimalRange{10, 50, 1, 1};
    const SweepResult result = sweepCandidates(space, 4);
    // 40 cores x 76 flux densities x 41 current densities = 124640, with a single interlayer
    // choice for each.
    EXPECT_EQ(result.candidates, 124640);
    EXPECT_NEAR(static_cast<double>(result.accepted.size()), 49300, 1000);
}

TEST(CandidateSweep, RefusedRequirementHasNoCandidates) {
    SweepSpace space = workedSpace();
    // 230 V at 13 A is 2990 W. The requirement itself is refused, before any candidate is formed,
    // so the count stays at zero.
    space.requirement.secondaries[0] = {230, 13};
    const SweepResult result = sweepCandidates(space, 2);
    EXPECT_EQ(result.requirementOutcome.status, PassStatus::SecondaryPowerOverLimit);
    EXPECT_EQ(result.candidates, 0);
}

}  // namespace
}  // namespace trafo

namespace trafo {
namespace {

// Gives the reason under which the sweep counts a refused pass. Call it for refusals only: an
// accepted status would fall into the default and be counted as a calculation fault.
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

// Every candidate through a design pass of its own: the counts per reason, and every kept
// design in the sweep's order.
void expectSweepOfOwnPasses(const SweepSpace& space, int threads) {
    const SweepResult result = sweepCandidates(space, threads);
    std::array<std::int64_t, kRefusalCount> refused{};
    std::vector<ExploredDesign> kept;
    DesignRecord own;
    DesignRecord scratch;
    std::int64_t ordinal = 0;
    // The loops follow the sweep's order, core, flux density, current density, then with
    // interlayers before without, since the kept designs are compared place by place.
    for (const int core : space.cores) {
        for (std::int64_t b = 0; b < space.fluxDensity.count(); ++b) {
            // The space must have its current density set, as the optional is read without a
            // check.
            for (std::int64_t j = 0; j < space.currentDensity->count(); ++j) {
                // Both choices are run whatever the space says, so it has to ask for
                // InterlayerChoice::Both or the counts differ.
                for (const bool interlayers : {true, false}) {
                    const Candidate candidate{
                        ordinal++,
                        {core, space.fluxDensity.at(b), space.currentDensity->at(j), interlayers}};
                    initialiseRecord(own, space.mains);
                    const PassOutcome outcome =
                        runDesignPass(own, space.requirement, candidate.answers);
                    if (outcome.status == PassStatus::Accepted) {
                        kept.push_back(summariseDesign(own, candidate, space, scratch));
                    } else {
                        ++refused[static_cast<std::size_t>(refusalOf(outcome.status))];
                    }
                }
            }
        }
    }
    EXPECT_EQ(result.candidates, ordinal);
    EXPECT_EQ(result.refused, refused);
    // Stops here on different sizes, as the loop indexes both lists by the same place.
    ASSERT_EQ(result.accepted.size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        ExploredDesign design = result.accepted[i];
        design.ordinal = kept[i].ordinal;  // the sweep numbers by its own grid
        ASSERT_TRUE(design == kept[i]) << i << ": core " << kept[i].core << " B "
                                       << kept[i].fluxDensity << " J " << kept[i].currentDensity;
    }
}

// Sets the current density and both interlayer choices, which expectSweepOfOwnPasses depends on.
// The space has 5 x 21 x 41 x 2 = 8610 candidates, few enough for a pass each.
SweepSpace mixedSpace() {
    SweepSpace space = workedSpace();
    space.cores = {14, 15, 30, 38, 40};
    space.fluxDensity = DecimalRange{50, 70, 1, 2};
    space.currentDensity = DecimalRange{10, 50, 1, 1};
    space.interlayers = InterlayerChoice::Both;
    return space;
}

TEST(CandidateSweep, EveryCandidateAsItsOwnPassWouldHaveIt) {
    expectSweepOfOwnPasses(mixedSpace(), 3);
}

// A loss number so large that the core loss of the heavier cores overflows at the higher flux
// densities: units that fault are done again with every stretch checked.
TEST(CandidateSweep, UnitsWithFaultsAsTheirOwnPassesWouldHaveThem) {
    SweepSpace space = mixedSpace();
    // The largest double is about 1.8e308, so a further factor of six or more on this number
    // overflows.
    space.mains.lossNumber = 3e307;
    const SweepResult result = sweepCandidates(space, 2);
    // Both faults and kept designs must occur, or the comparison below would not cover a mixture
    // of the two.
    EXPECT_GT(result.refused[static_cast<std::size_t>(Refusal::CalculationFault)], 0);
    EXPECT_GT(result.accepted.size(), 0u);
    expectSweepOfOwnPasses(space, 2);
}

}  // namespace
}  // namespace trafo
