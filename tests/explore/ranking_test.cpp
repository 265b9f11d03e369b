// The ranking's order and Pareto front against their definitions, on designs with many ties.
#include "explore/ranking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "explore/shown_designs.h"

namespace trafo {
namespace {

// Masses, costs, efficiencies and temperatures from small sets, so that ties are common; the
// more efficient, the heavier and dearer, so that the front has several designs.
std::vector<ExploredDesign> tiedDesigns(int count) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, 5);
    std::uniform_int_distribution<int> spread(0, 2);
    std::vector<ExploredDesign> designs;
    for (int i = 0; i < count; ++i) {
        ExploredDesign d;
        d.ordinal = 3 * i + 1;
        const int efficiency = pick(random);
        d.totalKilograms = 0.25 * (efficiency + spread(random));
        d.cost = 1.5 * (efficiency + spread(random));
        d.efficiencyPercent = 80 + efficiency;
        d.temperatureRise = 20 + 5 * pick(random);
        d.totalLoss = 1 + pick(random);
        designs.push_back(d);
    }
    return designs;
}

// On the front: no other design lighter (or cheaper) and at least as efficient, none as light
// and more efficient, and among equals the first in the sweep's order.
bool dominated(const ExploredDesign& d, const std::vector<ExploredDesign>& all, bool byCost) {
    const auto x = [byCost](const ExploredDesign& e) { return byCost ? e.cost : e.totalKilograms; };
    for (const ExploredDesign& e : all) {
        if (e.ordinal == d.ordinal) continue;
        if (x(e) < x(d) && e.efficiencyPercent >= d.efficiencyPercent) return true;
        if (x(e) == x(d) && (e.efficiencyPercent > d.efficiencyPercent ||
                             (e.efficiencyPercent == d.efficiencyPercent && e.ordinal < d.ordinal)))
            return true;
    }
    return false;
}

TEST(Ranking, ParetoFrontIsTheUndominatedDesigns) {
    for (const bool byCost : {false, true}) {
        std::vector<ExploredDesign> designs = tiedDesigns(300);
        markParetoFront(designs, byCost);
        int onFront = 0;
        for (const ExploredDesign& d : designs) {
            EXPECT_EQ(d.pareto, !dominated(d, designs, byCost)) << d.ordinal << " " << byCost;
            onFront += d.pareto;
        }
        EXPECT_GE(onFront, 4) << byCost;
    }
}

// Every sort key, with the front against mass and against cost: the order of ranksBefore and
// the front of markParetoFront.
TEST(Ranking, OrderIsByTheKeyThenMassThenTheSweepsOrder) {
    const std::vector<ExploredDesign> designs = tiedDesigns(400);
    for (const SortKey key :
         {SortKey::Efficiency, SortKey::Temperature, SortKey::Mass, SortKey::Cost, SortKey::Loss}) {
        for (const bool byCost : {false, true}) {
            KeptDesigns kept(designs);
            const Ranking ranking = rankDesigns(kept, {}, key, byCost);
            std::vector<ExploredDesign> expected = designs;
            markParetoFront(expected, byCost);
            std::sort(expected.begin(), expected.end(),
                      [key](const ExploredDesign& a, const ExploredDesign& b) {
                          return ranksBefore(a, b, key);
                      });
            ASSERT_EQ(ranking.designs.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                ASSERT_TRUE(ranking.designs[i].get() == expected[i])
                    << static_cast<int>(key) << " " << byCost << " " << i;
            }
            EXPECT_EQ(ranking.filteredOut, 0);
        }
    }
}

TEST(Ranking, FiltersCountTheRefusedAndKeepTheCoolestOfThem) {
    const std::vector<ExploredDesign> designs = tiedDesigns(200);
    DesignFilters filters;
    filters.minEfficiency = 83;
    KeptDesigns kept(designs);
    const Ranking ranking = rankDesigns(kept, filters, SortKey::Efficiency, false);
    std::int64_t refused = 0;
    double coolest = 1e9;
    for (const ExploredDesign& d : designs) {
        if (d.efficiencyPercent >= 83) continue;
        ++refused;
        coolest = std::min(coolest, d.temperatureRise);
    }
    EXPECT_EQ(ranking.filteredOut, refused);
    EXPECT_EQ(static_cast<std::int64_t>(ranking.designs.size()) + refused, 200);
    ASSERT_TRUE(ranking.coolestFilteredOut);
    EXPECT_EQ(ranking.coolestFilteredOut->temperatureRise, coolest);
    for (const ExploredDesign& d : ranking.designs) EXPECT_GE(d.efficiencyPercent, 83);
    EXPECT_FALSE(ranking.coolestFilteredOut->pareto);
}

