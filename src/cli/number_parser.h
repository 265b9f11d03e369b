// The one reader of every number an option takes: what form its text may have, which values
// it may be, and the message for each refusal, all given by a NumberRule.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace trafo {

enum class NumberForm {
    Real,     // what std::from_chars reads as a finite double: "2.5", "-1e3"; no leading "+"
    Integer,  // what std::from_chars reads as an int: digits after an optional "-"
    Decimal,  // "[+|-]digits[.digits]", held exactly as a count of 10^-places
};

// A limit on the value; `message` (Czech, a msgid) is the refusal of a value past it.
struct NumberBound {
    double value = 0;
    bool inclusive = true;
    const char* message = nullptr;
};

// Each message is a msgid in Czech, translated where it is thrown; its "%s" are filled in
// with the text as typed, then the lowest and the highest bound (as whole numbers).
struct NumberRule {
    NumberForm form = NumberForm::Real;
    const char* notANumber = nullptr;
    // Decimal: the most places after the point, and the largest count of units before one
    // more digit is refused.
    int maxPlaces = 6;
    const char* tooManyPlaces = nullptr;
    const char* tooLarge = nullptr;
    bool floored = false;  // the value is rounded down before it is checked ("40.9" is 40)
    std::optional<NumberBound> lowest = std::nullopt;
    std::optional<NumberBound> highest = std::nullopt;
    const char* notWhole = nullptr;  // when set, the value must be a whole number
    std::vector<double> oneOf = {};  // when not empty, the value must be one of these
    const char* notOneOf = nullptr;
};

struct ParsedNumber {
    double value = 0;
    // Decimal only: the value is units x 10^-places, places as written.
    std::int64_t units = 0;
    int places = 0;
};

// The number `text` is under `rule`; else std::invalid_argument with "OPTION: message" (only
// the message when `option` is empty).
ParsedNumber readNumber(std::string_view option, std::string_view text, const NumberRule& rule);

inline double parseNumber(std::string_view option, std::string_view text, const NumberRule& rule) {
    return readNumber(option, text, rule).value;
}

}  // namespace trafo
