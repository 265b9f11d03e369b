// The design values listed under the core on the results page and in the printed report.
#pragma once

#include <cstddef>

#include "console/translation.h"
#include "design/design_record.h"

namespace trafo {

struct ResultLine {
    const char* pageLabel;    // the results page's label; nullptr: the line is not on the page
    const char* reportLabel;  // the report's label, its indent and blanks included
    double DesignRecord::*value;
    const char* unit;
};

inline constexpr ResultLine kResultLines[] = {
    {N_("Ztratove cislo"), N_("  Ztratove cislo"), &DesignRecord::lossNumber, "W/kg"},
    {N_("Syceni jadra"), N_("  Syceni jadra"), &DesignRecord::fluxDensity, "T"},
    {N_("Str.proud.hustota"), N_("  Str.proud.hustota "), &DesignRecord::currentDensity, "A/mm2"},
    {N_("Pocet zav. na 1 V"), N_("  Pocet zav. na 1 V"), &DesignRecord::turnsPerVolt,
     /* TRANSLATORS: room 18 */ N_("zav")},
    {N_("Ztraty v jadru"), N_("  Ztraty v jadru"), &DesignRecord::coreLoss, "W"},
    {N_("Ztraty ve vinuti"), N_("  Ztraty ve vinuti"), &DesignRecord::copperLoss, "W"},
    {N_("Ucinnost trafa"), N_("  Ucinnost trafa"), &DesignRecord::efficiencyPercent, "%"},
    {N_("Otepleni trafa"), N_("  Otepleni trafa"), &DesignRecord::temperatureRise, "'C"},
    {N_("Proud naprazdno"), N_("  Proud naprazdno"), &DesignRecord::noLoadCurrent, "A"},
    {N_("Prikon ze site"), N_("  Prikon ze site"), &DesignRecord::inputPower, "W"},
    {nullptr, N_("  Rezerva v okenku"), &DesignRecord::heightReserve, "%"},
};

// The results page shows every line but the last, the window reserve.
inline constexpr std::size_t kPageResultLines = std::size(kResultLines) - 1;

}  // namespace trafo
