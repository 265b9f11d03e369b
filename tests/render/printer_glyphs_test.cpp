// A printer page drawn glyph by glyph from the printer's faces is, to the byte, the PDF that
// pango lays out in the documents' own font configuration: every face and style, every pair of
// printable characters (no kerning or ligature of pango's may be missed), every pitch and paper.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "printout/page_model.h"
#include "render/page_documents.h"
#include "render/printer_face_files.h"

namespace trafo::render {
namespace {

using namespace std::string_literals;

const std::filesystem::path kSource = TRAFO_SOURCE_DIR;

// Reads the stream unchanged, escapes included; a file that cannot be opened gives an empty
// string.
std::string readBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// cairo dates each document by the clock.
std::string undated(const std::string& pdf) {
    // Two renderings made in different seconds would otherwise differ in this entry alone; both
    // get the same empty date.
    return std::regex_replace(pdf, std::regex(R"(/CreationDate \(D:[0-9Z+'-]*\))"),
                              "/CreationDate ()");
}

using StreamMaker = std::unique_ptr<PageStream> (*)(ByteSink, const printout::Paper&,
                                                    const RenderOptions&);

// Runs one stream through the given maker, so both renderers get identical pages, resolution and
// title and only the drawing can differ.
std::string pdfOf(StreamMaker make, const std::string& stream, const printout::Paper& paper) {
    std::string pdf;
    // The sink appends to the local string by reference. The bytes are complete only after finish,
    // so the string is not read before that.
    const auto pages = make([&pdf](std::string_view bytes) { pdf += bytes; }, paper,
                            RenderOptions{150, "a title"});
    for (const printout::Page& page : printout::layOutPages(stream, paper).pages) {
        pages->addPage(page);
    }
    pages->finish();
    return undated(pdf);
}

// Every printable character after every other, in the style the escapes select.
std::string everyPair(const std::string& style) {
    // The range from blank to tilde has 95 characters, so this makes 95 lines of 190 characters.
    // The style is set once at the start and has to hold through every line end.
    std::string stream = style;
    for (char first = ' '; first <= '~'; ++first) {
        for (char second = ' '; second <= '~'; ++second) {
            stream += first;
            stream += second;
        }
        stream += "\r\n";
    }
    return stream;
}

// The stream is a std::string because it can hold NUL bytes, at which a plain character pointer
// would appear to end.
struct Case {
    const char* name;
    std::string stream;
    const char* paper = "fanfold";
};

// GoogleTest finds this by its name and prints the case's name in place of the raw stream with its
// control codes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class PrinterGlyphPages : public testing::TestWithParam<Case> {};

TEST_P(PrinterGlyphPages, AreThePagesPangoLaysOut) {
    // Without the faces there is nothing to compare, so the case is reported as skipped and not as
    // failed.
    if (!printerFaceFilesUsable()) GTEST_SKIP() << "the printer's faces are not installed";
    const Case& c = GetParam();
    // Dereferenced unchecked: a case's paper must be a name that paperNamed knows.
    const printout::Paper paper = *printout::paperNamed(c.paper);
    const std::string drawn = pdfOf(printerGlyphPdfPageStream, c.stream, paper);
    const std::string laidOut = pdfOf(pangoPdfPageStream, c.stream, paper);
    ASSERT_EQ(drawn.substr(0, 5), "%PDF-");
    // Compared inside EXPECT_TRUE so that a mismatch prints the two sizes and not two whole PDFs.
    EXPECT_TRUE(drawn == laidOut) << drawn.size() << " bytes against " << laidOut.size();
}

// An octal escape takes at most three digits, so "\0334" is ESC followed by '4'. The s suffix
// keeps the text after an embedded "\000", which would otherwise end the string. The names become
// part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrinterGlyphPages,
    testing::Values(
        Case{"WorkedReport",
             readBytes(kSource / "tests/dialogue/report_expected/worked_design.prn")},
        Case{"FiveSecondariesOnA4",
             readBytes(kSource / "tests/dialogue/report_expected/five_secondaries.prn"), "a4"},
        Case{"EveryStyleOnLetter",
             "Plain ~!@#$%^&*()_+{}|:\"<>?\r\n\033EBold\033F normal \0334italic\0335 "
             "\033E\0334bold italic\033F\0335\r\n\033GDouble strike\033H \033-\001under\033-"
             "\000 \017condensed\022 \033W\001wide\033W\000\r\n\033Melite\033P \016one line "
             "wide\r\n\033G\033Ebold double\033F\033H \xc1\xe2\xe3 italic high\r\n\fpage two\r\n"s,
             "letter"},
        Case{"EveryPairInBook", everyPair("")}, Case{"EveryPairInBold", everyPair("\033E")},
        Case{"EveryPairInOblique", everyPair("\0334")},
        Case{"EveryPairInBoldOblique", everyPair("\033E\0334")},
        Case{"EveryPairCondensedDoubleStruck", everyPair("\017\033G")},
        Case{"EveryPairEliteDoubleWidth", everyPair("\033M\033W\001")}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trafo::render
