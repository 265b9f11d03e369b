// What `trafo printout` does once its options are parsed: the stream laid out as the printer
// would print it, rendered by what the module running it draws with, and written.
#pragma once

#include <iosfwd>

#include "documents/printout_run.h"
#include "render/page_stream.h"

namespace trafo {

// Converts the stream; what the printer skipped is reported on `err`. 0 when the document is
// written, 1 when the input or the output fails, 2 for a bad format or paper.
int runPrintout(const PrintoutOptions& options, std::istream& in, std::ostream& out,
                std::ostream& err, const render::PageRenderers& renderers);

}  // namespace trafo
