// The one record of the current design, and round3.
#pragma once

#include <array>
#include <string>

#include "design/core_type.h"
#include "numeric/extended.h"

namespace trafo {

struct Winding {
    double voltage = 0;             // U, V
    double current = 0;             // I, A
    double turns = 0;               // n, whole
    double wireDiameter = 0;        // d, mm
    double insulatedDiameter = 0;   // d_iz, mm
    double resistancePerMetre = 0;  // R', ohm/m
    double layers = 0;
    double interlayerCount = 0;
    double interlayerThickness = 0;  // mm: 0, 0.03, 0.065 or 0.1
    double dcResistance = 0;         // R, ohm
    double operatingResistance = 0;  // R_op, secondaries only
    double voltageDrop = 0;          // V, secondaries only
    double noLoadVoltage = 0;        // V, secondaries only

    friend bool operator==(const Winding&, const Winding&) = default;
};

inline constexpr int kWindingSlots = 11;  // index 0 the primary, 1..7 the secondaries

struct DesignRecord {
    // Fixed settings.
    double lossNumber = 0;      // W/kg
    double mainsFrequency = 0;  // Hz

    // Requirements.
    double secondaryCount = 0;  // N as typed, may carry a fraction
    double secondaryPower = 0;  // PS, W

    // Core.
    double coreNumber = 0;
    CoreType core;

    // Magnetic design.
    double inputPower = 0;
    double coreLoss = 0;
    double recommendedFluxDensity = 0;
    double fluxDensity = 0;
    double turnsPerVolt = 0;
    double lossRatio = 0;
    double dropFactor = 0;
    double recommendedCurrentDensity = 0;
    double currentDensity = 0;

    // Wires and winding build.
    double requiredDiameter = 0;
    double buildHeight = 0;
    double usableHeight = 0;
    double heightReserve = 0;

    // Performance.
    double copperLoss = 0;
    double totalLoss = 0;
    double efficiencyPercent = 0;
    double temperatureRise = 0;
    double fieldStrength = 0;
    double ironLossCurrent = 0;
    double magnetisingCurrent = 0;
    double noLoadCurrent = 0;

    std::array<Winding, kWindingSlots> windings{};

    friend bool operator==(const DesignRecord&, const DesignRecord&) = default;
};

// The mains and the lamination a design is for: chosen once at start-up, written into the record
// at every start-up of the dialogue, so a full restart keeps them.
struct MainsSettings {
    double lossNumber = 2.6f;     // W/kg at 1 T and mainsFrequency; held in single precision
    double mainsFrequency = 50;   // Hz, 50 or 60
    double primaryVoltage = 220;  // V, the primary voltage offered first
};

// Start-up state: every field 0, texts empty, then the settings and the primary voltage.
void initialiseRecord(DesignRecord& record, const MainsSettings& settings = {});

// floor(1000 x + 0.5) / 1000 with the product and the sum held in extended precision.
Extended round3(double x);

}  // namespace trafo
