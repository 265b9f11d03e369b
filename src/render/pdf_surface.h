// A PDF document drawn with cairo, written to a string or to a file: every PDF the program
// makes (printer pages, the winding sheet, the plot) is opened and finished here.
#pragma once

#include <cairo.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace trafo::render {

// Width and height in points. Opening and finishing throw std::runtime_error when cairo fails:
// the failure prefix, then cairo's reason.
class PdfSurface {
  public:
    // The bytes are kept in memory and handed back by finish().
    static PdfSurface inMemory(double width, double height, std::string failurePrefix);
    // The bytes go to the file as they are made; finish() hands back nothing.
    static PdfSurface toFile(const std::string& path, double width, double height,
                             std::string failurePrefix);
    // The bytes are handed to `write` as they are made, each page's at its showPage(); what
    // `write` throws comes out of the showPage() or finish() that wrote, and the document
    // stops there.
    static PdfSurface toStream(std::function<void(std::string_view bytes)> write, double width,
                               double height, std::string failurePrefix);

    void setTitle(const std::string& title);
    void setCreator(const std::string& creator);

    // Pages are drawn on this context, in points from the page's top left.
    cairo_t* context() { return cairo_.get(); }
    void showPage();

    // Writes out the document; its bytes when it was made in memory.
    std::string finish();

  private:
    struct SurfaceDeleter {
        void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    };
    struct ContextDeleter {
        void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
    };

    explicit PdfSurface(std::string failurePrefix);
    void open(cairo_surface_t* surface);

    std::string failurePrefix_;
    struct StreamWriter {
        std::function<void(std::string_view bytes)> write;
        std::exception_ptr fault;
    };
    static cairo_status_t writeToStream(void* closure, const unsigned char* data,
                                        unsigned int length);
    void rethrowWriteFault();

    std::unique_ptr<std::string> bytes_;          // its address is the stream's closure
    std::unique_ptr<StreamWriter> streamWriter_;  // so is this one's
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface_;
    std::unique_ptr<cairo_t, ContextDeleter> cairo_;
};

}  // namespace trafo::render
