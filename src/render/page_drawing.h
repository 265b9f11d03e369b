// Drawing printer pages with cairo and pango, shared by the PDF and the PNG renderer.
#pragma once

#include <cairo.h>

#include <string>

#include "printout/page_model.h"
#include "render/page_drawing_constants.h"

namespace trafo::render {

// Draws the page's runs on a context whose user space is in points, the paper's top left at
// the origin; the 8-inch print line is centred on the paper.
void drawPage(cairo_t* cairo, const printout::Page& page, const printout::Paper& paper);

// A cairo write function appending to the std::string given as closure.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length);

}  // namespace trafo::render
