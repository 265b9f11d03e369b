// Reading the local time.
#include "console/local_clock.h"

#include <chrono>
#include <ctime>

namespace trafo {

// Splits a single reading of the system clock into local calendar fields and hundredths, so that
// all of them belong to the same instant.
LocalTime localTimeNow() {
    const auto moment = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&seconds, &local);
    auto sinceSecond = std::chrono::duration_cast<std::chrono::milliseconds>(
                           moment - std::chrono::system_clock::from_time_t(seconds))
                           .count();
    // to_time_t may round instead of truncating; a second rounded up would give a negative
    // remainder.
    if (sinceSecond < 0) sinceSecond = 0;
    if (sinceSecond > 999) sinceSecond = 999;
    // tm_year counts from 1900 and tm_mon from 0. The hundredths are cut off, not rounded, so 999
    // ms gives 99 and never 100.
    return LocalTime{local.tm_year + 1900,
                     local.tm_mon + 1,
                     local.tm_mday,
                     local.tm_hour,
                     local.tm_min,
                     local.tm_sec,
                     static_cast<int>(sinceSecond / 10)};
}

}  // namespace trafo
