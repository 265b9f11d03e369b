// One calculation step: the floating-point flags are cleared before it and read after it, and
// a fault becomes run-time error 11 (division by zero), 6 (overflow) or 5 (invalid operation).
#pragma once

#include <source_location>
#include <type_traits>
#include <utility>

namespace trafo {

void clearCalculationFlags();
// The run-time error of a set of raised FE_* flags: 11, 6 or 5 in that precedence, 0 for none.
int runtimeErrorNumber(int flags);
// Throws RuntimeError at the given location for a fault raised since the flags were cleared.
void checkCalculationFlags(std::source_location where);

template <typename Step>
decltype(auto) calculationStep(Step&& step,
                               std::source_location where = std::source_location::current()) {
    clearCalculationFlags();
    if constexpr (std::is_void_v<decltype(std::forward<Step>(step)())>) {
        std::forward<Step>(step)();
        checkCalculationFlags(where);
    } else {
        auto result = std::forward<Step>(step)();
        // The result must exist before the flags are read: the compiler would otherwise be
        // free to compute it after the check.
        asm volatile("" : : "m"(result) : "memory");
        checkCalculationFlags(where);
        return result;
    }
}

}  // namespace trafo
