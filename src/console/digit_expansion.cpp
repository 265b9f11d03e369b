// The 18-digit expansion, taken from the C library's correctly rounding conversion.
#include "console/digit_expansion.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

namespace trafo {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Sets round-to-nearest for the lifetime of the object when another mode is active.
class RoundToNearest {
  public:
    RoundToNearest() : saved_(std::fegetround()) {
        if (saved_ != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    }
    ~RoundToNearest() {
        if (saved_ != FE_TONEAREST) std::fesetround(saved_);
    }
    RoundToNearest(const RoundToNearest&) = delete;
    RoundToNearest& operator=(const RoundToNearest&) = delete;

  private:
    int saved_;
};

}  // namespace

DigitExpansion expandDigits(Extended value) {
    DigitExpansion result;
    result.digits.fill('0');
    result.exponent = 0;
    const Extended magnitude = std::fabs(value);
    if (magnitude == 0) return result;

    // "d.ddddddddddddddddde+XXXX". The character between the first two digits is the
    // locale's decimal point (possibly several bytes), so the digits are picked out
    // by what they are, not by where they stand.
    char text[64];
    {
        const RoundToNearest nearest;
        std::snprintf(text, sizeof text, "%.*Le", kExpansionDigits - 1, magnitude);
    }
    const char* p = text;
    for (int count = 0; count < kExpansionDigits; ++p) {
        if (isDigit(*p)) result.digits[count++] = *p;
    }
    while (*p != 'e') ++p;
    ++p;
    const bool negativeExponent = *p == '-';
    ++p;
    int exponent = 0;
    for (; isDigit(*p); ++p) exponent = exponent * 10 + (*p - '0');
    result.exponent = negativeExponent ? -exponent : exponent;
    return result;
}

}  // namespace trafo
