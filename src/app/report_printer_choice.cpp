/*
 * Turns the --printer value into a printer made by the documents module, or into null before that
 * module is opened.
 */
#include "app/report_printer_choice.h"

#include "app/documents_module_loader.h"
#include "documents/printer_names.h"
#include "render/document_format.h"

namespace trafo {

std::unique_ptr<SessionPrinter> reportPrinterFor(const std::string& printer) {
    if (!isCupsPrinter(printer) && !render::documentFormatForPath(printer)) return nullptr;
    return std::unique_ptr<SessionPrinter>(documentsModule().makeReportPrinter(printer));
}

}  // namespace trafo
