/*
 * Owns a cairo PDF surface and its context, and sends the document's bytes to memory, to a file or
 * to a caller's function. Each way of making one first sets up whatever cairo's write callback
 * will point at, then passes the new surface to open(), which checks it and creates the context.
 * An exception from the caller's function is held until cairo has returned, then thrown again.
 * finish() must come last, because it gives up both the context and the surface.
 */
#include "render/pdf_surface.h"

#include <cairo-pdf.h>

#include <stdexcept>
#include <utility>

namespace trafo::render {

namespace {

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

cairo_status_t PdfSurface::writeToStream(void* closure, const unsigned char* data,
                                         unsigned int length) {
    auto& writer = *static_cast<StreamWriter*>(closure);
    // Cairo may go on writing after a failure; the caller's function gets no more bytes once it
    // has thrown.
    if (writer.fault) return CAIRO_STATUS_WRITE_ERROR;
    try {
        writer.write(std::string_view(reinterpret_cast<const char*>(data), length));
    } catch (...) {
        // Not through cairo's C frames: kept until cairo has returned.
        writer.fault = std::current_exception();
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

PdfSurface::PdfSurface(std::string failurePrefix) : failurePrefix_(std::move(failurePrefix)) {}

PdfSurface PdfSurface::inMemory(double width, double height, std::string failurePrefix) {
    PdfSurface pdf(std::move(failurePrefix));
    // On the heap, so that the address cairo holds stays valid when the PdfSurface itself is
    // moved.
    pdf.bytes_ = std::make_unique<std::string>();
    pdf.open(cairo_pdf_surface_create_for_stream(appendToString, pdf.bytes_.get(), width, height));
    return pdf;
}

PdfSurface PdfSurface::toFile(const std::string& path, double width, double height,
                              std::string failurePrefix) {
    PdfSurface pdf(std::move(failurePrefix));
    pdf.open(cairo_pdf_surface_create(path.c_str(), width, height));
    return pdf;
}

PdfSurface PdfSurface::toStream(std::function<void(std::string_view bytes)> write, double width,
                                double height, std::string failurePrefix) {
    PdfSurface pdf(std::move(failurePrefix));
    // Also at a fixed address. The class declares it before the surface, so it is destroyed after
    // it: destroying an unfinished surface can still write.
    pdf.streamWriter_ = std::make_unique<StreamWriter>(StreamWriter{std::move(write), {}});
    pdf.open(
        cairo_pdf_surface_create_for_stream(writeToStream, pdf.streamWriter_.get(), width, height));
    return pdf;
}

void PdfSurface::showPage() {
    cairo_show_page(cairo_.get());
    rethrowWriteFault();
}

void PdfSurface::rethrowWriteFault() {
    // The fault is not cleared, so each later showPage() or finish() throws it again.
    if (streamWriter_ && streamWriter_->fault) std::rethrow_exception(streamWriter_->fault);
}

void PdfSurface::open(cairo_surface_t* surface) {
    // Owned before the check, so that a throw below still releases it.
    surface_.reset(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        // The caller's own exception goes before cairo's, which would report just a write error.
        rethrowWriteFault();
        throw std::runtime_error(failurePrefix_ + cairo_status_to_string(status));
    }
    cairo_.reset(cairo_create(surface));
}

void PdfSurface::setTitle(const std::string& title) {
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
}

void PdfSurface::setCreator(const std::string& creator) {
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_CREATOR, creator.c_str());
}

std::string PdfSurface::finish() {
    // The context holds a reference to the surface, so it is let go first.
    cairo_.reset();
    cairo_surface_finish(surface_.get());
    // Read after finishing, which writes the remaining bytes and can fail, and before the reset
    // frees the surface.
    const cairo_status_t status = cairo_surface_status(surface_.get());
    surface_.reset();
    rethrowWriteFault();
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(failurePrefix_ + cairo_status_to_string(status));
    }
    // Moved out, not copied; a document made to a file or a stream has no bytes_ and gives an
    // empty string.
    return bytes_ ? std::move(*bytes_) : std::string();
}

}  // namespace trafo::render
