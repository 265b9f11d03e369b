// The plain number format and the picture format, both built on the 18-digit expansion.
#include "console/number_format.h"

#include <cmath>
#include <stdexcept>

#include "console/digit_expansion.h"
#include "console/program_end.h"

namespace trafo {

namespace {

constexpr int kNotFiniteError = 6;
constexpr int kPlainDigits = 16;

void requireFinite(Extended value, const std::source_location& where) {
    if (!std::isfinite(value)) throw RuntimeError{kNotFiniteError, locationNumber(where)};
}

// Adds one to the whole number held in digits[0..count), '0' to '9'. Returns true when
// the carry runs out of the first digit (the digits are then all '0').
bool incrementDigits(char* digits, int count) {
    for (int i = count - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

std::string plainText(Extended value, const std::source_location& where) {
    requireFinite(value, where);
    std::string out(1, value < 0 ? '-' : ' ');
    if (value == 0) return out + "0 ";

    const DigitExpansion expansion = expandDigits(value);
    char digits[kPlainDigits];
    for (int i = 0; i < kPlainDigits; ++i) digits[i] = expansion.digits[i];
    int exponent = expansion.exponent;
    if (expansion.digits[kPlainDigits] >= '5' && incrementDigits(digits, kPlainDigits)) {
        digits[0] = '1';
        ++exponent;
    }
    int kept = kPlainDigits;
    while (kept > 1 && digits[kept - 1] == '0') --kept;
    const int lastPower = exponent - kept + 1;

    if (lastPower >= 0 && kept + lastPower <= kPlainDigits) {
        out.append(digits, kept);
        out.append(lastPower, '0');
    } else if (lastPower < 0 && -lastPower <= kPlainDigits) {
        const int decimals = -lastPower;
        if (kept > decimals) {
            out.append(digits, kept - decimals);
            out += '.';
            out.append(digits + kept - decimals, decimals);
        } else {
            out += '.';
            out.append(decimals - kept, '0');
            out.append(digits, kept);
        }
    } else {
        out += digits[0];
        if (kept > 1) {
            out += '.';
            out.append(digits + 1, kept - 1);
        }
        out += 'E';
        out += exponent >= 0 ? '+' : '-';
        out += std::to_string(exponent >= 0 ? exponent : -exponent);
    }
    out += ' ';
    return out;
}

// A picture split into the literals around its field.
struct Picture {
    std::string_view before;
    std::string_view after;
    int integerPositions = 0;
    bool hasPoint = false;
    int decimals = 0;
    int fieldWidth() const { return integerPositions + (hasPoint ? 1 + decimals : 0); }
};

Picture parseNumberPicture(std::string_view picture) {
    const auto start = picture.find('#');
    if (start == std::string_view::npos || picture.find('&') != std::string_view::npos) {
        throw std::invalid_argument("a number picture needs a field of '#'");
    }
    Picture result;
    result.before = picture.substr(0, start);
    std::size_t i = start;
    while (i < picture.size() && picture[i] == '#') ++i;
    result.integerPositions = static_cast<int>(i - start);
    if (i + 1 < picture.size() && picture[i] == '.' && picture[i + 1] == '#') {
        result.hasPoint = true;
        const std::size_t first = ++i;
        while (i < picture.size() && picture[i] == '#') ++i;
        result.decimals = static_cast<int>(i - first);
    }
    result.after = picture.substr(i);
    return result;
}

}  // namespace

std::string formatPlain(double value, std::source_location where) {
    return plainText(value, where);
}

std::string formatPlain(Extended value, std::source_location where) {
    return plainText(value, where);
}

std::string formatPicture(std::string_view picture, double value, std::source_location where) {
    const Picture field = parseNumberPicture(picture);
    requireFinite(value, where);
    const bool negative = value < 0;
    const DigitExpansion expansion = expandDigits(value);

    // The digit string starts at the first integer digit, or at the first decimal when
    // the value is below 0.1: 0.05 becomes 0, 5, ...
    int integerDigits = expansion.exponent + 1;
    std::string digits;
    if (integerDigits < 0) {
        digits.assign(-integerDigits, '0');
        integerDigits = 0;
    }
    digits.append(expansion.digits.data(), expansion.digits.size());

    // Half away from zero on the expansion, at the last decimal of the field.
    const std::size_t kept = static_cast<std::size_t>(integerDigits + field.decimals);
    const bool roundUp = kept < digits.size() && digits[kept] >= '5';
    digits.resize(kept, '0');
    if (roundUp && incrementDigits(digits.data(), static_cast<int>(kept))) {
        digits.insert(digits.begin(), '1');
        ++integerDigits;
    }

    std::string text;
    if (negative) text += '-';
    if (integerDigits > 0) {
        text.append(digits, 0, integerDigits);
    } else {
        text += '0';
    }
    if (field.hasPoint) {
        text += '.';
        text.append(digits, integerDigits, field.decimals);
    }

    const int available = field.integerPositions - (negative ? 1 : 0);
    std::string out(field.before);
    if (integerDigits > available) {
        out += '%';
    } else if (static_cast<int>(text.size()) < field.fieldWidth()) {
        out.append(field.fieldWidth() - text.size(), ' ');
    }
    out += text;
    out += field.after;
    return out;
}

std::string formatPicture(std::string_view picture, std::string_view text) {
    const auto field = picture.find('&');
    if (field == std::string_view::npos) {
        throw std::invalid_argument("a text picture needs the field '&'");
    }
    std::string out(picture.substr(0, field));
    out += text;
    out += picture.substr(field + 1);
    return out;
}

}  // namespace trafo
