// The date of the results page's line: day, month, two-digit year, a leading zero of the day
// shown as a blank.
#include "dialogue/design_date.h"

#include <gtest/gtest.h>

namespace trafo {
namespace {

TEST(DesignDate, OnlyTheDaysLeadingZeroBecomesABlank) {
    const struct {
        int year, month, day;
        const char* shown;
    } cases[] = {
        {1992, 3, 5, " 5.03.92"},   {1992, 3, 10, "10.03.92"},  {1992, 3, 15, "15.03.92"},
        {1992, 10, 15, "15.10.92"}, {1999, 12, 31, "31.12.99"}, {2000, 1, 1, " 1.01.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(designDate(LocalTime{.year = c.year, .month = c.month, .day = c.day}), c.shown)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

}  // namespace
}  // namespace trafo
