// The documents module's entry point.
#include "console/module_link.h"
#include "documents/cups_printer.h"
#include "documents/document_printer.h"
#include "documents/documents_module.h"
#include "documents/plot_file.h"
#include "documents/printer_names.h"
#include "documents/winding_sheet_file.h"
#include "render/document_format.h"
#include "render/plot_chart.h"

namespace {

trafo::SessionPrinter* makeReportPrinter(const std::string& printer) {
    using namespace trafo;
    if (isCupsPrinter(printer)) {
        return new CupsPrinter(cupsQueueOf(printer), printout::fanfoldPaper());
    }
    if (const auto format = render::documentFormatForPath(printer)) {
        return new DocumentPrinter(printer, *format, printout::fanfoldPaper());
    }
    return nullptr;
}

constexpr trafo::DocumentsModule kModule{makeReportPrinter, trafo::runPrintout,
                                         trafo::writeWindingSheet, trafo::writePlot,
                                         trafo::writeWindingSheetWithLeads};
constexpr trafo::ModuleDescriptor kDescriptor =
    trafo::describeModule(trafo::kDocumentsModuleName, kModule);

}  // namespace

TRAFO_MODULE_ENTRY(kDescriptor);
