// Reading an option's number under its rule.
#include "cli/number_parser.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <system_error>

#include "cli/command_line_text.h"

namespace trafo {

namespace {

// A decimal's count of units past which one more digit is refused: far inside int64.
constexpr std::int64_t kDecimalUnitsLimit = 1'000'000'000'000;

// Gives a bound as it appears in a message, or an empty text when the rule has none. A whole value
// below 1e15 is written without a decimal point (50, not 50.000000); the size test comes first, so
// the cast to int64 stays in range. Anything else gets the six significant digits of %g.
std::string shown(const std::optional<NumberBound>& bound) {
    if (!bound) return {};
    const double value = bound->value;
    if (std::abs(value) < 1e15 && value == std::floor(value)) {
        return std::to_string(static_cast<std::int64_t>(value));
    }
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

[[noreturn]] void refuse(std::string_view option, std::string_view text, const NumberRule& rule,
                         const char* message) {
    // The fillers go in a fixed order: typed text, lowest, highest. A message that wants only a
    // bound still has to use the text's "%s" before it.
    const std::string filled =
        filledIn(cliText(message), {std::string(text), shown(rule.lowest), shown(rule.highest)});
    throw std::invalid_argument(option.empty() ? filled : std::string(option) + ": " + filled);
}

double realOf(std::string_view option, std::string_view text, const NumberRule& rule) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end is compared to refuse
    // "50Hz". It also accepts "inf" and "nan", which the isfinite test turns away.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        refuse(option, text, rule, rule.notANumber);
    }
    return value;
}

double integerOf(std::string_view option, std::string_view text, const NumberRule& rule) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A whole number outside the range of int, such as 3000000000, sets the error too and is
    // refused as not a number.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        refuse(option, text, rule, rule.notANumber);
    }
    return value;
}

ParsedNumber decimalOf(std::string_view option, std::string_view text, const NumberRule& rule) {
    ParsedNumber number;
    std::size_t i = 0;
    bool negative = false;
    // The sign is kept aside until all digits are read, since the units of "-0.5" are still 0
    // after its first digit.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        // A second point also ends up here, as it is no digit.
        if (c < '0' || c > '9') refuse(option, text, rule, rule.notANumber);
        digits = true;
        if (point && ++number.places > rule.maxPlaces)
            refuse(option, text, rule, rule.tooManyPlaces);
        // Tested before the multiplication: a count of exactly 10^12 still takes a digit, a larger
        // one does not, so the units stay below 10^14 and int64 cannot overflow.
        if (number.units > kDecimalUnitsLimit) refuse(option, text, rule, rule.tooLarge);
        number.units = number.units * 10 + (c - '0');
    }
    // Refuses an empty text, a lone sign and a lone point; "5." and ".5" pass.
    if (!digits) refuse(option, text, rule, rule.notANumber);
    if (negative) number.units = -number.units;
    // "2.50" has 250 units and 2 places, which gives 2.5.
    number.value = static_cast<double>(number.units) / std::pow(10.0, number.places);
    return number;
}

bool within(double value, const std::optional<NumberBound>& bound, bool lower) {
    if (!bound) return true;
    if (lower) return bound->inclusive ? value >= bound->value : value > bound->value;
    return bound->inclusive ? value <= bound->value : value < bound->value;
}

}  // namespace

ParsedNumber readNumber(std::string_view option, std::string_view text, const NumberRule& rule) {
    ParsedNumber number;
    switch (rule.form) {
        case NumberForm::Real:
            number.value = realOf(option, text, rule);
            break;
        case NumberForm::Integer:
            number.value = integerOf(option, text, rule);
            break;
        case NumberForm::Decimal:
            number = decimalOf(option, text, rule);
            break;
    }
    // Rounding comes before the bounds, so "0.5" under a rule above 0 becomes 0 and is refused.
    // Only the value is rounded; units and places stay as typed.
    if (rule.floored) number.value = std::floor(number.value);
    // within() fails only when the bound is there, so reading its message is valid.
    if (!within(number.value, rule.lowest, true)) refuse(option, text, rule, rule.lowest->message);
    if (!within(number.value, rule.highest, false))
        refuse(option, text, rule, rule.highest->message);
    if (rule.notWhole && number.value != std::floor(number.value))
        refuse(option, text, rule, rule.notWhole);
    if (!rule.oneOf.empty()) {
        bool found = false;
        for (const double allowed : rule.oneOf) found = found || number.value == allowed;
        if (!found) refuse(option, text, rule, rule.notOneOf);
    }
    return number;
}

}  // namespace trafo
