// The core selection screen: the catalogue in two coloured columns with the smallest suitable
// core blinking, and the question for a catalogue number.
#include <cmath>
#include <string>

#include "console/free_text.h"
#include "console/number_format.h"
#include "console/translation.h"
#include "design/core_catalogue.h"
#include "dialogue/screens.h"

namespace trafo {

namespace {

constexpr char kTableHeader[] =
    N_("  Typ     Jadro        PS [W]"
       "     Typ       Jadro        PS [W]  ");
constexpr int kRowsPerColumn = 20;
constexpr int kFirstTableRow = 5;

// Colours of an entry's three fields; the marked core is printed again with blinking ones.
struct EntryColours {
    int number;
    int name;
    int power;
};
constexpr EntryColours kPlain{14, 0, 0};
constexpr EntryColours kMarked{30, 16, 16};
constexpr int kNumberBackground = 5;
constexpr int kNameBackground = 3;
constexpr int kPowerBackground = 7;

// Columns 9 to 41: the number, the name as stored, the rated power with one decimal.
void printLeftEntry(Dialogue& d, int core, EntryColours colours) {
    Console& c = d.console;
    const CoreType& row = d.catalogue.row(core);
    c.moveCursor(core + kFirstTableRow - 1, 9);
    c.setColour(colours.number, kNumberBackground);
    c.printText(formatPicture(" ###  ", static_cast<double>(core)));
    c.setColour(colours.name, kNameBackground);
    c.moveToColumn(17);
    c.printText(row.name);
    c.setColour(colours.power, kPowerBackground);
    c.printText(formatPicture("   ###.#     ", row.ratedPower));
}

// Columns 42 to 73: the number, the name between blanks, the rated power in whole watts.
void printRightEntry(Dialogue& d, int core, EntryColours colours) {
    Console& c = d.console;
    const CoreType& row = d.catalogue.row(core);
    c.moveCursor(core - kRowsPerColumn + kFirstTableRow - 1, 42);
    c.setColour(colours.number, kNumberBackground);
    c.printText(formatPicture(" ###  ", static_cast<double>(core)));
    c.setColour(colours.name, kNameBackground);
    c.printText(formatPicture("   &  ", row.name));
    c.setColour(colours.power, kPowerBackground);
    c.moveToColumn(64);
    c.printText(formatPicture(" #####    ", row.ratedPower));
}

void printEntry(Dialogue& d, int core, EntryColours colours) {
    if (core <= kRowsPerColumn) {
        printLeftEntry(d, core, colours);
    } else {
        printRightEntry(d, core, colours);
    }
}

void printHeader(Console& c, int row) {
    c.moveCursor(row, 9);
    c.setColour(15, 1);
    c.printText(tr(kTableHeader));
}

void drawScreen(Dialogue& d) {
    Console& c = d.console;
    c.clearScreen();
    c.setTextScreen();
    c.setColour(11, 0);
    c.printBlanks(8);
    c.printText(tr("Sekundarni vykon  PS = "));
    c.printNumber(d.record.secondaryPower);
    c.printText(" [W]");
    c.endLine();
    printHeader(c, 4);
    for (int k = 1; k <= kRowsPerColumn; ++k) {
        if (d.catalogue.holds(k)) printLeftEntry(d, k, kPlain);
        if (d.catalogue.holds(kRowsPerColumn + k)) printRightEntry(d, kRowsPerColumn + k, kPlain);
    }
    printHeader(c, 25);
    if (const int marked = smallestSuitableCore(d.catalogue, d.record.secondaryPower)) {
        printEntry(d, marked, kMarked);
    }
    c.moveCursor(2, 1);
    c.setColour(14, 0);
    c.printBlanks(8);
    c.printText(filledIn(tr("Vyberte z tabulky typ jadra podle PS <1-%s> "),
                         {std::to_string(d.catalogue.size())}));
}

}  // namespace

void runCoreSelection(Dialogue& d) {
    Console& c = d.console;
    for (;;) {
        drawScreen(d);
        c.setColour(15, 0);
        c.moveCursor(2, 53);
        const double number = std::floor(c.readNumber());
        if (number >= 1 && number <= d.catalogue.size()) {
            d.answers.core = static_cast<int>(number);
            return;
        }
        c.beep();
    }
}

}  // namespace trafo
