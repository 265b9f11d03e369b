/*
 * Draws a page's text runs on a cairo context glyph by glyph, reproducing pango's advances and
 * positions. A page fixes the margin and the colour, and each run then picks its face by style, is
 * stretched to its intended width and is shown. A face is loaded on first use and kept in the
 * object, with glyph numbers and advances tabulated once for printable ASCII. Text widths are
 * summed in pango's integer units and converted to points only when placed.
 */
#include "render/printer_glyphs.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "render/page_drawing_constants.h"
#include "render/printer_face_files.h"

namespace trafo::render {

namespace {

// Pango's units: 1/1024 of a point.
constexpr int kPangoScale = 1024;
// Space to tilde, 32 to 126: 95 characters, the size of each face's tables.
constexpr char kFirstPrintable = ' ';
constexpr char kLastPrintable = '~';
constexpr std::size_t kPrintables = kLastPrintable - kFirstPrintable + 1;

// Rounded to a whole point, as pango rounds each glyph's advance.
int roundedToWholePoints(int pangoUnits) {
    // Adds half a point and clears the low ten bits, which works because the scale is a power of
    // two: 7398 becomes 7910 and then 7168, exactly 7 points.
    return (pangoUnits + kPangoScale / 2) & ~(kPangoScale - 1);
}

// Font units are fractions of the em, and the em is kFontPoints high: 1024 units of 2048 give half
// the font size, in pango units.
int inPangoUnits(long fontUnits, int unitsPerEm) {
    return static_cast<int>(
        std::lround(static_cast<double>(fontUnits) * kFontPoints * kPangoScale / unitsPerEm));
}

// What differs between the faces' patterns. The table's order has to be that of kPrinterFaceFiles
// and printerFaceOf: bold adds 1 and oblique 2, so bold oblique is entry 3.
struct FacePattern {
    const char* style;
    const char* fullName;
    const char* postscriptName;
    int slant;
    double weight;
};

// The pattern fontconfig gives pango for each face in the documents' configuration; cairo reads
// the face's file and its rendering settings from it.
constexpr std::array<FacePattern, 4> kFacePatterns = {{
    {"Book", "DejaVu Sans Mono", "DejaVuSansMono", FC_SLANT_ROMAN, FC_WEIGHT_BOOK},
    {"Bold", "DejaVu Sans Mono Bold", "DejaVuSansMono-Bold", FC_SLANT_ROMAN, FC_WEIGHT_BOLD},
    {"Oblique", "DejaVu Sans Mono Oblique", "DejaVuSansMono-Oblique", FC_SLANT_OBLIQUE,
     FC_WEIGHT_BOOK},
    {"Bold Oblique", "DejaVu Sans Mono Bold Oblique", "DejaVuSansMono-BoldOblique",
     FC_SLANT_OBLIQUE, FC_WEIGHT_BOLD},
}};

// The caller owns the pattern and has to destroy it.
FcPattern* patternOf(int index) {
    const FacePattern& face = kFacePatterns[static_cast<std::size_t>(index)];
    FcPattern* pattern = FcPatternCreate();
    const auto text = [](const char* value) { return reinterpret_cast<const FcChar8*>(value); };
    FcPatternAddString(pattern, FC_FAMILY, text(kPrinterFontFamily));
    FcPatternAddString(pattern, FC_STYLE, text(face.style));
    FcPatternAddString(pattern, FC_FULLNAME, text(face.fullName));
    FcPatternAddInteger(pattern, FC_SLANT, face.slant);
    FcPatternAddDouble(pattern, FC_WEIGHT, face.weight);
    FcPatternAddDouble(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
    FcPatternAddDouble(pattern, FC_SIZE, 9);
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, kFontPoints);
    FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    FcPatternAddString(pattern, FC_FOUNDRY, text("PfEd"));
    FcPatternAddBool(pattern, FC_ANTIALIAS, FcTrue);
    FcPatternAddInteger(pattern, FC_HINT_STYLE, FC_HINT_SLIGHT);
    FcPatternAddBool(pattern, FC_HINTING, FcFalse);
    FcPatternAddBool(pattern, FC_VERTICAL_LAYOUT, FcFalse);
    FcPatternAddBool(pattern, FC_AUTOHINT, FcFalse);
    FcPatternAddBool(pattern, FC_GLOBAL_ADVANCE, FcTrue);
    // With a file named in the pattern, cairo opens that file instead of asking fontconfig for a
    // match. The same index picks the names above, so the two tables must agree.
    FcPatternAddString(pattern, FC_FILE, text(kPrinterFaceFiles[static_cast<std::size_t>(index)]));
    FcPatternAddInteger(pattern, FC_INDEX, 0);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcPatternAddDouble(pattern, FC_DPI, 96);
    FcPatternAddInteger(pattern, FC_RGBA, FC_RGBA_NONE);
    FcPatternAddString(pattern, FC_FONTFORMAT, text("TrueType"));
    FcPatternAddBool(pattern, FC_EMBEDDED_BITMAP, FcTrue);
    FcPatternAddBool(pattern, FC_DECORATIVE, FcFalse);
    FcPatternAddInteger(pattern, FC_LCD_FILTER, FC_LCD_DEFAULT);
    FcPatternAddString(pattern, FC_POSTSCRIPT_NAME, text(face.postscriptName));
    FcPatternAddBool(pattern, FC_COLOR, FcFalse);
    FcPatternAddBool(pattern, FC_SYMBOL, FcFalse);
    FcPatternAddBool(pattern, FC_VARIABLE, FcFalse);
    FcPatternAddBool(pattern, FC_FONT_HAS_HINT, FcTrue);
    return pattern;
}

}  // namespace

// One loaded face with its tables, filled in the constructor and unchanged while drawing. It holds
// one reference to each of the two cairo objects, hence no copying.
struct PrinterGlyphs::Face {
    cairo_font_face_t* face = nullptr;
    cairo_scaled_font_t* font = nullptr;
    std::array<unsigned long, kPrintables> glyphs{};
    std::array<int, kPrintables> advances{};  // pango units, whole points
    int baseline = 0;                         // pango units below the top of the line

