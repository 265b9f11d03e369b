// The printed report of menu choice 2: the printer notice on the text screen, then the report
// sent to the printer channel; the menu follows.
#include <memory>
#include <source_location>

#include "console/printer_channel.h"
#include "console/program_end.h"
#include "console/translation.h"
#include "dialogue/enter_prompts.h"
#include "dialogue/report_stream.h"
#include "dialogue/screens.h"

namespace trafo {

namespace {

constexpr std::size_t kMessageWidth = 79;

ReportMaterials reportMaterialsOf(const Dialogue& d) {
    return d.reportMaterials ? d.reportMaterials(d.record) : ReportMaterials{};
}

// The report as one stream for a whole-report printer; a fault is shown on the line below the
// notice and ends the program as a port's fault does.
void printWhole(Dialogue& d, const std::string& date,
                std::source_location where = std::source_location::current()) {
    Console& c = d.console;
    PrinterChannel stream = PrinterChannel::inMemory();
    stream.openPrinter();
    sendReport(stream, d.record, date, c.timeText(), reportMaterialsOf(d));
    stream.closePrinter();
    try {
        d.reportPrinter->printReport(stream.collected(), d.record);
    } catch (const PrinterFault& fault) {
        if (!fault.message.empty()) c.printText(fault.message.substr(0, kMessageWidth));
        throw RuntimeError{fault.number, locationNumber(where)};
    }
}

}  // namespace

void printReport(Dialogue& d) {
    Console& c = d.console;
    c.clearScreen();
    c.setTextScreen();
    c.moveCursor(10, 28);
    c.setColour(11);
    c.printText(tr("Zapnete tiskarnu !"));
    c.endLine();
    waitForEnterAt(c, 23, 26);

    const std::string date = reportDate(c.now());
    if (d.reportPrinter) {
        printWhole(d, date);
        return;
    }
    // The channel outlives a failing byte: the end of the program closes it.
    auto printer = std::make_shared<PrinterChannel>(d.printerPath, d.printerTimeout);
    c.setEndHook([printer] { printer->abandon(); });
    printer->openPrinter();
    sendReport(*printer, d.record, date, c.timeText(), reportMaterialsOf(d));
    printer->closePrinter();
    c.setEndHook({});
}

}  // namespace trafo
