// The worked design's report rendered as text, PDF and PNG.
#include "render/page_documents.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "run_program.h"

namespace trafo::render {
namespace {

namespace fs = std::filesystem;
using trafo::testing::outputOf;

// Root directory for the stored test files; the build has to define the macro as a path string.
const fs::path kSource = TRAFO_SOURCE_DIR;

// Binary mode keeps the report's control codes and line ends as they are on disk. A file that
// cannot be opened yields an empty string and raises no error.
std::string readBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Lays the stored printer stream out afresh on each call, so every test gets its own pages.
std::vector<printout::Page> workedReport() {
    return printout::layOutPages(
               readBytes(kSource / "tests/dialogue/report_expected/worked_design.prn"),
               printout::fanfoldPaper())
        .pages;
}

// Only spaces and tabs are folded; line feeds survive, so text can still be split into lines
// afterwards.
std::string collapsedBlanks(const std::string& text) {
    return std::regex_replace(text, std::regex("[ \t]+"), " ");
}

// The full-width characters of the text as ASCII.
std::string narrowed(const std::string& text) {
    // Works on the UTF-8 bytes: the two lead bytes handled here open three-byte sequences, and
    // other bytes pass through unchanged.
    std::string narrow;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The length test keeps the two following bytes readable; adding 2 to the index, with the
        // loop's own step, then skips the whole sequence.
        if (byte == 0xE3 && i + 2 < text.size()) {  // U+3000
            narrow += ' ';
            i += 2;
        } else if (byte == 0xEF && i + 2 < text.size()) {  // U+FF01..U+FF5E
            // Joins 4, 6 and 6 payload bits into the code point. Bytes EF BC 90 give 0xFF10, which
            // is 15 past 0xFF01, and 15 past '!' is '0'.
            const char32_t code =
                ((byte & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
            narrow += static_cast<char>(code - 0xFF01 + '!');
            i += 2;
        } else {
            narrow += text[i];
        }
    }
    return narrow;
}

TEST(ReportDocuments, TextHasTheLinesWithTabsExpandedAndTheHeadingDoubleWidth) {
    const std::string text = renderText(workedReport());
    EXPECT_EQ(text, readBytes(kSource / "tests/render/expected/worked_design.txt"));
    // The heading in full-width forms, the body in ASCII.
    EXPECT_NE(text.find("\uFF10\uFF15\uFF0D\uFF10\uFF13"), std::string::npos);  // 05-03
    // The line feeds at both ends make this match one entire line, so a leftover tab or a
    // full-width digit in the body would fail it.
    EXPECT_NE(text.find("\n     0           230.0         0.082          1985          0.170\n"),
              std::string::npos);
}

TEST(ReportDocuments, PdfIsOnePageWhoseTextHoldsEveryLine) {
    // mkdtemp overwrites the X's in place, so the name must be a writable array and not a pointer
    // to a literal.
    char folder[] = "/tmp/trafo-render-XXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    const fs::path pdf = fs::path(folder) / "report.pdf";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // pdfinfo and pdftotext open it.
    std::ofstream(pdf, std::ios::binary) << renderPdf(workedReport(), printout::fanfoldPaper());
    EXPECT_NE(outputOf({"pdfinfo", pdf.string()}).find("Pages:           1\n"), std::string::npos);
    const std::string extracted =
        collapsedBlanks(outputOf({"pdftotext", "-layout", pdf.string(), "-"}));
    // The text rendering serves as the list of lines to expect. Its heading is narrowed to ASCII
    // first, because the lines are looked up in that form in the PDF's text.
    std::istringstream lines(narrowed(renderText(workedReport())));
    int checked = 0;
    for (std::string line; std::getline(lines, line);) {
        line = collapsedBlanks(line);
        if (line.empty() || line == " ") continue;
        // After collapsing, an indent is at most one blank. It is dropped because the indent in
        // the extracted text need not match.
        if (line.front() == ' ') line.erase(0, 1);
        EXPECT_NE(extracted.find(line), std::string::npos) << line;
        ++checked;
    }
    // Pins the number of lines compared, so an empty or shortened text cannot pass by leaving the
    // loop little to check.
    EXPECT_EQ(checked, 27);
    fs::remove_all(folder);
}

// The distance from one ink stroke's start to the next along the middle band of a text line.
double strokePeriod(cairo_surface_t* image, double top, double dotsPerInch, double left,
                    double right) {
    // Rows are stepped by cairo's stride, which may be larger than four bytes times the width
    // because rows can be padded.
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    std::vector<bool> inked;
    for (int x = static_cast<int>(left * dotsPerInch); x < static_cast<int>(right * dotsPerInch);
         ++x) {
        // A column counts as inked when any pixel within the line's sixth of an inch is dark, so
        // the stroke's exact height does not matter.
        bool ink = false;
        for (int y = static_cast<int>(top * dotsPerInch);
             y < static_cast<int>((top + 1.0 / 6) * dotsPerInch); ++y) {
            // Pixels are four bytes wide; byte 1 is the green channel on a little-endian machine,
            // enough to tell dark ink from light paper.
            const unsigned char* pixel = data + y * stride + x * 4;
            ink = ink || pixel[1] < 128;
        }
        inked.push_back(ink);
    }
    std::vector<int> starts;
    for (std::size_t i = 1; i < inked.size(); ++i) {
        // A stroke starts where ink follows a blank column. One already running at the left edge
        // is not counted, as its true start is unknown.
        if (inked[i] && !inked[i - 1]) starts.push_back(static_cast<int>(i));
    }
    // One start gives no distance; returning 0 avoids dividing by zero and fails the callers'
    // expectations.
    if (starts.size() < 2) return 0;
    // Averages over all gaps, which evens out pixel rounding: starts at 10, 50 and 90 give 80 / 2
    // = 40.
    return static_cast<double>(starts.back() - starts.front()) /
           static_cast<double>(starts.size() - 1);
}

TEST(ReportDocuments, PngIsPaperSizedAndTheHeadingGlyphsAreTwiceAsWide) {
    constexpr double kDots = 200;
    const std::string png = renderPng(workedReport(), printout::fanfoldPaper(), {kDots, ""});
    // Read position over the PNG bytes for cairo's callback. It refers to the string without
    // copying it, so the string must outlive the reading.
    struct PngSource {
        const std::string& bytes;
        std::size_t at = 0;
    } source{png};
    cairo_surface_t* image = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
            auto& from = *static_cast<PngSource*>(closure);
            // Asking for more than is left reports an error instead of reading past the end; it
            // then shows up in the surface's status.
            if (from.at + length > from.bytes.size()) return CAIRO_STATUS_READ_ERROR;
            std::copy_n(from.bytes.data() + from.at, length, data);
            from.at += length;
            return CAIRO_STATUS_SUCCESS;
        },
        &source);
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    // 8.5 by 11 inches at 200 dots per inch.
    EXPECT_EQ(cairo_image_surface_get_width(image), 1700);
    EXPECT_EQ(cairo_image_surface_get_height(image), 2200);
    // The heading's rule (line 3) and the no-load table's rule (line 13), both dashes; the
    // print line starts a quarter inch in.
    const double heading = strokePeriod(image, 2.0 / 6, kDots, 0.25 + 0.2, 0.25 + 7.0);
    const double body = strokePeriod(image, 12.0 / 6, kDots, 0.25 + 1.1, 0.25 + 3.0);
    // One dash per character cell: 40 dots for the double-width heading against 20 for the body,
    // each within one dot.
    EXPECT_NEAR(heading, 0.2 * kDots, 1);
    EXPECT_NEAR(body, 0.1 * kDots, 1);
    cairo_surface_destroy(image);
}

// The extension is matched whatever its case, and an unknown extension or name gives an empty
// result, not a default format.
TEST(DocumentFormats, FollowTheFileNameOrTheName) {
    EXPECT_EQ(documentFormatForPath("out/Report.PDF"), DocumentFormat::Pdf);
    EXPECT_EQ(documentFormatForPath("r.png"), DocumentFormat::Png);
    EXPECT_EQ(documentFormatForPath("r.txt"), DocumentFormat::Text);
    EXPECT_FALSE(documentFormatForPath("trafo.prn"));
    EXPECT_EQ(documentFormatNamed("text"), DocumentFormat::Text);
    EXPECT_FALSE(documentFormatNamed("svg"));
}

}  // namespace
}  // namespace trafo::render
