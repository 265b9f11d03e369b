// The PC colour numbers mapped to terminal colour numbers.
#include "frontends/terminal/terminal_colours.h"

#include <array>

namespace trafo {

namespace {

// PC order: black, blue, green, cyan, red, magenta, brown, light grey; ANSI swaps blue and
// red, cyan and brown (yellow).
constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

// 0xAA and 0x55 of the VGA palette in steps of 1000.
constexpr short kFull = 1000;
constexpr short kTwoThirds = 667;
constexpr short kThird = 333;

int ansiOf(int pcColour) {
    return kAnsiOfPc[pcColour & 7] + (pcColour & 8);
}

}  // namespace

ColourSupport colourSupport(int colours, bool canChangeColour) {
    if (colours >= kRedefinedBase + 16 && canChangeColour) return ColourSupport::Redefinable;
    if (colours >= 16) return ColourSupport::Sixteen;
    if (colours >= 8) return ColourSupport::Eight;
    return ColourSupport::None;
}

TerminalColour foregroundColour(int pcColour, ColourSupport support) {
    pcColour &= 15;
    switch (support) {
        case ColourSupport::Redefinable:
            return {kRedefinedBase + pcColour, false};
        case ColourSupport::Sixteen:
            return {ansiOf(pcColour), false};
        case ColourSupport::Eight:
            return {ansiOf(pcColour & 7), pcColour >= 8};
        case ColourSupport::None:
            break;
    }
    return {0, pcColour >= 8};
}

int backgroundColour(int pcColour, ColourSupport support) {
    return foregroundColour(pcColour & 7, support).index;
}

ColourDefinition pcPalette(int pcColour) {
    pcColour &= 15;
    if (pcColour == 6) return {kTwoThirds, kThird, 0};  // brown, not dark yellow
    const short on = pcColour >= 8 ? kFull : kTwoThirds;
    const short off = pcColour >= 8 ? kThird : 0;
    if (pcColour == 8) return {kThird, kThird, kThird};
    return {(pcColour & 4) ? on : off, (pcColour & 2) ? on : off, (pcColour & 1) ? on : off};
}

}  // namespace trafo
