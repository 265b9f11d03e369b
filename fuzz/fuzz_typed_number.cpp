// Fuzz target: the numeric line input's conversion, against an oracle that rebuilds the
// number the line writes as plain decimal text and lets strtod round it.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/typed_number.h"

namespace {

constexpr std::size_t kMaxLine = 255;

bool digit(char c) {
    return c >= '0' && c <= '9';
}

struct Expected {
    double value = 0;
    bool overflow = false;
};

// The line read by its rules, written out as "<sign><digits>e<exponent>" with the digits
// beyond the 18th significant one replaced by zeros.
Expected oracle(std::string_view line) {
    std::size_t i = line.find_first_not_of(std::string_view(" \t\n", 3));
    if (i == std::string_view::npos) return {};
    std::string text;
    if (line[i] == '+' || line[i] == '-') text.push_back(line[i++]);
    std::string whole;
    std::string fraction;
    bool point = false;
    for (; i < line.size(); ++i) {
        if (line[i] == '.' && !point) {
            point = true;
        } else if (digit(line[i])) {
            (point ? fraction : whole).push_back(line[i]);
        } else {
            break;
        }
    }
    if (whole.empty() && fraction.empty()) return {};
    std::string digits = whole + fraction;
    const std::size_t first = digits.find_first_not_of('0');
    if (first != std::string::npos) {
        for (std::size_t k = first + 18; k < digits.size(); ++k) digits[k] = '0';
    }
    long exponent = -static_cast<long>(fraction.size());
    if (i < line.size() && std::strchr("EeDd", line[i]) && line[i] != '\0') {
        std::size_t j = i + 1;
        bool negative = false;
        if (j < line.size() && (line[j] == '+' || line[j] == '-')) negative = line[j++] == '-';
        long written = 0;
        for (; j < line.size() && digit(line[j]); ++j) {
            written = std::min(9999L, written * 10 + (line[j] - '0'));
        }
        exponent += negative ? -written : written;
    }
    text += digits + "e" + std::to_string(exponent);
    const double value = std::strtod(text.c_str(), nullptr);
    return {value, std::isinf(value)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxLine) return -1;
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const trafo::TypedNumber got = trafo::convertTypedNumber(line);
    const Expected want = oracle(line);
    if (std::isnan(got.value)) std::abort();
    if (got.overflow != want.overflow) std::abort();
    if (std::memcmp(&got.value, &want.value, sizeof(double)) != 0) std::abort();
    return 0;
}
