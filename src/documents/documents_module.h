// The documents and the explorer's plot as the module trafo-documents.so gives them to the
// program, which opens the module only when it makes a document or a plot: cairo, pango,
// libcups and what they bring (X11 among it) load with the module alone.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "design/design_record.h"
#include "design/layer_plan.h"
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
    // The sheet says which rule counted the layers.
    void (*writeWindingSheet)(const DesignRecord& record, LayerRule rule, const std::string& path);
    // Throws std::runtime_error when the plot cannot be written.
    void (*writePlot)(const PlotSpec& spec, const std::string& path);
    // The winding sheet with the lines of the estimate the design is judged by; as
    // writeWindingSheet.
    void (*writeEstimatedWindingSheet)(const DesignRecord& record, LayerRule rule,
                                       const std::vector<std::string>& estimateLines,
                                       const std::string& path);
    // The winding sheet's PDF bytes, as writeWindingSheet writes them.
    std::string (*windingSheetPdf)(const DesignRecord& record, LayerRule rule);
};

inline constexpr char kDocumentsModuleName[] = "documents";

}  // namespace trafo
