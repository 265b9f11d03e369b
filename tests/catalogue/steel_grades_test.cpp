// The steel grades' figures (EN 10106 maxima) and the loss number taken from them.
#include "catalogue/steel_grades.h"

#include <gtest/gtest.h>

#include <string>

namespace trafo {
namespace {

struct GradeCase {
    const char* name;
    double at1T;
    double at15T;
    double density;
};

constexpr GradeCase kGrades[] = {
    {"M400-50A", 1.70, 4.00, 7.70}, {"M530-50A", 2.30, 5.30, 7.70}, {"M700-50A", 3.00, 7.00, 7.80},
    {"M800-50A", 3.60, 8.00, 7.80}, {"M940-50A", 4.20, 9.40, 7.85},
};

TEST(SteelGrades, FiguresOfEveryGrade) {
    ASSERT_EQ(steelGrades().size(), std::size(kGrades));
    for (const GradeCase& c : kGrades) {
        SCOPED_TRACE(c.name);
        const SteelGrade* grade = steelGradeNamed(c.name);
        ASSERT_NE(grade, nullptr);
        EXPECT_DOUBLE_EQ(grade->lossAt1T, c.at1T);
        EXPECT_DOUBLE_EQ(grade->lossAt15T, c.at15T);
        EXPECT_DOUBLE_EQ(grade->density, c.density);
        // The name carries the 1.5 T loss in hundredths of W/kg.
        EXPECT_EQ(std::stoi(std::string(c.name).substr(1, 3)),
                  static_cast<int>(c.at15T * 100 + 0.5));
        EXPECT_EQ(gradeLossNumber(*grade, 50), static_cast<double>(static_cast<float>(c.at1T)));
        EXPECT_EQ(gradeLossNumber(*grade, 60),
                  static_cast<double>(static_cast<float>(c.at1T * 1.3)));
    }
    EXPECT_EQ(steelGradeNamed("M400-65A"), nullptr);
    EXPECT_EQ(steelGradeNamed("m400-50a"), nullptr);
}

}  // namespace
}  // namespace trafo
