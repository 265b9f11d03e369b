// The explorer's answer: a row per core or per transformer out of a real sweep, the limits of
// the insulation and the regulation, the default cores and the nearest misses per core.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "design/core_catalogue.h"
#include "design/design_pass.h"
#include "explore/candidate_sweep.h"
#include "explore/insulation_class.h"
#include "explore/nearest_misses.h"
#include "explore/ranking.h"
#include "explore/regulation.h"

namespace trafo {
namespace {

// 230 V in, 12 V 1 A and 6.3 V 3 A out, with and without interlayers.
SweepSpace twoSecondaries() {
    SweepSpace space;
    space.requirement.primaryVoltage = 230;
    space.requirement.secondaryCount = 2;
    space.requirement.secondaries[0] = {12, 1};
    space.requirement.secondaries[1] = {6.3, 3};
    space.cores = {17, 18, 19, 20, 21};
    space.fluxDensity = DecimalRange{90, 125, 1, 2};
    space.interlayers = InterlayerChoice::Both;
    return space;
}

// Runs the pass again for an explored design to get back the winding details. The record has to be
// initialised with the sweep's own mains first, or the pass would work from other conditions than
// the sweep did. The callers hand in designs the sweep accepted, so the status of the pass is not
// looked at.
DesignRecord recordOf(const SweepSpace& space, const ExploredDesign& design) {
    DesignRecord record;
    initialiseRecord(record, space.mains);
    runDesignPass(record, space.requirement, answersOf(design));
    return record;
}

std::vector<double> wiresOf(const DesignRecord& record) {
    std::vector<double> wires;
    // Slot 0 is the primary and the secondaries follow, hence the inclusive bound: two secondaries
    // give three diameters.
    for (int k = 0; k <= secondariesOf(record); ++k) {
        wires.push_back(record.windings[static_cast<std::size_t>(k)].wireDiameter);
    }
    return wires;
}

TEST(AnswerRows, EachTransformerIsOneRowNamingItsCurrentDensities) {
    const SweepSpace space = twoSecondaries();
    SweepResult sweep = sweepCandidates(space, 3);
    const Ranking ranking =
        rankDesigns(sweep.accepted, {}, SortKey::Mass, false, AnswerRows::EveryDesign);
    ASSERT_FALSE(ranking.designs.empty());
    // If every row stood for one design, the checks of the current density range below would prove
    // nothing.
    ASSERT_LT(ranking.rows.size(), ranking.designs.size());  // some rows stand for several

    // The transformer of a design: its core, B, interlayers and the wires of its own pass.
    using Transformer = std::tuple<int, double, bool, std::vector<double>>;
    // The key is worked out from a fresh pass and not from the ranking, so the grouping is checked
    // independently. Its doubles are compared exactly: two designs share a transformer only if B
    // and every wire are identical.
    const auto transformerOf = [&space](const ExploredDesign& d) {
        return Transformer{d.core, d.fluxDensity, d.interlayers, wiresOf(recordOf(space, d))};
    };
    // The pointers lead into ranking.designs, which must stay unchanged while the map is in use.
    std::map<Transformer, std::vector<const ExploredDesign*>> byTransformer;
    for (const ExploredDesign& d : ranking.designs) byTransformer[transformerOf(d)].push_back(&d);
    ASSERT_EQ(ranking.rows.size(), byTransformer.size());

    std::size_t candidates = 0;
    for (std::size_t i = 0; i < ranking.rows.size(); ++i) {
        const AnswerRow& row = ranking.rows[i];
        const auto& members = byTransformer.at(transformerOf(*row.design));
        ASSERT_EQ(row.candidates, static_cast<int>(members.size())) << i;
        // Both start values lie outside the densities in use, so the first member replaces them:
        // members at 2.5 and 3 give a range from 2.5 to 3.
        double from = 1e9;
        double to = 0;
        for (const ExploredDesign* member : members) {
            from = std::min(from, member->currentDensity);
            to = std::max(to, member->currentDensity);
            // Only the asked J differs, so the row's design ranks first among them.
            EXPECT_FALSE(ranksBefore(*member, *row.design, SortKey::Mass)) << i;
        }
        EXPECT_EQ(row.currentDensityFrom, from) << i;
        EXPECT_EQ(row.currentDensityTo, to) << i;
        candidates += members.size();
        if (i > 0) {
            // Rows keep the order of the ranking. Asking only that the later row is not ahead
            // leaves room for a tie.
            EXPECT_FALSE(ranksBefore(*row.design, *ranking.rows[i - 1].design, SortKey::Mass));
        }
    }
    // Two rows naming the same transformer would leave another one out, and this sum would then
    // normally miss the number of ranked designs.
    EXPECT_EQ(candidates, ranking.designs.size());
}

TEST(AnswerRows, ACoreIsOneRowItsBestDesign) {
    const SweepSpace space = twoSecondaries();
    SweepResult sweep = sweepCandidates(space, 2);
    for (const SortKey key : {SortKey::Mass, SortKey::Efficiency, SortKey::Temperature}) {
        const Ranking ranking = rankDesigns(sweep.accepted, {}, key, false, AnswerRows::PerCore);
        // The set drops repeats, so its size is the number of cores with at least one ranked
        // design; a core without any gets no row.
        std::set<int> cores;
        for (const ExploredDesign& d : ranking.designs) cores.insert(d.core);
        ASSERT_EQ(ranking.rows.size(), cores.size());
        for (std::size_t i = 0; i < ranking.rows.size(); ++i) {
            const ExploredDesign& best = *ranking.rows[i].design;
            for (const ExploredDesign& d : ranking.designs) {
                if (d.core == best.core) {
                    EXPECT_FALSE(ranksBefore(d, best, key));
                }
            }
            if (i > 0) {
                // Strict here: neighbouring rows must have a definite order, and one design in two
                // neighbouring rows would fail, as it cannot rank before itself.
                EXPECT_TRUE(ranksBefore(*ranking.rows[i - 1].design, best, key));
            }
        }
    }
}

TEST(AnswerRows, EqualMassGoesToTheHigherEfficiency) {
    ExploredDesign lighter;
    lighter.totalKilograms = 1;
    lighter.efficiencyPercent = 80;
    lighter.ordinal = 1;
    ExploredDesign better = lighter;
    better.efficiencyPercent = 81;
    // The better design has the later ordinal, so its win must come from efficiency and not from
    // the order of the sweep.
    better.ordinal = 2;
    EXPECT_TRUE(ranksBefore(better, lighter, SortKey::Mass));
    EXPECT_FALSE(ranksBefore(lighter, better, SortKey::Mass));
    // One gram more is enough to lose: efficiency counts only when the masses are equal, not when
    // they are close.
    better.totalKilograms = 1.001;
    EXPECT_TRUE(ranksBefore(lighter, better, SortKey::Mass));
}

TEST(Limits, TheInsulationsRiseHoldsAtRatedAndAtHighMainsAndRegulationAtTheWorst) {
    EXPECT_EQ(classTemperature(InsulationClass::A), 100);
    EXPECT_EQ(classTemperature(InsulationClass::E), 115);
    EXPECT_EQ(classTemperature(InsulationClass::B), 120);
    EXPECT_EQ(classTemperature(InsulationClass::F), 140);
    EXPECT_EQ(classTemperature(InsulationClass::H), 165);
    // An unknown letter and a lower-case one both give no class; the letters are matched by case.
    EXPECT_FALSE(insulationClassOf("C"));
    EXPECT_FALSE(insulationClassOf("a"));
    EXPECT_EQ(insulationClassOf("F"), InsulationClass::F);

    DesignFilters filters;
    filters.insulationRise = 60;
    ExploredDesign d;
    d.temperatureRise = 55;
    // The limit itself still passes, 60 against 60, and 60.01 does not.
    d.highTemperatureRise = 60;
    EXPECT_TRUE(passesFilters(d, filters));
    d.highTemperatureRise = 60.01;
    EXPECT_FALSE(passesFilters(d, filters));
    // Now only the rise at rated mains is over, which shows that each of the two rises can refuse
    // a design by itself.
    d.highTemperatureRise = 59;
    d.temperatureRise = 61;
    EXPECT_FALSE(passesFilters(d, filters));
    // Both rises are back under 60, so the regulation alone decides the next two results.
    d.temperatureRise = 50;
    filters.maxRegulation = 10;
    d.worstRegulation = 10.5;
    EXPECT_FALSE(passesFilters(d, filters));
    d.worstRegulation = 10;
    EXPECT_TRUE(passesFilters(d, filters));
}

TEST(Limits, AKeptDesignsRegulationIsThatOfItsWorstSecondary) {
    const SweepSpace space = twoSecondaries();
    SweepResult sweep = sweepCandidates(space, 2);
    // More than 100 designs guarantee that the steps of 37 below check at least three of them, at
    // 0, 37 and 74.
    ASSERT_GT(sweep.accepted.size(), 100u);
    for (std::size_t i = 0; i < sweep.accepted.size(); i += 37) {
        const ExploredDesign& d = sweep.accepted[i];
        const DesignRecord record = recordOf(space, d);
        // Regulation is the no-load voltage above the asked one, in percent of the winding's
        // voltage: 12.9 V without load on a 12 V winding is 100 * 0.9 / 12 = 7.5 %. The comparison
        // below is exact, so a change in the order of this arithmetic can fail it by rounding.
        const double first =
            100 * (record.windings[1].noLoadVoltage - 12) / record.windings[1].voltage;
        const double second =
            100 * (record.windings[2].noLoadVoltage - 6.3) / record.windings[2].voltage;
        EXPECT_EQ(d.worstRegulation, std::max(first, second)) << i;
        EXPECT_GT(d.worstRegulation, 0) << i;
    }
}

TEST(DefaultCores, TheSmallestRatedCoreAndFiveAboveIt) {
    const CoreCatalogue& cores = storedCoreCatalogue();
    for (const double power : {0.2, 12.0, 30.9, 100.0, 1000.0, 2000.0}) {
        const std::vector<int> range = ratedCoreRange(cores, power);
        ASSERT_FALSE(range.empty()) << power;
        EXPECT_GE(cores.row(range.front()).ratedPower, power) << power;
        // The core just before must be too small, which makes the first one the smallest that will
        // do; core 1 has none before it.
        if (range.front() > 1) {
            EXPECT_LT(cores.row(range.front() - 1).ratedPower, power);
        }
        // Six cores, or as many as are left: in a catalogue of 50 a range starting at 48 holds
        // min(6, 50 - 48 + 1) = 3.
        EXPECT_EQ(range.size(),
                  static_cast<std::size_t>(std::min(6, cores.size() - range.front() + 1)))
            << power;
        for (std::size_t i = 1; i < range.size(); ++i) EXPECT_EQ(range[i], range[i - 1] + 1);
    }
    // A power above every rating gives an empty range, not the largest core.
    EXPECT_TRUE(ratedCoreRange(cores, 3000).empty());
}

TEST(NearestMisses, EachCoreItsDesignNearestToTheLimits) {
    DesignFilters filters;
    filters.insulationRise = 60;
    filters.maxTemperatureRise = 50;
    filters.minReserve = 10;
    std::vector<ExploredDesign> designs(4);
    designs[0].core = 3;  // 5 K over the rise of 50: a tenth
    designs[0].temperatureRise = 55;
    designs[0].heightReserve = 20;
    designs[1].core = 3;  // 2 % under the reserve of 10: a fifth
    designs[1].temperatureRise = 40;
    designs[1].heightReserve = 8;
    designs[2].core = 5;  // both
    designs[2].temperatureRise = 70;
    designs[2].highTemperatureRise = 75;
    designs[2].heightReserve = 5;
    designs[3].core = 5;  // further over
    designs[3].temperatureRise = 90;
    designs[3].heightReserve = 12;
    // The ordinal repeats the index, so the checks below can tell which design was picked.
    for (std::size_t i = 0; i < designs.size(); ++i) designs[i].ordinal = static_cast<int>(i);
    const KeptDesigns kept(designs);
    // The answer follows the cores asked for: core 4 has no design at all and still gets its
    // entry, with the design left empty.
    const std::vector<CoreMiss> misses = nearestMissesByCore(kept, filters, {3, 4, 5});
    ASSERT_EQ(misses.size(), 3u);
    EXPECT_EQ(misses[0].core, 3);
    ASSERT_TRUE(misses[0].design);
    // Misses are weighed relative to their limits: 5 / 50 = 0.1 beats 2 / 10 = 0.2, although 2 is
    // the smaller number.
    EXPECT_EQ(misses[0].design->ordinal, 0);
    ASSERT_EQ(misses[0].excesses.size(), 1u);
    EXPECT_EQ(misses[0].excesses[0].limit, Limit::TemperatureRise);
    // The rise of 55 is within the insulation's 60, so the tighter bound of 50 is the one
    // reported.
    EXPECT_EQ(misses[0].excesses[0].bound, 50);
    EXPECT_EQ(misses[1].core, 4);
    EXPECT_FALSE(misses[1].design);
    ASSERT_TRUE(misses[2].design);
    // Design 2 is over by 20 / 50 = 0.4, 15 / 60 = 0.25 and 5 / 10 = 0.5, design 3 by 40 / 50 =
    // 0.8. By the largest excess design 2 is nearer; a plain sum, 1.15 against 0.8, would pick
    // design 3.
    EXPECT_EQ(misses[2].design->ordinal, 2);
    ASSERT_EQ(misses[2].excesses.size(), 3u);
    EXPECT_EQ(misses[2].excesses[1].limit, Limit::HighMainsTemperatureRise);
    // At high mains the bound is the insulation's 60; the maximum rise of 50 applies to rated
    // mains.
    EXPECT_EQ(misses[2].excesses[1].bound, 60);
    EXPECT_EQ(misses[2].excesses[2].limit, Limit::Reserve);
    EXPECT_EQ(misses[2].excesses[2].value, 5);
}

}  // namespace
}  // namespace trafo
