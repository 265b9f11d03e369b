// The default candidates, and the ranges cut to what the dialogue accepts.
#include "explore/sweep_space.h"

#include <algorithm>

#include "design/core_catalogue.h"
#include "design/design_pass.h"

namespace trafo {

namespace {

constexpr int kSmallerCores = 2;
constexpr int kLargerCores = 5;

// Cuts the values outside (0, maximum] from either end of the range.
DecimalRange clipped(DecimalRange range, double maximum) {
    while (range.count() > 0 && !(range.at(0) > 0)) range.from += range.step;
    // Drops the last value by ending the range on the one before it: a flux density range of 120
    // to 130 hundredths in single steps loses five values and ends at 125.
    while (range.count() > 0 && range.at(range.count() - 1) > maximum) {
        range.to = range.from + (range.count() - 2) * range.step;
    }
    // An emptied range gets one fixed form, ending just below its start, however far the cuts
    // went.
    if (range.count() == 0) range.to = range.from - 1;
    return range;
}

}  // namespace

std::vector<int> defaultCores(const CoreCatalogue& catalogue, double secondaryPower) {
    const int smallest = smallestSuitableCore(catalogue, secondaryPower);
    std::vector<int> cores;
    if (smallest == 0) return cores;
    // A smallest core of 6 starts the list at 4; one of 2 starts it at 1, because 0 stands for no
    // suitable core.
    for (int core = std::max(1, smallest - kSmallerCores); core <= catalogue.size(); ++core) {
        cores.push_back(core);
    }
    return cores;
}

std::vector<int> ratedCoreRange(const CoreCatalogue& catalogue, double secondaryPower) {
    const int smallest = smallestSuitableCore(catalogue, secondaryPower);
    std::vector<int> cores;
    if (smallest == 0) return cores;
    // Near the catalogue's end the list is shorter: with 10 cores and a smallest of 8 it holds 8,
    // 9 and 10.
    for (int core = smallest; core <= std::min(catalogue.size(), smallest + kLargerCores); ++core) {
        cores.push_back(core);
    }
    return cores;
}

DecimalRange defaultFluxDensities() {
    return DecimalRange{50, 125, 1, 2};
}

DecimalRange clippedFluxDensities(DecimalRange range) {
    return clipped(range, 1.25);
}

DecimalRange clippedCurrentDensities(DecimalRange range) {
    return clipped(range, 5);
}

}  // namespace trafo
