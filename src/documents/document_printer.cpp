// Each report is laid out from the top of a fresh page, as after tearing off the one before.
#include "documents/document_printer.h"

#include <system_error>
#include <utility>

#include "console/printer_channel.h"
#include "documents/design_title.h"
#include "documents/whole_file.h"

namespace trafo {

DocumentPrinter::DocumentPrinter(std::string path, render::DocumentFormat format,
                                 printout::Paper paper)
    : path_(std::move(path)), format_(format), paper_(std::move(paper)) {}

void DocumentPrinter::printReport(std::string_view stream, const DesignRecord& record) {
    const printout::PrintedPages printed = printout::layOutPages(stream, paper_);
    std::vector<printout::Page> pages = pages_;
    pages.insert(pages.end(), printed.pages.begin(), printed.pages.end());
    render::RenderOptions options;
    options.title = designTitle(record);
    try {
        writeFileWhole(path_, render::renderDocument(pages, paper_, format_, options));
    } catch (const std::system_error& error) {
        fail(PrinterFault{printerErrorForErrno(error.code().value()),
                          "Cannot write " + std::string(error.what())});
    } catch (const std::exception& error) {
        fail(PrinterFault{kPrinterIoError, error.what()});
    }
    pages_ = std::move(pages);
}

}  // namespace trafo
