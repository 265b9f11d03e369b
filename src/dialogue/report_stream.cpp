// The printed report's byte stream: heading, winding table, no-load table, insulation table,
// core and results, each line as the printer receives it.
#include "dialogue/report_stream.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/number_format.h"
#include "console/translation.h"
#include "design/winding_build.h"
#include "design/winding_index.h"
#include "dialogue/interlayer_material.h"
#include "dialogue/result_lines.h"

namespace trafo {

namespace {

constexpr char kHt[] = "\t";
constexpr char kCr[] = "\r";
constexpr char kShiftOut[] = "\x0e";  // double width for the rest of the line
constexpr char kReset[] = "\x1b@";

// Byte 27, "D", the tab-stop columns and the closing byte 0.
std::string tabStops(std::initializer_list<int> columns) {
    // The literal is split because D is also a hexadecimal digit: written together, the compiler
    // would read \x1bD as one escape sequence. The reset string needs no split, as @ is not such a
    // digit.
    std::string bytes =
        "\x1b"
        "D";
    for (const int column : columns) bytes += static_cast<char>(column);
    // The closing zero is part of the data, so the result must be passed on with its length and
    // not as a C string. For the columns 4 and 16 the bytes are 27, D, 4, 16, 0.
    bytes += '\0';
    return bytes;
}

std::string blanks(int count) {
    return std::string(static_cast<std::size_t>(count), ' ');
}

void emptyLine(PrinterChannel& p) {
    p.writePrinter(kCr);
    p.endPrinterLine();
}

void sendHeading(PrinterChannel& p, std::string_view date, std::string_view time) {
    p.writePrinter(kReset);
    p.endPrinterLine();
    p.writePrinter(kShiftOut);
    p.writePrinter(blanks(1));
    p.writePrinter(date);
    p.writePrinter(blanks(4));
    p.writePrinter("Trafo EI");
    p.writePrinter(blanks(5));
    p.writePrinter(time);
    p.endPrinterLine();
    // Double width lasted only to the end of the date's line, so it is switched on again for the
    // rule; its 35 dashes take the room of 70 normal characters.
    p.writePrinter(kShiftOut);
    p.writePrinter(blanks(1));
    p.writePrinter(std::string(35, '-'));
    p.endPrinterLine();
    // These four stops serve the winding table: voltage, current, turns and diameter each follow
    // one tab. They stay in force until sendNoLoadTable sets its own.
    p.writePrinter(tabStops({16, 29, 44, 59}));
    p.endPrinterLine();
    emptyLine(p);
}

void sendWindingTable(PrinterChannel& p, const DesignRecord& r,
                      const std::vector<std::string>& wireNames) {
    for (const char* heading : {tr("  Vinuti"), " U [V]", "  I [A]", tr("n [zav]")}) {
        p.writePrinter(heading);
        p.writePrinter(kHt);
    }
    p.writePrinter("d [mm]");
    p.endPrinterLine();
    for (const char* rule : {"  ------", " -----", "  -----", "-------"}) {
        p.writePrinter(rule);
        p.writePrinter(kHt);
    }
    p.writePrinter("------");
    p.endPrinterLine();
    // The count is a double and may carry a fraction, so the loop variable is one too: a count of
    // 2.5 gives the rows 0, 1 and 2. Row 0 is the primary.
    for (double k = 0; k <= r.secondaryCount; ++k) {
        const Winding& w = windingAt(r, k);
        p.writePrinter(blanks(4));
        p.writePrinter(formatPicture("##", k));
        p.writePrinter(kHt);
        p.writePrinter(formatPicture("####.#", w.voltage));
        p.writePrinter(kHt);
        p.writePrinter(formatPicture("###.###", w.current));
        p.writePrinter(kHt);
        p.writePrinter(formatPicture("######", w.turns));
        p.writePrinter(kHt);
        p.writePrinter(formatPicture("##.###", w.wireDiameter));
        const auto named = static_cast<std::size_t>(k);
        // The names are indexed by winding number with the primary at 0. The list may be shorter
        // than the windings or hold empty names; such a row simply ends after the diameter.
        if (named < wireNames.size() && !wireNames[named].empty()) {
            p.writePrinter(blanks(2));
            p.writePrinter(wireNames[named]);
        }
        p.endPrinterLine();
    }
    emptyLine(p);
    emptyLine(p);
}

// The resistances are printed as round3 gives them.
std::string rounded(std::string_view picture, double value) {
    return formatPicture(picture, static_cast<double>(round3(value)));
}

void sendNoLoadTable(PrinterChannel& p, const DesignRecord& r) {
    p.writePrinter(tr("  Vinuti"));
    p.writePrinter(blanks(3));
    p.writePrinter(tr("Napeti naprazdno [V]"));
    p.writePrinter(blanks(4));
    p.writePrinter(tr("ss odpor [ohm]"));
    p.writePrinter(blanks(4));
    p.writePrinter(tr("Provozni odpor [ohm]"));
    p.endPrinterLine();
    p.writePrinter("  ------");
    p.writePrinter(blanks(3));
    p.writePrinter("--------------------");
    p.writePrinter(blanks(4));
    p.writePrinter("--------------");
    p.writePrinter(blanks(4));
    p.writePrinter("--------------------");
    p.endPrinterLine();
    // No line end after the tab stops: the primary's line follows on the same printed line.
    p.writePrinter(tabStops({4, 16, 35, 56}));
    // The primary's row is written outside the loop because it shows dashes in place of a no-load
    // voltage and an operating resistance. Each row here begins with a tab, since the first stop
    // already belongs to the winding number.
    p.writePrinter(kHt);
    p.writePrinter(" 0");
    p.writePrinter(kHt);
    p.writePrinter("   -");
    p.writePrinter(kHt);
    p.writePrinter(rounded("######.###", r.windings[0].dcResistance));
    p.writePrinter(kHt);
    p.writePrinter("    -");
    p.endPrinterLine();
    for (double k = 1; k <= r.secondaryCount; ++k) {
        const Winding& w = windingAt(r, k);
        p.writePrinter(kHt);
        p.writePrinter(formatPicture("##", k));
        p.writePrinter(kHt);
        p.writePrinter(formatPicture("####.###", w.noLoadVoltage));
        p.writePrinter(kHt);
        p.writePrinter(rounded("######.###", w.dcResistance));
        p.writePrinter(kHt);
        p.writePrinter(rounded("#####.###", w.operatingResistance));
        p.endPrinterLine();
    }
    emptyLine(p);
    emptyLine(p);
}

// The columns are set with blanks alone, so the no-load table's tab stops, still in force, have no
// effect here.
void sendInsulationTable(PrinterChannel& p, const DesignRecord& r) {
    p.writePrinter(tr("  Vinuti"));
    p.writePrinter(blanks(5));
    p.writePrinter(tr(" Vrstev"));
    p.writePrinter(blanks(3));
    p.writePrinter(tr("Pocet prokladu"));
    p.writePrinter(blanks(11));
    p.writePrinter("Material");
    p.endPrinterLine();
    p.writePrinter("  ------");
    p.writePrinter(blanks(5));
    p.writePrinter(" ------");
    p.writePrinter(blanks(3));
    p.writePrinter("--------------");
    p.writePrinter(blanks(11));
    p.writePrinter("--------");
    p.endPrinterLine();
    for (double k = 0; k <= r.secondaryCount; ++k) {
        const Winding& w = windingAt(r, k);
        p.writePrinter(blanks(4));
        p.writePrinter(formatPlain(k));
        p.writePrinter(blanks(8));
        p.writePrinter(formatPicture("###", w.layers));
        p.writePrinter(blanks(9));
        p.writePrinter(formatPicture("###", w.interlayerCount));
        p.writePrinter(" x");
        p.writePrinter(blanks(9));
        // interlayerMaterial returns the untranslated text with its leading blanks, so the
        // translation has to happen here.
        p.writePrinter(tr(interlayerMaterial(r, k)));
        p.endPrinterLine();
    }
    emptyLine(p);
    p.writePrinter(tr("  Proklady mezi vinutimi:  2x lakovana tkanina 0,1mm"));
    p.writePrinter(" CSN 502612");
    p.endPrinterLine();
    emptyLine(p);
}

// A line of the core's block: its label, then the text in the column of the core's name.
void sendCoreLine(PrinterChannel& p, const char* label, const std::string& text) {
    p.writePrinter(tr(label));
    p.writePrinter(kHt);
    p.writePrinter(blanks(5));
    p.writePrinter(text);
    p.endPrinterLine();
}

void sendCoreAndResults(PrinterChannel& p, const DesignRecord& r,
                        const ReportMaterials& materials) {
    // The core lines use only the first stop. The result lines use both: the value takes 11 places
    // from column 25 and so ends before the unit's stop at 40.
    p.writePrinter(tabStops({25, 40}));
    p.endPrinterLine();
    sendCoreLine(p, N_("  Typ jadra EI"), r.core.name);
    // The catalogue, bobbin and wire table lines are left out altogether when there is nothing to
    // name.
    if (!r.core.catalogue.empty()) sendCoreLine(p, N_("  Katalog jader"), r.core.catalogue);
    if (r.core.bobbin) sendCoreLine(p, N_("  Kostra civky"), r.core.bobbin->name);
    if (!materials.wireTable.empty()) sendCoreLine(p, N_("  Tabulka dratu"), materials.wireTable);
    for (const ResultLine& line : kResultLines) {
        p.writePrinter(tr(line.reportLabel));
        p.writePrinter(kHt);
        p.writePrinter(formatPicture("#######.###", r.*line.value));
        p.writePrinter(kHt);
        p.writePrinter(tr(line.unit));
        // The last line is recognised by its address, so the loop must go on taking the elements
        // by reference; a copy would never match and the extra carriage return would be lost.
        if (&line == &kResultLines[std::size(kResultLines) - 1]) p.writePrinter(kCr);
        p.endPrinterLine();
    }
}

constexpr std::size_t kLeadWidth = 78;

// A lead line broken at blanks into printer lines of at most 78 characters, the lines after
// the first indented under its text.
void sendLeadLine(PrinterChannel& p, const std::string& line) {
    std::string rest = line;
    std::string indent = "  ";
    // The indent counts towards the 78 characters: the first line has room for 76 of the text, the
    // later ones, indented by 6, for 72.
    while (indent.size() + rest.size() > kLeadWidth) {
        const std::size_t width = kLeadWidth - indent.size();
        // The search includes the position just past the room, so a word that ends exactly at the
        // limit stays on the line. With a width of 76, a blank at index 76 leaves 76 characters
        // before it.
        std::size_t cut = rest.rfind(' ', width);
        // Without a usable blank the text is cut hard at the full width. A cut of 0 would remove
        // nothing and the loop would not end.
        if (cut == std::string::npos || cut == 0) cut = width;
        p.writePrinter(indent + rest.substr(0, cut));
        p.endPrinterLine();
        rest.erase(0, cut);
        // Drops the blanks at the break so that they do not add to the next line's indent. If only
        // blanks were left, the rest becomes empty and the loop ends.
        rest.erase(0, rest.find_first_not_of(' '));
        indent = "      ";
    }
    p.writePrinter(indent + rest);
    p.endPrinterLine();
}

void sendLeads(PrinterChannel& p, const std::vector<std::string>& leads) {
    emptyLine(p);
    p.writePrinter(tr("  Vyvody vinuti (zacatky oznacene teckou) a usmernovace:"));
    p.endPrinterLine();
    for (const std::string& line : leads) {
        std::string text = line;
        // sendLeadLine puts its own indent in front, so the line's own leading blanks are removed
        // first. A line of nothing but blanks becomes empty and is sent as the bare indent.
        text.erase(0, text.find_first_not_of(' '));
        sendLeadLine(p, text);
    }
}

}  // namespace

std::string reportDate(const LocalTime& now) {
    char text[16];
    // The remainders keep day and month to two digits and the year to four, so the ten characters
    // and the closing zero fit the buffer. The 7th of March 2024 gives 07-03-2024.
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.day % 100, now.month % 100,
                  now.year % 10000);
    return text;
}

void sendReport(PrinterChannel& printer, const DesignRecord& record, std::string_view date,
                std::string_view time, const ReportMaterials& materials) {
    // The order of the parts matters beyond the layout: the heading sets the tab stops that the
    // winding table uses.
    sendHeading(printer, date, time);
    sendWindingTable(printer, record, materials.wireNames);
    sendNoLoadTable(printer, record);
    sendInsulationTable(printer, record);
    sendCoreAndResults(printer, record, materials);
    if (!materials.leads.empty()) sendLeads(printer, materials.leads);
    // The reset at the end clears the tab stops, so they do not carry over into whatever is
    // printed next.
    printer.writePrinter(kReset);
    printer.endPrinterLine();
}

}  // namespace trafo
