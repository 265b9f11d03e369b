// The FX-80's print head and paper feed, followed byte by byte: printable characters become
// text runs, control codes and escape sequences move the head or change the style.
#include "printout/page_model.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace trafo::printout {

namespace {

constexpr std::uint8_t kEsc = 27;
constexpr double kEpsilon = 1e-9;
constexpr double kDefaultLineSpacing = 1.0 / 6;
constexpr double kPicaAdvance = 1.0 / 10;
constexpr double kEliteAdvance = 1.0 / 12;
constexpr double kCondensedAdvance = 1.0 / 17.16;
constexpr int kDefaultTabEvery = 8;  // columns
constexpr int kMaxTabStops = 32;

bool isOn(std::uint8_t parameter) {
    return parameter == 1 || parameter == '1';
}

class PrintHead {
  public:
    PrintHead(ByteSource& bytes, const Paper& paper, const FinishedPage& finished)
        : bytes_(bytes), paper_(paper), finished_(finished) {
        reset();
    }

    PrintNotes run() {
        while (const auto byte = bytes_.next()) {
            ++at_;
            step(*byte);
        }
        finished_(sheet_);
        return notes_;
    }

  private:
    void reset() {
        style_ = TextStyle{};
        oneLineDoubleWidth_ = false;
        lineSpacing_ = kDefaultLineSpacing;
        pageLength_ = paper_.height;
        tabStops_.clear();
        for (int column = kDefaultTabEvery; column * kPicaAdvance < kPrintLineWidth;
             column += kDefaultTabEvery) {
            tabStops_.push_back(column * kPicaAdvance);
        }
    }

    double pitchAdvance() const {
        if (style_.pitch == Pitch::Elite) return kEliteAdvance;
        return style_.condensed ? kCondensedAdvance : kPicaAdvance;
    }
    double advance() const { return pitchAdvance() * (drawnStyle().doubleWidth ? 2 : 1); }
    TextStyle drawnStyle() const {
        TextStyle style = style_;
        style.doubleWidth = style_.doubleWidth || oneLineDoubleWidth_;
        // Elite takes precedence over condensed, as on the printer.
        if (style.pitch == Pitch::Elite) style.condensed = false;
        return style;
    }

