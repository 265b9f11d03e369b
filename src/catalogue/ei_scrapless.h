// Scrapless EI laminations: the E and the I of each pair cut from one strip without waste. With
// a = size / 6 (the size is the E's width), the centre tongue is 2a wide, each outer leg and the
// yokes a, each window a deep and 3a long; the E and the I together are 6a wide and 5a high.
// Every figure of a core is computed from that geometry and the stack height.
#pragma once

#include <array>
#include <string>

#include "design/bobbin.h"
#include "design/core_catalogue.h"
#include "design/core_type.h"

namespace trafo {

// The sizes of the catalogue, EI 30 to EI 150, in mm.
inline constexpr std::array<int, 11> kScraplessSizes{30, 42, 48, 54, 60, 66, 78, 84, 96, 120, 150};

// The steel the iron mass is figured with: 7.70 kg/dm3, the density of M400-50A and M530-50A
// (EN 10106), and the share of the stack that is steel, the stacking factor the design pass
// applies to the iron area as well.
inline constexpr double kLaminationDensity = 7.70;  // kg/dm3
inline constexpr double kStackingFactor = 0.9;

// The efficiency and the rated power the 1992 catalogue gives its cores, as functions of the
// tongue width and the stack height in mm: least-squares fits over its 40 cores (the
// efficiency within 0.013 of every core's, the rating within -5 % and +10 %).
double fittedEfficiency(double tongue);
double fittedRatedPower(double tongue, double stack);

// The standard bobbin of a scrapless core: a wall of 0.5 mm + a/10 and flanges of 1 mm + a/5,
// about what the 1992 catalogue's windows keep from the bare ones (within 0.5 mm on the wall,
// 2.2 mm on a flange).
double standardBobbinWall(double a);
double standardBobbinFlange(double a);

// A bobbin of the given wall and flanges in the window of the core (its windowWidth along the
// tongue, windowHeight the depth); the winding space may come out at 0 or below.
Bobbin bobbinIn(const CoreType& core, std::string name, double wall, double flange);

// The core of lamination `size` (mm) stacked `stack` mm high, with its standard bobbin; named
// "EI 66/22".
CoreType scraplessCore(int size, int stack);

// EI 30 to EI 150, each stacked one, one and a half and two tongue widths high, in order of size
// and stack; named "ei-scrapless".
const CoreCatalogue& scraplessCoreCatalogue();

inline constexpr const char* kScraplessCatalogueName = "ei-scrapless";

}  // namespace trafo
