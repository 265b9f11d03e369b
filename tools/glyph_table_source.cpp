// Writes the C++ source of the built-in glyph table from the console fonts:
//   glyph_table_source OUTPUT.cpp
#include <cstdio>
#include <exception>
#include <fstream>

#include "frontends/window/console_glyphs.h"

// Loads the console glyphs and prints them as a C++ source file that defines consoleGlyphTable(),
// one braced line of row values per glyph. A wrong argument count returns 2, and a failure in
// loading or writing returns 1.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: glyph_table_source OUTPUT.cpp\n");
        return 2;
    }
    try {
        const trafo::GlyphTable table = trafo::loadConsoleGlyphs();
        // Opened only after the glyphs are loaded, so a failed load leaves an existing output file
        // untouched.
        std::ofstream out(argv[1], std::ios::binary);
        out << "// Generated from the console fonts by tools/glyph_table_source.cpp.\n"
               "#include \"glyphs/console_glyph_table.h\"\n\n"
               "namespace trafo {\n\n"
               "namespace {\n"
               "constexpr GlyphTable kTable = {{\n";
        for (const trafo::Glyph& glyph : table) {
            out << "    {{";
            for (std::size_t row = 0; row < glyph.size(); ++row) {
                // The cast prints a byte-sized row as a number, 65 rather than the letter A.
                out << (row ? ", " : "") << static_cast<int>(glyph[row]);
            }
            out << "}},\n";
        }
        out << "}};\n"
               "}  // namespace\n\n"
               "const GlyphTable& consoleGlyphTable() {\n"
               "    return kTable;\n"
               "}\n\n"
               "}  // namespace trafo\n";
        // Stream errors stick, so a failed open shows up here too.
        if (!out) throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "glyph_table_source: %s\n", error.what());
        return 1;
    }
    return 0;
}
