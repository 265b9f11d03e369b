// How each winding is wound beyond its voltage and current: plain, or centre-tapped (wound
// continuously as one winding of twice the turns of a half, a lead brought out at the middle
// turn without insulation there). The record holds a centre-tapped winding as one winding of the
// voltage of both halves; the forms travel beside it, so the record's layout stays as it is.
#pragma once

#include <array>
#include <cstdint>

#include "design/design_record.h"

namespace trafo {

enum class WindingForm : std::uint8_t { Plain, CentreTapped };

struct WindingForms {
    std::array<WindingForm, kWindingSlots> form{};  // index as the record's windings

    bool any() const;
    bool centreTapped(double winding) const;
};

// The turns of a centre-tapped winding on either side of its tap: the lead comes out after the
// first half's turns, counted from the start.
struct CentreTap {
    double firstHalfTurns = 0;
    double secondHalfTurns = 0;
};

// After computeTurns: each centre-tapped secondary gets twice the whole turns of a half, so that
// its tap is at its middle turn.
void evenCentreTappedTurns(DesignRecord& record, const WindingForms& forms);

// The middle of the winding's turns; of an odd count the first half holds the one turn more.
CentreTap centreTapOf(const Winding& winding);

}  // namespace trafo
