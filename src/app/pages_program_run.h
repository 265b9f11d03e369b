// `trafo printout` handed to trafo-pages, which takes the process's place.
#pragma once

#include "documents/printout_run.h"

namespace trafo {

// Runs trafo-pages in this process's place with the options, standard streams and exit status
// passing to it. Returns only by throwing ModuleUnavailable (app/module_loader.h), when the
// program is not found or cannot be run.
[[noreturn]] void runInPagesProgram(const PrintoutOptions& options);

}  // namespace trafo