    explicit Face(int index) {
        FcPattern* pattern = patternOf(index);
        face = cairo_ft_font_face_create_for_pattern(pattern);
        // Cairo keeps its own copy of the pattern, so it can be destroyed here.
        FcPatternDestroy(pattern);
        cairo_matrix_t size;
        cairo_matrix_init_scale(&size, kFontPoints, kFontPoints);
        cairo_matrix_t identity;
        cairo_matrix_init_identity(&identity);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        // Without hinting, outlines and metrics are not fitted to the pixel grid, so they keep
        // their shape at any scale.
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        font = cairo_scaled_font_create(face, &size, &identity, options);
        cairo_font_options_destroy(options);
        // FreeType's face is borrowed from cairo and locked until the unlock below; everything
        // read from it, its units per em and ascender included, has to be read in between.
        FT_Face ft = cairo_ft_scaled_font_lock_face(font);
        if (ft == nullptr) {
            release();
            throw std::runtime_error(
                std::string(kPrinterFaceFiles[static_cast<std::size_t>(index)]) + ": " +
                cairo_status_to_string(cairo_scaled_font_status(font)));
        }
        for (std::size_t i = 0; i < kPrintables; ++i) {
            // A character the font lacks gets index 0, the font's missing-glyph shape.
            glyphs[i] = FT_Get_Char_Index(ft, static_cast<FT_ULong>(kFirstPrintable + i));
            FT_Fixed advance = 0;
            // Unscaled, the advance comes in font units, so the only rounding is the one done on
            // the next line.
            FT_Get_Advance(ft, static_cast<FT_UInt>(glyphs[i]), FT_LOAD_NO_SCALE, &advance);
            advances[i] = roundedToWholePoints(inPangoUnits(advance, ft->units_per_EM));
        }
        // The ascender sets how far the baseline lies below the line's top; unlike the advances it
        // is not rounded to whole points.
        baseline = inPangoUnits(ft->ascender, ft->units_per_EM);
        cairo_ft_scaled_font_unlock_face(font);
    }
    ~Face() { release(); }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    // Shared by the destructor and a constructor that is about to throw, for which no destructor
    // runs. Cairo's destroy functions ignore null, so calling it again does nothing.
    void release() {
        cairo_scaled_font_destroy(font);
        cairo_font_face_destroy(face);
        font = nullptr;
        face = nullptr;
    }

    // 'A' is 65 - 32 = slot 33. Any other byte falls into slot 0, the space, so it prints blank
    // but still takes up a space's width. A character of several UTF-8 bytes takes one such slot
    // for each byte.
    static std::size_t slotOf(char character) {
        return character < kFirstPrintable || character > kLastPrintable
                   ? 0
                   : static_cast<std::size_t>(character - kFirstPrintable);
    }

    int width(const std::string& text) const {
        int width = 0;
        for (char character : text) width += advances[slotOf(character)];
        return width;
    }

