// The scrapless EI catalogue: its figures against a hand calculation, its fits against the 1992
// cores they were fitted to, and the bobbins.
#include "catalogue/ei_scrapless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "catalogue/bobbin_choice.h"
#include "catalogue/catalogue_registry.h"
#include "design/core_catalogue.h"
#include "design/design_pass.h"

namespace trafo {
namespace {

struct HandCalculation {
    int size;
    int stack;
    const char* name;
    double ironArea, column2, path, meanTurn, mass, efficiency, windowHeight, windowWidth, cooling,
        rating;
    double wall, flange, windingWidth, windingHeight;
};

// By hand, a = size / 6, tongue t = 2a, stack s (mm):
//   S = t s / 100; window area 3a2 / 100; l_Fe = (8a + pi a) / 10; l_m = (2 (t + s) + pi a) / 10;
//   m = 24 a2 s x 0.9 x 7.70 / 10^6; eta = 1 - 6.28 / (t + 5.84); A = 2 (30a2 + 11 a s) / 100;
//   P = 2.86e-5 t^2.225 s^2.008; wall 0.5 + a/10, flange 1 + a/5.
const HandCalculation kHandCalculations[] = {
    // a = 5: 10 x 10 / 100; 75 / 100; (40 + 15.70796) / 10; (40 + 15.70796) / 10;
    // 6000 x 6.93 / 10^6; 1 - 6.28 / 15.84; 2 (750 + 550) / 100; 10^4.233 x 2.86e-5
    {30, 10, "EI 30/10", 1.0, 0.75, 5.570796, 5.570796, 0.04158, 0.603535, 5, 15, 26, 0.489064, 1.0,
     2.0, 11, 4},
    // a = 11: 22 x 33 / 100; 363 / 100; (88 + 34.55752) / 10; (110 + 34.55752) / 10;
    // 95832 x 6.93 / 10^6 = 0.66411576; 1 - 6.28 / 27.84; 2 (3630 + 3993) / 100; 22^2.225 33^2.008
    // x 2.86e-5
    {66, 33, "EI 66/33", 7.26, 3.63, 12.255752, 14.455752, 0.66411576, 0.774425, 11, 33, 152.46,
     31.0765, 1.6, 3.2, 26.6, 9.4},
    // a = 25: 50 x 100 / 100; 1875 / 100; (200 + 78.53982) / 10; (300 + 78.53982) / 10;
    // 1500000 x 6.93 / 10^6; 1 - 6.28 / 55.84; 2 (18750 + 27500) / 100; 50^2.225 100^2.008 ...
    {150, 100, "EI 150/100", 50, 18.75, 27.853982, 37.853982, 10.395, 0.887536, 25, 75, 925,
     1788.85, 3.0, 6.0, 63, 22},
};

const CoreType* rowNamed(const CoreCatalogue& catalogue, const std::string& name) {
    for (const CoreType& row : catalogue.rows) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

TEST(ScraplessCatalogue, ThreeSizesAgainstAHandCalculation) {
    for (const HandCalculation& hand : kHandCalculations) {
        SCOPED_TRACE(hand.name);
        const CoreType* row = rowNamed(scraplessCoreCatalogue(), hand.name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(*row, scraplessCore(hand.size, hand.stack));
        EXPECT_NEAR(row->ironArea, hand.ironArea, 1e-9);
        EXPECT_NEAR(row->column2, hand.column2, 1e-9);
        EXPECT_NEAR(row->magneticPathLength, hand.path, 1e-6);
        EXPECT_NEAR(row->meanTurnLength, hand.meanTurn, 1e-6);
        EXPECT_NEAR(row->ironMass, hand.mass, 1e-9);
        EXPECT_NEAR(row->efficiency, hand.efficiency, 1e-6);
        EXPECT_NEAR(row->windowHeight, hand.windowHeight, 1e-9);
        EXPECT_NEAR(row->windowWidth, hand.windowWidth, 1e-9);
        EXPECT_NEAR(row->coolingSurface, hand.cooling, 1e-9);
        EXPECT_NEAR(row->ratedPower / hand.rating, 1, 1e-5);
        EXPECT_EQ(row->catalogue, "ei-scrapless");
        ASSERT_TRUE(row->bobbin);
        EXPECT_NEAR(row->bobbin->wall, hand.wall, 1e-9);
        EXPECT_NEAR(row->bobbin->flange, hand.flange, 1e-9);
        EXPECT_NEAR(row->bobbin->windingWidth, hand.windingWidth, 1e-9);
        EXPECT_NEAR(row->bobbin->windingHeight, hand.windingHeight, 1e-9);
    }
}

TEST(ScraplessCatalogue, EverySizeInThreeStacksInOrder) {
    const CoreCatalogue& catalogue = scraplessCoreCatalogue();
    EXPECT_EQ(catalogue.name, "ei-scrapless");
    ASSERT_EQ(catalogue.size(), 33);
    EXPECT_EQ(catalogue.row(1).name, "EI 30/10");
    EXPECT_EQ(catalogue.row(2).name, "EI 30/15");
    EXPECT_EQ(catalogue.row(3).name, "EI 30/20");
    EXPECT_EQ(catalogue.row(16).name, "EI 66/22");
    EXPECT_EQ(catalogue.row(33).name, "EI 150/100");
    for (int n = 1; n <= catalogue.size(); ++n) {
        const CoreType& row = catalogue.row(n);
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(row.bobbin);
        EXPECT_GT(row.bobbin->windingWidth, 0);
        EXPECT_GT(row.bobbin->windingHeight, 0);
        if (n > 1) {
            const CoreType& before = catalogue.row(n - 1);
            // A larger size, or the same one stacked higher.
            EXPECT_TRUE(row.windowWidth > before.windowWidth ||
                        (row.windowWidth == before.windowWidth && row.ironArea > before.ironArea));
        }
    }
    // Every core the pass can take: within its 2944 W.
    EXPECT_LT(catalogue.row(33).ratedPower, 2944);
}

// The 1992 rows named "EI TxS" with the tongue T and the stack S in mm.
struct StoredSize {
    double tongue;
    double stack;
};

StoredSize storedSize(const CoreType& row) {
    const std::size_t x = row.name.find('x');
    return {std::stod(row.name.substr(3, x - 3)), std::stod(row.name.substr(x + 1))};
}

// The fits against the 40 cores of 1992: the efficiency within 0.0125 of each (it is the same
// for each tongue there), the rating from 4.9 % under (EI 25x32) to 9.4 % over (EI 10x12.5).
TEST(ScraplessCatalogue, TheFitsAgainstThe1992Cores) {
    double worstEfficiency = 0;
    double lowestRating = 0;
    double highestRating = 0;
    for (const CoreType& row : storedCoreCatalogue().rows) {
        const StoredSize size = storedSize(row);
        SCOPED_TRACE(row.name);
        const double efficiencyOff = fittedEfficiency(size.tongue) - row.efficiency;
        const double ratingOff = fittedRatedPower(size.tongue, size.stack) / row.ratedPower - 1;
        EXPECT_LE(std::abs(efficiencyOff), 0.0125);
        EXPECT_GE(ratingOff, -0.049);
        EXPECT_LE(ratingOff, 0.094);
        worstEfficiency = std::max(worstEfficiency, std::abs(efficiencyOff));
        lowestRating = std::min(lowestRating, ratingOff);
        highestRating = std::max(highestRating, ratingOff);
    }
    // The bounds are the fit's own, not loose ones.
    EXPECT_GT(worstEfficiency, 0.012);
    EXPECT_LT(lowestRating, -0.048);
    EXPECT_GT(highestRating, 0.093);
}

// The 1992 windows are the bare ones (a deep, 3a long) less what their bobbins take: the standard
// bobbin's wall within 0.5 mm of that, its flange within 2.2 mm.
TEST(ScraplessCatalogue, TheStandardBobbinAgainstThe1992Windows) {
    for (const CoreType& row : storedCoreCatalogue().rows) {
        SCOPED_TRACE(row.name);
        const double a = storedSize(row).tongue / 2;
        const double wall = a - row.windowHeight;
        const double flange = (3 * a - row.windowWidth) / 2;
        EXPECT_LE(std::abs(wall - standardBobbinWall(a)), 0.5 + 1e-9);
        EXPECT_LE(std::abs(flange - standardBobbinFlange(a)), 2.2 + 1e-9);
    }
}

TEST(Bobbins, TheRecordWindsInTheBobbinsWindingSpace) {
    const CoreCatalogue& catalogue = scraplessCoreCatalogue();
    DesignRecord record;
    initialiseRecord(record);
    selectCore(record, catalogue, 16);  // EI 66/22: window 33 x 11, bobbin 26.6 x 9.4
    EXPECT_NEAR(record.core.windowWidth, 26.6, 1e-9);
    EXPECT_NEAR(record.core.windowHeight, 9.4, 1e-9);
    EXPECT_EQ(record.core.bobbin, catalogue.row(16).bobbin);

    const CoreCatalogue bare = withBobbins(catalogue, {BobbinChoice::Kind::None});
    selectCore(record, bare, 16);
    EXPECT_EQ(record.core.windowWidth, 33);
    EXPECT_EQ(record.core.windowHeight, 11);
    EXPECT_FALSE(record.core.bobbin);

    const CoreCatalogue given = withBobbins(catalogue, {BobbinChoice::Kind::Given, 1, 1.5});
    selectCore(record, given, 16);
    EXPECT_EQ(record.core.windowWidth, 30);
    EXPECT_EQ(record.core.windowHeight, 10);
    EXPECT_EQ(record.core.bobbin->name, "EI 66/22 wall 1 mm, flange 1.5 mm");
    EXPECT_EQ(firstCoreWithoutWindingSpace(given), 0);
    // 5 mm flanges leave nothing of EI 30's 15 mm.
    EXPECT_EQ(
        firstCoreWithoutWindingSpace(withBobbins(catalogue, {BobbinChoice::Kind::Given, 1, 7.5})),
        1);

    // The stored cores have no bobbin: Standard keeps them as they are, bit for bit.
    EXPECT_EQ(withBobbins(storedCoreCatalogue(), {}).rows, storedCoreCatalogue().rows);
    EXPECT_EQ(bobbinChoiceText({BobbinChoice::Kind::Given, 1, 1.5}), "1,1.5");
}

TEST(Bobbins, AThickerBobbinLeavesLessWindowReserve) {
    DesignRequirement requirement;
    requirement.primaryVoltage = 230;
    requirement.secondaryCount = 1;
    requirement.secondaries[0] = {12, 1};
    const CoreCatalogue& standard = scraplessCoreCatalogue();
    const CoreCatalogue bare = withBobbins(standard, {BobbinChoice::Kind::None});
    double reserves[2] = {};
    int i = 0;
    for (const CoreCatalogue* cores : {&bare, &standard}) {
        requirement.cores = cores;
        DesignRecord record;
        initialiseRecord(record);
        const PassOutcome outcome = runDesignPass(record, requirement, {11, 1.1, 5, true});
        ASSERT_EQ(outcome.status, PassStatus::Accepted) << cores->row(11).name;
        reserves[i++] = record.heightReserve;
    }
    EXPECT_GT(reserves[0], reserves[1]);
}

TEST(Registry, KnowsTheCataloguesByName) {
    EXPECT_EQ(coreCatalogueNamed("1992"), &storedCoreCatalogue());
    EXPECT_EQ(coreCatalogueNamed("ei-scrapless"), &scraplessCoreCatalogue());
    EXPECT_EQ(coreCatalogueNamed("ei"), nullptr);
    EXPECT_EQ(knownCoreCatalogues().front().name, std::string("1992"));
}

}  // namespace
}  // namespace trafo
