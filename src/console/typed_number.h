// How a typed line becomes a number: sign, digits with one point, an exponent;
// the first 18 significant digits count, a line without digits gives 0.
#pragma once

#include <string_view>

namespace trafo {

struct TypedNumber {
    double value = 0;
    bool overflow = false;  // the written number lies beyond the largest double
};

TypedNumber convertTypedNumber(std::string_view line);

}  // namespace trafo
