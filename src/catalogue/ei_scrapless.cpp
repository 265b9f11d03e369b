// The figures of a scrapless EI core from its geometry.
#include "catalogue/ei_scrapless.h"

#include <cmath>
#include <numbers>

namespace trafo {

namespace {

// The fits' constants (tongue and stack in mm, the power in W); tests/catalogue holds the fit
// against every 1992 core.
constexpr double kEfficiencyScale = 6.28;
constexpr double kEfficiencyOffset = 5.84;
constexpr double kRatingScale = 2.86e-5;
constexpr double kRatingTongueExponent = 2.225;
constexpr double kRatingStackExponent = 2.008;

constexpr double kMm2PerCm2 = 100;
constexpr double kMmPerCm = 10;
constexpr double kMm3PerDm3 = 1e6;

}  // namespace

double fittedEfficiency(double tongue) {
    return 1 - kEfficiencyScale / (tongue + kEfficiencyOffset);
}

double fittedRatedPower(double tongue, double stack) {
    return kRatingScale * std::pow(tongue, kRatingTongueExponent) *
           std::pow(stack, kRatingStackExponent);
}

double standardBobbinWall(double a) {
    return 0.5 + a / 10;
}

double standardBobbinFlange(double a) {
    return 1 + a / 5;
}

Bobbin bobbinIn(const CoreType& core, std::string name, double wall, double flange) {
    return Bobbin{std::move(name), wall, flange, core.windowWidth - 2 * flange,
                  core.windowHeight - wall};
}

CoreType scraplessCore(int size, int stack) {
    const double a = size / 6.0;
    const double tongue = 2 * a;
    const double s = stack;
    CoreType core;
    core.name = "EI " + std::to_string(size) + "/" + std::to_string(stack);
    core.catalogue = kScraplessCatalogueName;
    // The gross cross-section of the tongue; the pass applies the stacking factor.
    core.ironArea = tongue * s / kMm2PerCm2;
    // The window's area, as the 1992 rows hold it (3a2 there too).
    core.column2 = 3 * a * a / kMm2PerCm2;
    // The mean path round one window: its sides 2 (3a + a), and at each corner a quarter circle
    // of radius a/2 round the middle of the legs and yokes.
    core.magneticPathLength = (2 * (3 * a + a) + std::numbers::pi * a) / kMmPerCm;
    // The turn at the middle of the window's depth: the tongue's sides 2 (2a + stack), and
    // rounded corners of radius a/2.
    core.meanTurnLength = (2 * (tongue + s) + std::numbers::pi * a) / kMmPerCm;
    // The E and the I: 6a x 5a less the two windows, 24 a2, times the stack.
    core.ironMass = 24 * a * a * s * kStackingFactor * kLaminationDensity / kMm3PerDm3;
    core.efficiency = fittedEfficiency(tongue);
    core.windowHeight = a;
    core.windowWidth = 3 * a;
    // The outside of the stacked core, 6a wide, 5a high and the stack deep.
    core.coolingSurface = 2 * (6 * a * 5 * a + 6 * a * s + 5 * a * s) / kMm2PerCm2;
    core.ratedPower = fittedRatedPower(tongue, s);
    core.bobbin =
        bobbinIn(core, core.name + " standard", standardBobbinWall(a), standardBobbinFlange(a));
    return core;
}

const CoreCatalogue& scraplessCoreCatalogue() {
    static const CoreCatalogue catalogue = [] {
        CoreCatalogue made{kScraplessCatalogueName, "1", {}};
        for (const int size : kScraplessSizes) {
            const int tongue = size / 3;
            for (const int stack : {tongue, tongue * 3 / 2, tongue * 2}) {
                made.rows.push_back(scraplessCore(size, stack));
            }
        }
        return made;
    }();
    return catalogue;
}

}  // namespace trafo
