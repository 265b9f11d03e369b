// The documents and the explorer's plot as the module trafo-documents.so gives them to the
// program, which opens the module only when it makes a document or a plot: cairo, pango,
// libcups and what they bring (X11 among it) load with the module alone.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "design/design_record.h"
#include "documents/printout_run.h"
#include "documents/session_printer.h"
#include "render/plot_chart.h"

namespace trafo {

struct DocumentsModule {
    // A printer for a .pdf, .png or .txt path or for "cups[:QUEUE]", to be deleted by the
    // caller while the module stays loaded; nullptr for any other printer.
    SessionPrinter* (*makeReportPrinter)(const std::string& printer);
    int (*runPrintout)(const PrintoutOptions& options, std::istream& in, std::ostream& out,
                       std::ostream& err);
    // Throws std::system_error when the file cannot be written.
    void (*writeWindingSheet)(const DesignRecord& record, const std::string& path);
    // Throws std::runtime_error when the plot cannot be written.
    void (*writePlot)(const PlotSpec& spec, const std::string& path);
    // writeWindingSheet with a block of the windings' leads, a line each.
    void (*writeWindingSheetWithLeads)(const DesignRecord& record,
                                       const std::vector<std::string>& leads,
                                       const std::string& path);
};

inline constexpr char kDocumentsModuleName[] = "documents";

}  // namespace trafo
