// Field-by-field JSON image of the design record.
#include "record_io/record_json.h"

#include <cstddef>

namespace trafo {

namespace {

// readCore asks for every one of these keys once a bobbin is present, so a key renamed here has to
// be renamed there too.
nlohmann::ordered_json bobbinToJson(const Bobbin& bobbin) {
    return {
        {"name", bobbin.name},
        {"wall", bobbin.wall},
        {"flange", bobbin.flange},
        {"windingWidth", bobbin.windingWidth},
        {"windingHeight", bobbin.windingHeight},
    };
}

nlohmann::ordered_json coreToJson(const CoreType& core) {
    // ratedPower stays in the catalogue; the record's copy does not carry it. A core of the
    // stored catalogue has neither a catalogue name nor a bobbin, and its image neither key.
    nlohmann::ordered_json json = {
        {"ironArea", core.ironArea},
        {"column2", core.column2},
        {"magneticPathLength", core.magneticPathLength},
        {"meanTurnLength", core.meanTurnLength},
        {"ironMass", core.ironMass},
        {"efficiency", core.efficiency},
        {"windowHeight", core.windowHeight},
        {"windowWidth", core.windowWidth},
        {"name", core.name},
        {"coolingSurface", core.coolingSurface},
    };
    // An absent key stands for an empty name: readCore then leaves the catalogue as CoreType sets
    // it up.
    if (!core.catalogue.empty()) json["catalogue"] = core.catalogue;
    // The test has to come before the dereference, as a core may have no bobbin.
    if (core.bobbin) json["bobbin"] = bobbinToJson(*core.bobbin);
    return json;
}

// Index 0 and the secondaries share this one shape. readWinding requires each of these keys and
// refuses others, so the two lists must stay equal.
nlohmann::ordered_json windingToJson(const Winding& winding) {
    return {
        {"voltage", winding.voltage},
        {"current", winding.current},
        {"turns", winding.turns},
        {"wireDiameter", winding.wireDiameter},
        {"insulatedDiameter", winding.insulatedDiameter},
        {"resistancePerMetre", winding.resistancePerMetre},
        {"layers", winding.layers},
        {"interlayerCount", winding.interlayerCount},
        {"interlayerThickness", winding.interlayerThickness},
        {"dcResistance", winding.dcResistance},
        {"operatingResistance", winding.operatingResistance},
        {"voltageDrop", winding.voltageDrop},
        {"noLoadVoltage", winding.noLoadVoltage},
    };
}

}  // namespace

// The keys here and those readDesignJson takes have to match. A field added here alone is refused
// on reading as "not a field of the record"; one added there alone is reported as "missing".
nlohmann::ordered_json recordToJson(const DesignRecord& record) {
    nlohmann::ordered_json windings = nlohmann::ordered_json::array();
    // Counting in double takes a fractional count down to its floor: 2.5 gives windings 0, 1 and
    // 2. A NaN or negative count gives an empty array, and kWindingSlots keeps the index within
    // the slots. writtenWindings repeats this condition to know how many entries to expect, so
    // change both together.
    for (double k = 0; k <= record.secondaryCount && k < kWindingSlots; ++k) {
        windings.push_back(windingToJson(record.windings[static_cast<std::size_t>(k)]));
    }
    // Figures go in as doubles, even when NaN; turning a non-finite one into null is left to the
    // text writer.
    return {
        {"lossNumber", record.lossNumber},
        {"mainsFrequency", record.mainsFrequency},
        {"secondaryCount", record.secondaryCount},
        {"secondaryPower", record.secondaryPower},
        {"coreNumber", record.coreNumber},
        {"core", coreToJson(record.core)},
        {"inputPower", record.inputPower},
        {"coreLoss", record.coreLoss},
        {"recommendedFluxDensity", record.recommendedFluxDensity},
        {"fluxDensity", record.fluxDensity},
        {"turnsPerVolt", record.turnsPerVolt},
        {"lossRatio", record.lossRatio},
        {"dropFactor", record.dropFactor},
        {"recommendedCurrentDensity", record.recommendedCurrentDensity},
        {"currentDensity", record.currentDensity},
        {"requiredDiameter", record.requiredDiameter},
        {"buildHeight", record.buildHeight},
        {"usableHeight", record.usableHeight},
        {"heightReserve", record.heightReserve},
        {"copperLoss", record.copperLoss},
        {"totalLoss", record.totalLoss},
        {"efficiencyPercent", record.efficiencyPercent},
        {"temperatureRise", record.temperatureRise},
        {"fieldStrength", record.fieldStrength},
        {"ironLossCurrent", record.ironLossCurrent},
        {"magnetisingCurrent", record.magnetisingCurrent},
        {"noLoadCurrent", record.noLoadCurrent},
        {"windings", windings},
    };
}

}  // namespace trafo
