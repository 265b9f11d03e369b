// Conversion of a typed line to a double.
#include "console/typed_number.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace trafo {

namespace {

// Digits past this count are cut off, not rounded: a 19-digit whole number keeps its first 18
// digits and gets a decimal exponent of 1.
constexpr std::size_t kSignificantDigits = 18;
// The cap keeps the exponent arithmetic inside an int however many digits are typed: one more step
// from the cap gives at most 9999 * 10 + 9 before min() pulls it back.
constexpr int kExponentLimit = 9999;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

TypedNumber convertTypedNumber(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\n')) ++i;

    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }

    std::string digits;  // significant digits, without leading zeros
    long decimalExponent = 0;
    bool sawDigit = false;
    bool sawPoint = false;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '.' && !sawPoint) {
            sawPoint = true;
            continue;
        }
        if (!isDigit(c)) break;
        sawDigit = true;
        // Leading zeros are not significant, but after the point they still shift the magnitude:
        // for 0.05 the zero after the point gives -1 and the 5 gives -2, so the text becomes 5e-2.
        if (digits.empty() && c == '0') {
            if (sawPoint) --decimalExponent;
            continue;
        }
        if (digits.size() < kSignificantDigits) {
            digits.push_back(c);
            if (sawPoint) --decimalExponent;
        } else if (!sawPoint) {
            ++decimalExponent;  // a digit beyond the 18th only counts for the magnitude
        }
    }
    if (!sawDigit) return {};

    if (i < line.size() && (line[i] == 'E' || line[i] == 'e' || line[i] == 'D' || line[i] == 'd')) {
        // A second index looks ahead, so an exponent letter without digits is ignored: "12e+"
        // gives 12.
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < line.size() && (line[j] == '+' || line[j] == '-')) {
            negativeExponent = line[j] == '-';
            ++j;
        }
        if (j < line.size() && isDigit(line[j])) {
            int exponent = 0;
            for (; j < line.size() && isDigit(line[j]); ++j) {
                exponent = std::min(kExponentLimit, exponent * 10 + (line[j] - '0'));
            }
            decimalExponent += negativeExponent ? -exponent : exponent;
        }
    }

    // With only zeros typed there is no digit to put before the "e"; zero is returned directly,
    // its sign kept.
    if (digits.empty()) return {negative ? -0.0 : 0.0, false};

    // Digits and a decimal exponent only: no decimal point, so no locale can interfere.
    std::string text = digits + "e" + std::to_string(decimalExponent);
    errno = 0;
    double value = std::strtod(text.c_str(), nullptr);
    // strtod returns infinity when the number is too large; one too small comes back as zero or a
    // tiny value and is not reported.
    const bool overflow = std::isinf(value);
    if (negative) value = -value;
    return {value, overflow};
}

}  // namespace trafo
