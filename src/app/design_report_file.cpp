/*
 * Builds what a command-line design's report names beyond its record, and writes the report to a
 * document. The text is collected in memory first, and only then does a printer from the documents
 * module turn it into the file at the given path.
 */
#include "app/design_report_file.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <utility>

#include "app/documents_module_loader.h"
#include "catalogue/wire_tables.h"
#include "console/free_text.h"
#include "console/local_clock.h"
#include "console/printer_channel.h"
#include "dialogue/report_printer.h"

namespace trafo {

ReportMaterials designReportMaterials(const MaterialChoice& materials, const DesignRecord& record,
                                      std::vector<std::string> leads) {
    ReportMaterials report;
    if (materials.wires) {
        report.wireTable =
            materials.wires->table.name() + " (" + materials.wires->table.version() + ")";
        report.wireNames = windingWireNames(*materials.wires, record);
    }
    report.leads = std::move(leads);
    return report;
}

void writeDesignReport(const DesignRecord& record, const ReportMaterials& materials,
                       const std::string& path) {
    const LocalTime now = localTimeNow();
    // The remainders keep each part to two digits, so a time such as 09:05:07 fits the buffer.
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.hour % 100, now.minute % 100,
                  now.second % 100);
    PrinterChannel stream = PrinterChannel::inMemory();
    stream.openPrinter();
    sendReport(stream, record, reportDate(now), time, materials);
    stream.closePrinter();
    const std::unique_ptr<SessionPrinter> printer(documentsModule().makeReportPrinter(path));
    // A null printer is reported as a path that must end in .pdf.
    if (!printer) throw std::runtime_error(filledIn(cliText("\"%s\" musi koncit .pdf"), {path}));
    try {
        printer->printReport(stream.collected(), record);
    } catch (const PrinterFault& fault) {
        // A fault without a message still yields an error text, the path itself.
        throw std::runtime_error(fault.message.empty() ? path : fault.message);
    }
}

}  // namespace trafo
