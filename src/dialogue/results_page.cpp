// The results page: the core and the design values in their box, the no-load table with the
// secondaries' no-load voltages, and the line that tells when the design was finished.
#include <string>

#include "console/number_format.h"
#include "console/translation.h"
#include "design/winding_index.h"
#include "dialogue/design_date.h"
#include "dialogue/enter_prompts.h"
#include "dialogue/page_geometry.h"
#include "dialogue/result_lines.h"
#include "dialogue/screens.h"

namespace trafo {

namespace {

// A resistance as the page shows it: rounded to three decimals. The picture shows three
// decimals, so the rounded value loses nothing when it is handed over as a double.
std::string shownResistance(Console& c, std::string_view picture, double resistance) {
    // For a resistance of 1.23456 the page shows 1.235. Rounding runs inside calculate in the
    // wider Extended type, and the narrowing to double comes after it.
    const Extended rounded = c.calculate([&] { return round3(resistance); });
    return formatPicture(picture, static_cast<double>(rounded));
}

// Starts one row below the top of the cleared screen. The core's name gets a line of its own here
// because the entries of kResultLines point to numeric fields and cannot hold a text.
void writeDesignValues(Dialogue& d) {
    Console& c = d.console;
    const DesignRecord& r = d.record;
    c.endLine();
    c.setColour(11);
    c.printBlanks(11);
    c.printText(tr("Typ jadra EI"));
    c.setColour(14);
    c.moveToColumn(41);
    c.printText(r.core.name);
    c.endLine();
    // The last table entry has nullptr as its page label, and stopping one entry short keeps it
    // away from tr(). An entry meant for the report alone therefore has to stay at the end of
    // kResultLines, or kPageResultLines no longer separates the two kinds.
    for (std::size_t i = 0; i < kPageResultLines; ++i) {
        const ResultLine& line = kResultLines[i];
        c.setColour(11);
        c.printBlanks(11);
        c.printText(tr(line.pageLabel));
        c.setColour(14);
        c.moveToColumn(36);
        // The table entry stores a pointer to a member, so this reads the named field out of the
        // record being shown.
        c.printText(formatPicture("#######.###", r.*line.value));
        c.setColour(10);
        c.moveToColumn(57);
        c.printText(tr(line.unit));
        c.endLine();
    }
}

// The headings sit at the fixed row 16. The design values above take a blank row, the core and ten
// values, which is rows 1 to 12, so there is little space for more lines there.
void writeNoLoadTable(Dialogue& d) {
    Console& c = d.console;
    const DesignRecord& r = d.record;
    c.moveCursor(16, 11);
    c.setColour(11);
    c.printText(tr("Napeti naprazdno [V]"));
    c.printBlanks(5);
    c.printText(tr("ss odpor [ohn]"));
    c.printBlanks(4);
    c.printText(tr("Provozni odpor [ohm]"));
    c.endLine();
    c.endLine();

    // Winding 0 is the primary. Of the three columns it fills the DC resistance, and the other two
    // get a dash.
    c.setColour(10);
    c.moveToColumn(7);
    c.printText("0");
    c.setColour(14);
    c.moveToColumn(17);
    c.printText("-");
    c.moveToColumn(36);
    c.printText(shownResistance(c, "######.###", r.windings[0].dcResistance));
    c.moveToColumn(61);
    c.printText("-");
    c.endLine();

    // The winding number is also the index for windingAt, with no 1 subtracted, since index 0
    // belongs to the primary.
    for (double k = 1; k <= r.secondaryCount; ++k) {
        c.setColour(10);
        c.moveToColumn(6);
        c.printNumber(k);
        c.setColour(14);
        const Winding& w = windingAt(r, k);
        c.moveToColumn(13);
        c.printText(formatPicture("####.###", w.noLoadVoltage));
        c.moveToColumn(36);
        c.printText(shownResistance(c, "######.###", w.dcResistance));
        c.moveToColumn(56);
        c.printText(shownResistance(c, "#####.###", w.operatingResistance));
        c.endLine();
    }
}

// Text is placed by row and column but rules by drawing coordinates, so a change to a column above
// needs the matching change here. The bottom edge follows the number of secondaries.
void drawNoLoadTableRules(Dialogue& d) {
    Console& c = d.console;
    const int bottom = rowsDown(d.record.secondaryCount, 292);
    c.drawBox(33, 230, 596, bottom, 15);
    c.drawLine(33, 265, 596, 265, 15);
    c.drawLine(65, 265, 65, bottom, 15);
    c.drawLine(260, 230, 260, bottom, 15);
    c.drawLine(405, 230, 405, bottom, 15);
}

// Continues from wherever writeNoLoadTable left the cursor, as drawing the rules in between does
// not move it by any call here. With seven secondaries the table ends on row 25 and this line
// falls on row 27, still above the prompt on row 29.
void writeFinishedLine(Dialogue& d) {
    Console& c = d.console;
    c.setColour(15);
    c.endLine();
    c.printBlanks(17);
    c.printText(tr("Navrh ukoncen dne  "));
    c.printText(designDate(c.now()));
    c.printText(tr("  v  "));
    c.printText(c.timeText().substr(0, 5));
    c.printText(tr("  hodin"));
    c.endLine();
}

}  // namespace

void showResultsPage(Dialogue& d) {
    Console& c = d.console;
    c.clearScreen();
    writeDesignValues(d);
    c.drawBox(33, 6, 596, 200, 15);
    writeNoLoadTable(d);
    drawNoLoadTableRules(d);
    writeFinishedLine(d);
    c.moveCursor(29, 28);
    printGraphicsEnterPrompt(d);
    // The callback is optional. It runs when the page and its prompt are complete but before the
    // key is awaited.
    if (d.resultsReached) d.resultsReached(d);
    waitForEnterKey(c);
}

}  // namespace trafo
