// What was asked, as the design pass takes it.
#include "library/asked_design.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "design/core_catalogue.h"

namespace trafo {

namespace {

// Turns an AskedDesign into the requirement, answers and mains settings a design pass takes,
// rebuilds one from a finished DesignRecord, and compares two. Equality runs every double through
// sameBits, where == would take 0.0 and -0.0 as the same and a NaN as different from itself.
bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

bool operator==(const AskedDesign& a, const AskedDesign& b) {
    // Sizes come first, so the loop can index both lists with the same k.
    if (a.secondaries.size() != b.secondaries.size()) return false;
    for (std::size_t k = 0; k < a.secondaries.size(); ++k) {
        if (!sameBits(a.secondaries[k].voltage, b.secondaries[k].voltage) ||
            !sameBits(a.secondaries[k].current, b.secondaries[k].current)) {
            return false;
        }
    }
    return sameBits(a.primaryVoltage, b.primaryVoltage) && a.core == b.core &&
           sameBits(a.fluxDensity, b.fluxDensity) && sameBits(a.currentDensity, b.currentDensity) &&
           a.interlayers == b.interlayers && sameBits(a.mainsFrequency, b.mainsFrequency) &&
           sameBits(a.lossNumber, b.lossNumber) && a.catalogueName == b.catalogueName &&
           a.catalogueVersion == b.catalogueVersion && a.materials == b.materials &&
           a.typedOptions == b.typedOptions;
}

AskedDesign askedOnStoredCatalogue() {
    AskedDesign asked;
    asked.catalogueName = storedCoreCatalogue().name;
    asked.catalogueVersion = storedCoreCatalogue().version;
    return asked;
}

DesignRequirement requirementOf(const AskedDesign& asked) {
    DesignRequirement requirement;
    requirement.primaryVoltage = asked.primaryVoltage;
    requirement.secondaryCount = static_cast<double>(asked.secondaries.size());
    // The copy ends at the shorter of the two containers, while secondaryCount above still carries
    // the full number asked for.
    for (std::size_t k = 0; k < asked.secondaries.size() && k < requirement.secondaries.size();
         ++k) {
        requirement.secondaries[k] = asked.secondaries[k];
    }
    return requirement;
}

DesignAnswers answersOf(const AskedDesign& asked) {
    // Filled by position, so the order must follow the members of DesignAnswers.
    return {asked.core, asked.fluxDensity, asked.currentDensity, asked.interlayers};
}

MainsSettings mainsOf(const AskedDesign& asked) {
    MainsSettings mains;
    mains.mainsFrequency = asked.mainsFrequency;
    mains.lossNumber = asked.lossNumber;
    return mains;
}

AskedDesign askedOfRecord(const DesignRecord& record) {
    AskedDesign asked = askedOnStoredCatalogue();
    asked.primaryVoltage = record.windings[0].voltage;
    const double count = record.secondaryCount;
    // windings[0] is the primary, so secondaries start at 1. The count is a double: 2.5 gives two
    // secondaries, and a NaN gives none because the comparison is false.
    for (int k = 1; k <= kMaxSecondaries && k <= count; ++k) {
        const Winding& winding = record.windings[static_cast<std::size_t>(k)];
        asked.secondaries.push_back({winding.voltage, winding.current});
    }
    // Converting a NaN or an infinity to int is undefined, so those become core 0; a fraction is
    // cut off.
    asked.core = std::isfinite(record.coreNumber) ? static_cast<int>(record.coreNumber) : 0;
    asked.fluxDensity = record.fluxDensity;
    asked.currentDensity = record.currentDensity;
    // An AskedDesign starts with interlayers true, so it is cleared before one winding with a
    // layer count above zero can set it again.
    asked.interlayers = false;
    for (const Winding& winding : record.windings) {
        if (winding.interlayerCount > 0) asked.interlayers = true;
    }
    asked.mainsFrequency = record.mainsFrequency;
    asked.lossNumber = record.lossNumber;
    return asked;
}

}  // namespace trafo
