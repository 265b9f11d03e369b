// Non-oriented electrical steel sold by grade (EN 10106, 0.50 mm), and the loss number the
// design formulas take from a grade.
#pragma once

#include <span>
#include <string_view>

namespace trafo {

struct SteelGrade {
    const char* name;  // "M400-50A"
    double lossAt1T;   // maximum specific loss at 1.0 T, 50 Hz, W/kg
    double lossAt15T;  // at 1.5 T, 50 Hz, W/kg
    double density;    // kg/dm3
};

// The grades known, by rising loss.
std::span<const SteelGrade> steelGrades();

// The grade of this name, or nullptr.
const SteelGrade* steelGradeNamed(std::string_view name);

// A sheet loses about this many times its 50 Hz figure at 60 Hz.
inline constexpr double kSixtyHertzLossRatio = 1.3;

// The loss number of the grade at the mains frequency (W/kg at 1 T), held in single precision
// as a typed --loss-number is: its 1.0 T figure at 50 Hz, that times 1.3 at 60 Hz.
double gradeLossNumber(const SteelGrade& grade, double mainsFrequency);

}  // namespace trafo
