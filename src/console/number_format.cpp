// The plain number format and the picture format, both built on the 18-digit expansion.
#include "console/number_format.h"

#include <algorithm>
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
    // the value is below 0.1: 0.05 becomes 0, 5, ... It is kept in a buffer of its own, one
    // place ahead for a carry into a new first digit; the text is built on the stack and
    // copied once, so a result as short as the program's pictures needs no heap.
    int integerDigits = expansion.exponent + 1;
    const int leadingZeros = integerDigits < 0 ? -integerDigits : 0;
    if (integerDigits < 0) integerDigits = 0;
    const int kept = integerDigits + field.decimals;
    constexpr int kMostDigits = 1024;
    if (kept + 1 > kMostDigits) throw std::invalid_argument("a number picture too wide");
    const int expanded = static_cast<int>(expansion.digits.size());
    auto digitAt = [&](int i) {
        const int of = i - leadingZeros;
        return of >= 0 && of < expanded ? expansion.digits[of] : '0';
    };
    char buffer[kMostDigits];
    char* digits = buffer + 1;
    for (int i = 0; i < kept; ++i) digits[i] = digitAt(i);

    // Half away from zero on the expansion, at the last decimal of the field.
    if (digitAt(kept) >= '5' && incrementDigits(digits, kept)) {
        *--digits = '1';
        ++integerDigits;
    }

    const int available = field.integerPositions - (negative ? 1 : 0);
    const int textLength = (negative ? 1 : 0) + (integerDigits > 0 ? integerDigits : 1) +
                           (field.hasPoint ? 1 + field.decimals : 0);
    const bool overflows = integerDigits > available;
    const int padding = overflows ? 0 : std::max(0, field.fieldWidth() - textLength);
    std::string out;
    out.reserve(field.before.size() + (overflows ? 1 : 0) + padding + textLength +
                field.after.size());
    out.append(field.before);
    if (overflows) out += '%';
    out.append(padding, ' ');
    if (negative) out += '-';
    if (integerDigits > 0) {
        out.append(digits, integerDigits);
    } else {
        out += '0';
    }
    if (field.hasPoint) {
        out += '.';
        out.append(digits + integerDigits, field.decimals);
    }
    out.append(field.after);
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
