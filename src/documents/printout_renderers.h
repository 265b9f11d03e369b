// What `trafo printout` does once its options are parsed: the stream laid out as the printer
// would print it, rendered by what the module running it draws with, and written.
#pragma once

#include <iosfwd>
#include <memory>

#include "documents/printout_run.h"
#include "printout/page_model.h"
#include "render/page_stream.h"

namespace trafo {

// What draws the pages of each format but text.
struct PrintoutRenderers {
    std::unique_ptr<render::PageStream> (*pdf)(render::ByteSink sink, const printout::Paper& paper,
                                               const render::RenderOptions& options);
    // Null in a module that draws no PNG: the program sends PNG printouts elsewhere.
    std::unique_ptr<render::PageStream> (*png)(render::PngPageSink sink,
                                               const printout::Paper& paper,
                                               const render::RenderOptions& options);
};

// Converts the stream; what the printer skipped is reported on `err`. 0 when the document is
// written, 1 when the input or the output fails, 2 for a bad format or paper.
int runPrintout(const PrintoutOptions& options, std::istream& in, std::ostream& out,
                std::ostream& err, const PrintoutRenderers& renderers);

}  // namespace trafo
