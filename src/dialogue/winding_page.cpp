// The winding page: the winding table and the insulation table.
#include "console/number_format.h"
#include "console/translation.h"
#include "design/winding_build.h"
#include "design/winding_index.h"
#include "dialogue/enter_prompts.h"
#include "dialogue/interlayer_material.h"
#include "dialogue/page_geometry.h"
#include "dialogue/screens.h"

namespace trafo {

namespace {

// The headings stand on row 4 and winding k on row 6 + k, the primary being k = 0. Seven
// secondaries thus end on row 13.
void writeWindingTable(Dialogue& d) {
    Console& c = d.console;
    const DesignRecord& r = d.record;
    c.moveCursor(1, 28);
    c.setColour(15);
    c.printText(tr("Navijeci predpis trafa"));
    c.endLine();
    c.moveCursor(4, 19);
    c.setColour(14);
    c.printText("U [V]");
    c.printBlanks(9);
    c.printText("I [A]");
    c.printBlanks(7);
    c.printText(tr("n [zav]"));
    c.printBlanks(7);
    c.printText("d [mm]");
    c.endLine();
    c.endLine();
    for (double k = 0; k <= r.secondaryCount; ++k) {
        const Winding& w = windingAt(r, k);
        c.setColour(10);
        c.moveToColumn(12);
        c.printNumber(k);
        c.setColour(11);
        c.moveToColumn(17);
        c.printText(formatPicture("#####.#", w.voltage));
        c.moveToColumn(30);
        c.printText(formatPicture("####.###", w.current));
        c.moveToColumn(46);
        c.printText(formatPicture("#####", w.turns));
        c.moveToColumn(58);
        c.printText(formatPicture("##.###", w.wireDiameter));
        c.endLine();
    }
}

void drawWindingTableRules(Dialogue& d) {
    Console& c = d.console;
    const int bottom = rowsDown(d.record.secondaryCount, 100);
    c.drawBox(80, 30, 540, bottom, 15);
    c.drawLine(80, 74, 540, 74, 15);
    c.drawLine(113, 74, 113, bottom, 15);
    // Draws three column rules, at 220, 328 and 436.
    for (int x = 220; x <= 436; x += 108) c.drawLine(x, 30, x, bottom, 15);
}

// With more than four secondaries the insulation table takes a page of its own.
void breakPage(Dialogue& d) {
    // The cursor still stands under the last winding's row, so the prompt follows the table's
    // length here instead of using the fixed row 29.
    Console& c = d.console;
    c.endLine();
    c.endLine();
    c.setColour(13);
    c.moveToColumn(28);
    printGraphicsEnterPrompt(d);
    c.endLine();
    waitForEnterKey(c);
    c.clearScreen();
}

// `offset` is the insulation table's row offset R, a fraction included.
void writeInsulationTable(Dialogue& d, double offset) {
    Console& c = d.console;
    const DesignRecord& r = d.record;
    // The offset is added before rounding to a whole row. An offset of 4 puts the title on row 14
    // and the headings on row 17, and an offset of 2.4 gives rows 12 and 15.
    c.moveCursor(nearestWhole(static_cast<Extended>(offset) + 10), 31);
    c.setColour(15);
    c.printText(tr(" Proklady vinuti "));
    c.endLine();
    c.moveCursor(nearestWhole(static_cast<Extended>(offset) + 13), 17);
    c.setColour(14);
    c.printText(tr("Vrstev"));
    c.printBlanks(3);
    c.printText(tr("Pocet prokladu"));
    c.printBlanks(11);
    c.printText("Material");
    c.endLine();
    c.endLine();
    for (double k = 0; k <= r.secondaryCount; ++k) {
        const Winding& w = windingAt(r, k);
        c.setColour(10);
        c.moveToColumn(12);
        c.printNumber(k);
        c.setColour(11);
        c.moveToColumn(18);
        c.printText(formatPicture("###", w.layers));
        c.moveToColumn(29);
        c.printText(formatPicture("###", w.interlayerCount));
        c.moveToColumn(33);
        c.printText("x");
        c.moveToColumn(42);
        c.printText(tr(interlayerMaterial(r, k)));
        c.endLine();
    }
    // These two closing lines concern the insulation between windings. They are fixed text and do
    // not depend on the record.
    c.endLine();
    c.setColour(15);
    c.moveToColumn(15);
    c.printText(tr("Proklady mezi vinutimi :"));
    c.endLine();
    c.setColour(11);
    c.moveToColumn(15);
    c.printText(tr("2x lakovana tkanina 0,1mm CSN 502612"));
    c.endLine();
}

// The offset moves the whole table down, while the number of secondaries stretches it, 16 units a
// row for both. The column rules stop at lastWinding, which leaves an undivided strip down to the
// bottom edge for the two closing lines. Four secondaries with offset 4 give 64 + 245 + 64 = 373
// for lastWinding and 428 for the bottom.
void drawInsulationTableRules(Dialogue& d, double offset) {
    Console& c = d.console;
    const double n = d.record.secondaryCount;
    const int top = rowsDown(offset, 175);
    const int headings = rowsDown(offset, 216);
    // The shift stays unrounded until the sums below are complete. With 2.4 for both the count and
    // the offset, 38.4 + 245 + 38.4 rounds to 322, while rounding each part first would give 321.
    const Extended shift = static_cast<Extended>(16) * offset;
    const int lastWinding = nearestWhole(static_cast<Extended>(16) * n + 245 + shift);
    const int bottom = nearestWhole(static_cast<Extended>(16) * n + 300 + shift);
    c.drawBox(80, top, 540, bottom, 15);
    c.drawLine(80, headings, 540, headings, 15);
    c.drawLine(80, lastWinding, 540, lastWinding, 15);
    c.drawLine(113, headings, 113, lastWinding, 15);
    c.drawLine(190, top, 190, lastWinding, 15);
    c.drawLine(323, top, 323, lastWinding, 15);
}

}  // namespace

// Draws the record as it stands, so the wires, layers and interlayers must be computed before the
// call. It waits for Enter once, or twice when the tables are split over two pages.
void showWindingSpecification(Dialogue& d) {
    Console& c = d.console;
    c.clearScreen();
    c.setGraphicsPage();
    writeWindingTable(d);
    drawWindingTableRules(d);

    // On a shared page the second table moves down one row for each secondary in the first. With
    // four secondaries its last line lands on row 26, above the prompt on row 29. From five on it
    // starts on a cleared screen with offset 0, where seven secondaries end on row 25.
    double offset = d.record.secondaryCount;
    if (d.record.secondaryCount > 4) {
        breakPage(d);
        offset = 0;
    }
    writeInsulationTable(d, offset);
    c.moveCursor(29, 28);
    printGraphicsEnterPrompt(d);
    drawInsulationTableRules(d, offset);
    waitForEnterKey(c);
}

}  // namespace trafo
