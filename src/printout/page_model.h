// The pages an Epson FX-80 compatible printer puts on paper: text runs at their places on the
// sheet, each with the print style the byte stream selected for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trafo::printout {

enum class Pitch { Pica, Elite };  // 10 or 12 characters per inch

struct TextStyle {
    Pitch pitch = Pitch::Pica;
    bool condensed = false;
    bool doubleWidth = false;
    bool emphasised = false;
    bool doubleStrike = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const TextStyle&) const = default;
};

// Characters printed side by side in one style. Places are in inches from the left end of the
// print line and from the top of the page, `top` being the top of the character cell.
struct TextRun {
    double left = 0;
    double top = 0;
    double advance = 0;  // inches from one character to the next
    std::string text;    // ASCII, one byte a character
    TextStyle style;

    double width() const { return advance * static_cast<double>(text.size()); }
    bool operator==(const TextRun&) const = default;
};

struct Page {
    std::vector<TextRun> runs;
};

struct Paper {
    std::string name;
    double width = 0;   // inches
    double height = 0;  // inches, also the printer's page length until the stream sets one
};

// "fanfold" (8.5 x 11 in), "letter" (8.5 x 11 in) or "a4" (210 x 297 mm).
std::optional<Paper> paperNamed(const std::string& name);
Paper fanfoldPaper();

inline constexpr double kPrintLineWidth = 8.0;  // 80 columns at 10 characters per inch

// What the printer passed over while printing a stream.
struct PrintNotes {
    // Escape sequences the printer does not know: skipped, ESC and the byte after it.
    int unknownEscapes = 0;
    // Commands the printer knows but that draw no text (graphics, margins, ...): skipped with
    // their parameters.
    int skippedCommands = 0;
    // The stream ends inside an escape sequence: where it began.
    std::optional<std::size_t> truncatedEscapeAt;
};

struct PrintedPages : PrintNotes {
    std::vector<Page> pages;  // at least one
};

// The stream's bytes in the order the printer takes them.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual std::optional<std::uint8_t> next() = 0;  // nothing at the stream's end
};

// Each page as it is finished, in order; at least one. The page is gone after the call.
using FinishedPage = std::function<void(const Page& page)>;

// Lays out the whole stream as the printer would print it from the top of a page.
PrintedPages layOutPages(std::string_view bytes, const Paper& paper);
// The same pages, each handed over once the printer has left it: a page of the stream at a
// time is kept, however many it has.
PrintNotes layOutPages(ByteSource& bytes, const Paper& paper, const FinishedPage& finished);

}  // namespace trafo::printout
