// The printed report's byte stream for an Epson FX-80 compatible printer, and its date.
#pragma once

#include <string>
#include <string_view>

#include "console/frontend.h"
#include "console/printer_channel.h"
#include "design/design_record.h"

namespace trafo {

// The report's date, day-month-year: 5 March 1992 gives 05-03-1992.
std::string reportDate(const LocalTime& now);

// Sends the whole report of the design, headed by the date and the time, to an open channel.
void sendReport(PrinterChannel& printer, const DesignRecord& record, std::string_view date,
                std::string_view time);

}  // namespace trafo
