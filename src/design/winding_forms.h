// How each winding is wound beyond its voltage and current: plain, or centre-tapped (wound
// continuously as one winding of twice the turns of a half, a lead brought out at the middle
// turn without insulation there), or, the primary, two equal halves wound one over the other as
// two windings (in series for twice a half's voltage, in parallel for a half's). The record
// holds either as one winding of the voltage of both halves in series and the current there;
// the forms travel beside it, so the record's layout stays as it is.
//
// A primary with taps is held as the winding up to its highest tap, each tap fed its own mains
// voltage, so the flux density is the same at each; its wire is for the current at the lowest
// tap (primaryCurrentVoltage).
#pragma once

#include <array>
#include <cstdint>

#include "design/design_record.h"

namespace trafo {

enum class WindingForm : std::uint8_t { Plain, CentreTapped, DualHalves };

struct WindingForms {
    std::array<WindingForm, kWindingSlots> form{};  // index as the record's windings
    double primaryCurrentVoltage = 0;  // V; 0: the primary's current at its own voltage

    bool any() const;
    bool centreTapped(double winding) const;
    bool dualPrimary() const { return form[0] == WindingForm::DualHalves; }
};

// The turns of a centre-tapped winding on either side of its tap: the lead comes out after the
// first half's turns, counted from the start.
struct CentreTap {
    double firstHalfTurns = 0;
    double secondHalfTurns = 0;
};

// After computeTurns: each centre-tapped secondary, and a primary of two halves, gets twice the
// whole turns of a half, so that its tap is at its middle turn.
void evenCentreTappedTurns(DesignRecord& record, const WindingForms& forms);

// After computePrimaryCurrent: the primary's current at primaryCurrentVoltage, when set.
void primaryCurrentAtLowestTap(DesignRecord& record, const WindingForms& forms);

// After the layers are counted: a primary of two halves has the layers of each half (counted
// the same way, `strict` as computeStrictLayers) and no interlayer between the halves, where
// the insulation between windings goes instead (withHalvesInsulation).
void layersOfHalves(DesignRecord& record, const WindingForms& forms, bool strict);

// checkWindow with the insulation between a dual primary's halves added to the build height.
bool checkWindowWithHalves(DesignRecord& record, const WindingForms& forms);

// The turns up to a tap fed `voltage`, at the design's turns per volt, rounded as the
// primary's turns are.
double primaryTapTurns(const DesignRecord& record, double voltage);

// The middle of the winding's turns; of an odd count the first half holds the one turn more.
CentreTap centreTapOf(const Winding& winding);

}  // namespace trafo
