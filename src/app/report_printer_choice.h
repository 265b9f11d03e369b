// Which printer the menu's report goes to, by the --printer value.
#pragma once

#include <memory>
#include <string>

#include "documents/session_printer.h"

namespace trafo {

// A CUPS queue for "cups" and "cups:QUEUE", a document for a path ending in .pdf, .png or
// .txt; nothing (the raw stream through the port) for any other path.
// Opens the documents module for the first two; throws std::runtime_error when it cannot.
std::unique_ptr<SessionPrinter> reportPrinterFor(const std::string& printer);

}  // namespace trafo