    // At the current point, as pango_cairo_show_layout (or, for a path, pango_cairo_layout_path)
    // shows a one-line layout of the text: the current point is where it was after.
    void show(cairo_t* cairo, const std::string& text, bool asPath) const {
        double x = 0;
        double y = 0;
        cairo_get_current_point(cairo, &x, &y);
        // The line's origin is pango's x of 0 added to the current point: a point at -0 becomes
        // +0, as in pango's sums, and the PDF's numbers stay the same.
        const double baseX = x + 0.0 / kPangoScale;
        const double baseY = y + static_cast<double>(baseline) / kPangoScale;
        std::vector<cairo_glyph_t> placed(text.size());
        // One byte to one glyph throughout, which lets a PDF tie each glyph to its character for
        // searching and copying.
        std::vector<cairo_text_cluster_t> clusters(text.size(), cairo_text_cluster_t{1, 1});
        int position = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const std::size_t slot = slotOf(text[i]);
            // The position is summed in whole pango units and divided only here, so no rounding
            // error builds up along the line.
            placed[i] = {glyphs[slot], baseX + static_cast<double>(position) / kPangoScale, baseY};
            position += advances[slot];
        }
        cairo_save(cairo);
        cairo_set_scaled_font(cairo, font);
        const int count = static_cast<int>(placed.size());
        if (asPath) {
            cairo_glyph_path(cairo, placed.data(), count);
        } else {
            cairo_show_text_glyphs(cairo, text.data(), count, placed.data(), count, clusters.data(),
                                   count, cairo_text_cluster_flags_t{});
        }
        cairo_restore(cairo);
        // Neither the path nor the current point is part of the saved state. The move puts the
        // point back without clearing the path, so outlines added above remain for the caller to
        // stroke.
        cairo_move_to(cairo, x, y);
    }
};

PrinterGlyphs::PrinterGlyphs() = default;
PrinterGlyphs::~PrinterGlyphs() = default;

// Builds the face on the first run in its style. The reference stays good while this object lives,
// as the slot isn't replaced. If loading throws, the slot stays empty and the next call tries
// again.
const PrinterGlyphs::Face& PrinterGlyphs::face(const printout::TextStyle& style) {
    std::unique_ptr<Face>& face = faces_[static_cast<std::size_t>(printerFaceOf(style))];
    if (!face) face = std::make_unique<Face>(printerFaceOf(style));
    return *face;
}

// The run's measures are in inches and become points here; its left is counted from the print
// line's start, its top from the page's.
void PrinterGlyphs::drawRun(cairo_t* cairo, const printout::TextRun& run, double leftMargin) {
    const Face& printed = face(run.style);
    const double wanted = run.width() * kPointsPerInch;
    const double natural = static_cast<double>(printed.width(run.text)) / kPangoScale;
    const double left = leftMargin + run.left * kPointsPerInch;
    const double top = run.top * kPointsPerInch;

    cairo_save(cairo);
    cairo_translate(cairo, left, top);
    // Stretches only horizontally: 63 points wanted for a natural 70 gives a factor of 0.9. An
    // empty text has no width to divide by and is left unscaled.
    if (natural > 0) cairo_scale(cairo, wanted / natural, 1);
    cairo_move_to(cairo, 0, 0);
    printed.show(cairo, run.text, false);
    if (run.style.doubleStrike) {
        cairo_move_to(cairo, 0, 0);
        printed.show(cairo, run.text, true);
        // The stretch is undone before stroking, or it would distort the pen and make upright
        // strokes differ in weight from level ones. The path survives the restore in its stretched
        // place. The new save lets the common restore below take back the line width.
        cairo_restore(cairo);
        cairo_save(cairo);
        cairo_set_line_width(cairo, kDoubleStrikeLine);
        cairo_stroke(cairo);
    }
    cairo_restore(cairo);

    // Drawn after the restore, in page coordinates, so it takes the run's final width and not the
    // natural one.
    if (run.style.underline) underlineRun(cairo, left, top, wanted);
}

void PrinterGlyphs::drawPage(cairo_t* cairo, const printout::Page& page,
                             const printout::Paper& paper) {
    // Centres the print line on the paper: half of the width left over goes to the left of it.
    const double leftMargin = (paper.width - printout::kPrintLineWidth) / 2 * kPointsPerInch;
    cairo_set_source_rgb(cairo, 0, 0, 0);
    for (const printout::TextRun& run : page.runs) drawRun(cairo, run, leftMargin);
}

}  // namespace trafo::render
