// Each report is laid out from the top of a fresh page, as after tearing off the one before.
#include "documents/document_printer.h"

#include <system_error>
#include <utility>

#include "console/printer_channel.h"
#include "documents/design_title.h"
#include "documents/numbered_pages.h"
#include "documents/whole_file.h"

namespace trafo {

DocumentPrinter::DocumentPrinter(std::string path, render::DocumentFormat format,
                                 printout::Paper paper)
    : path_(std::move(path)), format_(format), paper_(std::move(paper)) {}

void DocumentPrinter::printReport(std::string_view stream, const DesignRecord& record) {
    const printout::PrintedPages printed = printout::layOutPages(stream, paper_);
    render::RenderOptions options;
    options.title = designTitle(record);
    try {
        if (format_ == render::DocumentFormat::Png) {
            // A file a page: the report's pages alone are written, numbered on from the last.
            std::size_t number = pngPagesWritten_;
            for (const printout::Page& page : printed.pages) {
                writeFileWhole(numberedPagePath(path_, ++number),
                               render::renderPngPage(page, paper_, options));
            }
            pngPagesWritten_ = number;
            return;
        }
        std::vector<printout::Page> pages = pages_;
        pages.insert(pages.end(), printed.pages.begin(), printed.pages.end());
        writeFileWhole(path_, render::renderDocument(pages, paper_, format_, options));
        pages_ = std::move(pages);
    } catch (const std::system_error& error) {
        fail(PrinterFault{printerErrorForErrno(error.code().value()),
                          "Cannot write " + std::string(error.what())});
    } catch (const std::exception& error) {
        fail(PrinterFault{kPrinterIoError, error.what()});
    }
}

}  // namespace trafo
