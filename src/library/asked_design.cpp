// What was asked, as the design pass takes it.
#include "library/asked_design.h"

#include <cmath>
#include <cstddef>

#include "design/core_catalogue.h"

namespace trafo {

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
    for (std::size_t k = 0; k < asked.secondaries.size() && k < requirement.secondaries.size();
         ++k) {
        requirement.secondaries[k] = asked.secondaries[k];
    }
    return requirement;
}

DesignAnswers answersOf(const AskedDesign& asked) {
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
    for (int k = 1; k <= kMaxSecondaries && k <= count; ++k) {
        const Winding& winding = record.windings[static_cast<std::size_t>(k)];
        asked.secondaries.push_back({winding.voltage, winding.current});
    }
    asked.core = std::isfinite(record.coreNumber) ? static_cast<int>(record.coreNumber) : 0;
    asked.fluxDensity = record.fluxDensity;
    asked.currentDensity = record.currentDensity;
    asked.interlayers = false;
    for (const Winding& winding : record.windings) {
        if (winding.interlayerCount > 0) asked.interlayers = true;
    }
    asked.mainsFrequency = record.mainsFrequency;
    asked.lossNumber = record.lossNumber;
    return asked;
}

}  // namespace trafo
