// The fonts the documents are drawn in, found without reading the system's font configuration.
#pragma once

namespace trafo::render {

// Before the first text is laid out: gives fontconfig a configuration of the documents' own,
// the DejaVu directory with the rendering settings the system gives it, so that a run does not
// parse the whole system configuration to draw a page. Leaves the system's configuration in
// place when the DejaVu fonts are not where the program looks, or when FONTCONFIG_FILE or
// FONTCONFIG_PATH names a configuration to use. Safe to call from any thread and
// any number of times.
void useDocumentFonts();

}  // namespace trafo::render