    // The next byte of an escape sequence, or nothing when the stream ends inside it.
    std::optional<std::uint8_t> parameter() {
        const auto byte = bytes_.next();
        if (!byte) {
            notes_.truncatedEscapeAt = escapeStart_;
            return std::nullopt;
        }
        ++at_;
        return byte;
    }
    void skipParameters(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!parameter()) return;
        }
    }

    void step(std::uint8_t byte) {
        if (byte >= 128 && byte < 160) byte -= 128;  // the upper control codes act as the lower
        if (byte == kEsc) {
            escapeStart_ = at_ - 1;
            escape();
        } else if (byte < 32) {
            control(byte);
        } else if (byte >= 160) {
            printCharacter(static_cast<char>(byte - 128), true);
        } else if (byte != 127) {
            printCharacter(static_cast<char>(byte), false);
        }
    }

    void control(std::uint8_t byte) {
        switch (byte) {
            case 8:  // BS
                x_ = std::max(0.0, x_ - advance());
                break;
            case 9:  // HT
                for (const double stop : tabStops_) {
                    if (stop > x_ + kEpsilon) {
                        x_ = stop;
                        break;
                    }
                }
                break;
            case 10:  // LF
            case 11:  // VT without vertical tab stops
                // The printed line starts again at the left, as after CR.
                x_ = 0;
                lineFeed(lineSpacing_);
                break;
            case 12:  // FF
                ++page_;
                top_ = 0;
                x_ = 0;
                oneLineDoubleWidth_ = false;
                break;
            case 13:  // CR
                x_ = 0;
                break;
            case 14:  // SO
                oneLineDoubleWidth_ = true;
                break;
            case 15:  // SI
                style_.condensed = true;
                break;
            case 18:  // DC2
                style_.condensed = false;
                break;
            case 20:  // DC4
                oneLineDoubleWidth_ = false;
                break;
            default:  // NUL, BEL, DC1, DC3, CAN and the rest change nothing on paper
                break;
        }
    }

    void lineFeed(double distance) {
        top_ += distance;
        oneLineDoubleWidth_ = false;
        // Fan-fold paper runs on: a line past the page's end is on the next sheet.
        while (pageLength_ > 0 && top_ >= pageLength_ - kEpsilon) {
            top_ = std::max(0.0, top_ - pageLength_);
            ++page_;
        }
    }

    void printCharacter(char character, bool italic) {
        if (x_ + advance() > kPrintLineWidth + kEpsilon) {
            // A full line is printed and the paper fed on, as the printer does by itself.
            x_ = 0;
            lineFeed(lineSpacing_);
        }
        if (started_ <= page_) startPage();
        std::vector<TextRun>& runs = sheet_.runs;
        TextStyle style = drawnStyle();
        style.italic = style.italic || italic;
        const double step = advance();
        if (!runs.empty()) {
            TextRun& last = runs.back();
            if (last.style == style && last.advance == step && last.top == top_ &&
                std::abs(last.left + last.width() - x_) < kEpsilon) {
                last.text += character;
                x_ += step;
                return;
            }
        }
        runs.push_back(TextRun{x_, top_, step, std::string(1, character), style});
        x_ += step;
    }

    void setTabStops() {
        tabStops_.clear();
        double previous = -1;
        bool accepting = true;
        for (;;) {
            const auto column = parameter();
            if (!column || *column == 0) return;
            // A column not beyond the one before ends the list; the bytes up to 0 still belong
            // to the command.
            if (*column <= previous || static_cast<int>(tabStops_.size()) == kMaxTabStops) {
                accepting = false;
            }
            if (accepting) tabStops_.push_back(*column * pitchAdvance());
            previous = *column;
        }
    }

    void masterSelect(std::uint8_t mode) {
        style_.pitch = (mode & 1) ? Pitch::Elite : Pitch::Pica;
        style_.condensed = (mode & 4) != 0;
        style_.emphasised = (mode & 8) != 0;
        style_.doubleStrike = (mode & 16) != 0;
        style_.doubleWidth = (mode & 32) != 0;
        style_.italic = (mode & 64) != 0;
        style_.underline = (mode & 128) != 0;
    }

    // Graphics data: n1 + 256 n2 columns of the given bytes each.
    void skipGraphics(std::size_t bytesPerColumn) {
        const auto low = parameter();
        if (!low) return;
        const auto high = parameter();
        if (!high) return;
        skipParameters((*low + 256u * *high) * bytesPerColumn);
    }

    void escape() {
        const auto command = parameter();
        if (!command) return;
        switch (*command) {
            case '@':
                reset();
                return;
            case 14:  // ESC SO
                oneLineDoubleWidth_ = true;
                return;
            case 15:  // ESC SI
                style_.condensed = true;
                return;
            case 'D':
                setTabStops();
                return;
            case 'W':
                if (const auto p = parameter()) style_.doubleWidth = isOn(*p);
                return;
            case '-':
                if (const auto p = parameter()) style_.underline = isOn(*p);
                return;
            case '!':
                if (const auto p = parameter()) masterSelect(*p);
                return;
            case 'E':
            case 'F':
                style_.emphasised = *command == 'E';
                return;
            case 'G':
            case 'H':
                style_.doubleStrike = *command == 'G';
                return;
            case '4':
            case '5':
                style_.italic = *command == '4';
                return;
            case 'M':
            case 'P':
                style_.pitch = *command == 'M' ? Pitch::Elite : Pitch::Pica;
                return;
            case '0':
                lineSpacing_ = 1.0 / 8;
                return;
            case '1':
                lineSpacing_ = 7.0 / 72;
                return;
            case '2':
                lineSpacing_ = kDefaultLineSpacing;
                return;
            case '3':
                if (const auto p = parameter()) lineSpacing_ = *p / 216.0;
                return;
            case 'A':
                if (const auto p = parameter()) lineSpacing_ = *p / 72.0;
                return;
            case 'J':
                if (const auto p = parameter()) lineFeedKeepingWidth(*p / 216.0);
                return;
            case 'C':
                setPageLength();
                return;
            default:
                skipKnownCommand(*command);
                return;
        }
    }

    // ESC J feeds the paper without ending a one-line double width.
    void lineFeedKeepingWidth(double distance) {
        const bool doubleWidth = oneLineDoubleWidth_;
        lineFeed(distance);
        oneLineDoubleWidth_ = doubleWidth;
    }

    // ESC C n: n lines at the present spacing; ESC C 0 n: n inches. It counts from the
    // present top of the page.
    void setPageLength() {
        const auto lines = parameter();
        if (!lines) return;
        if (*lines != 0) {
            pageLength_ = *lines * lineSpacing_;
            return;
        }
        if (const auto inches = parameter(); inches && *inches != 0) pageLength_ = *inches;
    }

    void skipKnownCommand(std::uint8_t command) {
        switch (command) {
            case 'K':  // single, double, double-speed double and quadruple density graphics
            case 'L':
            case 'Y':
            case 'Z':
                ++notes_.skippedCommands;
                skipGraphics(1);
                return;
            case '*':
                ++notes_.skippedCommands;
                skipParameters(1);
                skipGraphics(1);
                return;
            case '?':
                ++notes_.skippedCommands;
                skipParameters(2);
                return;
            case 'N':  // skip over perforation, margins, character set, scripts, ...
            case 'Q':
            case 'l':
            case 'R':
            case 'S':
            case 'U':
            case 's':
            case 'i':
                ++notes_.skippedCommands;
                skipParameters(1);
                return;
            case 'O':
            case 'T':
            case '8':
            case '9':
            case '6':
            case '7':
            case '<':
                ++notes_.skippedCommands;
                return;
            case 'B':  // vertical tab stops up to 0
                ++notes_.skippedCommands;
                for (;;) {
                    const auto p = parameter();
                    if (!p || *p == 0) return;
                }
            default:
                ++notes_.unknownEscapes;
                return;
        }
    }

    // The page the head prints on is the first to take a character: the pages before it are
    // finished, those it passed over without printing empty.
    void startPage() {
        if (started_ > 0) finished_(sheet_);
        sheet_ = Page{};
        for (std::size_t empty = started_; empty < page_; ++empty) finished_(sheet_);
        started_ = page_ + 1;
    }

    ByteSource& bytes_;
    Paper paper_;
    const FinishedPage& finished_;
    std::size_t at_ = 0;  // bytes taken
    std::size_t escapeStart_ = 0;
    PrintNotes notes_;
    Page sheet_;               // the last page started, or the first while none is
    std::size_t started_ = 0;  // pages started: the last is sheet_
    std::size_t page_ = 0;
    double x_ = 0;
    double top_ = 0;
    TextStyle style_;
    bool oneLineDoubleWidth_ = false;
    double lineSpacing_ = kDefaultLineSpacing;
    double pageLength_ = 0;
    std::vector<double> tabStops_;
};

}  // namespace

