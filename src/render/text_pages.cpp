// Pages as plain text: a cell per tenth of an inch, a line per sixth of an inch.
#include <algorithm>
#include <cmath>
#include <map>

#include "render/page_stream.h"

namespace trafo::render {

namespace {

constexpr double kColumnsPerInch = 10;
constexpr double kLinesPerInch = 6;

// The full-width form of a printable ASCII character, in UTF-8.
std::string fullWidth(char character) {
    const char32_t code = character == ' ' ? U'\u3000' : U'\uFF01' + (character - '!');
    std::string text;
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
    return text;
}

// One printed line: the cells that hold a character; a double-width character takes its cell
// and leaves the next one empty.
class TextLine {
  public:
    void put(int column, char character, bool doubleWidth) {
        column = std::max(column, nextFree_);
        const int span = doubleWidth ? 2 : 1;
        if (static_cast<int>(cells_.size()) < column + span) {
            cells_.resize(static_cast<std::size_t>(column + span), " ");
        }
        cells_[static_cast<std::size_t>(column)] =
            doubleWidth ? fullWidth(character) : std::string(1, character);
        if (doubleWidth) cells_[static_cast<std::size_t>(column) + 1].clear();
        nextFree_ = column + span;
    }
    // Characters overprinted later in the stream start a fresh pass over the line.
    void carriageReturn() { nextFree_ = 0; }

    std::string text() const {
        std::string line;
        for (const std::string& cell : cells_) line += cell;
        const std::size_t end = line.find_last_not_of(' ');
        return end == std::string::npos ? std::string() : line.substr(0, end + 1);
    }

  private:
    std::vector<std::string> cells_;
    int nextFree_ = 0;
};

std::string pageText(const printout::Page& page) {
    std::map<long, TextLine> lines;
    for (const printout::TextRun& run : page.runs) {
        TextLine& line = lines[std::lround(run.top * kLinesPerInch)];
        line.carriageReturn();
        for (std::size_t i = 0; i < run.text.size(); ++i) {
            const double left = run.left + run.advance * static_cast<double>(i);
            line.put(static_cast<int>(std::lround(left * kColumnsPerInch)), run.text[i],
                     run.style.doubleWidth);
        }
    }
    std::string text;
    long next = 0;
    for (const auto& [number, line] : lines) {
        for (; next < number; ++next) text += '\n';
        text += line.text();
        text += '\n';
        next = number + 1;
    }
    return text;
}

}  // namespace

namespace {

class TextPages : public PageStream {
  public:
    explicit TextPages(ByteSink sink) : sink_(std::move(sink)) {}

    void addPage(const printout::Page& page) override {
        std::string text = pages_++ > 0 ? "\f" : "";
        text += pageText(page);
        sink_(text);
    }
    void finish() override {}

  private:
    ByteSink sink_;
    std::size_t pages_ = 0;
};

}  // namespace

std::unique_ptr<PageStream> textPageStream(ByteSink sink) {
    return std::make_unique<TextPages>(std::move(sink));
}

}  // namespace trafo::render