// The best rows kept as the sweep goes, by two workers merged, give the full ranking's rows and
// front: on tied designs, where a design as efficient as a lighter one is off the front and
// one taken onto it takes off the heavier ones no more efficient.
TEST(Ranking, ShownRowsKeepTheFullRankingsFrontOnTiedDesigns) {
    std::vector<ExploredDesign> designs = tiedDesigns(300);
    for (ExploredDesign& d : designs) {
        d.core = 1;
        d.fluxDensity = static_cast<double>(d.ordinal);  // each design its own transformer
        d.wiresKey = static_cast<std::uint64_t>(d.ordinal);
    }
    for (const bool byCost : {false, true}) {
        ShownDesignsPlan plan;
        plan.key = SortKey::Mass;
        plan.paretoByCost = byCost;
        plan.rows = AnswerRows::EveryDesign;
        plan.shownRows = designs.size();
        plan.cores = {1};
        ShownDesigns first(plan);
        ShownDesigns second(plan);
        for (std::size_t i = 0; i < designs.size(); ++i) {
            (i % 3 == 0 ? second : first).takeUnit(&designs[i], 1);
        }
        first.merge(std::move(second));
        KeptDesigns shownKept;
        const Ranking shown = first.rank(shownKept);
        KeptDesigns everyKept(designs);
        const Ranking full =
            rankDesigns(everyKept, {}, SortKey::Mass, byCost, AnswerRows::EveryDesign);
        ASSERT_EQ(shown.rows.size(), full.rows.size()) << byCost;
        int onFront = 0;
        for (std::size_t i = 0; i < full.rows.size(); ++i) {
            EXPECT_EQ(shown.rows[i].design->ordinal, full.rows[i].design->ordinal) << i;
            EXPECT_EQ(shown.rows[i].design->pareto, full.rows[i].design->pareto)
                << byCost << " " << full.rows[i].design->ordinal;
            onFront += full.rows[i].design->pareto;
        }
        EXPECT_GE(onFront, 4) << byCost;
    }
}

TEST(Ranking, EveryLimitKeepsADesignAtItAndRefusesOneBeyond) {
    ExploredDesign at;
    at.temperatureRise = 30;
    at.highTemperatureRise = 35;
    at.efficiencyPercent = 85;
    at.heightReserve = 20;
    at.worstRegulation = 10;
    struct Case {
        const char* limit;
        std::optional<double> DesignFilters::*filter;
        double value;
        double ExploredDesign::*figure;
        double beyond;
    };
    const Case cases[] = {
        {"--max-temperature-rise", &DesignFilters::maxTemperatureRise, 30,
         &ExploredDesign::temperatureRise, 30.01},
        {"--max-high-mains-temperature-rise", &DesignFilters::maxHighMainsTemperatureRise, 35,
         &ExploredDesign::highTemperatureRise, 35.01},
        {"--min-efficiency", &DesignFilters::minEfficiency, 85, &ExploredDesign::efficiencyPercent,
         84.99},
        {"--min-reserve", &DesignFilters::minReserve, 20, &ExploredDesign::heightReserve, 19.99},
        {"--max-regulation", &DesignFilters::maxRegulation, 10, &ExploredDesign::worstRegulation,
         10.01},
        {"--insulation-class", &DesignFilters::insulationRise, 35,
         &ExploredDesign::highTemperatureRise, 35.01},
    };
    for (const Case& c : cases) {
        DesignFilters filters;
        filters.*c.filter = c.value;
        ExploredDesign beyond = at;
        beyond.*c.figure = c.beyond;
        EXPECT_TRUE(passesFilters(at, filters)) << c.limit;
        EXPECT_FALSE(passesFilters(beyond, filters)) << c.limit;
    }
}

}  // namespace
}  // namespace trafo
