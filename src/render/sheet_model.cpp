/*
 * Turns a design record and its layer plan into the finished texts of the winding sheet and the
 * geometry of its window drawing. Electrical and wire data come from the record, while turns per
 * layer, build heights, wire length and copper come from the plan, and the two are joined by
 * winding number. One function fills the whole model, going through the plan's windings once for
 * the table and totals, once for the layer checks and twice for the window. Numbers become text
 * here, but heights stay in millimetres. The drawing's caption is made by a separate call, because
 * it needs the scale, which the drawing code chooses later.
 */
#include "render/sheet_model.h"

#include <cstdio>
#include <string_view>

#include "console/free_text.h"
#include "design/winding_build.h"

namespace trafo::render {

namespace {

// A point is 1/72 inch and an inch 25.4 mm, so this is about 2.835; the caption divides by it to
// turn a drawing scale into a plain ratio.
constexpr double kPointsPerMm = 72 / 25.4;

// The pattern must hold exactly one conversion for a double; layer and turn counts are passed as
// doubles too, hence "%.0f". A result over 63 characters is cut, not overrun.
std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    // Text that is empty or all spaces has to leave here, since substr from npos would throw.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// The interlayer material under its standard's name, in the winding page's own words.
std::string materialName(const DesignRecord& record, int k) {
    // The names are trimmed only after tr has had them, so the texts looked up keep their leading
    // spaces. None shares the last return with any value the switch does not list.
    switch (interlayerOf(record, k)) {
        case Interlayer::ThinWirePaper:
            return trimmed(tr(" papir K30 CSN 502612"));
        case Interlayer::MediumWirePaper:
            return trimmed(tr(" papir S1 CSN 502621"));
        case Interlayer::ThickWireBoard:
            return trimmed(tr(" lepenka 0,1mm CSN 503178"));
        case Interlayer::None:
            break;
    }
    return trimmed(tr("       bez prokladu"));
}

// Before translation, 0 gives "0 primar" and 2 gives "2 sekundar"; the primary's number is part of
// the translated text, a secondary's is put in front of it.
std::string windingName(int k) {
    return k == 0 ? cliText("0 primar") : std::to_string(k) + cliText(" sekundar");
}

// The plan's winding number is used as the index with no range check, so the plan must belong to
// this record. The reference is into the record and lives no longer than it does.
const Winding& windingOf(const DesignRecord& record, const WindingLayers& layers) {
    return record.windings[static_cast<std::size_t>(layers.winding)];
}

// These widths must stay equal to those of the number pattern in windingRow, or the headings no
// longer stand over their columns.
constexpr const char* kColumns = "%-13s %7s %7s %6s %6s %6s %6s %6s %6s %6s    %8s %7s";

// Takes exactly twelve names. A shorter braced list would still compile and hand null pointers to
// %s, so a column with no text needs an explicit "".
std::string columnHead(const char* const (&names)[12]) {
    char head[256];
    std::snprintf(head, sizeof head, kColumns, names[0], names[1], names[2], names[3], names[4],
                  names[5], names[6], names[7], names[8], names[9], names[10], names[11]);
    return head;
}

SheetWindingRow windingRow(const DesignRecord& record, const WindingLayers& layers) {
    const Winding& w = windingOf(record, layers);
    SheetWindingRow row;
    row.winding = layers.winding;
    char text[256];
    // The widths are minimums: a value too wide for its column is printed whole and pushes the
    // rest of the row to the right.
    std::snprintf(text, sizeof text,
                  "%-13s %7.1f %7.3f %6.0f %6.3f %6.3f %6.0f %6.0f %6.0f %6.0f    %8.1f %7.1f",
                  windingName(layers.winding).c_str(), w.voltage, w.current, w.turns,
                  w.wireDiameter, w.insulatedDiameter, layers.turnsPerLayer, layers.lastLayerTurns,
                  w.layers, w.interlayerCount, layers.wireMetresWithSpare, layers.copperGrams);
    row.row = text;
    const std::string material = materialName(record, layers.winding);
    // With interlayers the text reads like "4 x 0.050 mm" and the material; with a count of zero
    // the material's name stands alone. The parentheses are needed because + binds tighter than
    // the conditional.
    row.interlayers =
        cliText("proklady: ") + (w.interlayerCount > 0
                                     ? format("%.0f", w.interlayerCount) + " x " +
                                           format("%.3f", w.interlayerThickness) + " mm " + material
                                     : material);
    if (layers.insulationAbove > 0) {
        row.insulation = std::string("   ") + cliText("pak mezi vinutimi: ") +
                         tr("2x lakovana tkanina 0,1mm CSN 502612") + " (" +
                         format("%.1f", layers.insulationAbove) + " mm)";
    }
    return row;
}

// The sign and the verdict both follow the plan's layersCoverTurns; the product is only printed.
// With 5 layers of 48 and 243 turns, not covered and 3 over, it reads "5 x 48 = 240 < 243" and
// reports 3 turns above the full layers.
SheetLayerCheck layerCheck(const DesignRecord& record, const WindingLayers& layers) {
    const Winding& w = windingOf(record, layers);
    const double held = w.layers * layers.turnsPerLayer;
    std::string text = cliText("vinuti ") + std::to_string(layers.winding) + ": " +
                       format("%.0f", w.layers) + " x " + format("%.0f", layers.turnsPerLayer) +
                       " = " + format("%.0f", held) + (layers.layersCoverTurns ? " >= " : " < ") +
                       format("%.0f", w.turns) + cliText(" zavitu: ");
    text += layers.layersCoverTurns ? std::string(cliText("pokryto"))
                                    : cliText("NEPOKRYTO: ") + format("%.0f", layers.turnsOver) +
                                          cliText(" zavitu nad plnymi vrstvami, vinout hustseji");
    return {layers.winding, layers.layersCoverTurns, text};
}

// The centre leg at the bottom, the windings stacked up from it with the insulation between
// them, the reserve above.
SheetWindow window(const DesignRecord& record, const LayerPlan& plan) {
    // Colours repeat after three windings, so winding 3 looks like winding 0.
    constexpr SheetColour kWindingColours[] = {
        {0.80, 0.52, 0.25}, {0.93, 0.72, 0.42}, {0.70, 0.45, 0.30}};
    constexpr SheetColour kInsulationColour{0.25, 0.35, 0.55};
    SheetWindow window;
    window.width = plan.windowWidth;
    window.height = plan.windowHeight;
    window.usableHeight = plan.usableHeight;
    // Running height above the centre leg: each band starts where the one before it ended, so the
    // bands leave no gaps.
    double at = 0;
    for (const WindingLayers& layers : plan.windings) {
        const Winding& winding = windingOf(record, layers);
        // The label spells out the height as layers times insulated diameter plus interlayers
        // times their thickness, but the height itself is the plan's figure.
        window.bands.push_back({at, at + layers.buildHeight,
                                cliText("vinuti ") + windingName(layers.winding) + ": " +
                                    format("%.3f", layers.buildHeight) +
                                    " mm = " + format("%.0f", winding.layers) + " x " +
                                    format("%.3f", winding.insulatedDiameter) + " + " +
                                    format("%.0f", winding.interlayerCount) + " x " +
                                    format("%.3f", winding.interlayerThickness),
                                kWindingColours[static_cast<std::size_t>(layers.winding) % 3]});
        at += layers.buildHeight;
        if (layers.insulationAbove > 0) {
            window.bands.push_back(
                {at, at + layers.insulationAbove,
                 cliText("izolace: ") + format("%.3f", layers.insulationAbove) + " mm",
                 kInsulationColour});
            at += layers.insulationAbove;
        }
    }
    // Must be added last, because the sum of heights below leaves out the final band. It runs to
    // the full window height, not just the usable one.
    window.bands.push_back({at,
                            plan.windowHeight,
                            cliText("rezerva: ") + format("%.3f", plan.reserveHeight) + " mm (" +
                                format("%.1f", record.heightReserve) + " %)",
                            {1, 1, 1}});

    // Second pass over the same heights, from the leg again, now for the boundaries inside each
    // winding.
    at = 0;
    for (const WindingLayers& layers : plan.windings) {
        const Winding& winding = windingOf(record, layers);
        // Interlayers are spread evenly over the layers: 6 mm in 4 layers gives a step of 1.5 and
        // lines at 1.5, 3.0 and 4.5. Zero layers would divide by zero, hence the guard.
        const double step = winding.layers > 0 ? layers.buildHeight / winding.layers : 0;
        // Added before the loop, so a winding of one layer still has its own, empty, entry.
        std::vector<double>& lines = window.layerLines.emplace_back();
        for (int layer = 1; layer < static_cast<int>(winding.layers); ++layer) {
            lines.push_back(at + step * layer);
        }
        at += layers.buildHeight + layers.insulationAbove;
    }

    window.centreLeg = cliText("stredni sloupek jadra");
    std::string heights = cliText("vyska vinuti ") + format("%.3f", plan.buildHeight) + " mm =";
    // Written as i + 1 < size rather than with size() - 1, which would wrap round for an empty
    // list. Each term is rounded separately, so the printed terms can differ from the printed
    // total in the last digit.
    for (std::size_t i = 0; i + 1 < window.bands.size(); ++i) {
        const SheetBand& band = window.bands[i];
        heights += (i == 0 ? " " : " + ") + format("%.3f", band.to - band.from);
    }
    window.heights = heights + cliText("; vyuzitelna ") + format("%.3f", plan.usableHeight) +
                     cliText(" mm (carkovane), okno ") + format("%.3f", plan.windowHeight) + " mm";
    return window;
}

}  // namespace

SheetModel windingSheetModel(const DesignRecord& record, const LayerPlan& plan,
                             const std::string& title, const WindingSheetOptions& options) {
    const SheetMaterials& materials = options.materials;
    const LayerRule rule = options.rule;
    SheetModel sheet;
    sheet.documentTitle = cliText("Navijeci list: ") + title;
    const std::string catalogue =
        record.core.catalogue.empty()
            ? ""
            : std::string(cliText(" (katalog ")) + record.core.catalogue + ")";
    sheet.coreLine = cliText("Jadro ") + trimmed(record.core.name) + catalogue +
                     cliText(": okno ") + format("%.1f", plan.windowWidth) +
                     cliText(" mm siroke (sirka vinuti) x ") + format("%.1f", plan.windowHeight) +
                     cliText(" mm vysoke (vyska vinuti), vyuzitelne ") +
                     format("%.2f", plan.usableHeight) + cliText(" mm; zelezo ") +
                     format("%.2f", record.core.ironMass) + " kg";
    if (record.core.bobbin) {
        const Bobbin& bobbin = *record.core.bobbin;
        sheet.bobbinLine = cliText("Kostra ") + bobbin.name + cliText(": stena ") +
                           format("%.2f", bobbin.wall) + cliText(" mm, celicka ") +
                           format("%.2f", bobbin.flange) +
                           cliText(" mm; okno vyse je jeji prostor pro vinuti");
    }
    sheet.densityLine = cliText("Indukce ") + format("%.2f", record.fluxDensity) +
                        cliText(" T, proudova hustota ") + format("%.1f", record.currentDensity) +
                        " A/mm2, " + format("%.3f", record.turnsPerVolt) +
                        cliText(" zavitu na volt");
    // The wire table goes first: the steel then either continues the line after a semicolon or,
    // with no table named, opens it with a capital.
    if (!materials.wireTable.empty())
        sheet.materialsLine = cliText("Draty z tabulky ") + materials.wireTable;
    if (!materials.steel.empty()) {
        sheet.materialsLine +=
            (sheet.materialsLine.empty() ? cliText("Plech ") : cliText("; plech ")) +
            materials.steel;
    }
    sheet.estimateLines = options.estimateLines;
    if (!options.leads.empty()) {
        sheet.leadsHeading =
            cliText("Vyvody (tecka znaci zacatek; vsechna vinuti navijejte stejnym smerem)");
        sheet.leads = options.leads;
    }
    sheet.windingsHeading = cliText("Vinuti v poradi navijeni, od jadra ven");
    // TRANSLATORS: the columns of the sheet's table; each name at most 6 letters (the first
    // 13, the wire's 8, the copper's 7)
    sheet.columnHeads[0] =
        columnHead({cliText("Vinuti"), "U [V]", "I [A]", cliText("Zavitu"), cliText("d hole"),
                    cliText("d izol"), cliText("Zav./"), cliText("Posl."), cliText("Vrstev"),
                    cliText("Pro-"), cliText("Drat+10%"), cliText("Med")});
    sheet.columnHeads[1] = columnHead({"", "", "", "", "[mm]", "[mm]", cliText("vrstvu"),
                                       cliText("vrstva"), "", cliText("klady"), "[m]", "[g]"});
    // Totals add the unrounded figures, so they may differ slightly from a sum of the printed
    // rows.
    double wire = 0;
    double copper = 0;
    for (const WindingLayers& layers : plan.windings) {
        sheet.windings.push_back(windingRow(record, layers));
        // Names are looked up by winding number, not by position in the plan. The list may be
        // shorter than the windings or have blanks; such rows keep an empty wire line.
        const auto k = static_cast<std::size_t>(layers.winding);
        if (k < materials.wireNames.size() && !materials.wireNames[k].empty()) {
            sheet.windings.back().wire = cliText("drat: ") + materials.wireNames[k];
        }
        wire += layers.wireMetresWithSpare;
        copper += layers.copperGrams;
    }
    sheet.totals = cliText("Celkem: drat ") + format("%.1f", wire) +
                   cliText(" m i s rezervou, med ") + format("%.1f", copper) +
                   cliText(" g, zelezo ") + format("%.2f", record.core.ironMass) + " kg";
    sheet.checkHeading = cliText("Kontrola: vrstvy x zavitu na vrstvu proti zavitum");
    // Only words the rule; the layers were already counted in the plan, so options.rule has to be
    // the one the plan was made with.
    sheet.layerRuleLine =
        rule == LayerRule::Strict
            ? cliText("Vrstvy pocitany prisne: cele vrstvy pro kazdy zavit (--strict-layers)")
            : cliText(
                  "Vrstvy pocitany podle pravidla z roku 1992: posledni vrstva az od "
                  "desetiny sirky");
    for (const WindingLayers& layers : plan.windings) {
        sheet.checks.push_back(layerCheck(record, layers));
    }
    sheet.window = window(record, plan);
    return sheet;
}

// At 5.669 points per mm the caption says "2.0 : 1"; a drawing smaller than life gives a first
// figure below one, such as "0.5 : 1".
std::string windowCaption(const SheetWindow& window, double pointsPerMm) {
    return cliText("Prurez oknem v meritku ") + format("%.1f", pointsPerMm / kPointsPerMm) +
           cliText(" : 1 (sirka ") + format("%.1f", window.width) + cliText(" mm, vyska ") +
           format("%.1f", window.height) + " mm)";
}

}  // namespace trafo::render
