// The printed report's byte stream for an Epson FX-80 compatible printer, and its date.
#pragma once

#include <string>
#include <string_view>

#include "console/printer_channel.h"
#include "design/design_record.h"

namespace trafo {

// The date text (month-day-year) rearranged to day-month-year: 03-05-1992 gives 05-03-1992.
std::string reportDate(std::string_view dateText);

// Sends the whole report of the design, headed by the date and the time, to an open channel.
void sendReport(PrinterChannel& printer, const DesignRecord& record, std::string_view date,
                std::string_view time);

}  // namespace trafo
