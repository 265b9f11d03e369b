// "2x12": a voltage typed as two equal halves of a centre-tapped winding (or of a dual primary).
#pragma once

#include <string_view>

namespace trafo {

struct CentreTappedText {
    std::string_view voltage;  // the half's number as typed
    bool centreTapped = false;
};

// The text without its "2x" (or "2X"); "2x" with no number after it is std::invalid_argument
// naming `option`.
CentreTappedText splitCentreTap(std::string_view option, std::string_view text);

}  // namespace trafo
