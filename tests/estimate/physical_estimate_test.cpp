// The physical estimate: a design solved by hand, the power balance on random designs, and
// thermal runaway.
#include "estimate/physical_estimate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <random>
#include <string>

#include "design/core_catalogue.h"
#include "design/design_pass.h"
#include "design/design_record.h"

namespace trafo {
namespace {

constexpr CoreLossCurve kM530{2.30, 5.30};
constexpr CoreLossCurve kM940{4.20, 9.40};

// 230 V primary of 1000 turns, 10 ohm at 20 C, 0.3 mm wire; one secondary of 56 turns,
// 0.2 ohm, 12 V 2 A; 0.5 kg of iron at 1.2 T, 200 cm2 of cooling surface, 0.02 A magnetising.
DesignRecord handDesign() {
    DesignRecord record;
    record.mainsFrequency = 50;
    record.secondaryCount = 1;
    record.secondaryPower = 24;
    record.fluxDensity = 1.2;
    record.currentDensity = 3;
    record.magnetisingCurrent = 0.02;
    record.core.ironMass = 0.5;
    record.core.coolingSurface = 200;
    record.windings[0] = {.voltage = 230, .turns = 1000, .wireDiameter = 0.3, .dcResistance = 10};
    record.windings[1] = {.voltage = 12, .current = 2, .turns = 56, .dcResistance = 0.2};
    return record;
}

EstimateSettings settings(CoreLossCurve steel, double buildingFactor, double ambient) {
    EstimateSettings settings;
    settings.steel = steel;
    settings.buildingFactor = buildingFactor;
    settings.ambient = ambient;
    return settings;
}

double relative(double a, double b) {
    return std::abs(a - b) / std::abs(b);
}

// The value written with 4 significant digits, as the hand-solved figures are.
std::string fourDigits(double value) {
    const int places = 3 - static_cast<int>(std::floor(std::log10(std::abs(value))));
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", std::max(places, 0), value);
    return text;
}

#define EXPECT_4_DIGITS(value, expected) EXPECT_EQ(fourDigits(value), #expected)

// M530-50A, building factor 1.2, ambient 40 C, h = 12 W/(m2 K), so h A = 0.24 W/K.
//   exponent  ln(5.30 / 2.30) / ln 1.5 = 2.05886
//   sheet     2.30 * 1.2^2.05886 = 3.34774 W/kg; core 3.34774 * 0.5 * 1.2 = 2.008642 W
// Round 1 at 40 C (scale 1 + 0.00393 * 20 = 1.0786): R1 = 10.786, R2 = 0.21572 ohm.
//   P0 = 24 + 2^2 * 0.21572 + 2.008642 = 26.871522 W
//   I1^2 from R1^2 x^2 - (U^2 - 2 P0 R1) x + P0^2 + Im^2 U^2 = 0:
//     b = 52900 - 2 * 26.871522 * 10.786 = 52320.33, c = 722.0787 + 21.16 = 743.2387
//     x = 2c / (b + sqrt(b^2 - 4 R1^2 c)) = 0.014206; I1 = 0.119189 A
//   copper 0.86288 + 0.014206 * 10.786 = 1.016106 W; rise (1.016106 + 2.008642) / 0.24
//   = 12.6031 K
// Round 2 at 52.6031 C: R1 = 11.28130, copper 1.063311 W, rise 12.7998 K (moved 0.197 K)
// Round 3 at 52.7998 C: copper 1.064048 W, rise 12.8029 K (moved 0.003 K): settled.
// At 52.8029 C: R1 = 10 * (1 + 0.00393 * 32.8029) = 11.28915, R2 = 0.225783 ohm,
//   I1 = 0.1193944 A, copper 0.903133 + 0.160926 = 1.064059 W,
//   P_in = 24 + 1.064059 + 2.008642 = 27.07270 W, efficiency 24 / 27.07270 = 88.65 %.
// Regulation: ratio 0.056, no-load 230 * 0.056 = 12.88 V; drop 2 * 0.225783
//   + 0.056 * (27.07270 / 230) * 11.28915 = 0.451566 + 0.074414 = 0.525980 V;
//   loaded 12.35402 V; regulation 0.525980 / 12.35402 = 4.258 %.
// Primary current density 0.1193944 / (pi 0.3^2 / 4) = 1.689 A/mm2, under the 3 asked.
TEST(PhysicalEstimate, HandSolvedDesign) {
    const PhysicalEstimate e = estimatePhysical(handDesign(), settings(kM530, 1.2, 40));
    ASSERT_EQ(e.status, EstimateStatus::Settled);
    EXPECT_EQ(e.rounds, 3);
    EXPECT_4_DIGITS(e.specificCoreLoss, 3.348);
    EXPECT_4_DIGITS(e.coreLoss, 2.009);
    EXPECT_4_DIGITS(e.temperatureRise, 12.80);
    EXPECT_4_DIGITS(e.windingTemperature, 52.80);
    EXPECT_4_DIGITS(e.windings[0].resistance, 11.29);
    EXPECT_4_DIGITS(e.windings[1].resistance, 0.2258);
    EXPECT_4_DIGITS(e.primaryCurrent, 0.1194);
    EXPECT_4_DIGITS(e.copperLoss, 1.064);
    EXPECT_4_DIGITS(e.inputPower, 27.07);
    EXPECT_4_DIGITS(e.efficiencyPercent, 88.65);
    EXPECT_4_DIGITS(e.windings[1].noLoadVoltage, 12.88);
    EXPECT_4_DIGITS(e.windings[1].loadedVoltage, 12.35);
    EXPECT_4_DIGITS(e.windings[1].regulationPercent, 4.258);
    EXPECT_4_DIGITS(e.worstRegulation, 4.258);
    EXPECT_4_DIGITS(e.primaryCurrentDensity, 1.689);
    EXPECT_FALSE(e.primaryOverCurrentDensity);
}

TEST(PhysicalEstimate, FlagsAPrimaryAboveTheCurrentDensityAsked) {
    DesignRecord record = handDesign();
    record.currentDensity = 1.6;
    EXPECT_TRUE(estimatePhysical(record, settings(kM530, 1.2, 40)).primaryOverCurrentDensity);
}

// 60 Hz loses 1.3 times the 50 Hz figure, as the loss number does; the power law meets the
// grade's own figures at 1.0 and 1.5 T.
TEST(PhysicalEstimate, CoreLossThroughTheGradesPoints) {
    struct Case {
        double b;
        double frequency;
        double expected;
    } const cases[] = {{1.0, 50, 2.30}, {1.5, 50, 5.30}, {1.0, 60, 2.99}, {1.5, 60, 6.89}};
    for (const Case& c : cases) {
        EXPECT_LT(relative(specificCoreLoss(kM530, c.b, c.frequency), c.expected), 1e-4)
            << c.b << " T " << c.frequency << " Hz";
    }
}

// A core that sheds little heat (a made-up one: 20 cm2 of surface, h A = 0.024 W/K) beside a
// secondary that loses 8 W at 20 C: every degree adds 8 * 0.00393 = 0.031 W of copper loss,
// more than the surface sheds.
TEST(PhysicalEstimate, ThermalRunawayIsRefused) {
    DesignRecord record = handDesign();
    record.core.coolingSurface = 20;
    record.windings[0].dcResistance = 1;
    record.windings[1].dcResistance = 2;
    const PhysicalEstimate e = estimatePhysical(record, settings(kM530, 1.2, 40));
    EXPECT_EQ(e.status, EstimateStatus::ThermalRunaway);
    EXPECT_STREQ(estimateStatusKey(e.status), "thermalRunaway");
    // The same core with the surface of the hand-solved one settles.
    record.core.coolingSurface = 200;
    EXPECT_EQ(estimatePhysical(record, settings(kM530, 1.2, 40)).status, EstimateStatus::Settled);
}

TEST(PhysicalEstimate, APrimaryTooResistiveToCarryTheLoadIsRefused) {
    DesignRecord record = handDesign();
    record.windings[0].dcResistance = 800;  // U^2 / 4 R1 = 16.5 W, under the 24 W load
    EXPECT_EQ(estimatePhysical(record, settings(kM530, 1.2, 40)).status,
              EstimateStatus::PrimaryOverloaded);
}

// Random requirements and answers through the pass; every accepted design must balance.
TEST(PhysicalEstimate, PowerBalanceOnRandomDesigns) {
    std::mt19937_64 random(20261225);
    std::uniform_real_distribution<double> unit(0, 1);
    const CoreCatalogue& cores = storedCoreCatalogue();
    int checked = 0;
    int tried = 0;
    while (checked < 1000) {
        ASSERT_LT(++tried, 200000) << "too few accepted designs";
        DesignRequirement requirement;
        requirement.primaryVoltage = unit(random) < 0.5 ? 230 : 100 + 300 * unit(random);
        requirement.secondaryCount = 1 + static_cast<int>(unit(random) * 3);
        for (int k = 0; k < requirement.secondaryCount; ++k) {
            requirement.secondaries[static_cast<std::size_t>(k)] = {3 + 60 * unit(random),
                                                                    0.05 + 3 * unit(random)};
        }
        const DesignAnswers answers{1 + static_cast<int>(unit(random) * cores.size()),
                                    0.6 + 0.6 * unit(random), 1.5 + 3.5 * unit(random),
                                    unit(random) < 0.5};
        DesignRecord record;
        initialiseRecord(record);
        if (runDesignPass(record, requirement, answers).status != PassStatus::Accepted) continue;
        const CoreLossCurve steel = unit(random) < 0.5 ? kM530 : kM940;
        const PhysicalEstimate e =
            estimatePhysical(record, settings(steel, 1 + unit(random), 10 + 40 * unit(random)));
        if (e.status != EstimateStatus::Settled) continue;
        ++checked;
        const double u = record.windings[0].voltage;
        const double active =
            e.primaryCurrent * e.primaryCurrent - e.magnetisingCurrent * e.magnetisingCurrent;
        const double input = u * std::sqrt(active);
        EXPECT_LT(relative(input, e.outputPower + e.copperLoss + e.coreLoss), 1e-9);
        EXPECT_LT(relative(e.inputPower, e.outputPower + e.totalLoss), 1e-12);
        double sum = 0;
        const double scale = 1 + kCopperTemperatureCoefficient * (e.windingTemperature - 20);
        for (int k = 0; k <= e.secondaryCount; ++k) {
            const auto slot = static_cast<std::size_t>(k);
            const double current = k == 0 ? e.primaryCurrent : record.windings[slot].current;
            EXPECT_LT(
                relative(e.windings[slot].resistance, record.windings[slot].dcResistance * scale),
                1e-12);
            sum += current * current * record.windings[slot].dcResistance * scale;
        }
        EXPECT_LT(relative(e.copperLoss, sum), 1e-9);
        if (::testing::Test::HasFailure()) break;
    }
}

// Every core of the catalogue at its rated power, with the lossiest grade, settles at every
// current density the dialogue lets it take up to 5 A/mm2; only the smallest cores (rated under
// 5 W), wound far above their recommended current density on a 230 V primary of thousands of
// turns, are refused: their primary then drops so much that the rated power cannot get through.
TEST(PhysicalEstimate, NoCatalogueDesignUpTo5AmpsPerSquareMillimetreRunsAway) {
    const CoreCatalogue& cores = storedCoreCatalogue();
    int accepted = 0;
    int overloaded = 0;
    for (int core = 1; core <= cores.size(); ++core) {
        for (const double voltage : {6.0, 24.0, 230.0}) {
            DesignRequirement requirement;
            requirement.primaryVoltage = 230;
            requirement.secondaryCount = 1;
            requirement.secondaries[0] = {voltage, cores.row(core).ratedPower / voltage};
            for (const double b : {0.8, 1.0, 1.2}) {
                for (int tenth = 10; tenth <= 50; tenth += 5) {
                    for (const bool interlayers : {true, false}) {
                        DesignRecord record;
                        initialiseRecord(record);
                        const DesignAnswers answers{core, b, tenth / 10.0, interlayers};
                        if (runDesignPass(record, requirement, answers).status !=
                            PassStatus::Accepted) {
                            continue;
                        }
                        ++accepted;
                        const EstimateStatus status =
                            estimatePhysical(record, settings(kM940, 1.2, 40)).status;
                        const bool small = cores.row(core).ratedPower < 5;
                        EXPECT_TRUE(status == EstimateStatus::Settled ||
                                    (small && status == EstimateStatus::PrimaryOverloaded))
                            << estimateStatusKey(status) << ": core " << core << ", " << voltage
                            << " V, " << b << " T, " << tenth / 10.0 << " A/mm2";
                        overloaded += status == EstimateStatus::PrimaryOverloaded;
                    }
                }
            }
        }
    }
    EXPECT_GT(accepted, 500);
    EXPECT_LT(overloaded, accepted / 20);
}

}  // namespace
}  // namespace trafo
