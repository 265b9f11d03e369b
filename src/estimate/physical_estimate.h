// The physical estimate of a finished design: the same turns and wires as the pass gave, with
// the core loss read off the steel grade's curve, the windings' resistances at the temperature
// they settle at, the primary current from the power balance and the rise from the losses over
// the cooling surface. It stands beside the 1992 figures of the record and changes none of them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "design/design_record.h"

namespace trafo {

// The steel's maximum specific loss at 50 Hz (W/kg) at 1.0 and 1.5 T.
struct CoreLossCurve {
    double lossAt1T = 0;
    double lossAt15T = 0;
};

// Copper: resistance coefficient per K from 20 degrees C.
inline constexpr double kCopperTemperatureCoefficient = 0.00393;
// Specific loss goes with the frequency to this power: 1.2^x = 1.3, the 60 Hz to 50 Hz ratio
// the program takes for a sheet's loss everywhere else.
inline constexpr double kFrequencyExponent = 1.4390;
// The stack of punched EI laminations loses this many times the sheet's figure (punching
// stress, the joints of the interleaved stack).
inline constexpr double kDefaultBuildingFactor = 1.2;
// Natural convection plus radiation from the outer surface, W/(m2 K).
inline constexpr double kHeatTransferCoefficient = 12;
// The rise is iterated until it changes by less than this (K).
inline constexpr double kRiseTolerance = 0.1;
// A rise that has not settled in this many rounds, or passes kRunawayRise, runs away.
inline constexpr int kMaxRounds = 200;
inline constexpr double kRunawayRise = 1000;

struct EstimateSettings {
    CoreLossCurve steel;
    double buildingFactor = kDefaultBuildingFactor;
    double ambient = 40;  // degrees C
    // How the outputs name the steel: its grade, and why it is that one ("steel": chosen,
    // "lossNumber": the grade whose loss number was given, "default").
    std::string steelGrade;
    std::string steelSource;
};

enum class EstimateStatus : std::uint8_t {
    Settled,
    // The copper loss grows faster with the temperature than the surface sheds it.
    ThermalRunaway,
    // The primary's resistance, at the temperature reached, leaves no current that carries the
    // load's power: the rated output would take more than U^2 / 4 R1.
    PrimaryOverloaded,
};

struct WindingEstimate {
    double resistance = 0;  // ohm, at the winding temperature
    double current = 0;     // A
    double copperLoss = 0;  // W, current^2 * resistance
    // Secondaries only.
    double noLoadVoltage = 0;      // V, the primary voltage times the turns ratio
    double loadedVoltage = 0;      // V, at the rated current
    double regulationPercent = 0;  // (no-load - loaded) / loaded
};

struct PhysicalEstimate {
    EstimateStatus status = EstimateStatus::Settled;
    int rounds = 0;  // of the temperature iteration

    double specificCoreLoss = 0;  // W/kg at the flux density and the mains frequency
    double coreLoss = 0;          // W, times the mass and the building factor

    double temperatureRise = 0;     // K
    double windingTemperature = 0;  // degrees C, ambient + rise

    double magnetisingCurrent = 0;           // A, the 1992 formula's
    double primaryCurrent = 0;               // A, sqrt((P_in / U)^2 + I_mag^2)
    double primaryCurrentDensity = 0;        // A/mm2 in the primary's wire
    bool primaryOverCurrentDensity = false;  // above the current density asked

    double outputPower = 0;  // W, the secondaries' rated U * I
    double copperLoss = 0;   // W, every winding's I^2 R
    double totalLoss = 0;    // W
    double inputPower = 0;   // W
    double efficiencyPercent = 0;
    double worstRegulation = 0;  // %, the largest of the secondaries'

    int secondaryCount = 0;
    std::array<WindingEstimate, kWindingSlots> windings{};  // 0 the primary
};

// The specific loss (W/kg) of the steel at flux density b and the mains frequency: the power law
// through its two points, scaled to the frequency.
double specificCoreLoss(const CoreLossCurve& steel, double b, double mainsFrequency);

// The estimate of a record whose pass got through its performance step.
PhysicalEstimate estimatePhysical(const DesignRecord& record, const EstimateSettings& settings);

// "settled", "thermalRunaway", "primaryOverloaded".
const char* estimateStatusKey(EstimateStatus status);

}  // namespace trafo
