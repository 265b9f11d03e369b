// The one entry point of the documents module.
#include "documents/cups_printer.h"
#include "documents/document_printer.h"
#include "documents/documents_module.h"
#include "documents/printer_names.h"
#include "documents/winding_sheet_file.h"
#include "render/document_format.h"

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
                                         trafo::writeWindingSheet};

}  // namespace

extern "C" __attribute__((visibility("default"))) const trafo::DocumentsModule*
trafo_documents_module() {
    return &kModule;
}

// The signature the program calls it by.
[[maybe_unused]] static constexpr trafo::DocumentsModuleFunction kCheckedSignature =
    &trafo_documents_module;
