// Text output: characters into the cells, control characters, wrapping and scrolling.
#include <algorithm>

#include "console/console.h"
#include "console/console_internal.h"
#include "console/number_format.h"

namespace trafo {

using namespace console_detail;

// Puts characters into the cells of the current mode and moves, wraps and scrolls behind them.
// Text passes from printText to putCharacter, which acts on a control code or writes a cell and
// advances the cursor. When the last character of an output fills the final column of the
// scrolling area, the scroll is put off in wrapPending_, so the full screen stays in view until
// more output arrives. Output therefore settles a pending wrap before it uses the cursor. The row
// below scrollBottom() takes no part in scrolling.
void Console::printText(std::string_view text) {
    actOnBreak();
    const int length = static_cast<int>(text.size());
    // A text that fits a row but not the rest of this one starts on a new row. With 80 columns,
    // five characters at column 76 end at 80 and stay; at column 77 they move down. A pending wrap
    // is excluded because it already leads to a fresh row.
    if (length <= kColumns && !wrapPending_ && screen_.cursorColumn + length - 1 > kColumns) {
        endLine();
    }
    for (int i = 0; i < length; ++i) {
        putCharacter(static_cast<std::uint8_t>(text[i]), i + 1 < length);
    }
}

void Console::printNumber(double value, Where where) {
    printText(formatPlain(value, where));
}

void Console::printNumber(Extended value, Where where) {
    printText(formatPlain(value, where));
}

void Console::moveToColumn(int column) {
    // Columns up to 256 fold into the row, so with 80 columns 81 means column 1; anything outside
    // 1 to 256 also means column 1.
    const int target = (column >= 1 && column <= 256) ? ((column - 1) % kColumns) + 1 : 1;
    if (wrapPending_) doPendingWrap();
    if (target < screen_.cursorColumn) endLine();
    while (screen_.cursorColumn < target) {
        // The column is stepped by hand instead of through advanceCursor, as the target never lies
        // beyond the last column and no wrap can arise.
        writeCell(' ');
        ++screen_.cursorColumn;
    }
}

void Console::printBlanks(int count) {
    // The count is reduced to 0 to 255 first, negative ones included, and then to less than a row:
    // with 80 columns, -1 becomes 255 and prints 15 blanks.
    const int blanks = (((count % 256) + 256) % 256) % kColumns;
    for (int i = 0; i < blanks; ++i) putCharacter(' ', i + 1 < blanks);
}

void Console::endLine() {
    // The pending wrap counts as a line break of its own, so ending a line that exactly filled the
    // bottom row scrolls twice and leaves an empty row, just as it would higher up.
    if (wrapPending_) doPendingWrap();
    if (screen_.cursorRow >= scrollBottom()) {
        scrollUp();
        screen_.cursorRow = scrollBottom();
    } else {
        ++screen_.cursorRow;
    }
    screen_.cursorColumn = 1;
}

void Console::doPendingWrap() {
    scrollUp();
    screen_.cursorRow = scrollBottom();
    screen_.cursorColumn = 1;
    wrapPending_ = false;
}

void Console::putCharacter(std::uint8_t c, bool moreFollow) {
    if (wrapPending_) doPendingWrap();
    switch (c) {
        case 7:
            frontend_.tone(kBeepHertz, kBeepSeconds);
            return;
        case 9: {
            // Blanks up to the next stop at columns 1, 9, 17 and so on: column 1 gives eight,
            // column 8 gives one.
            const int blanks = 8 - (screen_.cursorColumn - 1) % 8;
            for (int i = 0; i < blanks; ++i) {
                if (wrapPending_) doPendingWrap();
                writeCell(' ');
                advanceCursor(moreFollow || i + 1 < blanks);
            }
            return;
        }
        // Each of the two codes ends a line, so the pair 13, 10 gives two line ends.
        case 10:
        case 13:
            endLine();
            return;
        case 11:
            screen_.cursorRow = 1;
            screen_.cursorColumn = 1;
            return;
        case 12:
            clearScreen();
            return;
        // Codes 28 to 31 move the cursor without writing a cell; at the edges of the area they
        // leave it where it is instead of scrolling.
        case 28:
            if (screen_.cursorColumn < kColumns) {
                ++screen_.cursorColumn;
            } else if (screen_.cursorRow < scrollBottom()) {
                screen_.cursorColumn = 1;
                ++screen_.cursorRow;
            }
            return;
        case 29:
            if (screen_.cursorColumn > 1) {
                --screen_.cursorColumn;
            } else if (screen_.cursorRow > 1) {
                screen_.cursorColumn = kColumns;
                --screen_.cursorRow;
            }
            return;
        case 30:
            if (screen_.cursorRow > 1) --screen_.cursorRow;
            return;
        case 31:
            if (screen_.cursorRow < scrollBottom()) ++screen_.cursorRow;
            return;
        default:
            writeCell(c);
            advanceCursor(moreFollow);
    }
}

void Console::writeCell(std::uint8_t c) {
    const int row = screen_.cursorRow;
    const int column = screen_.cursorColumn;
    if (screen_.mode == ScreenMode::TextScreen) {
        screen_.textAt(row, column) = TextCell{c, attributeOf(foreground_, background_, blink_)};
        return;
    }
    screen_.graphicsAt(row, column) = GraphicsCell{c, static_cast<std::uint8_t>(foreground_), true};
    // The pixels under the cell are cleared so that earlier drawing does not remain there; the
    // character itself is kept only as a code and colour in graphicsText.
    const int x0 = (column - 1) * kCellWidth;
    const int y0 = (row - 1) * kCellHeight;
    for (int dy = 0; dy < kCellHeight; ++dy) {
        for (int dx = 0; dx < kCellWidth; ++dx) screen_.pixel(x0 + dx, y0 + dy) = 0;
    }
}

void Console::advanceCursor(bool moreFollow) {
    if (++screen_.cursorColumn <= kColumns) return;
    screen_.cursorColumn = 1;
    if (screen_.cursorRow + 1 <= scrollBottom()) {
        ++screen_.cursorRow;
        return;
    }
    // Reached from the bottom scrolling row or the row below it. While the wrap is pending the
    // cursor rests in column 1 of the full row, so a write without doPendingWrap() would overwrite
    // its first character.
    screen_.cursorRow = scrollBottom();
    if (moreFollow) {
        scrollUp();
    } else {
        wrapPending_ = true;
    }
}

void Console::scrollUp() {
    const int bottom = scrollBottom();
    if (screen_.mode == ScreenMode::TextScreen) {
        auto first = screen_.text.begin();
        // Rows 2 to bottom move up by one. The ranges overlap, which a forward copy allows because
        // the destination starts before the source.
        std::copy(first + kColumns, first + bottom * kColumns, first);
        blankRow(bottom);
        return;
    }
    auto cells = screen_.graphicsText.begin();
    std::copy(cells + kColumns, cells + bottom * kColumns, cells);
    auto pixels = screen_.pixels.begin();
    const int rowPixels = kPageWidth * kCellHeight;
    std::copy(pixels + rowPixels, pixels + bottom * rowPixels, pixels);
    blankRow(bottom);
}

void Console::blankRow(int row) {
    if (screen_.mode == ScreenMode::TextScreen) {
        // The new row takes the current colours, so a changed background shows across its whole
        // width.
        const TextCell blank{' ', attributeOf(foreground_, background_, blink_)};
        std::fill_n(screen_.text.begin() + (row - 1) * kColumns, kColumns, blank);
        return;
    }
    std::fill_n(screen_.graphicsText.begin() + (row - 1) * kColumns, kColumns, GraphicsCell{});
    const int rowPixels = kPageWidth * kCellHeight;
    std::fill_n(screen_.pixels.begin() + (row - 1) * rowPixels, rowPixels, std::uint8_t{0});
}

}  // namespace trafo
