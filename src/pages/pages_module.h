// `trafo printout` to PDF or text as the module trafo-pages.so gives it: the pages drawn glyph
// by glyph from the printer's faces, so that cairo loads without pango, GLib and the font
// configuration, and libcups not at all.
#pragma once

#include <iosfwd>

#include "documents/printout_run.h"

namespace trafo {

struct PagesModule {
    // As the documents module's runPrintout, for PDF and text alone, and for PDF only where
    // printerFaceFilesUsable() (render/printer_face_files.h).
    int (*runPrintout)(const PrintoutOptions& options, std::istream& in, std::ostream& out,
                       std::ostream& err);
};

inline constexpr char kPagesModuleName[] = "pages";

}  // namespace trafo
