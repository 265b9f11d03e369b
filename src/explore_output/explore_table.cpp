// The explorer's readable table: the counts, the limits applied, the rows, and the nearest
// misses when no design is kept.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "catalogue/material_choice.h"
#include "console/free_text.h"
#include "design/core_catalogue.h"
#include "explore_output/explore_report.h"
#include "explore_output/explore_text.h"
#include "explore_output/shown_record.h"

namespace trafo {

namespace {

// Prints a finished run as text for a terminal. Catalogue, materials, counts and applied limits
// come first; then either the nearest misses, when no design was kept, or a summary, the legends
// and the table. The table is built column by column in memory, because widths and gaps are known
// only once all cells exist. Excess turns are worked out once per shown row and feed both the
// legend of the L column and the column itself. Long sentences are wrapped to this width.
constexpr std::size_t kTerminalWidth = 80;

// Matched by position to the sweep's refusal counts, so the order must follow them. The entries
// are only marked for translation here and pass through cliText when printed.
constexpr std::array<const char*, kRefusalCount> kRefusalTexts{
    CLI_N_("primar o 0 zavitech"),
    CLI_N_("proudova hustota pod doporucenou"),
    CLI_N_("zadny dost silny drat"),
    CLI_N_("malo mista v okne"),
    CLI_N_("chyba vypoctu"),
    CLI_N_("tepelny utek (fyzikalni odhad)"),
    CLI_N_("primar neunese zatez (fyzikalni odhad)")};

// The sort key as the table names it (the JSON keeps the key's own name).
const char* sortWords(SortKey key) {
    // All sort keys return from the switch; the empty string after it is there for a value outside
    // the enumeration.
    switch (key) {
        case SortKey::Efficiency:
            return cliText("podle ucinnosti");
        case SortKey::Temperature:
            return cliText("podle otepleni");
        case SortKey::Mass:
            return cliText("podle hmotnosti");
        case SortKey::Cost:
            return cliText("podle ceny");
        case SortKey::Loss:
            return cliText("podle ztrat");
    }
    return "";
}

// Says where the steel grade of the estimate came from. A source other than the two tested is
// shown as the default.
std::string estimateSteelWords(const std::string& source) {
    if (source == "steel") return cliText("zvoleny");
    if (source == "lossNumber") return cliText("jakost ztratoveho cisla");
    return cliText("vychozi");
}

// Names the limit at the start of an excess, in the same words the list of applied limits uses.
const char* limitText(Limit limit) {
    switch (limit) {
        case Limit::TemperatureRise:
            return cliText("otepleni");
        case Limit::HighMainsTemperatureRise:
            return cliText("otepleni pri vysoke siti");
        case Limit::Regulation:
            return cliText("zmena napeti");
        case Limit::Efficiency:
            return cliText("ucinnost");
        case Limit::Reserve:
            return cliText("rezerva");
    }
    return "";
}

// Held in the unnamed namespace, so it does not clash with the function of the same name behind
// the JSON and CSV writers.
const CoreCatalogue& sweptCores(const ExploreRun& run) {
    return *run.options.space.requirement.cores;
}

// Words joined by blanks into lines of at most the terminal's width; the lines after the
// first indented by two blanks more than the text's own indent.
void writeWrapped(std::ostream& out, const std::string& text) {
    // For a text of blanks alone the search returns npos, which min brings down to the text's
    // length; the whole text is then indent and the loop does not run.
    const std::size_t indent = std::min(text.find_first_not_of(' '), text.size());
    std::string line = text.substr(0, indent);
    bool lineEmpty = true;
    std::size_t start = indent;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // The 1 is the blank before the word: a line of 75 characters takes a word of 4 but not of
        // 5. The first word is exempt, so a word longer than the terminal goes out whole instead
        // of leaving an empty line.
        if (!lineEmpty && line.size() + 1 + word.size() > kTerminalWidth) {
            out << line << "\n";
            line = std::string(indent + 2, ' ') + word;
        } else {
            line += (lineEmpty ? "" : " ") + word;
        }
        lineEmpty = false;
        // Steps over a single blank. Two blanks in a row give an empty word, which adds its own
        // blank, so double spacing inside a line is kept.
        start = end + 1;
    }
    out << line << "\n";
}

// Describes a design by the answers that make it, so a window miss, which has no finished design,
// and a filtered design read the same. A ranked design goes through answersOf first.
std::string candidateText(const CoreCatalogue& cores, const DesignAnswers& answers) {
    return cliText("jadro ") + std::to_string(answers.core) + " (" + coreName(cores, answers.core) +
           cliText(") pri B ") + shortestDecimal(answers.fluxDensity) + " T, J " +
           shortestDecimal(answers.currentDensity) + " A/mm2, " +
           (answers.interlayers ? cliText("s proklady") : cliText("bez prokladu"));
}

// The tolerance is a percentage above the nominal voltage: 230 V with 10 % gives 230 * 1.1,
// printed as 253.
std::string highMainsVoltage(const ExploreRun& run) {
    const SweepSpace& space = run.options.space;
    return formatted("%g",
                     space.requirement.primaryVoltage * (1 + space.mainsTolerancePercent / 100));
}

// The limits applied, as the header names them.
std::string limitsText(const ExploreRun& run) {
    const ExploreOptions& options = run.options;
    const DesignFilters& filters = options.filters;
    const bool tolerance = options.space.mainsTolerancePercent > 0;
    std::vector<std::string> limits;
    // Described apart from the plain bounds because the rise follows from the insulation class and
    // the ambient, so all three are named together.
    if (filters.insulationRise) {
        limits.push_back(std::string(cliText("trida ")) + classLetter(options.insulation) +
                         cliText(" pri okoli ") + formatted("%g", options.ambient) +
                         cliText(" stupnu C, otepleni nejvys ") +
                         formatted("%g", *filters.insulationRise) + " K" +
                         (tolerance ? cliText(" pri jmenovite i vysoke siti") : ""));
    }
    // Adds a limit only when it is set. The words arrive marked but untranslated and go through
    // cliText here.
    const auto bound = [&limits](const char* words, const std::optional<double>& value,
                                 const char* unit) {
        if (value)
            limits.push_back(std::string(cliText(words)) + " " + formatted("%g", *value) + unit);
    };
    bound(CLI_N_("otepleni nejvys"), filters.maxTemperatureRise, " K");
    bound(CLI_N_("otepleni pri vysoke siti nejvys"), filters.maxHighMainsTemperatureRise, " K");
    bound(CLI_N_("zmena napeti nejvys"), filters.maxRegulation, " %");
    bound(CLI_N_("ucinnost aspon"), filters.minEfficiency, " %");
    bound(CLI_N_("rezerva aspon"), filters.minReserve, " %");
    std::string text = cliText("Meze:");
    // Says in words that no limit applies, so the line is never left with a bare heading.
    if (limits.empty()) return text + cliText(" zadne");
    for (std::size_t i = 0; i < limits.size(); ++i) text += (i == 0 ? " " : "; ") + limits[i];
    return text;
}

std::string excessText(const LimitExcess& excess) {
    // Efficiency and reserve are minimums, the other limits maximums. The difference is taken the
    // way round that makes an excess positive: a rise of 82.5 against 75 is 7.5 above, an
    // efficiency of 88 against 90 is 2.0 below.
    const bool least = excess.limit == Limit::Efficiency || excess.limit == Limit::Reserve;
    const std::string unit = std::string(" ") + limitUnit(excess.limit);
    return std::string(limitText(excess.limit)) + " " + formatted("%.1f", excess.value) + unit +
           ", " +
           formatted("%.1f", least ? excess.bound - excess.value : excess.value - excess.bound) +
           unit + (least ? cliText(" pod ") : cliText(" nad ")) + formatted("%g", excess.bound) +
           unit;
}

// Used in place of the table when no design is left. Each part is printed only if the run has it:
// the closest window miss, the coolest design the filters refused, then a line per core.
void writeNearestMisses(std::ostream& out, const ExploreRun& run) {
    out << cliText("Zadny navrh nezustal.") << "\n";
    if (run.sweep.nearestWindowMiss) {
        out << cliText("Nejblize k vejiti: ")
            << candidateText(sweptCores(run), run.sweep.nearestWindowMiss->candidate.answers)
            << cliText(", do okna chybi ")
            << formatted("%.1f", run.sweep.nearestWindowMiss->missingPercent) << " %.\n";
    }
    if (run.ranking.coolestFilteredOut) {
        const ExploredDesign& design = *run.ranking.coolestFilteredOut;
        out << cliText("Nejnizsi otepleni odmitnute mezi: ")
            << formatted("%.1f", design.temperatureRise) << " K, "
            << candidateText(sweptCores(run), answersOf(design)) << ".\n";
    }
    if (run.ranking.coreMisses.empty()) return;
    out << cliText("Nejblize k mezim, jadro po jadru:") << "\n";
    for (const CoreMiss& miss : run.ranking.coreMisses) {
        std::string text = std::string("  ") + cliText("jadro ") + std::to_string(miss.core) +
                           " (" + coreName(sweptCores(run), miss.core) + "): ";
        // Without a design there are no excesses to list, so the text says that none was accepted,
        // and names the physical estimate only if it took part.
        if (!miss.design) {
            text += run.options.space.physical
                        ? cliText("zadny navrh, ktery by prijal dialog a fyzikalni odhad")
                        : cliText("zadny navrh, ktery by dialog prijal");
        } else {
            for (std::size_t i = 0; i < miss.excesses.size(); ++i) {
                text += (i == 0 ? "" : "; ") + excessText(miss.excesses[i]);
            }
            text += " (B " + shortestDecimal(miss.design->fluxDensity) + " T, J " +
                    shortestDecimal(miss.design->currentDensity) + " A/mm2)";
        }
        // A core can break several limits at once, which makes this line long; continuation lines
        // are indented by four blanks, two more than the text.
        writeWrapped(out, text);
    }
}

// Cells are stored per column, one for each table row, so all columns must end up with the same
// number of cells.
struct Column {
    std::string header;
    bool left = false;  // the text to the left, else to the right
    std::vector<std::string> cells;
};

// Text that already fills the width is returned unchanged, which also keeps the unsigned
// subtraction below from wrapping round.
std::string aligned(const std::string& text, std::size_t width, bool left) {
    if (text.size() >= width) return text;
    const std::string blanks(width - text.size(), ' ');
    return left ? text + blanks : blanks + text;
}

// Each column as wide as its widest text, two blanks between columns, or one where two would
// make the default table wider than the terminal.
void writeColumns(std::ostream& out, const std::vector<Column>& columns, bool fitTerminal) {
    // A column's width is the longest of its header and its cells; the sum leaves out the gaps,
    // which are chosen afterwards.
    std::vector<std::size_t> widths;
    std::size_t total = 0;
    for (const Column& column : columns) {
        std::size_t width = column.header.size();
        for (const std::string& cell : column.cells) width = std::max(width, cell.size());
        widths.push_back(width);
        total += width;
    }
    // The empty case is tested first because size() - 1 on no columns would wrap round to a huge
    // number.
    const std::size_t gaps = columns.empty() ? 0 : columns.size() - 1;
    // With ten columns totalling 65 characters, two-blank gaps need 65 + 18 = 83, more than 80, so
    // one blank is used and the line takes 74. A table wider still is printed in full. Without
    // fitTerminal the gap is always two.
    const std::string gap = fitTerminal && total + 2 * gaps > kTerminalWidth ? " " : "  ";
    const std::size_t rows = columns.empty() ? 0 : columns.front().cells.size();
    // Row 0 is the header and row r shows cell r - 1, so the loop runs up to and including the
    // number of cells, taken from the first column.
    for (std::size_t r = 0; r <= rows; ++r) {
        std::string line;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const Column& column = columns[c];
            const std::string& text = r == 0 ? column.header : column.cells[r - 1];
            line += (c == 0 ? "" : gap) + aligned(text, widths[c], column.left);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << "\n";
    }
}

// A row may cover a range of current densities. Equal ends are shown as one number, others as a
// range such as 2.5-3.
std::string currentDensities(const AnswerRow& row) {
    if (row.currentDensityFrom == row.currentDensityTo)
        return shortestDecimal(row.currentDensityFrom);
    return shortestDecimal(row.currentDensityFrom) + "-" + shortestDecimal(row.currentDensityTo);
}

// Per shown row, the most turns a winding has beyond its layers (0: every turn has its place).
std::vector<double> turnsOverLayers(const ExploreRun& run) {
    // Results are in the order of the shown rows, so tableColumns can index them with its own row
    // number. Each one needs the design's full record, made again here.
    std::vector<double> over;
    DesignRecord record;
    for (std::size_t i = 0; i < shownCount(run); ++i) {
        remakeRecord(record, run, *run.ranking.rows[i].design);
        over.push_back(mostTurnsOverLayers(record));
    }
    return over;
}

// False for an empty list, so with no rows there is neither legend nor marked column.
bool anyOver(const std::vector<double>& over) {
    return std::any_of(over.begin(), over.end(), [](double turns) { return turns > 0; });
}

// Works in two steps: first the columns are declared from left to right, in the order they are
// printed, then each shown row puts one cell into every declared column. Options decide which
// columns exist, and each condition must be the same in both steps, or cells would land in the
// wrong column or leave one short.
std::vector<Column> tableColumns(const ExploreRun& run, const std::vector<double>& over) {
    const bool wide = run.options.wide;
    const bool tolerance = run.options.space.mainsTolerancePercent > 0;
    const bool priced = run.options.priced;
    std::vector<Column> columns;
    // Returns the new column's index rather than a reference, since a later push_back may move the
    // columns in memory.
    const auto add = [&columns](std::string header, bool left = false) {
        columns.push_back({std::move(header), left, {}});
        return columns.size() - 1;
    };
    const std::size_t rank = add("#");
    const std::size_t core = add(cliText("jadro"), true);
    const std::size_t b = add("B T");
    const std::size_t j = add("J A/mm2");
    // The 0 is only a placeholder for a column that was not added. It is also the index of the
    // rank column, so a cell may be written through it only under the same condition.
    const std::size_t interlayers = wide ? add(cliText("prokl.")) : 0;
    const std::size_t efficiency = add(cliText("uc. %"));
    const std::size_t rise = add(cliText("otepl. K"));
    const std::size_t highRise = tolerance ? add(cliText("vys. K")) : 0;
    const std::size_t regulation = add(cliText("zm. %"));
    const std::size_t coreLoss = wide ? add("Pfe W") : 0;
    const std::size_t copperLoss = wide ? add("Pcu W") : 0;
    const std::size_t reserve = add(cliText("rez. %"));
    const std::size_t copper = wide ? add("Cu g") : 0;
    const std::size_t mass = add(cliText("hmot. kg"));
    const std::size_t cost = priced ? add(cliText("cena")) : 0;
    const std::size_t noLoad = wide && tolerance ? add(cliText("vys. I0 A")) : 0;
    // The simulated mean DC of each output, at full load and nominal mains.
    const std::size_t dcCount = run.dc ? (*run.dc)["answer"]["outputs"].size() : 0;
    std::vector<std::size_t> dcColumns;
    for (std::size_t k = 1; k <= dcCount; ++k)
        dcColumns.push_back(add("DC" + std::to_string(k) + " V"));
    const std::size_t pareto = add("P", true);
    // The L column is added only if at least one shown row has turns beyond its layers; otherwise
    // the table saves the width.
    const bool marked = anyOver(over);
    const std::size_t layers = marked ? add("L", true) : 0;
    const auto cell = [&columns](std::size_t column, std::string text) {
        columns[column].cells.push_back(std::move(text));
    };
    for (std::size_t i = 0; i < shownCount(run); ++i) {
        const AnswerRow& row = run.ranking.rows[i];
        const ExploredDesign& d = *row.design;
        cell(rank, std::to_string(i + 1));
        cell(core, std::to_string(d.core) + " " + coreName(sweptCores(run), d.core));
        cell(b, formatted("%.2f", d.fluxDensity));
        cell(j, currentDensities(row));
        if (wide) cell(interlayers, d.interlayers ? cliText("ano") : cliText("ne"));
        cell(efficiency, formatted("%.2f", d.efficiencyPercent));
        cell(rise, formatted("%.1f", d.temperatureRise));
        if (tolerance) cell(highRise, formatted("%.1f", d.highTemperatureRise));
        cell(regulation, formatted("%.1f", d.worstRegulation));
        if (wide) {
            cell(coreLoss, formatted("%.2f", d.coreLoss));
            cell(copperLoss, formatted("%.2f", d.copperLoss));
        }
        cell(reserve, formatted("%.1f", d.heightReserve));
        if (wide) cell(copper, formatted("%.0f", d.copperGrams));
        cell(mass, formatted("%.3f", d.totalKilograms));
        if (priced) cell(cost, formatted("%.2f", d.cost));
        if (wide && tolerance) cell(noLoad, formatted("%.3f", d.highNoLoadCurrent));
        for (std::size_t k = 0; k < dcCount; ++k) {
            const nlohmann::ordered_json& rows = (*run.dc)["rows"];
            // The order of the tests matters: row and output must exist before the flag is read. A
            // missing or unsimulated output shows a dash, which keeps the column's cell count
            // equal to the others.
            const bool simulated =
                i < rows.size() && k < rows[i].size() && rows[i][k]["simulated"].get<bool>();
            cell(dcColumns[k],
                 simulated
                     ? formatted(
                           "%.2f",
                           rows[i][k]["simulation"]["nominalMains"]["meanDcVoltage"].get<double>())
                     : "-");
        }
        cell(pareto, d.pareto ? "*" : "");
        if (marked) cell(layers, over[i] > 0 ? "!" : "");
    }
    return columns;
}

}  // namespace

