// EN 10106 maxima of the common 0.50 mm grades, as a steel maker's product range lists them.
#include "catalogue/steel_grades.h"

#include <array>

namespace trafo {

namespace {

constexpr std::array<SteelGrade, 5> kGrades{{
    {"M400-50A", 1.70, 4.00, 7.70},
    {"M530-50A", 2.30, 5.30, 7.70},
    {"M700-50A", 3.00, 7.00, 7.80},
    {"M800-50A", 3.60, 8.00, 7.80},
    {"M940-50A", 4.20, 9.40, 7.85},
}};

}  // namespace

std::span<const SteelGrade> steelGrades() {
    return kGrades;
}

const SteelGrade* steelGradeNamed(std::string_view name) {
    for (const SteelGrade& grade : kGrades) {
        if (name == grade.name) return &grade;
    }
    return nullptr;
}

double gradeLossNumber(const SteelGrade& grade, double mainsFrequency) {
    const double loss =
        mainsFrequency == 60 ? grade.lossAt1T * kSixtyHertzLossRatio : grade.lossAt1T;
    return static_cast<float>(loss);
}

}  // namespace trafo
