// The date of the results page's line: day, month, two-digit year, a leading zero of the day
// shown as a blank.
#include "dialogue/design_date.h"

#include <gtest/gtest.h>

namespace trafo {
namespace {

TEST(DesignDate, OnlyTheDaysLeadingZeroBecomesABlank) {
    const struct {
        const char* consoleDate;
        const char* shown;
    } cases[] = {
        {"03-05-1992", " 5.03.92"}, {"03-10-1992", "10.03.92"}, {"03-15-1992", "15.03.92"},
        {"10-15-1992", "15.10.92"}, {"12-31-1999", "31.12.99"}, {"01-01-2000", " 1.01.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(designDate(c.consoleDate), c.shown) << c.consoleDate;
}

}  // namespace
}  // namespace trafo
