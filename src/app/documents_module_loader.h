// Finds and opens the documents module, when a document is to be made.
#pragma once

#include "documents/documents_module.h"

namespace trafo {

// The module is $TRAFO_DOCUMENTS_MODULE when set, else trafo-documents.so beside the program
// (the build tree), else in the installed library folder relative to the program's. Opened
// once, it stays loaded to the end of the process. Throws std::runtime_error.
const DocumentsModule& documentsModule();

}  // namespace trafo
