// Input power, flux density, turns, current density and the diameter each winding needs.
#pragma once

#include "design/design_record.h"
#include "numeric/extended.h"

namespace trafo {

// Writes inputPower, the core-loss estimate and recommendedFluxDensity for the selected core.
void beginCoreDesign(DesignRecord& record);

// 0 < B <= 1.25; an accepted value is stored as fluxDensity.
bool isFluxDensityAccepted(DesignRecord& record, double fluxDensity);

// Writes turnsPerVolt, the turns of windings 0..N, lossRatio, dropFactor and
// recommendedCurrentDensity from the accepted flux density.
void computeTurns(DesignRecord& record);

// Turns per volt as the dialogue shows it: round3 of the stored, unrounded value.
Extended shownTurnsPerVolt(const DesignRecord& record);

// recommendedCurrentDensity <= J <= 5; an accepted value is stored as currentDensity.
bool isCurrentDensityAccepted(DesignRecord& record, double currentDensity);

// Writes the primary current.
void computePrimaryCurrent(DesignRecord& record);

// The bare diameter in mm that winding k needs at the accepted current density.
double requiredDiameterOf(const DesignRecord& record, double k);

// A secondary power that rounds to 0 leaves no loss ratio; such a design is refused.
bool isSecondaryPowerZero(const DesignRecord& record);

// A primary of 0 turns would be divided by later; such a design is refused after computeTurns.
bool isPrimaryTurnsZero(const DesignRecord& record);

}  // namespace trafo
