// trafo-pages: `trafo printout` to PDF or text, run by the program in its own place (exec) once
// it has read the command line. The pages are drawn glyph by glyph from the printer's faces,
// and cairo, FreeType and the C++ runtime are linked in: the program starts without a dynamic
// loader, which costs a printout more than the drawing of its pages.
//
//   trafo-pages LANGUAGE CATALOGUES INPUT OUTPUT FORMAT PAPER DOTS_PER_INCH
#include <charconv>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "console/translation.h"
#include "documents/printout_renderers.h"
#include "pages/pages_program.h"
#include "render/page_stream.h"

int main(int argc, char** argv) {
    using namespace trafo;
    if (argc != kPagesProgramArguments + 1) {
        useLanguage(resolveLanguage(
            std::nullopt, [](const char* name) -> const char* { return std::getenv(name); }));
        std::cerr << "trafo-pages: " << tr("spousti ho trafo printout") << "\n";
        return 2;
    }
    useLanguage(argv[1], argv[2]);
    PrintoutOptions options;
    options.input = argv[3];
    options.output = argv[4];
    options.format = argv[5];
    options.paper = argv[6];
    const std::string_view dots = argv[7];
    std::from_chars(dots.data(), dots.data() + dots.size(), options.dotsPerInch);
    try {
        return runPrintout(options, std::cin, std::cout, std::cerr,
                           {render::printerGlyphPdfPageStream, nullptr});
    } catch (const std::exception& error) {
        std::cerr << "trafo printout: " << error.what() << "\n";
        return 1;
    }
}
