// Printer pages drawn on a PDF surface glyph by glyph, from the printer's faces read straight
// from their files: no pango, no font configuration. Each glyph is placed where pango puts it
// when it lays the run out in the documents' own configuration (glyph advances rounded to
// whole points, the baseline at the face's ascent), so that the page is the same to the byte.
#pragma once

#include <cairo.h>

#include <array>
#include <memory>

#include "printout/page_model.h"

namespace trafo::render {

class PrinterGlyphs {
  public:
    PrinterGlyphs();
    ~PrinterGlyphs();
    PrinterGlyphs(const PrinterGlyphs&) = delete;
    PrinterGlyphs& operator=(const PrinterGlyphs&) = delete;

    // As drawPage (render/page_drawing.h) draws it. Throws std::runtime_error when a face
    // cannot be read.
    void drawPage(cairo_t* cairo, const printout::Page& page, const printout::Paper& paper);

    struct Face;

  private:
    const Face& face(const printout::TextStyle& style);
    void drawRun(cairo_t* cairo, const printout::TextRun& run, double leftMargin);

    std::array<std::unique_ptr<Face>, 4> faces_;
};

}  // namespace trafo::render
