// The documents module's entry point.
#include "console/module_link.h"
#include "documents/cups_printer.h"
#include "documents/document_printer.h"
#include "documents/documents_module.h"
#include "documents/plot_file.h"
#include "documents/printer_names.h"
#include "documents/printout_renderers.h"
#include "documents/winding_sheet_file.h"
#include "render/document_format.h"
#include "render/page_documents.h"
#include "render/plot_chart.h"

namespace {

// Tests run from the most specific to the general; a name that fits neither gives nullptr, with
// nothing allocated.
trafo::SessionPrinter* makeReportPrinter(const std::string& printer) {
    using namespace trafo;
    // Tested before the file formats, so "cups:r.pdf" means the queue r.pdf and not a PDF file of
    // that name.
    if (isCupsPrinter(printer)) {
        return new CupsPrinter(cupsQueueOf(printer), printout::fanfoldPaper());
    }
    if (const auto format = render::documentFormatForPath(printer)) {
        return new DocumentPrinter(printer, *format, printout::fanfoldPaper());
    }
    return nullptr;
}

int runPrintout(const trafo::PrintoutOptions& options, std::istream& in, std::ostream& out,
                std::ostream& err) {
    // The four arguments fit the module's function pointer; the five-argument runPrintout gets the
    // PDF and PNG renderers here, matched by position.
    return trafo::runPrintout(options, in, out, err,
                              {trafo::render::pdfPageStream, trafo::render::pngPageStream});
}

// Filled by position, so the order must follow DocumentsModule's fields; windingSheetPdf lands in
// writeWindingSheetWithLeads.
constexpr trafo::DocumentsModule kModule{makeReportPrinter, runPrintout, trafo::writeWindingSheet,
                                         trafo::writePlot, trafo::windingSheetPdf};
constexpr trafo::ModuleDescriptor kDescriptor =
    trafo::describeModule(trafo::kDocumentsModuleName, kModule);

}  // namespace

TRAFO_MODULE_ENTRY(kDescriptor);
