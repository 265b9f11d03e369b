// The report a web session prints, as the PDF the page offers for download.
#pragma once

#include <memory>

#include "frontends/web/report_sink.h"

namespace trafo {

// Renders the printer's bytes to a PDF through the documents module, opened on the first
// report. When the module cannot be opened or the page not rendered, the download is the
// printer's bytes themselves and the reason goes to the server's standard error.
std::unique_ptr<ReportSink> makePdfReportSink();

}  // namespace trafo