// Writes the parts from top to bottom and stops early, after the nearest misses, when no design
// was kept. It holds no state between calls; all numbers come from the run, apart from the excess
// turns worked out on the way.
void writeExploreTable(std::ostream& out, const ExploreRun& run) {
    const SweepResult& sweep = run.sweep;
    if (const auto& naming = run.options.catalogueNaming) {
        out << cliText("Katalog: ") << naming->name << " " << naming->version
            << cliText(", kostry ") << naming->bobbin << "\n";
    }
    // An empty line from materialsLine means there is nothing to name, and the heading is left out
    // with it.
    const std::string materials =
        materialsLine(run.options.materials, run.options.space.mains.lossNumber,
                      run.options.space.mains.mainsFrequency);
    if (!materials.empty()) out << cliText("Materialy: ") << materials << "\n";
    if (const auto& physical = run.options.space.physical) {
        writeWrapped(out, cliText("Odhad: fyzikalni; plech ") + physical->steelGrade + " (" +
                              estimateSteelWords(physical->steelSource) +
                              cliText("), cinitel stavby jadra ") +
                              formatted("%g", physical->buildingFactor) +
                              cliText(", vinuti pri teplote okoli + otepleni"));
    }
    out << cliText("Kandidatu: ") << sweep.candidates
        << (run.options.space.physical ? cliText(", prijatych dialogem a fyzikalnim odhadem: ")
                                       : cliText(", prijatych dialogem: "))
        << sweep.acceptedCount << "\n";
    // Goes through all reasons, including those of the physical estimate, but prints only those
    // that occurred, so a reason that cannot arise in this run simply does not show.
    for (int r = 0; r < kRefusalCount; ++r) {
        const std::int64_t n = sweep.refused[static_cast<std::size_t>(r)];
        if (n > 0)
            out << "  " << cliText("odmitnuto, ")
                << cliText(kRefusalTexts[static_cast<std::size_t>(r)]) << ": " << n << "\n";
    }
    if (run.ranking.filteredOut > 0) {
        out << "  " << cliText("odmitnuto mezi: ") << run.ranking.filteredOut << "\n";
    }
    writeWrapped(out, limitsText(run));
    // Tests the ranked designs, not the shown rows, the same test that adds the nearest misses to
    // the JSON.
    if (run.ranking.designs.empty()) {
        writeNearestMisses(out, run);
        return;
    }
    const bool perCore = run.options.rows == AnswerRows::PerCore;
    // Three different counts meet here: designs that passed the limits, rows they were gathered
    // into, and rows actually printed. With 300 designs on 25 cores and --top 10 they are 300, 25
    // and 10.
    writeWrapped(out, cliText("Zustalo: ") + std::to_string(run.ranking.passedCount) +
                          cliText(" navrhu, ") + std::to_string(run.ranking.rowCount) +
                          (perCore ? cliText(" jader; nejlepsi navrh kazdeho jadra")
                                   : cliText(" transformatoru")) +
                          cliText(", prvnich ") + std::to_string(shownCount(run)) + " " +
                          sortWords(run.options.sort) +
                          (run.options.priced
                               ? cliText(" (* na Paretove hranici ucinnosti proti cene)")
                               : cliText(" (* na Paretove hranici ucinnosti proti hmotnosti)")));
    if (run.dc) {
        // The counts are JSON numbers, so dump() gives their digits directly.
        const nlohmann::ordered_json& dc = (*run.dc)["answer"];
        writeWrapped(out, cliText("Stejnosmerne vystupy simulovany na ") + dc["simulated"].dump() +
                              cliText(" radcich v poradi: ") + dc["dropped"].dump() +
                              cliText(" vypusteno (stejnosmerne napeti mimo toleranci nebo "
                                      "efektivni proud nad proudovou hustotou), ") +
                              dc["notSimulated"].dump() + cliText(" radku nesimulovano"));
    }
    std::string legend = run.options.space.physical
                             ? cliText("zm.: napeti naprazdno nad zatizenym, nejhorsi sekundar")
                             : cliText("zm.: napeti naprazdno nad jmenovitym, nejhorsi sekundar");
    if (run.options.space.mainsTolerancePercent > 0) {
        // Put in front of the regulation legend, because the high mains column stands to the left
        // of the regulation column.
        legend = cliText("vys.: pri vysoke siti, ") + highMainsVoltage(run) + " V (+" +
                 formatted("%g", run.options.space.mainsTolerancePercent) + " %); " + legend;
    }
    writeWrapped(out, legend);
    // Made before the legend and handed on to the columns, so the note about L and the marks in
    // the table rest on the same values and the records are not made twice.
    const std::vector<double> over = turnsOverLayers(run);
    if (anyOver(over)) {
        writeWrapped(
            out, cliText("L !: vinuti ma vic zavitu, nez pojmou jeho vrstvy pocitane podle "
                         "pravidla z roku 1992 (posledni vrstva az od desetiny sirky); o kolik, "
                         "rika navijeci list; --strict-layers ponecha jen navrhy, jejichz "
                         "vrstvy pojmou kazdy zavit"));
    }
    out << "\n";
    // The table with every column is not squeezed to the terminal and keeps its two-blank gaps.
    writeColumns(out, tableColumns(run, over), !run.options.wide);
}

}  // namespace trafo
