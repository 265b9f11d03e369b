// The date of the results page's line.
#include "dialogue/design_date.h"

#include <cstdio>

namespace trafo {

std::string designDate(const LocalTime& now) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%02d", now.day % 100, now.month % 100,
                  now.year % 10000 % 100);
    std::string date = text;
    if (date[0] == '0') date[0] = ' ';
    return date;
}

}  // namespace trafo
