// The 16 PC colours on a terminal: its 16 colours, 8 colours and bold, or redefined ones.
#pragma once

namespace trafo {

enum class ColourSupport {
    None,         // monochrome
    Eight,        // the 8 ANSI colours; the bright ones shown as bold
    Sixteen,      // the 16 ANSI colours
    Redefinable,  // colours kRedefinedBase.. set to the exact PC colours
};

inline constexpr int kRedefinedBase = 16;

ColourSupport colourSupport(int colours, bool canChangeColour);

struct TerminalColour {
    int index = 0;
    bool bold = false;
    bool operator==(const TerminalColour&) const = default;
};

// The terminal colour for PC colour 0..15 as a foreground, and as a background.
TerminalColour foregroundColour(int pcColour, ColourSupport support);
int backgroundColour(int pcColour, ColourSupport support);

// The PC palette colour in the 0..1000 steps of a colour definition.
struct ColourDefinition {
    short red;
    short green;
    short blue;
};
ColourDefinition pcPalette(int pcColour);

}  // namespace trafo
