/*
 * Turns sort keys, limits and numbers into text. The switches return string literals, which live
 * as long as the program and are not freed by the caller; a value outside the listed enumerators
 * gives an empty string. The number functions build their text in a local buffer and return a copy
 * of it. Nothing is shared between calls, so their order is free.
 */
#include "explore_output/explore_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace trafo {

const char* sortName(SortKey key) {
    switch (key) {
        case SortKey::Efficiency:
            return "efficiency";
        case SortKey::Temperature:
            return "temperature";
        case SortKey::Mass:
            return "mass";
        case SortKey::Cost:
            return "cost";
        case SortKey::Loss:
            return "loss";
    }
    return "";
}

std::string formatted(const char* pattern, double value) {
    // A longer result is cut to 63 characters and the terminator. The pattern must hold one
    // conversion, and it must take a double.
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), pattern, value);
    return text.data();
}

std::string shortestDecimal(double value) {
    std::array<char, 32> text{};
    const auto single = static_cast<float>(value);
    // Infinity and NaN take the double branch. The double 2.5999999046325684 equals the float 2.6
    // and prints as 2.6; the double 0.1 differs from the float 0.1, so it is printed as a double.
    const bool heldInSingle = std::isfinite(value) && static_cast<double>(single) == value;
    const auto result = heldInSingle ? std::to_chars(text.data(), text.data() + text.size(), single)
                                     : std::to_chars(text.data(), text.data() + text.size(), value);
    // to_chars writes no terminator, so the length comes from result.ptr.
    return std::string(text.data(), result.ptr);
}

const char* limitKey(Limit limit) {
    switch (limit) {
        case Limit::TemperatureRise:
            return "temperatureRise";
        case Limit::HighMainsTemperatureRise:
            return "highTemperatureRise";
        case Limit::Regulation:
            return "worstRegulation";
        case Limit::Efficiency:
            return "efficiencyPercent";
        case Limit::Reserve:
            return "heightReserve";
    }
    return "";
}

const char* limitWords(Limit limit) {
    switch (limit) {
        case Limit::TemperatureRise:
            return "rise";
        case Limit::HighMainsTemperatureRise:
            return "rise at high mains";
        case Limit::Regulation:
            return "regulation";
        case Limit::Efficiency:
            return "efficiency";
        case Limit::Reserve:
            return "reserve";
    }
    return "";
}

const char* limitUnit(Limit limit) {
    return limit == Limit::TemperatureRise || limit == Limit::HighMainsTemperatureRise ? "K" : "%";
}

}  // namespace trafo
