// Pages as PNG images, white paper, one image a page.
#include <cmath>
#include <stdexcept>

#include "render/page_documents.h"
#include "render/page_drawing.h"

namespace trafo::render {

namespace {

// Each page becomes a complete image inside addPage, so just the page count is carried from one
// page to the next and finish() has nothing left to write.
class PngPages : public PageStream {
  public:
    PngPages(PngPageSink sink, const printout::Paper& paper, const RenderOptions& options)
        : sink_(std::move(sink)), paper_(paper), options_(options) {}

    void addPage(const printout::Page& page) override {
        // Counted up before use, so the first page is number 1.
        sink_(++pages_, renderPngPage(page, paper_, options_));
    }
    void finish() override {}

  private:
    PngPageSink sink_;
    printout::Paper paper_;
    RenderOptions options_;
    std::size_t pages_ = 0;
};

}  // namespace

std::string renderPngPage(const printout::Page& page, const printout::Paper& paper,
                          const RenderOptions& options) {
    // Inches times dots per inch, rounded to whole pixels: 8.5 inches at 150 gives 1275.
    const int width = static_cast<int>(std::lround(paper.width * options.dotsPerInch));
    const int height = static_cast<int>(std::lround(paper.height * options.dotsPerInch));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cairo = cairo_create(surface);
    // A new RGB24 image is all zeros, which is black, and drawPage draws in black, so the paper
    // has to be painted white first.
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
    // Lets drawPage work in points at any resolution: at 150 dots per inch a point is 150 / 72,
    // about 2.08 pixels.
    const double scale = options.dotsPerInch / kPointsPerInch;
    cairo_scale(cairo, scale, scale);
    drawPage(cairo, page, paper);
    cairo_destroy(cairo);
    std::string bytes;
    // A surface that could not be created, such as one too large, also shows up here: cairo hands
    // back an object in an error state, and writing it returns that error.
    const cairo_status_t status =
        cairo_surface_write_to_png_stream(surface, appendToString, &bytes);
    // Released before the status is tested, so that the throw does not leak it.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("PNG: ") + cairo_status_to_string(status));
    }
    return bytes;
}

std::unique_ptr<PageStream> pngPageStream(PngPageSink sink, const printout::Paper& paper,
                                          const RenderOptions& options) {
    return std::make_unique<PngPages>(std::move(sink), paper, options);
}

}  // namespace trafo::render
