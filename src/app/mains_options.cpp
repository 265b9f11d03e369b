// Reading the mains and lamination options.
#include "app/mains_options.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace trafo {

namespace {

// The whole text has to be the number: for "50Hz" the parse stops at the H, end is not the end of
// the text, and the option is refused. std::from_chars reads "inf" and "nan" without an error, so
// the isfinite test is what keeps them out of the callers' range checks.
double numberOf(std::string_view option, std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        throw std::invalid_argument(std::string(option) + ": \"" + std::string(text) +
                                    "\" is not a number");
    }
    return value;
}

}  // namespace

double parseMainsFrequency(std::string_view text) {
    const double hertz = numberOf("--frequency", text);
    // Both values are exact in a double, so comparing with != is sound: "60", "60.0" and "6e1"
    // pass, 59.9 does not.
    if (hertz != 50 && hertz != 60) {
        throw std::invalid_argument("--frequency: the mains frequency is 50 or 60 Hz, not \"" +
                                    std::string(text) + "\"");
    }
    return hertz;
}

// The built-in 2.6 W/kg is a single-precision value; a typed one is held the same way, so that
// "--loss-number 2.6" gives the very numbers of the default.
double parseLossNumber(std::string_view text) {
    const double perKilogram = numberOf("--loss-number", text);
    // The upper bound has to come before the cast below: converting a double beyond the range of
    // float is undefined.
    if (!(perKilogram > 0) || perKilogram > std::numeric_limits<float>::max()) {
        throw std::invalid_argument("--loss-number: the loss number is above 0 W/kg, not \"" +
                                    std::string(text) + "\"");
    }
    // For "2.6" the caller gets about 2.5999999 as a double, not 2.6.
    return static_cast<float>(perKilogram);
}

double parsePrimaryVoltage(std::string_view text) {
    const double volts = numberOf("--primary-voltage", text);
    if (!(volts > 0)) {
        throw std::invalid_argument("--primary-voltage: the voltage is above 0 V, not \"" +
                                    std::string(text) + "\"");
    }
    return volts;
}

// Shown below the examples of `trafo serve`. A figure typed for 60 Hz has to be the 60 Hz loss, so
// the 1.8 W/kg sheet is entered as about 2.34.
const char* const kSteelGradeTable =
    "Loss number (--loss-number, W/kg at 1 T and the mains frequency) for common laminations:\n"
    "  2.6   the default: a plain non-oriented sheet, conservative\n"
    "  5     H50 hot-rolled non-oriented (about 5 W/kg)\n"
    "  1.8   H18 cold-rolled (about 1.8 W/kg)\n"
    "  1.1   Z11 grain-oriented (1.1 W/kg)\n"
    "The formulas take the loss as p x B^2 x m x 1.3; the figures are the grades' quoted losses\n"
    "at 50 Hz. At 60 Hz the loss of a sheet is about 1.3 times its 50 Hz figure.\n";

}  // namespace trafo
