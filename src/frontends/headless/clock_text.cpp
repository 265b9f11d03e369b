// Reading a clock text.
#include "frontends/headless/clock_text.h"

namespace trafo {

namespace {

// Reads exactly width digits, so signs and spaces are refused; "07" gives 0, then 0 * 10 + 7 = 7.
// On failure value may hold a part of the number.
bool field(std::string_view text, std::size_t at, std::size_t width, int& value) {
    if (at + width > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// The month must already be 1 to 12, since it indexes the table. February has 28 days in 1900 and
// 29 in 2000.
int daysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<LocalTime> parseClock(std::string_view text) {
    // 0123456789012345678901
    // YYYY-MM-DD HH:MM:SS.CC
    if (text.size() != 22 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':' || text[19] != '.') {
        return std::nullopt;
    }
    LocalTime t;
    if (!field(text, 0, 4, t.year) || !field(text, 5, 2, t.month) || !field(text, 8, 2, t.day) ||
        !field(text, 11, 2, t.hour) || !field(text, 14, 2, t.minute) ||
        !field(text, 17, 2, t.second) || !field(text, 20, 2, t.hundredths)) {
        return std::nullopt;
    }
    // The month is tested before daysInMonth uses it. Fields hold digits only, so none is
    // negative, and two digits keep the hundredths within 99.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59) {
        return std::nullopt;
    }
    return t;
}

}  // namespace trafo
