// The one PDF helper: a document in memory with its pages and title, and a file it cannot
// write refused with the caller's prefix.
#include "render/pdf_surface.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace trafo::render {
namespace {

// The search resumes one character after each hit, so overlapping occurrences are counted too.
int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(PdfSurface, InMemoryDocumentHoldsItsPagesAndTitle) {
    PdfSurface pdf = PdfSurface::inMemory(200, 100, "PDF: ");
    pdf.setTitle("two squares");
    pdf.setCreator("trafo");
    for (int page = 0; page < 2; ++page) {
        // Each page gets its own drawing before showPage ends it; the two passes give the two
        // pages counted below.
        cairo_rectangle(pdf.context(), 10, 10, 20, 20);
        cairo_fill(pdf.context());
        pdf.showPage();
    }
    const std::string bytes = pdf.finish();
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    // The character after "/Page" may be a line feed or a blank. Including it keeps the page
    // tree's "/Type /Pages" out of the count.
    EXPECT_EQ(countOf(bytes, "/Type /Page\n") + countOf(bytes, "/Type /Page "), 2) << bytes;
    EXPECT_NE(bytes.find("/MediaBox [ 0 0 200 100 ]"), std::string::npos);
    EXPECT_NE(bytes.find("(two squares)"), std::string::npos);
    EXPECT_NE(bytes.find("(trafo)"), std::string::npos);
}

TEST(PdfSurface, FileThatCannotBeWrittenIsRefusedWithThePrefix) {
    try {
        // The refusal must come from opening the file itself, as nothing is drawn or finished
        // here.
        PdfSurface::toFile("/nonexistent/folder/x.pdf", 100, 100, "cannot write x: ");
        FAIL() << "no failure";
    } catch (const std::runtime_error& failure) {
        // The prefix is put directly before cairo's own status text, so the caller supplies the
        // colon and blank.
        EXPECT_EQ(std::string(failure.what()),
                  "cannot write x: error while writing to output stream");
    }
}

}  // namespace
}  // namespace trafo::render