Paper fanfoldPaper() {
    return Paper{"fanfold", 8.5, 11};
}

std::optional<Paper> paperNamed(const std::string& name) {
    if (name == "fanfold") return fanfoldPaper();
    if (name == "letter") return Paper{"letter", 8.5, 11};
    if (name == "a4") return Paper{"a4", 210 / 25.4, 297 / 25.4};
    return std::nullopt;
}

PrintNotes layOutPages(ByteSource& bytes, const Paper& paper, const FinishedPage& finished) {
    return PrintHead(bytes, paper, finished).run();
}

PrintedPages layOutPages(std::string_view bytes, const Paper& paper) {
    class ViewBytes : public ByteSource {
      public:
        explicit ViewBytes(std::string_view bytes) : bytes_(bytes) {}
        std::optional<std::uint8_t> next() override {
            if (at_ == bytes_.size()) return std::nullopt;
            return static_cast<std::uint8_t>(bytes_[at_++]);
        }

      private:
        std::string_view bytes_;
        std::size_t at_ = 0;
    } source(bytes);
    PrintedPages printed;
    static_cast<PrintNotes&>(printed) =
        layOutPages(source, paper, [&printed](const Page& page) { printed.pages.push_back(page); });
    return printed;
}

}  // namespace trafo::printout
