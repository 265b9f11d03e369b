// The physical estimate: a fixed-point iteration on the winding temperature, the primary
// current solved from the power balance at each temperature.
#include "estimate/physical_estimate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "design/design_pass.h"

namespace trafo {

namespace {

constexpr double kSquareCentimetre = 1e-4;  // m2

// The secondaries 1..N, N as typed, read as the pass reads it.
int secondariesOfRecord(const DesignRecord& record) {
    int count = 0;
    while (count < kMaxSecondaries && count + 1 <= record.secondaryCount) ++count;
    return count;
}

// Everything that follows from one winding temperature.
struct AtTemperature {
    bool carried = false;  // the primary current exists
    double primaryCurrent = 0;
    double inputPower = 0;
    double copperLoss = 0;
    double totalLoss = 0;
    double rise = 0;  // the rise these losses give
    std::array<double, kWindingSlots> resistance{};
};

AtTemperature evaluateAt(const DesignRecord& record, int secondaries, double coreLoss,
                         double magnetisingCurrent, double temperature) {
    AtTemperature at;
    const double scale = 1 + kCopperTemperatureCoefficient * (temperature - 20);
    double secondaryLoss = 0;
    for (int k = 0; k <= secondaries; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        at.resistance[slot] = record.windings[slot].dcResistance * scale;
        if (k > 0) {
            const double current = record.windings[slot].current;
            secondaryLoss += current * current * at.resistance[slot];
        }
    }
    // P_in = P0 + R1 I1^2 and I1^2 = (P_in / U)^2 + I_mag^2: a quadratic in x = I1^2,
    // R1^2 x^2 - (U^2 - 2 P0 R1) x + P0^2 + I_mag^2 U^2 = 0, whose smaller root is the one a
    // primary reaches from no load; written so that a small R1 loses no digits.
    const double u = record.windings[0].voltage;
    const double r1 = at.resistance[0];
    const double p0 = record.secondaryPower + secondaryLoss + coreLoss;
    const double b = u * u - 2 * p0 * r1;
    const double c = p0 * p0 + magnetisingCurrent * magnetisingCurrent * u * u;
    const double discriminant = b * b - 4 * r1 * r1 * c;
    if (!(b > 0) || !(discriminant >= 0)) return at;
    const double x = 2 * c / (b + std::sqrt(discriminant));
    at.carried = true;
    at.primaryCurrent = std::sqrt(x);
    const double primaryLoss = x * r1;
    at.copperLoss = secondaryLoss + primaryLoss;
    at.inputPower = p0 + primaryLoss;
    at.totalLoss = at.copperLoss + coreLoss;
    at.rise =
        at.totalLoss / (kHeatTransferCoefficient * record.core.coolingSurface * kSquareCentimetre);
    return at;
}

}  // namespace

double specificCoreLoss(const CoreLossCurve& steel, double b, double mainsFrequency) {
    const double exponent = std::log(steel.lossAt15T / steel.lossAt1T) / std::log(1.5);
    return steel.lossAt1T * std::pow(b, exponent) *
           std::pow(mainsFrequency / 50, kFrequencyExponent);
}

PhysicalEstimate estimatePhysical(const DesignRecord& record, const EstimateSettings& settings) {
    PhysicalEstimate estimate;
    estimate.secondaryCount = secondariesOfRecord(record);
    const int n = estimate.secondaryCount;
    estimate.specificCoreLoss =
        specificCoreLoss(settings.steel, record.fluxDensity, record.mainsFrequency);
    estimate.coreLoss = estimate.specificCoreLoss * record.core.ironMass * settings.buildingFactor;
    estimate.magnetisingCurrent = record.magnetisingCurrent;
    estimate.outputPower = record.secondaryPower;

    double rise = 0;
    AtTemperature at;
    bool settled = false;
    for (int round = 1; round <= kMaxRounds; ++round) {
        estimate.rounds = round;
        at = evaluateAt(record, n, estimate.coreLoss, estimate.magnetisingCurrent,
                        settings.ambient + rise);
        if (!at.carried) {
            estimate.status = EstimateStatus::PrimaryOverloaded;
            break;
        }
        const bool close = std::abs(at.rise - rise) < kRiseTolerance;
        rise = at.rise;
        if (close) {
            settled = true;
            break;
        }
        if (!(rise < kRunawayRise)) break;
    }
    if (settled) {
        // The figures at the rise found, so that every resistance is at the temperature shown.
        at = evaluateAt(record, n, estimate.coreLoss, estimate.magnetisingCurrent,
                        settings.ambient + rise);
        if (!at.carried) settled = false;
    }
    if (!settled) {
        if (estimate.status == EstimateStatus::Settled)
            estimate.status = EstimateStatus::ThermalRunaway;
        estimate.temperatureRise = rise;
        estimate.windingTemperature = settings.ambient + rise;
        return estimate;
    }

    estimate.temperatureRise = rise;
    estimate.windingTemperature = settings.ambient + rise;
    estimate.primaryCurrent = at.primaryCurrent;
    estimate.inputPower = at.inputPower;
    estimate.copperLoss = at.copperLoss;
    estimate.totalLoss = at.totalLoss;
    estimate.efficiencyPercent = 100 * estimate.outputPower / estimate.inputPower;

    const Winding& primary = record.windings[0];
    const double wireArea = std::numbers::pi * primary.wireDiameter * primary.wireDiameter / 4;
    estimate.primaryCurrentDensity = estimate.primaryCurrent / wireArea;
    estimate.primaryOverCurrentDensity = estimate.primaryCurrentDensity > record.currentDensity;

    // The primary's in-phase current drops the voltage over its resistance; the magnetising
    // current is at right angles to it and the leakage reactance is left out.
    const double primaryDrop = estimate.inputPower / primary.voltage * at.resistance[0];
    for (int k = 0; k <= n; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        WindingEstimate& winding = estimate.windings[slot];
        winding.resistance = at.resistance[slot];
        winding.current = k == 0 ? estimate.primaryCurrent : record.windings[slot].current;
        winding.copperLoss = winding.current * winding.current * winding.resistance;
        if (k == 0) continue;
        const double ratio = record.windings[slot].turns / primary.turns;
        winding.noLoadVoltage = primary.voltage * ratio;
        winding.loadedVoltage =
            winding.noLoadVoltage - winding.current * winding.resistance - ratio * primaryDrop;
        winding.regulationPercent =
            100 * (winding.noLoadVoltage - winding.loadedVoltage) / winding.loadedVoltage;
        estimate.worstRegulation =
            k == 1 ? winding.regulationPercent
                   : std::max(estimate.worstRegulation, winding.regulationPercent);
    }
    return estimate;
}

const char* estimateStatusKey(EstimateStatus status) {
    switch (status) {
        case EstimateStatus::Settled:
            return "settled";
        case EstimateStatus::ThermalRunaway:
            return "thermalRunaway";
        case EstimateStatus::PrimaryOverloaded:
            return "primaryOverloaded";
    }
    return "settled";
}

}  // namespace trafo
