// Performance evaluation: every formula evaluated in extended precision, stored as double.
#include "design/performance.h"

#include <cmath>

#include "design/core_steel.h"
#include "design/winding_index.h"
#include "numeric/extended.h"

namespace trafo {

namespace {

// The f suffix matters here and below: each constant is the nearest float widened to double, so a
// plain double literal would change the last digits of every result.
constexpr double kCentimetresToMetres = 0.01f;
// Field strength of the core steel in A/cm: a cubic in B.
constexpr double kFieldConstant = -11.32f;
constexpr double kFieldLinear = 38.464f;
// Held as a positive number; the field formula subtracts this term. At B = 1 the cubic gives
// -11.32 + 38.464 - 36.9 + 12.54 = 2.784 A/cm.
constexpr double kFieldQuadratic = 36.9f;
constexpr double kFieldCubic = 12.54f;

}  // namespace

// Works in two passes, because each secondary's operating resistance needs the primary's
// resistance from the first. The turns, wires and currents must already be set, with no secondary
// current or primary turns at zero, as both are divisors.
void evaluateCopper(DesignRecord& record) {
    for (double k = 0; k <= record.secondaryCount; ++k) {
        Winding& winding = windingAt(record, k);
        winding.dcResistance = static_cast<double>(
            ((static_cast<Extended>(record.core.meanTurnLength) * winding.resistancePerMetre) *
             kCentimetresToMetres) *
            winding.turns);
    }

    const Winding& primary = record.windings[0];
    record.copperLoss = 0;
    for (double k = 1; k <= record.secondaryCount; ++k) {
        Winding& secondary = windingAt(record, k);
        // The primary's resistance is carried over to the secondary and added to its own. With
        // 1000 primary turns, 10 ohm and 1 A, a secondary of 100 turns, 10 A and 0.1 ohm gets 0.1
        // + 0.1 = 0.2 ohm, so it drops 2 V and loses 20 W.
        secondary.operatingResistance = static_cast<double>(
            ((static_cast<Extended>(secondary.turns) * primary.dcResistance) * primary.current) /
                (static_cast<Extended>(secondary.current) * primary.turns) +
            secondary.dcResistance);
        secondary.voltageDrop = static_cast<double>(static_cast<Extended>(secondary.current) *
                                                    secondary.operatingResistance);
        // The primary's own loss is not added separately, since the carried-over resistance
        // already contains it.
        record.copperLoss = static_cast<double>(
            static_cast<Extended>(secondary.current) * secondary.voltageDrop + record.copperLoss);
    }
}

// Reads the copper loss that evaluateCopper leaves, and the secondary power, so both must be up to
// date first.
void evaluateCoreAndTotals(DesignRecord& record) {
    const Winding& primary = record.windings[0];
    const double b = record.fluxDensity;
    // The loss grows with the square of the flux density: 10 % more flux gives 21 % more loss.
    record.coreLoss = static_cast<double>(
        (((static_cast<Extended>(b) * record.lossNumber) * b) * record.core.ironMass) *
        kCoreLossFactor);
    record.totalLoss =
        static_cast<double>(static_cast<Extended>(record.coreLoss) + record.copperLoss);
    record.efficiencyPercent =
        static_cast<double>((static_cast<Extended>(record.secondaryPower) * 100) /
                            (static_cast<Extended>(record.totalLoss) + record.secondaryPower));
    record.temperatureRise = static_cast<double>((1000 * static_cast<Extended>(record.totalLoss)) /
                                                 record.core.coolingSurface);
    record.fieldStrength = static_cast<double>(
        ((static_cast<Extended>(kFieldConstant) + static_cast<Extended>(b) * kFieldLinear) -
         (static_cast<Extended>(b) * kFieldQuadratic) * b) +
        ((static_cast<Extended>(b) * kFieldCubic) * b) * b);
    record.ironLossCurrent =
        static_cast<double>(static_cast<Extended>(record.coreLoss) / primary.voltage);
    record.magnetisingCurrent = static_cast<double>(
        (static_cast<Extended>(record.core.magneticPathLength) * record.fieldStrength) /
        primary.turns);
    // The two currents add at right angles: 0.3 A and 0.4 A make 0.5 A.
    record.noLoadCurrent = static_cast<double>(
        std::sqrt(static_cast<Extended>(record.magnetisingCurrent) * record.magnetisingCurrent +
                  static_cast<Extended>(record.ironLossCurrent) * record.ironLossCurrent));
}

void evaluatePerformance(DesignRecord& record) {
    evaluateCopper(record);
    evaluateCoreAndTotals(record);
}

// Needs the voltage drop from evaluateCopper: a 24 V secondary with a 2 V drop gets 26 V.
double computeNoLoadVoltage(DesignRecord& record, double k) {
    Winding& secondary = windingAt(record, k);
    secondary.noLoadVoltage =
        static_cast<double>(static_cast<Extended>(secondary.voltageDrop) + secondary.voltage);
    return secondary.noLoadVoltage;
}

}  // namespace trafo
