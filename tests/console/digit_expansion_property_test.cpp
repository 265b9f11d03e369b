// The 18-digit expansion against an exact decimal computation done here with big
// integers, over random doubles and Extended values of every magnitude and over ties.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "console/digit_expansion.h"

namespace trafo {
namespace {

// A natural number in base 10^9, least significant limb first, no leading zero limbs.
using Limbs = std::vector<std::uint32_t>;
constexpr std::uint64_t kLimbBase = 1000000000;

void multiplySmall(Limbs& a, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : a) {
        const std::uint64_t t = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(t % kLimbBase);
        carry = t / kLimbBase;
    }
    for (; carry != 0; carry /= kLimbBase)
        a.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
}

Limbs multiply(const Limbs& a, const Limbs& b) {
    Limbs product(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            const std::uint64_t t = std::uint64_t{a[i]} * b[j] + product[i + j] + carry;
            product[i + j] = static_cast<std::uint32_t>(t % kLimbBase);
            carry = t / kLimbBase;
        }
        for (std::size_t k = i + b.size(); carry != 0; ++k) {
            const std::uint64_t t = product[k] + carry;
            product[k] = static_cast<std::uint32_t>(t % kLimbBase);
            carry = t / kLimbBase;
        }
    }
    while (product.size() > 1 && product.back() == 0) product.pop_back();
    return product;
}

Limbs add(const Limbs& a, const Limbs& b) {
    Limbs sum(std::max(a.size(), b.size()) + 1, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < sum.size(); ++i) {
        const std::uint64_t t = (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0) + carry;
        sum[i] = static_cast<std::uint32_t>(t % kLimbBase);
        carry = t / kLimbBase;
    }
    while (sum.size() > 1 && sum.back() == 0) sum.pop_back();
    return sum;
}

Limbs fromInteger(std::uint64_t n) {
    Limbs a;
    do {
        a.push_back(static_cast<std::uint32_t>(n % kLimbBase));
        n /= kLimbBase;
    } while (n != 0);
    return a;
}

struct Expansion {
    std::array<char, 18> digits;
    int exponent;
    bool operator==(const Expansion&) const = default;
    std::string text() const { return std::string(digits.begin(), digits.end()); }
};

// n x 10^shift rounded to 18 significant digits, ties to even. Only the leading limbs
// are written out in decimal; the others only count and say whether they are zero.
Expansion roundTo18(const Limbs& n, int shift) {
    char head[48];
    int length = std::snprintf(head, sizeof head, "%u", n.back());
    std::size_t unwritten = n.size() - 1;
    for (; length < 19 && unwritten > 0; length += 9) {
        std::uint32_t limb = n[--unwritten];
        for (int k = 9; k-- > 0; limb /= 10) head[length + k] = static_cast<char>('0' + limb % 10);
    }
    Expansion result{};
    result.digits.fill('0');
    std::copy(head, head + std::min(length, 18), result.digits.begin());
    result.exponent = length + 9 * static_cast<int>(unwritten) - 1 + shift;
    if (length <= 18) return result;
    bool beyond = std::any_of(n.begin(), n.begin() + static_cast<std::ptrdiff_t>(unwritten),
                              [](std::uint32_t limb) { return limb != 0; });
    for (int k = 19; k < length; ++k) beyond = beyond || head[k] != '0';
    const char next = head[18];
    const bool odd = (result.digits[17] - '0') % 2 == 1;
    if (next > '5' || (next == '5' && (beyond || odd))) {
        int i = 17;
        for (; i >= 0 && result.digits[i] == '9'; --i) result.digits[i] = '0';
        if (i >= 0) {
            ++result.digits[i];
        } else {
            result.digits[0] = '1';
            ++result.exponent;
        }
    }
    return result;
}

// base^(kStep i) for i = 0, 1, ... up to base^maxPower.
constexpr int kStep = 16;
std::vector<Limbs> powerTable(std::uint32_t base, int maxPower) {
    std::vector<Limbs> table{Limbs{1}};
    while (static_cast<int>(table.size() - 1) * kStep < maxPower) {
        Limbs next = table.back();
        std::uint32_t halfStep = 1;  // base^8 keeps limb x factor within 64 bits
        for (int i = 0; i < kStep / 2; ++i) halfStep *= base;
        multiplySmall(next, halfStep);
        multiplySmall(next, halfStep);
        table.push_back(std::move(next));
    }
    return table;
}

// The exact expansion of a finite x > 0, from its binary significand and exponent.
Expansion exactExpansion(long double x) {
    static const std::vector<Limbs> powersOf2 = powerTable(2, 16384);
    static const std::vector<Limbs> powersOf5 = powerTable(5, 16446);
    int binaryExponent = 0;
    const long double fraction = std::frexp(x, &binaryExponent);
    auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    int power = binaryExponent - 64;
    while (significand % 2 == 0) {
        significand /= 2;
        ++power;
    }
    // x = significand 2^power. For power < 0: x = significand 5^-power / 10^-power.
    const std::uint32_t base = power >= 0 ? 2 : 5;
    const int magnitude = power >= 0 ? power : -power;
    const int shift = power >= 0 ? 0 : power;
    Limbs factor = fromInteger(significand);
    for (int i = 0; i < magnitude % kStep; ++i) multiplySmall(factor, base);
    const Limbs& big = (base == 2 ? powersOf2 : powersOf5)[magnitude / kStep];

    // Mostly the leading limbs of big decide: the dropped limbs add less than one unit
    // of the last kept limb times factor. Rounding is monotonic, so when both ends of
    // that interval round alike, so does x.
    constexpr std::size_t kKeptLimbs = 6;
    if (big.size() > kKeptLimbs) {
        const Limbs top(big.end() - kKeptLimbs, big.end());
        const Limbs low = multiply(factor, top);
        const int dropped = static_cast<int>(big.size() - kKeptLimbs) * 9;
        const Expansion lower = roundTo18(low, shift + dropped);
        if (lower == roundTo18(add(low, factor), shift + dropped)) return lower;
    }
    return roundTo18(multiply(factor, big), shift);
}

