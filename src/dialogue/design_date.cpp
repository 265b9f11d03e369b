// The date of the results page's line.
#include "dialogue/design_date.h"

namespace trafo {

std::string designDate(std::string_view consoleDate) {
    std::string date;
    date += consoleDate.substr(3, 2);
    date += '.';
    date += consoleDate.substr(0, 2);
    date += '.';
    date += consoleDate.substr(8, 2);
    if (date[0] == '0') date[0] = ' ';
    return date;
}

}  // namespace trafo
