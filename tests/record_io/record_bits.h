// Every field of the record by name, and the fields where a record read back differs from the
// one written: doubles compared bit for bit, except that a number the writer could only write
// as null (not finite) is expected back as NaN.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "design/bill_of_materials.h"
#include "design/design_record.h"

namespace trafo::testing {

using RecordField = std::pair<const char*, double DesignRecord::*>;
using WindingField = std::pair<const char*, double Winding::*>;
using CoreField = std::pair<const char*, double CoreType::*>;

// Pairs a printable name with a pointer to member, so one loop can read the same field from two
// records and name it in a message. The core and the windings are compared through tables of their
// own.
inline const std::vector<RecordField> kRecordFields = {
    {"lossNumber", &DesignRecord::lossNumber},
    {"mainsFrequency", &DesignRecord::mainsFrequency},
    {"secondaryCount", &DesignRecord::secondaryCount},
    {"secondaryPower", &DesignRecord::secondaryPower},
    {"coreNumber", &DesignRecord::coreNumber},
    {"inputPower", &DesignRecord::inputPower},
    {"coreLoss", &DesignRecord::coreLoss},
    {"recommendedFluxDensity", &DesignRecord::recommendedFluxDensity},
    {"fluxDensity", &DesignRecord::fluxDensity},
    {"turnsPerVolt", &DesignRecord::turnsPerVolt},
    {"lossRatio", &DesignRecord::lossRatio},
    {"dropFactor", &DesignRecord::dropFactor},
    {"recommendedCurrentDensity", &DesignRecord::recommendedCurrentDensity},
    {"currentDensity", &DesignRecord::currentDensity},
    {"requiredDiameter", &DesignRecord::requiredDiameter},
    {"buildHeight", &DesignRecord::buildHeight},
    {"usableHeight", &DesignRecord::usableHeight},
    {"heightReserve", &DesignRecord::heightReserve},
    {"copperLoss", &DesignRecord::copperLoss},
    {"totalLoss", &DesignRecord::totalLoss},
    {"efficiencyPercent", &DesignRecord::efficiencyPercent},
    {"temperatureRise", &DesignRecord::temperatureRise},
    {"fieldStrength", &DesignRecord::fieldStrength},
    {"ironLossCurrent", &DesignRecord::ironLossCurrent},
    {"magnetisingCurrent", &DesignRecord::magnetisingCurrent},
    {"noLoadCurrent", &DesignRecord::noLoadCurrent},
};

// Only the doubles fit this table; the core's name is a string and is compared separately in
// recordDifferences.
inline const std::vector<CoreField> kCoreFields = {
    {"ironArea", &CoreType::ironArea},
    {"column2", &CoreType::column2},
    {"magneticPathLength", &CoreType::magneticPathLength},
    {"meanTurnLength", &CoreType::meanTurnLength},
    {"ironMass", &CoreType::ironMass},
    {"efficiency", &CoreType::efficiency},
    {"windowHeight", &CoreType::windowHeight},
    {"windowWidth", &CoreType::windowWidth},
    {"coolingSurface", &CoreType::coolingSurface},
    {"ratedPower", &CoreType::ratedPower},
};

// Applied to each winding slot in turn, with the slot's index put before the name.
inline const std::vector<WindingField> kWindingFields = {
    {"voltage", &Winding::voltage},
    {"current", &Winding::current},
    {"turns", &Winding::turns},
    {"wireDiameter", &Winding::wireDiameter},
    {"insulatedDiameter", &Winding::insulatedDiameter},
    {"resistancePerMetre", &Winding::resistancePerMetre},
    {"layers", &Winding::layers},
    {"interlayerCount", &Winding::interlayerCount},
    {"interlayerThickness", &Winding::interlayerThickness},
    {"dcResistance", &Winding::dcResistance},
    {"operatingResistance", &Winding::operatingResistance},
    {"voltageDrop", &Winding::voltageDrop},
    {"noLoadVoltage", &Winding::noLoadVoltage},
};

// A field added to the record and not to the tables above fails the build here.
static_assert(sizeof(Winding) == 13 * sizeof(double));
// The core's catalogue name and bobbin are written only when it has them (record_json_test).
static_assert(sizeof(CoreType) ==
              10 * sizeof(double) + 2 * sizeof(std::string) + sizeof(std::optional<Bobbin>));
// Works because doubles leave no padding between the members: one more double makes the record 8
// bytes larger and the sum no longer matches. The 26 is a literal and is not taken from
// kRecordFields, so the number and the table must be changed together.
static_assert(sizeof(DesignRecord) ==
              26 * sizeof(double) + sizeof(CoreType) + kWindingSlots * sizeof(Winding));

// Compares bits because == would call 0.0 and -0.0 equal and would never match a NaN. The test for
// a non-finite number comes first: an infinity is written as null and must come back as NaN, so
// reading infinity would count as a difference.
inline bool sameBits(double written, double read) {
    if (!std::isfinite(written)) return std::isnan(read);
    return std::bit_cast<std::uint64_t>(written) == std::bit_cast<std::uint64_t>(read);
}

// Adds one line when the values differ and nothing otherwise, so callers can run it over a whole
// table and end up with just the mismatches.
inline void compareField(std::vector<std::string>& differences, const std::string& name,
                         double written, double read) {
    if (!sameBits(written, read)) {
        // Two %a values take at most 24 characters each, as in -0x1.fffffffffffffp+1023, and the
        // words around them 17, so 96 is enough. The hexadecimal form is exact and shows a
        // difference in the last bit that a rounded decimal could hide.
        char text[96];
        std::snprintf(text, sizeof text, ": %a written, %a read", written, read);
        differences.push_back(name + text);
    }
}

// Empty when the record read back is the one written.
inline std::vector<std::string> recordDifferences(const DesignRecord& written,
                                                  const DesignRecord& read) {
    // Collects every mismatch instead of stopping at the first, in the order record, core,
    // windings, so one failing test shows the whole extent.
    std::vector<std::string> differences;
    for (const auto& [name, field] : kRecordFields) {
        compareField(differences, name, written.*field, read.*field);
    }
    // The prefix tells the core's fields from the record's own in the messages.
    for (const auto& [name, field] : kCoreFields) {
        compareField(differences, std::string("core.") + name, written.core.*field,
                     read.core.*field);
    }
    if (written.core.name != read.core.name) {
        differences.push_back("core.name: \"" + written.core.name + "\" written, \"" +
                              read.core.name + "\" read");
    }
    // Goes through all slots, used or not, so a value left over in an unused winding is reported
    // as well, for instance as "windings[2].turns".
    for (std::size_t k = 0; k < written.windings.size(); ++k) {
        for (const auto& [name, field] : kWindingFields) {
            compareField(differences, "windings[" + std::to_string(k) + "]." + name,
                         written.windings[k].*field, read.windings[k].*field);
        }
    }
    return differences;
}

// The same rules for the bill, with its fields listed by hand. No table or size check stands
// behind them, so a field added to the bill needs a line here to be compared.
inline std::vector<std::string> billDifferences(const BillOfMaterials& written,
                                                const BillOfMaterials& read) {
    std::vector<std::string> differences;
    // A count and not a double, so it is compared directly and reported by name alone. A mismatch
    // does not end the comparison, and the loop below covers all slots whatever the count says.
    if (written.windingCount != read.windingCount) differences.push_back("windingCount");
    for (std::size_t k = 0; k < written.windings.size(); ++k) {
        const std::string at = "windings[" + std::to_string(k) + "].";
        compareField(differences, at + "lengthMetres", written.windings[k].lengthMetres,
                     read.windings[k].lengthMetres);
        compareField(differences, at + "copperGrams", written.windings[k].copperGrams,
                     read.windings[k].copperGrams);
    }
    compareField(differences, "wireMetres", written.wireMetres, read.wireMetres);
    compareField(differences, "copperGrams", written.copperGrams, read.copperGrams);
    compareField(differences, "ironKilograms", written.ironKilograms, read.ironKilograms);
    compareField(differences, "totalKilograms", written.totalKilograms, read.totalKilograms);
    return differences;
}

}  // namespace trafo::testing