Expansion codeExpansion(long double x) {
    const DigitExpansion e = expandDigits(x);
    return Expansion{e.digits, e.exponent};
}

class ExpansionCheck {
  public:
    void check(long double x) {
        ++checked_;
        const Expansion expected = exactExpansion(std::fabs(x));
        const Expansion actual = codeExpansion(x);
        if (actual == expected) return;
        if (++failures_ <= 10) {
            char text[64];
            std::snprintf(text, sizeof text, "%La", x);
            ADD_FAILURE() << text << ": expected " << expected.text() << "e" << expected.exponent
                          << ", got " << actual.text() << "e" << actual.exponent;
        }
    }
    ~ExpansionCheck() { EXPECT_EQ(failures_, 0) << "of " << checked_ << " values"; }

  private:
    long checked_ = 0;
    long failures_ = 0;
};

TEST(DigitExpansionProperty, ZeroIsEighteenZerosAtExponentZero) {
    for (const long double zero : {0.0L, -0.0L}) {
        const Expansion e = codeExpansion(zero);
        EXPECT_EQ(e.text(), std::string(18, '0'));
        EXPECT_EQ(e.exponent, 0);
    }
}

TEST(DigitExpansionProperty, RandomDoublesOfAllMagnitudes) {
    std::mt19937_64 random(20240611);
    ExpansionCheck check;
    for (int n = 0; n < 600000;) {
        const std::uint64_t bits = random();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        if (!std::isfinite(x) || x == 0) continue;
        check.check(x);
        ++n;
    }
}

TEST(DigitExpansionProperty, RandomExtendedValuesOfAllMagnitudes) {
    std::mt19937_64 random(19920315);
    ExpansionCheck check;
    for (int n = 0; n < 400000;) {
        std::uint64_t significand = random();
        const int biasedExponent = static_cast<int>(random() % 32767);  // 32767: not finite
        if (biasedExponent == 0) {
            significand >>= 1;  // subnormal: no integer bit
        } else {
            significand |= std::uint64_t{1} << 63;
        }
        if (significand == 0) continue;
        const int exponent = (biasedExponent == 0 ? 1 : biasedExponent) - 16383 - 63;
        long double x = std::ldexp(static_cast<long double>(significand), exponent);
        if (random() % 2) x = -x;
        check.check(x);
        ++n;
    }
}

// m / 2^j with m odd is m 5^j / 10^j; with m 5^j of 19 digits the 19th digit is a 5
// that is followed by nothing: a tie at the 18th digit. The neighbours of each tie are
// checked too.
void checkTies(std::uint64_t significandLimit, std::uint64_t seed, int count,
               int roundingMode = FE_TONEAREST) {
    std::mt19937_64 random(seed);
    ExpansionCheck check;
    for (int n = 0; n < count;) {
        const int j = 1 + static_cast<int>(random() % 27);
        std::uint64_t power = 1;
        for (int i = 0; i < j; ++i) power *= 5;
        const std::uint64_t low = (1000000000000000000ull + power - 1) / power;
        const std::uint64_t high =
            std::min<std::uint64_t>((10000000000000000000ull - 1) / power, significandLimit);
        if (low > high) continue;
        const std::uint64_t m = (low + random() % (high - low + 1)) | 1;
        if (m > high) continue;
        const long double tie = std::ldexp(static_cast<long double>(m), -j);
        std::fesetround(roundingMode);
        if (significandLimit < (std::uint64_t{1} << 63)) {
            const double x = static_cast<double>(tie);
            check.check(x);
            check.check(std::nextafter(x, 0.0));
            check.check(std::nextafter(x, 1e300));
        } else {
            check.check(tie);
            check.check(std::nextafter(tie, 0.0L));
            check.check(std::nextafter(tie, 1e300L));
        }
        EXPECT_EQ(std::fegetround(), roundingMode);
        std::fesetround(FE_TONEAREST);
        ++n;
    }
}

TEST(DigitExpansionProperty, DoubleTiesGoToEven) {
    checkTies((std::uint64_t{1} << 53) - 1, 7, 50000);
}

TEST(DigitExpansionProperty, ExtendedTiesGoToEven) {
    checkTies(~std::uint64_t{0}, 11, 50000);
}

// The expansion rounds to nearest whatever rounding mode the caller has set.
TEST(DigitExpansionProperty, OtherRoundingModesDoNotLeakIn) {
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        checkTies(~std::uint64_t{0}, 13 + mode, 2000, mode);
        checkTies((std::uint64_t{1} << 53) - 1, 17 + mode, 2000, mode);
    }
}

TEST(DigitExpansionProperty, CarryIntoANewDigit) {
    ExpansionCheck check;
    // 999999999999999999.5 rounds to 10^18; its neighbours stay below or go above.
    const long double justBelow = 999999999999999999.5L;
    check.check(justBelow);
    check.check(std::nextafter(justBelow, 0.0L));
    const Expansion e = codeExpansion(justBelow);
    EXPECT_EQ(e.text(), "100000000000000000");
    EXPECT_EQ(e.exponent, 18);
    for (int power = -4950; power < 4933; ++power) {
        const long double x = std::pow(10.0L, static_cast<long double>(power));
        if (std::isfinite(x) && x > 0) check.check(x);
    }
}

}  // namespace
}  // namespace trafo
