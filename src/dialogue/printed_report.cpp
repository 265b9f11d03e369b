// The printed report of menu choice 2: the printer notice on the text screen, then the report
// sent to the printer channel; the menu follows.
#include <memory>

#include "console/printer_channel.h"
#include "console/translation.h"
#include "dialogue/enter_prompts.h"
#include "dialogue/report_stream.h"
#include "dialogue/screens.h"

namespace trafo {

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
    // The channel outlives a failing byte: the end of the program closes it.
    auto printer = std::make_shared<PrinterChannel>(d.printerPath, d.printerTimeout);
    c.setEndHook([printer] { printer->abandon(); });
    printer->openPrinter();
    sendReport(*printer, d.record, date, c.timeText());
    printer->closePrinter();
    c.setEndHook({});
}

}  // namespace trafo
