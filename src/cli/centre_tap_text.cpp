/*
 * Cuts a leading 2x or 2X off a voltage and flags it as centre-tapped; other text passes through
 * unflagged, and the number itself is not checked.
 */
#include "cli/centre_tap_text.h"

#include <stdexcept>
#include <string>

#include "console/free_text.h"

namespace trafo {

CentreTappedText splitCentreTap(std::string_view option, std::string_view text) {
    if (text.size() < 2 || text[0] != '2' || (text[1] != 'x' && text[1] != 'X')) {
        return {text, false};
    }
    const std::string_view half = text.substr(2);
    if (half.empty()) {
        throw std::invalid_argument(
            std::string(option) + ": " +
            filledIn(cliText("\"%s\" nema za 2x napeti poloviny, napr. 2x12"),
                     {std::string(text)}));
    }
    // The half is a view into the caller's text, which must outlive it.
    return {half, true};
}

}  // namespace trafo
