// Magnetic design: every formula evaluated in extended precision, stored as double.
#include "design/magnetic_design.h"

#include <cmath>

#include "design/checked_division.h"
#include "design/core_steel.h"
#include "design/winding_index.h"

namespace trafo {

namespace {

// Carries a design from its secondary power to its turns, currents and wire diameters, with fields
// of the record linking the functions. The core estimate comes first, then an accepted flux
// density, the turns and an accepted current density. Results are narrowed to double as they are
// stored, and later formulas start from those stored values.
constexpr double kMaxFluxDensity = 1.25f;
constexpr double kMaxCurrentDensity = 5;
constexpr double kFormFactor = 4.44f;
constexpr double kIronFill = 0.9f;
constexpr double kCopperResistivity = 0.01786f;  // ohm mm2 per m
constexpr double kPrimaryCurrentFactor = 0.85f;
constexpr double kRoundWireFactor = 1.13f;  // 2 / sqrt(pi)

}  // namespace

// Half the difference between input and secondary power counts as core loss: 100 W at an
// efficiency of 0.8 gives 125 W in and 12.5 W of core loss.
void beginCoreDesign(DesignRecord& record) {
    const double powerRatio =
        static_cast<double>(static_cast<Extended>(record.secondaryPower) / record.core.efficiency);
    record.inputPower = static_cast<double>(round3(powerRatio));
    record.coreLoss =
        static_cast<double>((static_cast<Extended>(record.inputPower) - record.secondaryPower) / 2);
    // The root is there because core loss is taken to grow with the square of the flux density.
    const double root = static_cast<double>(std::sqrt(
        static_cast<Extended>(record.coreLoss) /
        ((static_cast<Extended>(record.core.ironMass) * record.lossNumber) * kCoreLossFactor)));
    record.recommendedFluxDensity = static_cast<double>(round3(root));
}

bool isFluxDensityAccepted(DesignRecord& record, double fluxDensity) {
    // Written as a negated range so that a NaN is refused too; a refusal leaves the record
    // unchanged.
    if (!(fluxDensity > 0 && fluxDensity <= kMaxFluxDensity)) return false;
    record.fluxDensity = fluxDensity;
    return true;
}

void computeTurns(DesignRecord& record) {
    record.turnsPerVolt = static_cast<double>(
        10000 /
        ((((static_cast<Extended>(record.mainsFrequency) * kFormFactor) * record.fluxDensity) *
          record.core.ironArea) *
         kIronFill));
    Winding& primary = record.windings[0];
    // Rounds to the nearest whole turn: 220 V at 3.3217 turns per volt is 730.774, hence 731. A
    // product below 0.5 gives 0 turns, which isPrimaryTurnsZero catches.
    primary.turns = static_cast<double>(
        floorOf(static_cast<Extended>(primary.voltage) * record.turnsPerVolt + 0.5L));
    record.lossRatio =
        static_cast<double>(static_cast<Extended>(record.coreLoss) / record.inputPower);
    // Raises the secondary turns to make up for the voltage drop: a loss ratio of 0.1 gives 1.111,
    // so 12 V at 3.3217 turns per volt takes 44 turns instead of 40.
    record.dropFactor = static_cast<double>(1 / (1 - static_cast<Extended>(record.lossRatio)));
    for (double k = 1; k <= record.secondaryCount; ++k) {
        Winding& secondary = windingAt(record, k);
        secondary.turns = static_cast<double>(
            floorOf(0.5L + (static_cast<Extended>(record.turnsPerVolt) * secondary.voltage) *
                               record.dropFactor));
    }
    const double ratio = static_cast<double>(
        (100 * static_cast<Extended>(record.lossRatio)) /
        (((static_cast<Extended>(kCopperResistivity) * 2) * record.turnsPerVolt) *
         record.core.meanTurnLength));
    record.recommendedCurrentDensity = static_cast<double>(round3(ratio));
}

Extended shownTurnsPerVolt(const DesignRecord& record) {
    return round3(record.turnsPerVolt);
}

bool isCurrentDensityAccepted(DesignRecord& record, double currentDensity) {
    // No value passes when the recommended density is itself above 5. NaN is refused here as well.
    if (!(currentDensity >= record.recommendedCurrentDensity &&
          currentDensity <= kMaxCurrentDensity)) {
        return false;
    }
    record.currentDensity = currentDensity;
    return true;
}

// 125 W at 220 V gives 125 / (0.85 * 220) = 0.66845, stored as 0.668 A.
void computePrimaryCurrent(DesignRecord& record) {
    Winding& primary = record.windings[0];
    const double current =
        static_cast<double>(static_cast<Extended>(record.inputPower) /
                            (static_cast<Extended>(kPrimaryCurrentFactor) * primary.voltage));
    primary.current = static_cast<double>(round3(current));
}

// For winding 0 this needs computePrimaryCurrent to have run. At 0.668 A and a density of 2.5 the
// diameter is 1.13 * sqrt(0.2672), about 0.584 mm.
double requiredDiameterOf(const DesignRecord& record, double k) {
    const Winding& winding = windingAt(record, k);
    return static_cast<double>(std::sqrt(dividedBy(winding.current, record.currentDensity)) *
                               kRoundWireFactor);
}

bool isSecondaryPowerZero(const DesignRecord& record) {
    return record.secondaryPower == 0;
}

bool isPrimaryTurnsZero(const DesignRecord& record) {
    return record.windings[0].turns == 0;
}

}  // namespace trafo
