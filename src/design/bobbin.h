// The bobbin a core's windings are wound on: it takes its wall and its two flanges from the
// core's window, and what is left is the winding space.
#pragma once

#include <string>

namespace trafo {

struct Bobbin {
    std::string name;
    double wall = 0;           // mm, the tube round the tongue
    double flange = 0;         // mm, each of the two at the ends of the tube
    double windingWidth = 0;   // mm, along the tongue between the flanges
    double windingHeight = 0;  // mm, from the tube to the edge of the window

    friend bool operator==(const Bobbin&, const Bobbin&) = default;
};

}  // namespace trafo
