// The printed report's byte stream for an Epson FX-80 compatible printer, and its date.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/frontend.h"
#include "console/printer_channel.h"
#include "design/design_record.h"

namespace trafo {

// The report's date, day-month-year: 5 March 1992 gives 05-03-1992.
std::string reportDate(const LocalTime& now);

// What the report names beyond the record when the dialogue chooses from other wires than the
// 1992 table's: the table, and each winding's wire by the table's name (k from 0). Empty for
// the 1992 table, whose report stays as it is.
struct ReportMaterials {
    std::string wireTable;
    std::vector<std::string> wireNames;
    // The windings' leads (start, taps, finish by turn, the halves) and the rectifiers, a line
    // each, printed under the results when there are any; none for a design of plain windings.
    std::vector<std::string> leads;
};

// Sends the whole report of the design, headed by the date and the time, to an open channel.
// A core of another catalogue than the stored one is named with its catalogue and bobbin.
void sendReport(PrinterChannel& printer, const DesignRecord& record, std::string_view date,
                std::string_view time, const ReportMaterials& materials = {});

}  // namespace trafo
